#pragma once
// Canvas: the root of a screen-space interface. Its children are laid out in canvas units on a
// reference resolution that is scaled to the window, halfway between matching the width and
// matching the height, so a portrait layout keeps its proportions on other window shapes.
// Canvases draw in sort order (higher on top); nested canvases count as plain objects of the
// outer one.

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace engine {

class Canvas : public ComponentT<Canvas> {
public:
    // Designer fields.
    Vec2 referenceResolution{1080.0f, 1920.0f}; // canvas units of a window of that shape
    float matchWidthOrHeight = 0.5f;            // 0 = match the width, 1 = match the height
    int sortOrder = 0;                          // higher draws on top and is hit first

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit and the canvas size in canvas units, as of the last layout.
    float ScaleFactor() const { return scale_; }
    Vec2 Size() const { return size_; }
    // Whether this canvas is drawn on its own (no canvas above it).
    bool IsRootCanvas() const;

    // Pixels per canvas unit for a window of `screen` pixels.
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    // Layout pass: fits the canvas to a window of `screen` pixels and places its object.
    void ApplyScreen(Vec2 screen);

private:
    float scale_ = 1.0f;
    Vec2 size_{1080.0f, 1920.0f};
};

} // namespace engine
