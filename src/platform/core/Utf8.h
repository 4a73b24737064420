#pragma once
// UTF-8 text as players type it and files hand it back: strict decoding (an overlong form, a
// surrogate or a cut-off sequence is not a character), counting in code points, and cleaning
// a string down to printable characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // The code point starting at byte `i`, or false when no valid one starts there; `length`
    // is set to its bytes (1 for an invalid byte).
    static bool Decode(std::string_view text, size_t i, uint32_t& codepoint, size_t& length);
    // Whether `codepoint` is a character a label can show: not a control character (C0, DEL,
    // C1), not a line or paragraph separator, not a non-character.
    static bool IsPrintable(uint32_t codepoint);
    // Code points of valid UTF-8 `text` (an invalid byte counts as one).
    static size_t Count(std::string_view text);
    // The printable characters of `text`, at most `maxCodepoints` of them (0: no limit); invalid
    // bytes and non-printable characters are dropped.
    static std::string Clean(std::string_view text, size_t maxCodepoints = 0);
    // Whether Clean would give `text` back unchanged.
    static bool IsClean(std::string_view text, size_t maxCodepoints = 0);
    // Byte index of the character boundary before / after `index` in valid UTF-8 `text`
    // (clamped to 0 and text.size()).
    static size_t Previous(std::string_view text, size_t index);
    static size_t Next(std::string_view text, size_t index);
};

} // namespace engine
