#pragma once
// A text share as the platform's share sheet takes it.

#include <string>

struct ShareRequest {
    // Platform names of the share intent
    std::string action = "ACTION_SEND";
    std::string type = "text/plain";
    // What is shared
    std::string subject;
    std::string text;
    // Title of the sheet that lets the player pick an app
    std::string chooserTitle = "Share Via";

    bool operator==(const ShareRequest&) const = default;
};
