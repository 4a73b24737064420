#include "platform/core/Json.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

namespace {

// "line L, column C" of the byte the parser stopped at (nlohmann counts bytes from 1 and its
// own column is off at the start of a line, so it is worked out again here).
std::string Position(std::string_view text, std::size_t byte) {
    const std::size_t index = std::min(byte == 0 ? 0 : byte - 1, text.size());
    const std::string_view before = text.substr(0, index);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? index + 1 : index - lineStart;
    return Format("line {0}, column {1}", line, column);
}

// The library's message without its "[json.exception…] parse error at …: " prefix.
std::string Reason(const char* what) {
    const std::string_view message(what);
    const std::size_t start = message.find("parse error");
    const std::size_t colon = start == std::string_view::npos ? start : message.find(": ", start);
    if (colon == std::string_view::npos) return std::string(message);
    return std::string(message.substr(colon + 2));
}

template <typename BasicJson>
std::optional<BasicJson> Parse(std::string_view text, std::string* error) {
    try {
        return BasicJson::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = Format("{0}: {1}", Position(text, e.byte), Reason(e.what()));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) { return Parse<Json>(text, error); }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<OrderedJson>(text, error);
}

} // namespace engine
