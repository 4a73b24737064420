// Shortest decimal text of floats and doubles: the printf path must write exactly what
// std::to_chars writes, since the browser build's standard library has only the former.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/core/NumberText.h"

namespace engine {
namespace {

// Supplies the expected text. Called without a format or precision, std::to_chars gives the
// shortest digits that read back as the same value of that type. The template keeps a float a
// float: 0.1f gives "0.1" here, while the same value widened to double would need
// 0.10000000149011612.
template <typename Number>
std::string Reference(Number value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // No terminating zero is written, so the returned end pointer has to bound the string.
    return std::string(text, result.ptr);
}

TEST(NumberText, PrintfPathWritesWhatToCharsWritesForChosenValues) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              100.0,
                              1e7,
                              1234567.0,
                              0.0001,
                              0.00001,
                              1e21,
                              1e22,
                              1e-7,
                              123.456,
                              5e-324,
                              1.7976931348623157e308,
                              2.5e-10,
                              65536.0,
                              0.3,
                              1e100,
                              -2.5e15,
                              1e16,
                              123456789012345680.0};
    for (const double d : doubles) {
        EXPECT_EQ(Reference(d), ShortestTextByPrintf(d, false)) << d;
        // Narrowing gives the float path its own values: 5e-324 becomes zero, while 123.456
        // becomes the nearest float, whose shortest text is still 123.456.
        const float f = float(d);
        EXPECT_EQ(Reference(f), ShortestTextByPrintf(f, true)) << f;
    }
    for (const double special :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // Comparing texts rather than numbers lets NaN be checked as well, since NaN is unequal to
        // itself.
        EXPECT_EQ(Reference(special), ShortestTextByPrintf(special, false));
        EXPECT_EQ(Reference(float(special)), ShortestTextByPrintf(special, true));
    }
}

// Random bit patterns cover every exponent and the ties between plain and exponent forms.
TEST(NumberText, PrintfPathWritesWhatToCharsWritesForRandomBitPatterns) {
    // The standard fixes this generator's sequence for a given seed, so a failure repeats with the
    // same bits on another platform.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        float f;
        const uint32_t low = uint32_t(bits);
        std::memcpy(&f, &low, sizeof f);
        // Patterns with all exponent bits set are infinities or NaNs, which the test above covers.
        // The double and the float are filtered separately because the low half may be finite when
        // the whole is not, and the other way round.
        if (std::isfinite(d)) {
            ASSERT_EQ(Reference(d), ShortestTextByPrintf(d, false)) << bits;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(Reference(f), ShortestTextByPrintf(f, true)) << low;
        }
    }
}

// Widening 0.1f directly gives about 0.100000001490116, which is not the double 0.1, so the exact
// comparison fails unless the value goes through its short text. 16777216 is 2 to the 24th, exact
// in both types, and must come through unchanged.
TEST(NumberText, ShortestDecimalOfAFloatIsTheDoubleOfItsShortText) {
    EXPECT_EQ(0.1, ShortestDecimal(0.1f));
    EXPECT_EQ(0.7, ShortestDecimal(0.7f));
    EXPECT_EQ(1e-7, ShortestDecimal(1e-7f));
    EXPECT_EQ(16777216.0, ShortestDecimal(16777216.0f));
}

} // namespace
} // namespace engine
