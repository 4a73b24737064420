#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// printf's "%.*e" of `value` with the fewest significant digits that read back exactly.
std::string FewestDigitsScientific(double value, bool asFloat) {
    const int maxDigits = asFloat ? 9 : 17;
    char text[48];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        const bool exact =
            asFloat ? std::strtof(text, nullptr) == float(value) : std::strtod(text, nullptr) == value;
        if (exact || digits == maxDigits) return text;
    }
}

} // namespace

std::string ShortestTextByPrintf(double value, bool asFloat) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0) return sign + "0";

    // "[-]d.ddde±XX" split into its significant digits and its decimal exponent.
    const std::string printed = FewestDigitsScientific(std::fabs(value), asFloat);
    const size_t e = printed.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (printed[i] != '.') digits += printed[i];
    const int exponent = std::atoi(printed.c_str() + e + 1);
    const int count = int(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    scientific +=
        std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);

    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number: its exact digits, which are as short as the rounded ones padded
        // with zeros and nearer (as to_chars picks).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    } else {
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    // The fewer characters; plain on a tie.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

#if defined(__cpp_lib_to_chars)

namespace {

template <typename Number>
std::string ToChars(Number value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

std::string ShortestText(float value) { return ToChars(value); }
std::string ShortestText(double value) { return ToChars(value); }

double ShortestDecimal(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = 0.0;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

#else

std::string ShortestText(float value) { return ShortestTextByPrintf(value, true); }
std::string ShortestText(double value) { return ShortestTextByPrintf(value, false); }

double ShortestDecimal(float value) {
    // The game never changes the C locale, so strtod reads '.' as the decimal point.
    return std::strtod(ShortestTextByPrintf(value, true).c_str(), nullptr);
}

#endif

} // namespace engine
