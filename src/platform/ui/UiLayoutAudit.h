#pragma once
// UiLayoutAudit: reads the interface as it is laid out and drawn now and names what a player
// would call a broken layout: two visible labels, icons or buttons that overlap or touch, a
// label that spills out of its button, and anything that leaves the window. A label counts by
// the block its text covers (not by its rectangle), a button or an icon by its rectangle, and
// a label or icon inside a button belongs to the button. What an opaque panel drawn later
// covers is not seen: an item it covers whole is left out, and where an item meets one drawn
// on such a panel (a dialog's card over the screen) under the panel, that is no clash. Dimmed
// screens below still count.

#include <string>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/ui/UiRect.h"

namespace engine {

class GameObject;

class UiLayoutAudit {
public:
    struct Item {
        const GameObject* object = nullptr;
        std::string name; // the object's path from its canvas ("ResultCanvas/Win/Title")
        UiRect pixels;    // where it is drawn, in window pixels
        bool button = false;
        int canvas = 0; // position of its canvas in draw order
        int order = 0;  // position in draw order among everything drawn
    };

    // Every visible label, icon and button of the shown canvases, in draw order.
    static std::vector<Item> Items();
    // One line per fault, empty when the layout is sound, for a window of `screen` pixels: two
    // items less than `gap` pixels apart, and spills beyond a button or the window of more
    // than `tolerance` pixels.
    static std::vector<std::string> Problems(Vec2 screen, float gap = 2.0f, float tolerance = 1.0f);
};

} // namespace engine
