#pragma once
// UiLayer: the engine module that runs the interface. Each frame it turns pointer and touch
// presses into button clicks (module step), then lays out every canvas and builds the draw
// list for the renderer (end of frame, after the tweens and destroys of the frame). It also
// answers "is this screen point over an interface control" for the input state.
//
// A canvas is also laid out when it is shown and before the presses are handled, so that hit
// tests made during the frame see screens loaded that frame where they will be drawn.
//
// Order: canvases by sort order, equal ones in the order they were shown; inside a canvas,
// hierarchy order (later siblings on top). Hit tests walk the same order backwards.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class InputState;
class UiButton;

class UiLayer : public EngineModule {
public:
    UiLayer();
    ~UiLayer() override;

    // The running engine's interface layer, created on first use.
    static UiLayer& Get();

    // Module step: presses and releases of the pointer and of touches reach the buttons.
    void OnFrameStep() override;
    // End of frame: layout (hit tests read it); the draw list is made when asked for.
    void OnEndOfFrame() override;

    // Lays out every canvas for the current window size.
    void Layout();
    // Lays out, then rebuilds the draw list.
    void Build();
    // What to draw this frame: built from the layout of the end of the frame the first time
    // it is asked for, so that a frame nobody draws (headless) builds none.
    const UiDrawList& DrawList() const;

    // Whether a screen point (pixels, origin bottom-left) is over an active raycast target.
    bool IsOverControl(Vec2 pixels) const;
    // The topmost raycast target under a screen point, or nullptr.
    GameObject* Raycast(Vec2 pixels) const;
    // The button a press at this point would go to (the nearest button at or above the
    // topmost target), or nullptr.
    UiButton* ButtonAt(Vec2 pixels) const;

    // Runs for every click of a button by the pointer or a touch, just before the button's
    // action, unless the button's sharedClick is off (the interface's click sound). None by
    // default; an empty hook removes it.
    using ClickHook = std::function<void(UiButton&)>;
    void SetClickHook(ClickHook hook) { clickHook_ = std::move(hook); }

    // Canvases register while shown.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // The shown root canvases in draw order (as of the last layout).
    const std::vector<Canvas*>& Canvases() const { return ordered_; }

private:
    // One pointer or finger that went down and has not come up yet.
    struct Press {
        int source = 0; // MOUSE or a finger id
        Ref<UiButton> button;
        Vec2 position;
        bool seen = false;
        bool done = false;
    };
    static constexpr int MOUSE = -1;

    void RefreshOrder();
    void LayoutCanvas(Canvas& canvas);
    GameObject* RaycastTree(GameObject& object, Vec2 pixels) const;
    static bool IsTarget(const GameObject& object, Vec2 pixels);

    void HandleMouse(const InputState& input);
    void HandleTouches(const InputState& input);
    Press* FindPress(int source);
    bool WasEnded(int fingerId) const;
    void Begin(int source, Vec2 pixels);
    void End(Press& press, Vec2 pixels);
    void FinishPresses();
    void RefreshPressedLook();

    Engine* engine_;

    // Shown canvases in the order they were shown, and the root ones in draw order.
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;

    // Presses in progress, buttons drawn pressed, and clicks to run after the input step;
    // reused every frame.
    std::vector<Press> presses_;
    std::vector<Ref<UiButton>> pressedLook_;
    std::vector<Ref<UiButton>> clicks_;
    // Fingers reported as ended or cancelled this frame and the frame before.
    std::vector<int> endedNow_;
    std::vector<int> endedBefore_;

    ClickHook clickHook_;

    // The frame's draw list and its builder.
    // Made on demand by DrawList (logically const: the list follows the layout).
    mutable UiDrawList drawList_;
    mutable UiDrawBuilder builder_;
    mutable bool drawListBuilt_ = false;
};

} // namespace engine
