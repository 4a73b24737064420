#pragma once
// The render side of the engine: which cameras, lights, renderers, labels, particle systems
// and animators are live (components add themselves while active and enabled, so the draw
// pass never walks the scene), the render settings, the last frame's stats. Each frame it
// poses the animators and then moves the particles, after the game's own per-frame calls.

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace engine {

class Animator;
class Camera;
class Light;
class ParticleSystem;
class Renderer;
class TextMesh;

class RenderWorld : public EngineModule {
public:
    // The running engine's render world (made on first use).
    static RenderWorld& Get();
    // The running engine's render world if there is one (tear-down paths).
    static RenderWorld* Find();

    // Live components, in the order they became active.
    template <class T>
    class List {
    public:
        void Add(T* item) {
            if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
        }
        void Remove(T* item) {
            auto it = std::find(items_.begin(), items_.end(), item);
            if (it != items_.end()) items_.erase(it);
        }
        const std::vector<T*>& Items() const { return items_; }
        void Reserve(size_t count) { items_.reserve(count); }

    private:
        std::vector<T*> items_;
    };

    List<Camera> cameras;
    List<Light> lights;
    List<Renderer> renderers;
    List<TextMesh> texts;
    List<ParticleSystem> particleSystems;
    List<Animator> animators;

    // Fog, ambient light and sky.
    RenderSettings settings;
    // Filled by the backend's draw pass.
    RenderStats stats;

    // Room in every list for each of its components in the loaded scenes, shown or not, and
    // the particle pools of every particle system made: showing any of them later asks for
    // no memory. A run's set-up calls it once its scene is complete.
    void PrepareForPlay();

    // Step 7 of the frame: animators pose their objects, then particles move, both in
    // scaled time.
    void OnFrameStep() override;

private:
    // Snapshots, so that a clip that shows or hides objects cannot upset the iteration.
    std::vector<Animator*> animatorScratch_;
    std::vector<ParticleSystem*> particleScratch_;
};

} // namespace engine
