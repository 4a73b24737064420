#pragma once
// The draw pass of the windowed backends (desktop GL and WebGL 2). For each enabled camera in
// depth order: clear (the sky gradient, a colour, depth only or nothing), then every live
// renderer on a layer of the camera's culling mask inside its view, lit by one directional
// light and the ambient fill, fogged linearly; opaque objects first, grouped so that equal
// meshes with equal materials go out in one instanced call, then transparent ones back to
// front; then particles as camera-facing quads and 3D labels; last the interface's draw list
// over everything. Buffers are kept from frame to frame: a steady frame allocates nothing.

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "platform/core/Mat4.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlAtlases.h"
#include "platform/gl/GlFrameTarget.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/GlUiPass.h"

namespace engine {

class Camera;
class Engine;
class Material;
class RenderWorld;
struct RenderStats;
struct RenderSettings;

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers; needs a current GL 3.3 context.
    bool Init(std::string& error);
    // Uses atlas images made ahead of time on another thread (see GlAtlases::PrepareAsync).
    void AdoptAtlases(std::future<GlAtlases::Images> prepared) { atlases_.Adopt(std::move(prepared)); }
    // Multisampling of the frames drawn from now on (0: none); returns the samples in use.
    int SetMultisampling(int samples) { return target_.SetSamples(samples); }
    // Draws one frame of the engine's world and interface into the window's back buffer of
    // width x height pixels (through the multisampled frame when there is one).
    void DrawFrame(Engine& engine, int width, int height);

private:
    // One sub-mesh of one object to draw.
    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        uint32_t subMesh = 0;
        const Material* material = nullptr;
        uint64_t stateKey = 0; // equal materials (colour aside) have equal keys
        float depth = 0.0f;    // of the object's centre along the view
        uint32_t instance = 0; // its entry in instances_
    };
    // What the shader reads per instance.
    struct Instance {
        float model[16];
        float tint[4];
    };
    // Where a camera looks, for culling and sorting.
    struct View {
        Mat4 view;
        Mat4 viewProj;
        float nearPlane = 0.0f;
        float farPlane = 0.0f;
        bool orthographic = false;
        float halfWidth = 0.0f; // tangents of the half angles, or half sizes when orthographic
        float halfHeight = 0.0f;
    };
    // Pixel rectangle of a camera.
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct MeshUniforms {
        GLint viewProj, view, lightDir, lightColor, ambient, emission, unlit, fogColor, fog, fill;
    };
    struct SpriteVertex {
        float position[3];
        float uv[2];
        float color[4];
    };

    void DrawCamera(Camera& camera, RenderWorld& world, int width, int height);
    void Clear(const Camera& camera, const Viewport& viewport, const Mat4& viewProj, const RenderSettings& s);
    void DrawSky(const Mat4& viewProj, const RenderSettings& s);
    void Collect(const Camera& camera, const View& view, RenderWorld& world);
    void AddItems(const GpuMesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                  const Mat4& model, const View& view);
    bool Visible(const GpuMesh& mesh, const Mat4& model, const View& view) const;
    void SetFrameUniforms(const View& view, const RenderSettings& s);
    void SubmitItems(std::vector<DrawItem>& items, bool transparent);
    void DrawRun(const DrawItem* first, uint32_t count, uint32_t firstInstance);
    void SetMaterialUniforms(const Material& material, const GpuMesh& mesh);
    void DrawParticles(const Camera& camera, const View& view, RenderWorld& world, const RenderSettings& s);
    void DrawTexts(const Camera& camera, const View& view, RenderWorld& world, const RenderSettings& s);
    void PushQuad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Rgba color);
    // Draws the quads in sprites_ in one call: glyphs from `texture`, or round particles.
    void SubmitSprites(const View& view, const RenderSettings& s, GLuint texture, bool glyphs);

    // Programs and their uniforms.
    GlShader meshShader_;
    GlShader skyShader_;
    GlShader spriteShader_;
    MeshUniforms mesh_{};
    GLint skyInvViewProj_ = -1, skyHorizon_ = -1, skyTop_ = -1;
    GLint spriteViewProj_ = -1, spriteView_ = -1, spriteGlyph_ = -1, spriteFogColor_ = -1, spriteFog_ = -1;

    // GL objects.
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0; // bytes
    GLuint emptyVao_ = 0;         // the sky makes its vertices from their index
    GLuint spriteVao_ = 0;
    GLuint spriteBuffer_ = 0;
    size_t spriteCapacity_ = 0; // bytes
    GLuint whiteTexture_ = 0;

    GlFrameTarget target_;
    GlMeshCache meshes_;
    GlAtlases atlases_;
    GlUiPass ui_;
    RenderStats* stats_ = nullptr;
    uint64_t frame_ = 0;

    // Per-frame lists, reused.
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<Instance> instances_;
    std::vector<Instance> upload_;
    std::vector<SpriteVertex> sprites_;
};

} // namespace engine
