#pragma once
// Camera: a view into the scene. It looks along its object's forward (+z), draws the layers
// of its culling mask into its part of the screen, and maps points between the world and
// the screen. Screen points are pixels with the origin at the bottom-left; their z is the
// distance along the view (negative behind the camera).

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mat4.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace engine {

// What a camera does to its part of the screen before drawing.
enum class CameraClearFlags : uint8_t {
    Skybox,     // the sky gradient of the render settings, and depth
    SolidColor, // backgroundColor, and depth
    Depth,      // depth only: draws over the cameras before it
    Nothing,    // keeps colour and depth
};

// Part of the screen, in fractions of its width and height from the bottom-left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

class Camera : public ComponentT<Camera> {
public:
    // The enabled camera marked isMain on an active object (the first one to become active
    // when there are several), or nullptr.
    static Camera* Main();
    // Every enabled camera on an active object, in drawing order (depth, then activation).
    static void AllCameras(std::vector<Camera*>& out);

    // World point -> screen pixels (bottom-left origin), z = distance along the view.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen pixels and a distance along the view -> world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The same in viewport units: 0..1 across the camera's rect, z = distance along the view.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    // Size and place of the camera's rect on the screen, in pixels.
    float PixelWidth() const;
    float PixelHeight() const;
    Vec2 PixelOrigin() const;
    // Width over height of the camera's rect (1 for an empty screen).
    float Aspect() const;

    // World -> view space (+z forward), and view -> OpenGL clip space.
    Mat4 ViewMatrix() const;
    // The view the draw pass uses: ViewMatrix moved by drawOffset.
    Mat4 DrawViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    // The vertical field of view the lens draws with, degrees: fieldOfView, widened on a
    // screen narrower than fitWidthBelowAspect.
    float DrawnFieldOfView() const;

    // Whether objects on `layer` (0..31) are drawn by this camera.
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Lens: vertical field of view in degrees, or an orthographic box of half-height
    // orthographicSize; clip distances along the view.
    float fieldOfView = 60.0f;
    // On a screen narrower (width over height) than this, the lens keeps the width of view it
    // has at this aspect and sees more above and below instead, so a tall phone shows as much
    // to the sides as a common one. 0 keeps the vertical field whatever the shape.
    float fitWidthBelowAspect = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // What it draws: a bit per layer, and where on the screen.
    uint32_t cullingMask = 0xFFFFFFFFu;
    ViewportRect rect;

    // Drawing order among cameras (lower first) and how it starts its part of the screen.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Rgba backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The scene's main camera (what Camera::Main answers).
    bool isMain = false;
    // Moves the picture, not the camera: an offset in the camera's own axes (metres) that only
    // the draw pass adds, for a shake. Screen and world points map as if it were zero, so a
    // shake never moves what a finger points at.
    Vec3 drawOffset = Vec3::Zero();
    // Drawn after the interface instead of before it: a 3D model shown inside a screen (the
    // skin on the result screen) over the screen's panels.
    bool drawOverInterface = false;

private:
    // View-space half extents of the view at distance 1 (perspective) or at any distance
    // (orthographic).
    Vec2 HalfExtentsAt(float distance) const;
    // Half the height of the perspective view at distance 1.
    float TanHalfHeight() const;
};

} // namespace engine
