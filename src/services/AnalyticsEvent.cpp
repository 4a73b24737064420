#include "services/AnalyticsEvent.h"

#include "platform/core/Json.h"

std::string AnalyticsEvent::ToJsonLine() const {
    engine::OrderedJson fields = engine::OrderedJson::object();
    for (const auto& [param, value] : params) fields[param] = value;
    engine::OrderedJson line;
    line["time"] = time;
    line["name"] = name;
    line["params"] = std::move(fields);
    // Event names and values come from the game's own code, but a stray byte must not stop
    // the line from being written.
    return line.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}
