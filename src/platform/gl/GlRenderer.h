#pragma once
// The draw pass of the windowed backends (desktop GL and WebGL 2). For each enabled camera in
// depth order: clear (a colour, depth only or nothing), then every live renderer on a layer of
// the camera's culling mask inside its view, lit by one directional light and the ambient
// fill, fogged linearly; opaque objects first, grouped so that equal meshes with equal
// materials go out in one instanced call, then the sky gradient where they left the far plane
// (a sky camera), then transparent ones back to front; then particles as camera-facing quads
// and 3D labels; last the interface's draw list over everything. Buffers are kept from frame
// to frame: a steady frame allocates nothing.

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "platform/core/Mat4.h"
#include "platform/core/Object.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlAtlases.h"
#include "platform/gl/GlDirtyRects.h"
#include "platform/gl/GlFrameTarget.h"
#include "platform/gl/GlKeptFrame.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/GlStillLayer.h"
#include "platform/gl/GlUiPass.h"

namespace engine {

class Camera;
class Engine;
class Material;
class Renderer;
class RenderWorld;
struct UiDrawList;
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
    // Whether the first camera's still objects may be kept as an image while the view holds
    // still (on by default; see GlStillLayer). Off, every frame draws everything.
    void SetStillLayer(bool enabled) { still_.SetEnabled(enabled); }
    // Whether a mesh filter's far mesh is drawn beyond its distance (on by default). Off,
    // every object shows its full mesh at every distance, for comparing pictures.
    void SetFarMeshes(bool enabled) { farMeshes_ = enabled; }

private:
    // One sub-mesh of one object to draw.
    struct DrawItem {
        const GpuMesh* mesh = nullptr;
        uint32_t subMesh = 0;
        const Material* material = nullptr;
        uint64_t stateKey = 0; // equal materials (colour aside) have equal keys
        float depth = 0.0f;    // of the object's centre along the view
        uint32_t instance = 0; // its entry in instances_
        PixelRect rect;        // the pixels it covers, for a frame that draws only changes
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
        Vec3 eye;
        // The fog takes the sky's colour behind what it hides (a sky whose horizon is the
        // fog's colour), and nothing from fogEnd on along the view is drawn: it would show as
        // the sky it stands in front of.
        bool skyFog = false;
        float fogEnd = 0.0f;
        Rgba skyTop;
    };
    // Pixel rectangle of a camera.
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct MeshUniforms {
        GLint viewProj, view, lightDir, lightColor, ambient, emission, unlit, fogColor, fog, fill, eye,
            skyFog;
    };
    struct SpriteVertex {
        float position[3];
        float uv[2];
        float color[4];
    };

    // A still renderer of this frame and the range of its transparent items in stillTransparent_.
    struct StillRenderer {
        const Renderer* renderer = nullptr;
        uint64_t signature = 0;
        PixelRect rect;
        uint32_t transparentBegin = 0;
        uint32_t transparentEnd = 0;
    };
    // A renderer drawn over the still image this frame, as it was drawn.
    struct Mover {
        ObjectId renderer;
        uint64_t signature = 0;
        Mat4 model;
        PixelRect rect;
    };
    // A camera's view, its objects collected, ready to draw.
    struct CameraPass {
        Camera* camera = nullptr;
        Viewport vp;
        View view;
        GlStillLayer::Use use = GlStillLayer::Use::None;
    };

    // `keepStill`: this camera may use the still layer (the first camera of the frame). False
    // when the camera covers no pixel.
    bool PrepareCamera(Camera& camera, RenderWorld& world, int width, int height, bool keepStill,
                       CameraPass& pass);
    // Draws a prepared camera over the whole of its viewport.
    void DrawPass(const CameraPass& pass, RenderWorld& world, int width, int height);
    void DrawCamera(Camera& camera, RenderWorld& world, int width, int height);
    // Over a frame that still holds the last one: the changed rectangles only, each with the
    // still image, what moves, the labels and particles, and the interface. False (nothing
    // drawn) when too much changed for that to pay.
    bool DrawChanges(const CameraPass& pass, RenderWorld& world, const UiDrawList* ui, int width, int height);
    // Into changes_: where the renderers over the still image changed since the last frame. The
    // old and new places of each one whose mesh, materials or placement differ, when the same
    // ones were drawn in the last frame; otherwise the places of all of them then and now.
    void AddMoverChanges();
    // The pixels within `vp` that points seen through `viewProj` cover, with a pixel to
    // spare; the whole viewport when one is behind the eye.
    static PixelRect ScreenRect(const Vec3* points, size_t count, const Mat4& viewProj, const Viewport& vp);
    template <size_t N>
    static PixelRect ScreenRect(const Vec3 (&points)[N], const Mat4& viewProj, const Viewport& vp) {
        return ScreenRect(points, N, viewProj, vp);
    }
    // How far, in pixels, the corners of a mesh's box move on screen from one placement to
    // the other (the most of any corner along either axis).
    static float ScreenShift(const Bounds& bounds, const Mat4& from, const Mat4& to, const Mat4& viewProj,
                             const Viewport& vp);
    // Of a mesh's box placed by `model`.
    static PixelRect ScreenRect(const Bounds& bounds, const Mat4& model, const Mat4& viewProj,
                                const Viewport& vp);
    // The pixels of the view's particles and labels, into `rects`.
    void AddSpriteRects(const CameraPass& pass, RenderWorld& world, GlDirtyRects& rects) const;
    // Clears what the camera draws over; a sky camera's colour comes from DrawSky after its
    // opaque items.
    void Clear(const Camera& camera, const Viewport& viewport);
    // For a sky camera: the sky behind the opaque items drawn since Clear.
    void DrawSky(const Camera& camera, const Mat4& viewProj, const RenderSettings& s);
    // Sorts the view's renderers into opaque_, transparent_ and, when `keepStill`, the opaque
    // items of still renderers into stillOpaque_.
    // With `keepStill` the items that are drawn every frame also get their pixel rectangles
    // within `vp`, added to movingNow_, and their renderers go into movers_.
    void Collect(const Camera& camera, const View& view, const Viewport& vp, RenderWorld& world,
                 bool keepStill);
    void AddItems(const GpuMesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                  const Mat4& model, const View& view, std::vector<DrawItem>& opaque,
                  std::vector<DrawItem>& transparent, PixelRect rect);
    // The opaque items of the camera: the still layer's copy and the moving rest over it, or
    // everything drawn in full.
    void DrawOpaque(const Camera& camera, const Viewport& vp, const View& view, const RenderSettings& s,
                    GlStillLayer::Use use, int width, int height);
    void SetDrawState();
    // A hash of everything that changes the whole picture of a camera.
    uint64_t ViewKey(const Camera& camera, const Viewport& vp, const View& view, const RenderSettings& s,
                     int width, int height) const;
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
    GLint spriteEye_ = -1, spriteSkyFog_ = -1;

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
    GlStillLayer still_;
    GlKeptFrame kept_;
    // What is drawn over the still image in this frame and in the last one (their old places
    // must be drawn over): renderers, and particles and labels.
    GlDirtyRects movingNow_;
    GlDirtyRects movingBefore_;
    GlDirtyRects spritesNow_;
    GlDirtyRects spritesBefore_;
    // The renderers over the still image in this frame (moversFrame_) and in the one before
    // (when moversBeforeFresh_, of the frame just before): one drawn exactly as in the last
    // frame changes no pixel.
    std::vector<Mover> movers_;
    std::vector<Mover> moversBefore_;
    uint64_t moversFrame_ = 0;
    bool moversBeforeFresh_ = false;
    GlDirtyRects changes_;
    uint64_t atlasUploads_ = 0;
    RenderStats* stats_ = nullptr;
    uint64_t frame_ = 0;
    bool farMeshes_ = true;

    // Per-frame lists, reused.
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> stillOpaque_;
    std::vector<DrawItem> stillTransparent_;
    std::vector<StillRenderer> stillRenderers_;
    std::vector<DrawItem> inRect_;
    std::vector<DrawItem> transparent_;
    std::vector<Instance> instances_;
    std::vector<Instance> upload_;
    std::vector<SpriteVertex> sprites_;
};

} // namespace engine
