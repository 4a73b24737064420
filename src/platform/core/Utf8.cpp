/*
 * Walks UTF-8 text one code point at a time. Decode does the strict checking, and the forward
 * loops and Next advance by the length it reports, which is 1 on failure, so they step over a bad
 * byte and try again at the following one. Previous looks only at byte patterns and therefore
 * relies on valid text.
 */
#include "platform/core/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

bool Utf8::Decode(std::string_view text, size_t i, uint32_t& codepoint, size_t& length) {
    // Set before any check, so every early false leaves a step of 1; codepoint is written only on
    // success.
    length = 1;
    if (i >= text.size()) return false;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t extra = 0;
    uint32_t cp = 0;
    // The lowest value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    uint32_t smallest = 0;
    if (lead < 0x80) {
        codepoint = lead;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return false;
    }
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
        if (!Continuation(byte(i + k))) return false;
        // Each continuation byte adds its low six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    codepoint = cp;
    length = extra + 1;
    return true;
}

bool Utf8::IsPrintable(uint32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    if (cp == 0x2028 || cp == 0x2029) return false;
    // The mask catches the last two code points of every plane, such as 0x1FFFF.
    if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE) return false;
    return true;
}

size_t Utf8::Count(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        uint32_t cp = 0;
        size_t length = 1;
        Decode(text, i, cp, length);
        i += length;
    }
    return count;
}

std::string Utf8::Clean(std::string_view text, size_t maxCodepoints) {
    std::string out;
    // A code point takes at most four bytes, and the result is never longer than the input.
    out.reserve(std::min(text.size(), maxCodepoints ? maxCodepoints * 4 : text.size()));
    size_t kept = 0;
    // The limit counts kept characters, so dropped ones use none of it.
    for (size_t i = 0; i < text.size() && (maxCodepoints == 0 || kept < maxCodepoints);) {
        uint32_t cp = 0;
        size_t length = 1;
        if (Decode(text, i, cp, length) && IsPrintable(cp)) {
            out.append(text.substr(i, length));
            ++kept;
        }
        i += length;
    }
    return out;
}

bool Utf8::IsClean(std::string_view text, size_t maxCodepoints) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        uint32_t cp = 0;
        size_t length = 1;
        if (!Decode(text, i, cp, length) || !IsPrintable(cp)) return false;
        i += length;
    }
    return maxCodepoints == 0 || count <= maxCodepoints;
}

size_t Utf8::Previous(std::string_view text, size_t index) {
    index = std::min(index, text.size());
    if (index == 0) return 0;
    // Backs over continuation bytes to the lead byte: after a three-byte character at 0, index 3
    // tries 2, 1, 0.
    size_t i = index - 1;
    while (i > 0 && Continuation(static_cast<unsigned char>(text[i]))) --i;
    return i;
}

size_t Utf8::Next(std::string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    uint32_t cp = 0;
    size_t length = 1;
    Decode(text, index, cp, length);
    return std::min(text.size(), index + length);
}

} // namespace engine
