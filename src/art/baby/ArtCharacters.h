#pragma once
// The menu front-end's nine characters: the babies of the five skins (0 to 4, in skin order)
// and four looks of the front-end's own (5 to 8: bunny ears, a beanie, headphones and a
// propeller cap), as model templates registered by name, and their pictures for the
// interface, rendered from the models.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine
struct ArtBabyLook;

class ArtCharacters {
public:
    static constexpr int COUNT = 9;
    // Pixels of a character's picture, square.
    static constexpr int SPRITE_SIZE = 320;

    // The name of character n's model template (the skin's for 0 to 4; character 0 for a
    // number out of range).
    static std::string ModelName(int character);
    // Registers the templates of characters 5 to 8 (the skins register theirs).
    static void Register();
    // Builds character n's template with meshes of its own.
    static std::unique_ptr<engine::GameObject> Build(int character);
    // The nine pictures, character 0 first: each character cheering, turned a little towards
    // the viewer, outlined. Made on first use and kept for the life of the process.
    static const std::vector<std::shared_ptr<const engine::Sprite>>& Sprites();
    // Starts drawing the pictures on a thread of their own (the app does at start, so that
    // they are ready when a menu first shows them); Sprites() waits for what is still drawing.
    static void PrepareSprites();
    // Character n's picture as Sprites() shows it, drawn now: SPRITE_SIZE x SPRITE_SIZE RGBA.
    static std::vector<uint8_t> Picture(int character);
    // Character n's look.
    static const ArtBabyLook& LookOf(int character);
};
