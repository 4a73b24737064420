// UTF-8 as players type it and files hand it back: what counts as a character, what is kept.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Utf8.h"

using engine::Utf8;

namespace {

// Pins down UTF-8 cleaning, counting and stepping with literal byte strings. Clean filters and
// shortens text, and IsClean has to agree with it on every table row. Positions passed to Next,
// Previous and Decode are byte offsets, while limits and Count are in characters. The last test
// feeds in generated bytes and checks only the limit and that the result is clean.
TEST(Utf8, CleanKeepsPrintableCharactersAndDropsTheRest) {
    struct Case {
        const char* name;
        std::string in;
        // Counted in characters; 0 means no limit.
        size_t limit;
        std::string out;
    };
    // Some literals are split because a hex escape swallows every hex digit after it, so \x7F
    // followed by d would be read as one escape.
    const Case cases[] = {
        {"plain ASCII", "Mia", 0, "Mia"},
        {"two- three- and four-byte characters", "Zo\xC3\xAB \xE2\x98\x85 \xF0\x9F\x98\x80", 0,
         "Zo\xC3\xAB \xE2\x98\x85 \xF0\x9F\x98\x80"},
        {"control characters, DEL and C1",
         std::string("a\nb\tc\x7F"
                     "d\xC2\x85"
                     "e",
                     10),
         0, "abcde"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         0, "ab"},
        {"a sequence cut short at the end", "ab\xE2\x98", 0, "ab"},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         0, "ab"},
        {"a surrogate",
         "a\xED\xA0\x80"
         "b",
         0, "ab"},
        {"beyond Unicode",
         "a\xF4\x90\x80\x80"
         "b",
         0, "ab"},
        {"line separator",
         "a\xE2\x80\xA8"
         "b",
         0, "ab"},
        {"the limit counts characters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"dropped bytes do not count against the limit",
         "\x01\x02"
         "abc",
         2, "ab"},
        {"empty", "", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Clean(c.in, c.limit), c.out);
        // Being clean includes the limit: three valid characters under a limit of 2 are not clean.
        EXPECT_EQ(Utf8::IsClean(c.in, c.limit), c.in == c.out);
        // Cleaning must be stable, so a cut at the limit may not leave half a character behind.
        EXPECT_TRUE(Utf8::IsClean(Utf8::Clean(c.in, c.limit), c.limit));
    }
}

TEST(Utf8, CountsAndStepsByCharacters) {
    const std::string text = "a\xC3\xA9\xE2\x98\x85\xF0\x9F\x98\x80"; // a é ★ 😀: 1 + 2 + 3 + 4 bytes
    EXPECT_EQ(Utf8::Count(text), 4u);
    EXPECT_EQ(Utf8::Next(text, 0), 1u);
    EXPECT_EQ(Utf8::Next(text, 1), 3u);
    EXPECT_EQ(Utf8::Next(text, 3), 6u);
    EXPECT_EQ(Utf8::Next(text, 6), 10u);
    // At the end of the text Next stays put, as Previous does at 0.
    EXPECT_EQ(Utf8::Next(text, 10), 10u);
    EXPECT_EQ(Utf8::Previous(text, 10), 6u);
    EXPECT_EQ(Utf8::Previous(text, 6), 3u);
    EXPECT_EQ(Utf8::Previous(text, 3), 1u);
    EXPECT_EQ(Utf8::Previous(text, 1), 0u);
    EXPECT_EQ(Utf8::Previous(text, 0), 0u);
    uint32_t cp = 0;
    size_t length = 0;
    ASSERT_TRUE(Utf8::Decode(text, 6, cp, length));
    EXPECT_EQ(cp, 0x1F600u);
    EXPECT_EQ(length, 4u);
}

TEST(Utf8, AHundredKilobytesOfNoiseCleansToTheLimit) {
    std::string noise;
    // 37 is odd, so each run of 256 steps yields every byte value once, in the same order on every
    // run.
    for (int i = 0; i < 100 * 1024; ++i) noise.push_back(char(i * 37 % 256));
    const std::string clean = Utf8::Clean(noise, 16);
    EXPECT_LE(Utf8::Count(clean), 16u);
    EXPECT_TRUE(Utf8::IsClean(clean, 16));
}

} // namespace
