// Designer fields loaded from level-file JSON: the clear errors a designer sees.

#include <gtest/gtest.h>

#include "platform/core/Curve.h"
#include "platform/core/FieldJson.h"
#include "platform/core/Vec3.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// JSON gives an enum by its number, so 1 loads as On.
enum class Mode { Off = 0, On = 1 };

// One component with a field of each kind under test. Its class name is part of a checked message,
// "Sample has no such field", so renaming it breaks that row.
class Sample : public ComponentT<Sample> {
public:
    float speed = 10;
    int count = 0;
    bool flag = false;
    std::string label;
    Vec3 offset;
    std::vector<int> values;
    Curve curve = Curve::Constant(1);
    Mode mode = Mode::Off;
    Ref<GameObject> target;

    // These strings are the keys looked up in the JSON, and error messages start with them.
    void Fields(FieldVisitor& v) override {
        v("speed", speed);
        v("count", count);
        v("flag", flag);
        v("label", label);
        v("offset", offset);
        v("values", values);
        v("curve", curve);
        v("mode", mode);
        v("target", target);
    }
};

using FieldJsonTest = testing_support::EngineFixture;

TEST_F(FieldJsonTest, SetsEveryNamedField) {
    auto* s = Make("s")->AddComponent<Sample>();
    std::string error;
    // A curve is a list of [time, value] pairs. The key "target" is left out, which is no error:
    // fields that are not named are simply not loaded.
    const Json j = Json::parse(R"({"speed": 12.5, "count": 3, "flag": true, "label": "X1",
        "offset": [1, 2, 3], "values": [2, 5, 1], "curve": [[0, 0], [0.5, 1], [1, 0]], "mode": 1})");
    ASSERT_TRUE(LoadFields(*s, j, error)) << error;
    EXPECT_FLOAT_EQ(s->speed, 12.5f);
    EXPECT_EQ(s->count, 3);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->label, "X1");
    EXPECT_EQ(s->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(s->values, (std::vector<int>{2, 5, 1}));
    EXPECT_FLOAT_EQ(s->curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(s->mode, Mode::On);
}

TEST_F(FieldJsonTest, ReportsWhatWasExpected) {
    struct Case {
        const char* json;
        const char* errorPart;
    };
    // Nothing is converted to fit: 1.5 is not rounded to an integer, 1 does not pass for true, and
    // a misspelt key is an error.
    const Case cases[] = {
        {R"({"speed": "fast"})", "speed: expected a number"},
        {R"({"count": 1.5})", "count: expected an integer"},
        {R"({"flag": 1})", "flag: expected a boolean"},
        {R"({"values": [1, "two"]})", "values: expected"},
        {R"({"spede": 3})", "spede: Sample has no such field"},
        {R"({"target": "Model"})", "target: expected a reference"},
        {R"({"curve": "up"})", "curve: expected"},
    };
    for (const Case& c : cases) {
        // A new component per row, so that nothing a failed load may have set reaches the next
        // one.
        auto* s = Make("s")->AddComponent<Sample>();
        std::string error;
        EXPECT_FALSE(LoadFields(*s, Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << " gave: " << error;
    }
}

} // namespace
