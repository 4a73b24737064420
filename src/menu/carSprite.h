#pragma once
// carSprite: shows the selected character ("Index") as a sprite, on the sprite renderer of
// its own object.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Sprite;
class UiSpriteRenderer;
} // namespace engine

class carSprite : public engine::ComponentT<carSprite> {
public:
    // Set in code: one sprite per character, index 0 to 8.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    // Taken from the object on the first frame.
    engine::Ref<engine::UiSpriteRenderer> spriteRenderer;
    // The character shown.
    int32_t index = 0;

    // First frame: the stored index when it names a character, and the renderer.
    void Start() override;
    // Shows sprites[index].
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};
