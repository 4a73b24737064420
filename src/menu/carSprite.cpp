/*
 * Copies the sprite for index to the renderer on every update, so a change of index shows without
 * another call.
 */
#include "menu/carSprite.h"

#include "menu/MenuStore.h"
#include "platform/core/Settings.h"
#include "platform/ui/UiSpriteRenderer.h"

void carSprite::Start() {
    const int stored = engine::Settings::GetInt(MenuKeys::INDEX);
    // An invalid stored value leaves index as it was set.
    if (stored >= 0 && stored < MenuStore::CHARACTERS) index = stored;
    spriteRenderer = GetComponent<engine::UiSpriteRenderer>();
}

void carSprite::Update() {
    engine::UiSpriteRenderer* renderer = spriteRenderer.Get();
    // Covers a sprite list that is still empty or too short.
    if (!renderer || index < 0 || size_t(index) >= sprites.size()) return;
    renderer->sprite = sprites[size_t(index)];
}

void carSprite::Fields(engine::FieldVisitor& v) {
    v("spriteRenderer", spriteRenderer);
    v("index", index);
}
