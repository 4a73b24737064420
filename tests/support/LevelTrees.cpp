/*
 * Turns level text into an object tree and back through the game's own loader and writer, and
 * finds the first difference between two trees. The comparison walks both trees together from the
 * root, parents before children, and stops at the first mismatch. Component fields are gathered as
 * JSON through the engine's field visitor, so a new component class needs no code here.
 */
#include "support/LevelTrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Json.h"
#include "platform/core/Transform.h"
#include "track/LevelLoader.h"
#include "track/LevelWriter.h"

namespace testing_support {

namespace {

class FileFields : public engine::FieldVisitor {
public:
    engine::Json values = engine::Json::object();

protected:
    void Visit(const char* name, void* field, const engine::FieldType& type) override {
        // References point into their own tree, so two equal trees would still hold different
        // ones.
        if (!type.isReference) values[name] = type.toJson(field);
    }
};

engine::Json FieldsOf(engine::Component& component) {
    FileFields visitor;
    component.Fields(visitor);
    return visitor.values;
}

// Positions and scales may differ by less than 0.0001, which leaves room for rounding when numbers
// go through text.
bool Near(engine::Vec3 a, engine::Vec3 b) { return engine::Distance(a, b) < 1e-4f; }

std::string Compare(const engine::GameObject& a, const engine::GameObject& b, const std::string& path) {
    if (a.Name() != b.Name()) return path + ": name " + a.Name() + " against " + b.Name();
    if (a.ActiveSelf() != b.ActiveSelf()) return path + ": active flag";
    const engine::Transform& ta = a.GetTransform();
    const engine::Transform& tb = b.GetTransform();
    if (!Near(ta.LocalPosition(), tb.LocalPosition())) return path + ": position";
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // lets through a difference of roughly 0.16 degrees.
    if (std::abs(engine::Dot(ta.LocalRotation(), tb.LocalRotation())) < 1.0f - 1e-6f)
        return path + ": rotation";
    if (!Near(ta.LocalScale(), tb.LocalScale())) return path + ": scale";
    // Both counts must match before the loops below, which use one index for both trees.
    if (a.ComponentCount() != b.ComponentCount()) return path + ": component count";
    for (size_t i = 0; i < a.ComponentCount(); ++i) {
        engine::Component& ca = *a.ComponentAt(i);
        engine::Component& cb = *b.ComponentAt(i);
        if (ca.ClassName() != cb.ClassName())
            return path + ": component " + ca.ClassName() + " against " + cb.ClassName();
        const engine::Json fa = FieldsOf(ca);
        const engine::Json fb = FieldsOf(cb);
        // Unlike the transforms, field values must match exactly. A name the second component
        // lacks reads as null instead of throwing.
        for (auto it = fa.begin(); it != fa.end(); ++it)
            if (fb.value(it.key(), engine::Json()) != it.value())
                return path + ": " + ca.ClassName() + "." + it.key() + " " + it.value().dump() + " against " +
                       fb.value(it.key(), engine::Json()).dump();
    }
    if (a.ChildCount() != b.ChildCount())
        return path + ": " + std::to_string(a.ChildCount()) + " children against " +
               std::to_string(b.ChildCount());
    for (size_t i = 0; i < a.ChildCount(); ++i) {
        std::string difference = Compare(*a.Child(i), *b.Child(i), path + "/" + a.Child(i)->Name());
        if (!difference.empty()) return difference;
    }
    return "";
}

} // namespace

std::unique_ptr<engine::GameObject> ReadLevelText(const std::string& text, const std::string& name) {
    std::string error;
    std::unique_ptr<engine::GameObject> tree = LevelLoader::FromText(text, name + ".json", name, error);
    // The expectation marks the test as failed but does not stop it, so the caller still receives
    // the null pointer.
    EXPECT_NE(tree, nullptr) << error;
    return tree;
}

std::string WrittenLevelText(const engine::GameObject& tree) {
    std::string error;
    const std::optional<std::string> text = LevelWriter::ToText(tree, error);
    EXPECT_TRUE(text) << error;
    // After a refusal the caller gets an empty string, and the test goes on as failed.
    return text.value_or("");
}

std::string TreeDifference(const engine::GameObject& a, const engine::GameObject& b) {
    return Compare(a, b, a.Name());
}

} // namespace testing_support
