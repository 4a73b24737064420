// The fragment stages of the 3D view (meshes, sky, particles and labels) declare the same
// inputs and read every one of them, the facing flag too: a software rasterizer builds its
// triangle set-up code once per distinct set of fragment inputs, several milliseconds of the
// first frame each, so a stage with inputs of its own costs the start that much again.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/gl/GlShaderSources.h"

namespace {

// "type name" of every declaration `qualifier type name;` in a shader body, in order.
std::vector<std::string> Declared(const std::string& body, const std::string& qualifier) {
    std::vector<std::string> out;
    const std::regex declaration("(^|\\n)\\s*" + qualifier + "\\s+(\\w+)\\s+(\\w+)\\s*;");
    for (std::sregex_iterator it(body.begin(), body.end(), declaration), end; it != end; ++it)
        out.push_back((*it)[2].str() + " " + (*it)[3].str());
    return out;
}

std::string MainOf(const std::string& body) { return body.substr(body.find("void main()")); }

TEST(GlShaderSources, TheWorldsStagesShareOneSetOfFragmentInputsAndReadThemAll) {
    using namespace engine::shaders;
    const std::vector<std::string> inputs = Declared(MESH_FRAGMENT, "in");
    ASSERT_FALSE(inputs.empty());
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
    } STAGES[] = {{"mesh", MESH_VERTEX, MESH_FRAGMENT},
                  {"sky", SKY_VERTEX, SKY_FRAGMENT},
                  {"sprite", SPRITE_VERTEX, SPRITE_FRAGMENT}};
    for (const auto& stage : STAGES) {
        SCOPED_TRACE(stage.name);
        EXPECT_EQ(Declared(stage.fragment, "in"), inputs);
        EXPECT_EQ(Declared(stage.vertex, "out"), inputs);
        // A declared input that the body never reads is dropped by the compiler.
        const std::string fragmentMain = MainOf(stage.fragment);
        const std::string vertexMain = MainOf(stage.vertex);
        for (const std::string& input : inputs) {
            const std::string name = input.substr(input.find(' ') + 1);
            EXPECT_NE(fragmentMain.find(name), std::string::npos) << name << " is not read";
            EXPECT_NE(vertexMain.find(name + " ="), std::string::npos) << name << " is not written";
        }
        EXPECT_NE(fragmentMain.find("gl_FrontFacing"), std::string::npos);
    }
}

} // namespace
