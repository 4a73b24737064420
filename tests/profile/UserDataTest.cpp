/*
 * Checks that a user record survives being written to JSON text and read back. Most tests build a
 * record, pass it through ToJson and FromJson, and compare the result; the others feed
 * hand-written text to the reader. FromJson returns an optional that is empty when the text is
 * refused, and can explain the refusal through an error string. The tests share no state and need
 * no engine.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "profile/UserData.h"

namespace {

UserData WithProgress(float skinProgress) {
    UserData data;
    data.skinProgress = skinProgress;
    return data;
}

// The save file must give back the very float that was stored.
TEST(UserDataTest, SkinProgressReadsBackAsTheSameFloat) {
    // These include both zeros, the largest float below 1, a third, which has no finite decimal,
    // and the ends of the normal and subnormal ranges.
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            0.7f,
                            0.99999994f,
                            1.0f,
                            2.5f,
                            1e-7f,
                            123456.79f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::max()};
    for (const float value : values) {
        const std::string text = WithProgress(value).ToJson();
        SCOPED_TRACE(text);
        const auto back = UserData::FromJson(text);
        ASSERT_TRUE(back.has_value());
        // Compares bits because -0.0f == 0.0f is true, so a plain comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back->skinProgress), std::bit_cast<uint32_t>(value));
    }
}

TEST(UserDataTest, SkinProgressIsWrittenInItsShortestDecimal) {
    // The comma closes the number in the search text: 0.100000001 would contain "0.1" but not
    // "0.1,".
    EXPECT_NE(WithProgress(0.1f).ToJson().find(R"("skinProgress":0.1,)"), std::string::npos);
    EXPECT_NE(WithProgress(0.7f).ToJson().find(R"("skinProgress":0.7,)"), std::string::npos);
    EXPECT_NE(WithProgress(1e-7f).ToJson().find(R"("skinProgress":1e-07,)"), std::string::npos);
}

TEST(UserDataTest, ProgressThatJsonCannotHoldIsWrittenAsZeroSoTheRecordStillLoads) {
    for (const float value :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        UserData data = WithProgress(value);
        // A second member shows that the rest of the record survives, not just that the text
        // parses.
        data.coins = 40;
        const auto back = UserData::FromJson(data.ToJson());
        ASSERT_TRUE(back.has_value()) << data.ToJson();
        EXPECT_EQ(back->coins, 40);
        EXPECT_EQ(back->skinProgress, 0.0f);
    }
}

TEST(UserDataTest, ReadingTellsWhatWasWrong) {
    std::string error;
    // One below the smallest 32-bit integer, so the value must be refused rather than wrapped or
    // clamped.
    EXPECT_FALSE(UserData::FromJson(R"({"keyAmount":-2147483649})", &error));
    EXPECT_EQ(error, R"(member "keyAmount" is not a 32-bit integer)");
    EXPECT_FALSE(UserData::FromJson("true", &error));
    EXPECT_EQ(error, "the text is a JSON boolean, not an object");
    EXPECT_FALSE(UserData::FromJson("{", &error));
    // For broken JSON only some message is required, not its exact wording.
    EXPECT_FALSE(error.empty());

    // Both integer limits are still accepted, a float member may be written as a whole number, and
    // members left out do not make the read fail.
    const auto edges = UserData::FromJson(R"({"coins":-2147483648,"keyAmount":2147483647,"skinProgress":3})");
    ASSERT_TRUE(edges.has_value());
    EXPECT_EQ(edges->coins, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(edges->keyAmount, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(edges->skinProgress, 3.0f);
}

// Members this version does not know (a later version's) come back after the ten described
// ones, in the order the file had them, with their values as they were.
TEST(UserDataTest, UnknownMembersAreWrittenBackAfterTheDescribedOnes) {
    // The known members stand between unknown ones, so the expected text shows both the regrouping
    // and the kept order.
    const auto read = UserData::FromJson(
        R"({"cloud":{"id":"a1","at":[1,2.5]},"coins":7,"zeta":null,"level":3,"alpha":"x\u00e9"})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->coins, 7);
    UserData expected;
    expected.coins = 7;
    expected.level = 3;
    const std::string described = expected.ToJson();
    EXPECT_EQ(read->ToJson(), described.substr(0, described.size() - 1) +
                                  R"(,"cloud":{"id":"a1","at":[1,2.5]},"zeta":null,"alpha":"xé"})");
    const auto again = UserData::FromJson(read->ToJson());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->ToJson(), read->ToJson()) << "stable from one save to the next";
    // Text with only described members must leave nothing over, or they would be written twice at
    // the next save.
    EXPECT_TRUE(UserData::FromJson(described)->otherMembers.empty());
}

} // namespace
