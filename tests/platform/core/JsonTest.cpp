/*
 * Checks parsing of JSON text into an optional document, and conversion between JSON and the
 * engine's math types. The ParseJson tests go through the engine's wrappers, where failure is an
 * empty result plus an optional error string. The JsonMath tests call the library's own parse and
 * get, so a wrong shape surfaces there as an exception. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Json.h"

namespace engine {
namespace {

TEST(ParseJson, ParsesValidText) {
    // The preset text shows that success leaves the caller's string alone instead of clearing it.
    std::string error = "untouched";
    const auto json = ParseJson(R"({"coins": 12, "ownedSkins": [1, 2]})", &error);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["coins"], 12);
    EXPECT_EQ((*json)["ownedSkins"].size(), 2u);
    EXPECT_EQ(error, "untouched");
}

TEST(ParseJson, ReportsWhereMalformedTextStops) {
    struct Case {
        const char* text;
        const char* position;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7: "},
        {"[1, 2", "line 1, column 6: "},
        {"", "line 1, column 1: "},
        {"{\"a\": 1} ]", "line 1, column 10: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, &error)) << c.text;
        // Searching backwards from index 0 can match only at index 0, so this is a prefix test.
        EXPECT_EQ(error.rfind(c.position, 0), 0u) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
    EXPECT_FALSE(ParseJson("nope")) << "no error pointer is fine";
}

TEST(ParseJson, OrderedKeepsMemberOrder) {
    const auto json = ParseOrderedJson(R"({"noAds": false, "firstOpen": true, "coins": 0})");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(), R"({"noAds":false,"firstOpen":true,"coins":0})");
}

TEST(JsonMath, VectorsReadArraysAndObjectsAndWriteArrays) {
    EXPECT_EQ(Json::parse("[1, 2.5, -3]").get<Vec3>(), Vec3(1.0f, 2.5f, -3.0f));
    // The members are out of order, so they must be looked up by name.
    EXPECT_EQ(Json::parse(R"({"z": 3, "x": 1, "y": 2})").get<Vec3>(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Json::parse("[4, 5]").get<Vec2>(), Vec2(4.0f, 5.0f));
    EXPECT_EQ(OrderedJson::parse(R"({"x": 4, "y": 5})").get<Vec2>(), Vec2(4.0f, 5.0f));
    EXPECT_EQ(Json(Vec3(1.0f, 2.0f, 3.0f)).dump(), "[1.0,2.0,3.0]");
    // Exact equality works because a float widened to double converts back unchanged.
    EXPECT_EQ(Json(Vec3(0.1f, -7.25f, 1e-3f)).get<Vec3>(), Vec3(0.1f, -7.25f, 1e-3f));
}

TEST(JsonMath, WrongShapesThrowTheLibraryErrors) {
    for (const char* text :
         {"[1, 2]", "[1, 2, 3, 4]", "\"1,2,3\"", "7", "[1, \"2\", 3]", R"({"x": 1, "y": 2})"})
        EXPECT_THROW(Json::parse(text).get<Vec3>(), Json::exception) << text;
    // A Vec3 accepts this object, but a rotation does not.
    EXPECT_THROW(Json::parse(R"({"x": 1, "y": 2, "z": 3})").get<Quat>(), Json::exception);
}

TEST(JsonMath, QuatIsEulerDegrees) {
    const Quat q = Json::parse("[0, 90, 0]").get<Quat>();
    EXPECT_TRUE(ApproxEqual(q, Quat::Euler(0.0f, 90.0f, 0.0f)));
    const Quat back = Json(Quat::Euler(30.0f, 45.0f, 10.0f)).get<Quat>();
    EXPECT_TRUE(ApproxEqual(back, Quat::Euler(30.0f, 45.0f, 10.0f), 1e-4f));
}

TEST(JsonMath, ColoursReadHexOrChannelsAndRoundTrip) {
    EXPECT_EQ(Json("#FF0000").get<Rgba>(), Rgba(1.0f, 0.0f, 0.0f, 1.0f));
    // 0x80 is 128, hence an alpha of 128/255.
    EXPECT_EQ(Json("#00ff0080").get<Rgba>(), Rgba(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(Json::parse("[0.2, 0.4, 0.6]").get<Rgba>(), Rgba(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Json::parse("[0.2, 0.4, 0.6, 0.5]").get<Rgba>(), Rgba(0.2f, 0.4f, 0.6f, 0.5f));
    const Rgba odd(0.123f, 0.456f, 0.789f, 0.3f);
    EXPECT_EQ(Json(odd).get<Rgba>(), odd);
    for (const char* text : {"\"red\"", "\"#FF00\"", "[1, 2]", "[1, 2, 3, 4, 5]", "{}"})
        EXPECT_THROW(Json::parse(text).get<Rgba>(), Json::exception) << text;
}

} // namespace
} // namespace engine
