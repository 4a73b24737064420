#pragma once
// Floating-point numbers as the shortest decimal text that reads back as the same value
// ("0.1" for 0.1f, not "0.100000001"), written as std::to_chars writes them: plain or with an
// exponent, whichever is shorter ("100", "1e-07"). Standard libraries without floating-point
// to_chars (the browser build's) get the same text from printf's correctly rounded digits.

#include <string>

namespace engine {

std::string ShortestText(float value);
std::string ShortestText(double value);

// The double nearest to the shortest decimal of `value`: 0.1f gives 0.1, not the float
// widened to double (0.10000000149011612).
double ShortestDecimal(float value);

// The printf path on its own, so that tests can hold it against std::to_chars; `asFloat`
// asks for the shortest text that reads back as the float `value`.
std::string ShortestTextByPrintf(double value, bool asFloat);

} // namespace engine
