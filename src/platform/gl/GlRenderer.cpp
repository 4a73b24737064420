/*
 * Draws a frame from the cameras, renderers, particles and texts of the world, repainting only
 * changed rectangles when it can. PrepareCamera fills the item lists, and DrawPass or DrawChanges
 * submits them; all cameras share these lists, so one must be drawn before the next is prepared.
 * For the first camera, Collect separates still renderers, painted once into an image that is
 * copied from then on, from moving ones. SubmitItems sorts items and draws equal neighbours as
 * instances. Where the image or the last frame cannot be used, everything is drawn in full.
 */
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlStream.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UiLayer.h"

namespace engine {

namespace {

// The sun when a scene has no light: high, from behind the viewer's right shoulder.
const Vec3 DEFAULT_SUN_DIRECTION = Vec3(-0.35f, -0.85f, 0.4f).Normalized();
// Free GPU copies of vanished meshes about once a second.
constexpr uint64_t COLLECT_EVERY_FRAMES = 60;

// One shared object, so draw items may hold its address and all meshes without a material can fall
// into the same run.
const Material& DefaultMaterial() {
    static const Material WHITE;
    return WHITE;
}

// Depends on order: mixing a then b differs from b then a. Multiplying by an odd number loses
// nothing in 64 bits, so from the same h two different values always give different results.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

// Hashes the exact bits, so the smallest change of a value counts. 0.0 and -0.0 compare equal but
// get different keys, which at worst splits a run or redraws something.
uint64_t FloatBits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Everything of a material but its colour, which goes per instance.
uint64_t StateKey(const Material& m) {
    uint64_t h = 14695981039346656037ull;
    // One bit per flag: a lit, double-sided, transparent material gives 2 + 4 = 6.
    h = Mix(h, uint64_t(m.unlit) | uint64_t(m.doubleSided) << 1 | uint64_t(m.IsTransparent()) << 2);
    h = Mix(h, FloatBits(m.emission.r));
    h = Mix(h, FloatBits(m.emission.g));
    h = Mix(h, FloatBits(m.emission.b));
    // Property order does not matter for the look: combine without order.
    uint64_t props = 0;
    // A sum comes out the same in whatever order the map is walked, while name and value are still
    // mixed together within each pair.
    for (const auto& [name, value] : m.Floats())
        props += Mix(std::hash<std::string>{}(name), FloatBits(value));
    return Mix(h, props);
}

bool SameState(const Material& a, const Material& b) {
    if (&a == &b) return true;
    // Equal sizes plus every property of one found in the other means the two sets are the same,
    // so one direction of the search is enough.
    return a.unlit == b.unlit && a.doubleSided == b.doubleSided && a.IsTransparent() == b.IsTransparent() &&
           a.emission.r == b.emission.r && a.emission.g == b.emission.g && a.emission.b == b.emission.b &&
           a.Floats().size() == b.Floats().size() &&
           std::all_of(a.Floats().begin(), a.Floats().end(), [&b](const auto& p) {
               return b.HasFloat(p.first) && b.GetFloat(p.first) == p.second;
           });
}

// How a renderer looks but for where it stands: its mesh as uploaded and its materials.
uint64_t Signature(const GpuMesh& mesh, const Renderer& renderer) {
    // The address tells copies apart and the version tells when the same copy was filled again.
    // Both are needed: a mesh that changes in place keeps its address.
    uint64_t h = Mix(Mix(14695981039346656037ull, reinterpret_cast<uintptr_t>(&mesh)), mesh.uploadedVersion);
    for (const auto& material : renderer.SharedMaterials()) {
        h = Mix(h, reinterpret_cast<uintptr_t>(material.get()));
        // A missing material has already been mixed in as address 0, so gaining or losing one
        // changes the signature.
        if (!material) continue;
        const Rgba c = material->color;
        for (const float f : {c.r, c.g, c.b, c.a}) h = Mix(h, FloatBits(f));
        h = Mix(h, StateKey(*material));
    }
    return h;
}

// The key is compared first because it is cheap; SameState then settles it, so that two materials
// whose keys happen to collide are never drawn with one another's uniforms. The colour is left
// out, since each instance carries its own.
bool SameRun(const auto& a, const auto& b) {
    return a.mesh == b.mesh && a.subMesh == b.subMesh && a.stateKey == b.stateKey &&
           SameState(*a.material, *b.material);
}

// Exact comparison without alpha.
bool SameColour(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The longest of the three axis columns is the largest scale of the matrix. Squares are compared
// so that one root is enough: scales 1, 3 and 2 give sqrt(9) = 3.
float MaxScale(const Mat4& m) {
    auto column = [&m](int c) { return Vec3(m.At(0, c), m.At(1, c), m.At(2, c)).SqrLength(); };
    return std::sqrt(std::max({column(0), column(1), column(2)}));
}

// Both overloads write to the program in use, so its Use must come first. The colour overload
// drops alpha.
void Uniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
void Uniform(GLint location, Rgba c) { glUniform3f(location, c.r, c.g, c.b); }

} // namespace

// The GL context has to be current here. GL skips names that are 0 in both array deletes.
GlRenderer::~GlRenderer() {
    const GLuint buffers[] = {instanceBuffer_, spriteBuffer_};
    glDeleteBuffers(2, buffers);
    const GLuint arrays[] = {emptyVao_, spriteVao_};
    glDeleteVertexArrays(2, arrays);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

// Needs a current GL context and must succeed before DrawFrame. The first shader that fails ends
// it with its message in error, before this class has made buffers or textures of its own.
bool GlRenderer::Init(std::string& error) {
    if (!meshShader_.Build("mesh", shaders::MESH_VERTEX, shaders::MESH_FRAGMENT, error)) return false;
    if (!skyShader_.Build("sky", shaders::SKY_VERTEX, shaders::SKY_FRAGMENT, error)) return false;
    if (!spriteShader_.Build("sprite", shaders::SPRITE_VERTEX, shaders::SPRITE_FRAGMENT, error)) return false;
    if (!ui_.Init(error)) return false;
    const GlShader& m = meshShader_;
    // Filled by position, so the order of these names must follow the order of the members of
    // mesh_.
    mesh_ = {m.Uniform("uViewProj"), m.Uniform("uView"),     m.Uniform("uLightDir"), m.Uniform("uLightColor"),
             m.Uniform("uAmbient"),  m.Uniform("uEmission"), m.Uniform("uUnlit"),    m.Uniform("uFogColor"),
             m.Uniform("uFog"),      m.Uniform("uFill"),     m.Uniform("uEye"),      m.Uniform("uSkyFog")};
    skyInvViewProj_ = skyShader_.Uniform("uInvViewProj");
    skyHorizon_ = skyShader_.Uniform("uHorizon");
    skyTop_ = skyShader_.Uniform("uTop");
    // glUniform calls reach only the program in use. Uniform values stay with their program, so
    // the ones set here once hold for all later frames.
    skyShader_.Use();
    glUniform1f(skyShader_.Uniform("uMeshInputs"), 0.0f);
    spriteViewProj_ = spriteShader_.Uniform("uViewProj");
    spriteView_ = spriteShader_.Uniform("uView");
    spriteGlyph_ = spriteShader_.Uniform("uGlyph");
    spriteFogColor_ = spriteShader_.Uniform("uFogColor");
    spriteFog_ = spriteShader_.Uniform("uFog");
    spriteEye_ = spriteShader_.Uniform("uEye");
    spriteSkyFog_ = spriteShader_.Uniform("uSkyFog");
    spriteShader_.Use();
    // Texture unit 0, the one SubmitSprites binds its texture to.
    glUniform1i(spriteShader_.Uniform("uAtlas"), 0);
    glUniform1f(spriteShader_.Uniform("uMeshInputs"), 0.0f);

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    // The vertex array remembers the layout together with the buffer bound at each pointer call,
    // so spriteBuffer_ has to be bound before them. SubmitSprites then only binds the array.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, GlOffset(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    // Particles sample nothing, but a sampler must still name a complete texture.
    const uint8_t white = 255;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Room for a usual frame, so that the lists seldom grow while drawing; they may still go past
    // it. The sprite list counts vertices, six to a quad: 1024 quads.
    opaque_.reserve(1024);
    transparent_.reserve(256);
    instances_.reserve(1024);
    upload_.reserve(1024);
    movers_.reserve(1024);
    moversBefore_.reserve(1024);
    sprites_.reserve(6 * 1024);
    return true;
}

void GlRenderer::DrawFrame(Engine& engine, int width, int height) {
    RenderWorld& world = engine.Module<RenderWorld>();
    stats_ = &world.stats;
    stats_->BeginFrame();
    ++frame_;
    // Comes before everything that asks target_ for its framebuffer or sample count: a refused
    // buffer sets the count to 0 here, and both the kept-frame test and ViewKey must see the final
    // value.
    target_.Begin(width, height);
    // Has to follow the bind above and precede all drawing, because it may read a pixel back from
    // the bound framebuffer.
    const bool kept = kept_.BeginFrame(target_.Framebuffer(), width, height, target_.Samples(), frame_);
    // glClear obeys both the scissor and the depth mask, so leftovers from earlier drawing would
    // spoil the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const UiLayer* uiLayer = engine.FindModule<UiLayer>();
    const UiDrawList* ui = uiLayer ? &uiLayer->DrawList() : nullptr;
    // What changed since the last frame: the interface's triangles, the atlases it draws from
    // (uploaded now, so that a change shows in this frame), and what moved in the 3D view.
    changes_.Reset(width, height);
    if (ui) {
        ui_.AddChanges(*ui, changes_);
        ui_.Upload(*ui, atlases_, frame_);
    }
    atlases_.Font();
    atlases_.Icons();
    // An atlas that was uploaded again may look different anywhere it is used, and its users are
    // not tracked one by one, so the whole frame counts as changed.
    if (atlases_.Uploads() != atlasUploads_) {
        changes_.AddAll();
        ui_.ForgetImages();
    }
    atlasUploads_ = atlases_.Uploads();
    changes_.Add(kept_.CheckPixel());
    // Last frame's places are kept beside this frame's, because what moved away leaves a hole that
    // must be repainted too.
    movingBefore_ = movingNow_;
    movingNow_.Reset(width, height);
    spritesBefore_ = spritesNow_;
    spritesNow_.Reset(width, height);

    Camera::AllCameras(cameras_);
    // The first camera, under everything else, is the one whose still part can be kept, and a
    // frame of it alone under the interface can be drawn by its changes only.
    Camera* first = nullptr;
    int under = 0, over = 0;
    // With cameras A, B and an overlay C this gives first = A, under = 2, over = 1, and such a
    // frame is always drawn whole.
    for (Camera* camera : cameras_) {
        if (camera->drawOverInterface) {
            ++over;
        } else if (under++ == 0) {
            first = camera;
        }
    }
    CameraPass pass;
    // Fills the shared item lists for the first camera. They stay untouched until DrawPass below,
    // so that call must come before any DrawCamera.
    const bool prepared = first && PrepareCamera(*first, world, width, height, true, pass);
    // DrawChanges stands last because it already draws: it runs only once the buffer holds the
    // last frame, a single camera makes up the view and its still image can be reused. When it
    // answers false, perhaps after a few rectangles, the full path clears and paints over them.
    const bool partial = kept && prepared && under == 1 && over == 0 &&
                         pass.use == GlStillLayer::Use::Reuse && DrawChanges(pass, world, ui, width, height);
    if (!partial) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (prepared) DrawPass(pass, world, width, height);
        for (Camera* camera : cameras_)
            if (!camera->drawOverInterface && camera != first) DrawCamera(*camera, world, width, height);
        // The interface goes over the scene; a game without one has no layer to draw.
        if (ui) ui_.Draw(*ui, width, height, atlases_, *stats_);
        for (Camera* camera : cameras_)
            if (camera->drawOverInterface) DrawCamera(*camera, world, width, height);
    }
    // Comes before target_.End, while the frame drawn is still the one bound: a check reads and
    // writes a pixel of it.
    kept_.EndFrame(true, frame_);

    target_.End();
    // Done after all drawing, because draw items hold pointers into the cache and Collect may
    // erase what they point to.
    if (frame_ % COLLECT_EVERY_FRAMES == 0) meshes_.Collect(frame_);
    ++stats_->frames;
}

// Does all the work of a camera that needs no drawing: viewport, matrices, culling, sorting into
// still and moving. False means the viewport has no pixels, and then the item lists still hold the
// previous camera's items and must not be drawn.
bool GlRenderer::PrepareCamera(Camera& camera, RenderWorld& world, int width, int height, bool keepStill,
                               CameraPass& pass) {
    pass.camera = &camera;
    // Fractions of the frame to pixels: x = 0.5 and width = 0.5 of 1280 give 640 and 640.
    pass.vp = {int(std::lround(camera.rect.x * float(width))),
               int(std::lround(camera.rect.y * float(height))),
               int(std::lround(camera.rect.width * float(width))),
               int(std::lround(camera.rect.height * float(height)))};
    if (pass.vp.width <= 0 || pass.vp.height <= 0) return false;
    ++stats_->cameras;

    View& view = pass.view;
    view.view = camera.DrawViewMatrix();
    view.viewProj = camera.ProjectionMatrix() * view.view;
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.orthographic = camera.orthographic;
    const float aspect = camera.Aspect();
    // Perspective: half the height of the view at distance 1, so a 60 degree field gives tan(30°),
    // about 0.577. Orthographic: half the height in world units, the same at every distance.
    // Visible treats the two cases accordingly.
    view.halfHeight =
        camera.orthographic ? camera.orthographicSize : std::tan(camera.DrawnFieldOfView() * DEG2_RAD * 0.5f);
    view.halfWidth = view.halfHeight * aspect;

    const RenderSettings& settings = world.settings;
    view.eye = Inverse(view.view).MultiplyPoint3x4(Vec3::Zero());
    // Set when fog ends in the very colour the sky has at its horizon. Visible then drops what
    // lies wholly beyond the end of the fog.
    view.skyFog = camera.clearFlags == CameraClearFlags::Skybox && settings.fog && !camera.orthographic &&
                  SameColour(settings.fogColor, settings.skyHorizonColor);
    view.fogEnd = settings.fogEndDistance;
    view.skyTop = settings.skyTopColor;
    // Only a camera that clears what it draws over can be kept: the image is the whole view.
    keepStill = keepStill && (camera.clearFlags == CameraClearFlags::Skybox ||
                              camera.clearFlags == CameraClearFlags::SolidColor);
    // The conditions before it keep BeginView from being called for a view that cannot be kept. If
    // BeginView itself declines, this camera is drawn like any other.
    keepStill =
        keepStill && still_.BeginView(ViewKey(camera, pass.vp, view, settings, width, height), frame_);
    // Between BeginView and EndView on purpose: Collect reports each visible renderer to the still
    // layer, and EndView decides from those reports whether the image is reused or redrawn.
    Collect(camera, view, pass.vp, world, keepStill);
    if (keepStill) AddSpriteRects(pass, world, spritesNow_);
    pass.use = keepStill ? still_.EndView() : GlStillLayer::Use::None;
    return true;
}

// Draws the lists PrepareCamera left behind. Opaque items come first, so their depth hides what
// lies behind them from the blended items.
void GlRenderer::DrawPass(const CameraPass& pass, RenderWorld& world, int width, int height) {
    const RenderSettings& settings = world.settings;
    DrawOpaque(*pass.camera, pass.vp, pass.view, settings, pass.use, width, height);
    glEnable(GL_BLEND);
    // The separate alpha factors keep an opaque target opaque: alpha 0.5 over 1 gives 0.5 + 1 ×
    // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces test depth but do not write it, or a near one drawn early would cut out
    // those drawn after it.
    glDepthMask(GL_FALSE);
    SubmitItems(transparent_, true);
    DrawParticles(*pass.camera, pass.view, world, settings);
    DrawTexts(*pass.camera, pass.view, world, settings);
    // Switched back on because a later depth clear does nothing while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The way for cameras other than the first: nothing is kept, so all their items are drawn every
// time.
void GlRenderer::DrawCamera(Camera& camera, RenderWorld& world, int width, int height) {
    CameraPass pass;
    if (PrepareCamera(camera, world, width, height, false, pass)) DrawPass(pass, world, width, height);
}

// Repaints the changed rectangles over the last frame: for each, the still image, then the moving
// items, sprites and interface on top, all cut to it by the scissor. Returns false when the caller
// must draw the whole frame instead. Relies on pass.use being Reuse, since still items are never
// submitted here.
bool GlRenderer::DrawChanges(const CameraPass& pass, RenderWorld& world, const UiDrawList* ui, int width,
                             int height) {
    AddMoverChanges();
    // Sprites have no record of their own to compare, so their places in this frame and in the
    // last are always repainted.
    for (int i = 0; i < spritesNow_.Count(); ++i) changes_.Add(spritesNow_.At(i));
    for (int i = 0; i < spritesBefore_.Count(); ++i) changes_.Add(spritesBefore_.At(i));
    // Past about a third of the frame, a few large passes cost more than one whole one.
    if (changes_.Area() * 3 > changes_.FrameArea()) return false;
    const GLuint frame = target_.Framebuffer();
    const RenderSettings& settings = world.settings;
    glEnable(GL_SCISSOR_TEST);
    // Particles and texts are submitted again in full for each rectangle and only clipped by GL,
    // which is one reason to keep the rectangles few.
    for (int r = 0; r < changes_.Count(); ++r) {
        const PixelRect& rect = changes_.At(r);
        glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
        if (!still_.CopyInto(frame)) {
            // The image is gone (the driver refused the copy): this frame is drawn whole.
            glDisable(GL_SCISSOR_TEST);
            return false;
        }
        // Viewport, uniforms and draw state are set again for each rectangle, after the copy and
        // after the interface drawn for the previous one, so nothing depends on what those leave
        // behind.
        glViewport(pass.vp.x, pass.vp.y, pass.vp.width, pass.vp.height);
        SetFrameUniforms(pass.view, settings);
        SetDrawState();
        // Item rectangles are filled in only for a camera collected with keepStill, which is the
        // only kind that gets here.
        const auto inside = [&rect](const DrawItem& item) { return item.rect.Overlaps(rect); };
        inRect_.clear();
        std::copy_if(opaque_.begin(), opaque_.end(), std::back_inserter(inRect_), inside);
        // Sorts a filtered copy, so opaque_ stays complete for the next rectangle. Items refer to
        // instances_ by index and survive the copying.
        SubmitItems(inRect_, false);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        inRect_.clear();
        std::copy_if(transparent_.begin(), transparent_.end(), std::back_inserter(inRect_), inside);
        SubmitItems(inRect_, true);
        DrawParticles(*pass.camera, pass.view, world, settings);
        DrawTexts(*pass.camera, pass.view, world, settings);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        if (ui) ui_.Draw(*ui, width, height, atlases_, *stats_, &rect);
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void GlRenderer::AddMoverChanges() {
    // Comparing one by one needs both lists from neighbouring frames, with the same renderers in
    // the same places. One renderer more, fewer or swapped makes the indices meaningless.
    bool same = moversBeforeFresh_ && moversFrame_ == frame_ && movers_.size() == moversBefore_.size();
    for (size_t i = 0; same && i < movers_.size(); ++i)
        same = movers_[i].renderer == moversBefore_[i].renderer;
    if (!same) {
        // Without a usable pairing, the places of all moving renderers in both frames count as
        // changed.
        for (int i = 0; i < movingNow_.Count(); ++i) changes_.Add(movingNow_.At(i));
        for (int i = 0; i < movingBefore_.Count(); ++i) changes_.Add(movingBefore_.At(i));
        return;
    }
    for (size_t i = 0; i < movers_.size(); ++i) {
        const Mover& now = movers_[i];
        const Mover& before = moversBefore_[i];
        // A renderer on the moving list may be standing still in this frame. With 40 listed and
        // one turning, only that one's two rectangles are added. A new colour or mesh alters the
        // signature and counts as a change too.
        if (now.signature == before.signature && now.model == before.model) continue;
        changes_.Add(before.rect);
        changes_.Add(now.rect);
    }
}

// Projects the points and returns the pixel box around them, cut to the viewport. A box entirely
// outside comes out with its edges crossed, which counts as empty and is ignored when added to a
// set.
PixelRect GlRenderer::ScreenRect(const Vec3* points, size_t count, const Mat4& viewProj, const Viewport& vp) {
    const PixelRect whole{vp.x, vp.y, vp.x + vp.width, vp.y + vp.height};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t i = 0; i < count; ++i) {
        const Vec3 p = points[i];
        const float w =
            viewProj.At(3, 0) * p.x + viewProj.At(3, 1) * p.y + viewProj.At(3, 2) * p.z + viewProj.At(3, 3);
        // At or behind the eye the division would mirror the point or blow it up, so the answer is
        // the whole viewport: too large, but never too small.
        if (w <= 1e-4f) return whole;
        const float x = (viewProj.At(0, 0) * p.x + viewProj.At(0, 1) * p.y + viewProj.At(0, 2) * p.z +
                         viewProj.At(0, 3)) /
                        w;
        const float y = (viewProj.At(1, 0) * p.x + viewProj.At(1, 1) * p.y + viewProj.At(1, 2) * p.z +
                         viewProj.At(1, 3)) /
                        w;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Maps -1..1 to the viewport: in one 800 pixels wide starting at 0, x = 0.25 lands on 1.25 ×
    // 400 = 500. One more pixel on each side allows for rounding.
    const float sx = float(vp.width) * 0.5f, sy = float(vp.height) * 0.5f;
    const PixelRect rect =
        PixelRect::Around(float(vp.x) + (minX + 1.0f) * sx, float(vp.y) + (minY + 1.0f) * sy,
                          float(vp.x) + (maxX + 1.0f) * sx, float(vp.y) + (maxY + 1.0f) * sy)
            .Grown(1);
    return {std::max(rect.x0, whole.x0), std::max(rect.y0, whole.y0), std::min(rect.x1, whole.x1),
            std::min(rect.y1, whole.y1)};
}

// The farthest any corner of the box travels on screen between two poses, in pixels along the
// larger axis. A result of 1e30 means a corner is behind the eye and the shift cannot be measured,
// which callers take as moved.
float GlRenderer::ScreenShift(const Bounds& bounds, const Mat4& from, const Mat4& to, const Mat4& viewProj,
                              const Viewport& vp) {
    const float sx = float(vp.width) * 0.5f, sy = float(vp.height) * 0.5f;
    float most = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the sign on each axis: i = 5 is +x, -y, +z.
        const Vec3 e{i & 1 ? bounds.extents.x : -bounds.extents.x,
                     i & 2 ? bounds.extents.y : -bounds.extents.y,
                     i & 4 ? bounds.extents.z : -bounds.extents.z};
        Vec2 at[2];
        for (int k = 0; k < 2; ++k) {
            const Vec3 p = (k == 0 ? from : to).MultiplyPoint3x4(bounds.center + e);
            const float w = viewProj.At(3, 0) * p.x + viewProj.At(3, 1) * p.y + viewProj.At(3, 2) * p.z +
                            viewProj.At(3, 3);
            if (w <= 1e-4f) return 1e30f;
            // The viewport's origin is left out, since it cancels in the difference.
            at[k] = {(viewProj.At(0, 0) * p.x + viewProj.At(0, 1) * p.y + viewProj.At(0, 2) * p.z +
                      viewProj.At(0, 3)) /
                         w * sx,
                     (viewProj.At(1, 0) * p.x + viewProj.At(1, 1) * p.y + viewProj.At(1, 2) * p.z +
                      viewProj.At(1, 3)) /
                         w * sy};
        }
        most = std::max(most, std::max(std::fabs(at[0].x - at[1].x), std::fabs(at[0].y - at[1].y)));
    }
    return most;
}

// The box is turned into the world by its corners, so a rotated mesh gets a rectangle around all
// eight of them, never smaller than the mesh's box appears.
PixelRect GlRenderer::ScreenRect(const Bounds& bounds, const Mat4& model, const Mat4& viewProj,
                                 const Viewport& vp) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 e{i & 1 ? bounds.extents.x : -bounds.extents.x,
                     i & 2 ? bounds.extents.y : -bounds.extents.y,
                     i & 4 ? bounds.extents.z : -bounds.extents.z};
        corners[i] = model.MultiplyPoint3x4(bounds.center + e);
    }
    return ScreenRect(corners, viewProj, vp);
}

// Repeats the geometry of DrawParticles and DrawTexts without drawing, and must be changed along
// with them: a quad drawn outside its rectangle would leave a trail. Faded particles and hidden
// labels are not sorted out here, which only makes the repainted area larger.
void GlRenderer::AddSpriteRects(const CameraPass& pass, RenderWorld& world, GlDirtyRects& rects) const {
    const Quat rotation = pass.camera->GetTransform().Rotation();
    const Vec3 right = rotation * Vec3::Right();
    const Vec3 up = rotation * Vec3::Up();
    for (const ParticleSystem* ps : world.particleSystems.Items()) {
        if (!pass.camera->DrawsLayer(ps->GetGameObject()->Layer())) continue;
        for (int i = 0; i < ps->ParticleCount(); ++i) {
            const Particle& p = ps->ParticleAt(i);
            const float half = ps->CurrentSize(p) * 0.5f;
            // Two opposite corners are enough, because the quad's sides run along the camera's own
            // right and up.
            const Vec3 corners[2] = {p.position - (right + up) * half, p.position + (right + up) * half};
            rects.Add(ScreenRect(corners, pass.view.viewProj, pass.vp));
        }
    }
    const FontAtlas& font = FontAtlas::Shared();
    if (!font.Valid()) return;
    for (const TextMesh* text : world.texts.Items()) {
        const GameObject& object = *text->GetGameObject();
        if (text->text.empty() || !pass.camera->DrawsLayer(object.Layer())) continue;
        const Transform& t = object.GetTransform();
        const Mat4 model = Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        for (const GlyphQuad& q : text->Glyphs(font)) {
            const Vec3 corners[4] = {
                model.MultiplyPoint3x4({q.min.x, q.min.y, 0}), model.MultiplyPoint3x4({q.max.x, q.min.y, 0}),
                model.MultiplyPoint3x4({q.max.x, q.max.y, 0}), model.MultiplyPoint3x4({q.min.x, q.max.y, 0})};
            rects.Add(ScreenRect(corners, pass.view.viewProj, pass.vp));
        }
    }
}

// Draws the still image if it is due, brings it into the frame, then adds the moving opaque items.
// Afterwards transparent_ holds exactly what DrawPass still has to blend.
void GlRenderer::DrawOpaque(const Camera& camera, const Viewport& vp, const View& view,
                            const RenderSettings& s, GlStillLayer::Use use, int width, int height) {
    const GLuint frame = target_.Framebuffer();
    // The image gets everything that stands still, in the order of a normal view: opaque items,
    // sky, then glass over both.
    if (use == GlStillLayer::Use::Redraw && still_.BeginDraw(width, height, target_.Samples())) {
        glViewport(vp.x, vp.y, vp.width, vp.height);
        Clear(camera, vp);
        SetFrameUniforms(view, s);
        SetDrawState();
        SubmitItems(stillOpaque_, false);
        DrawSky(camera, view.viewProj, s);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        SubmitItems(stillTransparent_, true);
        // BeginDraw directed the drawing into the image; what follows belongs in the frame again.
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
    }
    // The copy replaces the clear; where it cannot be made, the still items go back to the rest.
    const bool copied = use != GlStillLayer::Use::None && still_.CopyInto(frame);
    // Also reached when the pass keeps nothing. The still lists are then either empty or merged
    // back here, so no item is lost.
    if (!copied) {
        opaque_.insert(opaque_.end(), stillOpaque_.begin(), stillOpaque_.end());
        transparent_.insert(transparent_.end(), stillTransparent_.begin(), stillTransparent_.end());
    }
    glViewport(vp.x, vp.y, vp.width, vp.height);
    if (!copied) Clear(camera, vp);
    SetFrameUniforms(view, s);
    SetDrawState();
    SubmitItems(opaque_, false);
    // After a copy the sky is already there, as part of the image.
    if (!copied) DrawSky(camera, view.viewProj, s);
}

// Culling is missing here because it depends on the material; SetMaterialUniforms sets it for each
// run.
void GlRenderer::SetDrawState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // see Mesh: fronts are clockwise in the engine's frame
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Hashes what the still image depends on apart from its renderers. Whatever SetFrameUniforms,
// Clear or DrawSky comes to read from the settings, camera or light has to be mixed in here as
// well, or the image would go on showing the old value.
uint64_t GlRenderer::ViewKey(const Camera& camera, const Viewport& vp, const View& view,
                             const RenderSettings& s, int width, int height) const {
    uint64_t h = Mix(14695981039346656037ull, reinterpret_cast<uintptr_t>(&camera));
    for (const float f : view.viewProj.m) h = Mix(h, FloatBits(f));
    for (const int i : {vp.x, vp.y, vp.width, vp.height, width, height, target_.Samples(),
                        int(camera.clearFlags), int(camera.cullingMask), int(s.fog)})
        h = Mix(h, uint64_t(uint32_t(i)));
    for (const float f :
         {camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
          camera.backgroundColor.a, s.fogStartDistance, s.fogEndDistance, s.fogColor.r, s.fogColor.g,
          s.fogColor.b, s.skyHorizonColor.r, s.skyHorizonColor.g, s.skyHorizonColor.b, s.skyTopColor.r,
          s.skyTopColor.g, s.skyTopColor.b, s.ambientLight.r, s.ambientLight.g, s.ambientLight.b})
        h = Mix(h, FloatBits(f));
    // Without a light nothing is mixed in and the fixed default sun applies, so a light that
    // appears or vanishes changes the key.
    if (const Light* light = Light::Main()) {
        const Vec3 d = light->GetTransform().Forward();
        for (const float f :
             {d.x, d.y, d.z, light->color.r, light->color.g, light->color.b, light->intensity})
            h = Mix(h, FloatBits(f));
    }
    return h;
}

// glClear ignores the viewport, so the scissor confines it to this camera's part of the frame. It
// ends with the scissor off, so it must not be used inside the rectangle loop of DrawChanges.
void GlRenderer::Clear(const Camera& camera, const Viewport& vp) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // The colour is the sky's, drawn after the opaque objects (DrawSky).
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Rgba c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawSky(const Camera& camera, const Mat4& viewProj, const RenderSettings& s) {
    if (camera.clearFlags != CameraClearFlags::Skybox) return;
    // At the far plane, where the depth is still the cleared one: the pixels no opaque object
    // covers, which is all the sky there is to see, and the covered ones cost no shading.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The sky must leave depth as it is, so that whatever is drawn next is tested against the
    // objects alone.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyShader_.Use();
    const Mat4 inverse = Inverse(viewProj);
    glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, inverse.m);
    Uniform(skyHorizon_, s.skyHorizonColor);
    Uniform(skyTop_, s.skyTopColor);
    // Drawing needs some vertex array bound, even though this one has no attributes: the shader
    // gets only the vertex number, and one triangle is drawn.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_->drawCalls;
}

// Errs towards drawing: a sphere that only grazes a plane is kept. The side planes are tested one
// at a time, so something just outside a corner of the view may pass.
bool GlRenderer::Visible(const GpuMesh& mesh, const Mat4& model, const View& view) const {
    // Bounding sphere of the mesh's box against the view's six planes.
    const Vec3 c = view.view.MultiplyPoint3x4(model.MultiplyPoint3x4(mesh.bounds.center));
    // Uses the largest scale so that the sphere still holds a mesh stretched along one axis:
    // extents (1, 2, 2) have length 3, and scales of 1, 2, 1 make r = 6.
    const float r = mesh.bounds.extents.Length() * MaxScale(model);
    if (c.z + r < view.nearPlane || c.z - r > view.farPlane) return false;
    // Depth along the view is never more than the distance from the eye, so the whole sphere is at
    // least fogEnd away.
    if (view.skyFog && c.z - r >= view.fogEnd) return false;
    if (view.orthographic)
        return std::fabs(c.x) - r <= view.halfWidth && std::fabs(c.y) - r <= view.halfHeight;
    // A side plane through the eye with slope t: the point is outside when its distance
    // along the plane's outward normal (1, -t) / sqrt(1 + t²) exceeds r.
    const float sx = std::sqrt(1.0f + view.halfWidth * view.halfWidth);
    const float sy = std::sqrt(1.0f + view.halfHeight * view.halfHeight);
    // With halfWidth = 1, a centre at x = 5, z = 2 is (5 - 2) / 1.414 = 2.12 outside the plane:
    // culled for r = 2, kept for r = 2.5.
    if ((std::fabs(c.x) - view.halfWidth * c.z) / sx > r) return false;
    if ((std::fabs(c.y) - view.halfHeight * c.z) / sy > r) return false;
    return true;
}

void GlRenderer::AddItems(const GpuMesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                          const Mat4& model, const View& view, std::vector<DrawItem>& opaque,
                          std::vector<DrawItem>& transparent, PixelRect rect) {
    // All sub-meshes share the depth of the box's centre, so among transparent ones the order of
    // adding decides.
    const float depth = view.view.MultiplyPoint3x4(model.MultiplyPoint3x4(mesh.bounds.center)).z;
    for (uint32_t s = 0; s < mesh.subMeshes.size(); ++s) {
        if (mesh.subMeshes[s].indexCount == 0) continue;
        // The last material serves the sub-meshes beyond the list.
        const Material* material =
            materials.empty() ? nullptr : materials[std::min<size_t>(s, materials.size() - 1)].get();
        if (!material) material = &DefaultMaterial();
        const Rgba tint = material->color;
        if (tint.a <= 0.0f) continue; // faded out completely
        Instance instance{};
        std::memcpy(instance.model, model.m, sizeof instance.model);
        instance.tint[0] = tint.r;
        instance.tint[1] = tint.g;
        instance.tint[2] = tint.b;
        instance.tint[3] = tint.a;
        // The instance is named by its index and not by a pointer, because instances_ may move in
        // memory as it grows.
        const DrawItem item{&mesh, s, material, StateKey(*material), depth, uint32_t(instances_.size()),
                            rect};
        instances_.push_back(instance);
        (material->IsTransparent() ? transparent : opaque).push_back(item);
    }
}

// Culls the renderers and distributes their items. Without keepStill all go to opaque_ and
// transparent_. With it, still ones go to the still lists, to be drawn into the image, and the
// rest are drawn each frame and noted in movers_ and movingNow_.
void GlRenderer::Collect(const Camera& camera, const View& view, const Viewport& vp, RenderWorld& world,
                         bool keepStill) {
    opaque_.clear();
    stillOpaque_.clear();
    transparent_.clear();
    stillTransparent_.clear();
    stillRenderers_.clear();
    instances_.clear();
    const Vec3 eye = camera.GetTransform().Position();
    if (keepStill) {
        // The swap makes the last list the previous one and reuses the other's memory. Freshness
        // is worked out before moversFrame_ is overwritten: lists from frames 41 and 42 may be
        // compared, lists from 40 and 42 may not.
        std::swap(movers_, moversBefore_);
        movers_.clear();
        moversBeforeFresh_ = moversFrame_ + 1 == frame_;
        moversFrame_ = frame_;
    }
    for (Renderer* renderer : world.renderers.Items()) {
        const GameObject& object = *renderer->GetGameObject();
        if (!camera.DrawsLayer(object.Layer())) continue;
        const Transform& t = object.GetTransform();
        const GpuMesh* gpu = nullptr;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            // The distance is computed only where a far mesh exists and far meshes are on;
            // otherwise 0 stands for close by.
            const float distance =
                farMeshes_ && (skinned->farMesh || skinned->distantMesh) ? Distance(eye, t.Position()) : 0.0f;
            const std::shared_ptr<Mesh>& seen = skinned->MeshSeenFrom(distance);
            // Only the shared mesh goes through the renderer's deformed copy. A far mesh is taken
            // from the cache as it is, without blend shapes.
            gpu = seen == skinned->sharedMesh ? meshes_.Get(*skinned, frame_) : meshes_.Get(seen, frame_);
        } else if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer)) {
            const MeshFilter* filter = meshRenderer->Filter();
            if (filter) {
                const float distance = farMeshes_ && (filter->farMesh || filter->distantMesh)
                                           ? Distance(eye, t.Position())
                                           : 0.0f;
                gpu = meshes_.Get(filter->MeshSeenFrom(distance), frame_);
            }
        }
        if (!gpu) continue;
        const Mat4 model = Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        if (!Visible(*gpu, model, view)) continue;
        const auto& materials = renderer->SharedMaterials();
        if (!keepStill) {
            AddItems(*gpu, materials, model, view, opaque_, transparent_, {});
            continue;
        }
        const PixelRect rect = ScreenRect(gpu->bounds, model, view.viewProj, vp);
        const uint64_t signature = Signature(*gpu, *renderer);
        // Exactly where it was, or within a fraction of a pixel on screen.
        const auto moved = [&](const Mat4& kept) {
            // The exact comparison comes first and spares the eight projected corners for
            // everything that has not moved at all.
            return kept != model &&
                   ScreenShift(gpu->bounds, kept, model, view.viewProj, vp) >= GlStillLayer::STILL_PIXELS;
        };
        if (!still_.Observe(*renderer, signature, model, frame_, moved)) {
            // Drawn every frame: its pixels change.
            movingNow_.Add(rect);
            movers_.push_back({renderer->Id(), signature, model, rect});
            AddItems(*gpu, materials, model, view, opaque_, transparent_, rect);
            continue;
        }
        // Remembers which part of stillTransparent_ belongs to this renderer, since the second
        // pass below may have to take it out again.
        const auto firstTransparent = uint32_t(stillTransparent_.size());
        AddItems(*gpu, materials, model, view, stillOpaque_, stillTransparent_, rect);
        stillRenderers_.push_back(
            {renderer, signature, rect, firstTransparent, uint32_t(stillTransparent_.size())});
    }
    if (!keepStill) return;
    // The transparent parts of still renderers go into the image too, unless something that
    // moves may be seen through them: then they are drawn every frame, over it.
    uint32_t kept = 0;
    // Needs a pass of its own, because movingNow_ is complete only after all renderers were seen.
    // The list is closed up in place: if items 0 and 1 leave and 2 stays, 2 moves to slot 0 and
    // kept ends at 1. Ranges follow each other, so kept never overtakes i.
    for (const StillRenderer& r : stillRenderers_) {
        const bool overMoving = r.transparentEnd > r.transparentBegin && movingNow_.Overlaps(r.rect);
        for (uint32_t i = r.transparentBegin; i < r.transparentEnd; ++i)
            if (overMoving)
                transparent_.push_back(stillTransparent_[i]);
            else
                stillTransparent_[kept++] = stillTransparent_[i];
        still_.Keep(*r.renderer, r.signature, r.transparentEnd > r.transparentBegin && !overMoving);
    }
    stillTransparent_.resize(kept);
}

// Sets what is the same for every mesh of a view. The values stay with the program, so one call
// serves both the opaque and the transparent items, even with the sky's program used in between.
void GlRenderer::SetFrameUniforms(const View& view, const RenderSettings& s) {
    meshShader_.Use();
    glUniformMatrix4fv(mesh_.viewProj, 1, GL_FALSE, view.viewProj.m);
    glUniformMatrix4fv(mesh_.view, 1, GL_FALSE, view.view.m);
    Vec3 toLight = -DEFAULT_SUN_DIRECTION;
    Rgba sun = Rgba::White();
    if (const Light* light = Light::Main()) {
        // The shader gets the direction towards the light, the opposite of where the light points.
        toLight = -light->GetTransform().Forward();
        sun = Rgba(light->color.r * light->intensity, light->color.g * light->intensity,
                   light->color.b * light->intensity);
    }
    Uniform(mesh_.lightDir, toLight.Normalized());
    Uniform(mesh_.lightColor, sun);
    Uniform(mesh_.ambient, s.ambientLight);
    Uniform(mesh_.fogColor, s.fogColor);
    glUniform3f(mesh_.fog, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f);
    Uniform(mesh_.eye, view.eye);
    glUniform4f(mesh_.skyFog, view.skyTop.r, view.skyTop.g, view.skyTop.b, view.skyFog ? 1.0f : 0.0f);
}

// Called once per run, so it may set only what SameState compares; anything else would show the
// first item's value on all instances of the run.
void GlRenderer::SetMaterialUniforms(const Material& material, const GpuMesh& mesh) {
    Uniform(mesh_.emission, material.emission);
    glUniform1f(mesh_.unlit, material.unlit ? 1.0f : 0.0f);
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    if (!material.HasFloat("_FillAmount")) {
        // The zero in front turns the fill off. It must be sent, or the value of the run before
        // would remain.
        glUniform4f(mesh_.fill, 0, 0, 0, 0);
        return;
    }
    // The fill runs from 1 (nothing filled) down to -0.6 (all filled).
    const float level = std::clamp((1.0f - material.GetFloat("_FillAmount")) / 1.6f, 0.0f, 1.0f);
    const Bounds& b = mesh.bounds;
    glUniform4f(mesh_.fill, 1.0f, level, b.Min().y, b.Size().y);
}

// Sorts, uploads and draws one list. It reorders the vector it is given, and expects
// SetFrameUniforms and the blend and depth state to be set by the caller.
void GlRenderer::SubmitItems(std::vector<DrawItem>& items, bool transparent) {
    if (items.empty()) return;
    if (transparent) {
        // Far to near, so that nearer glass blends over farther.
        // std::sort with the submission order as tie-break: stable without stable_sort's buffer.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.instance < b.instance;
        });
    } else {
        // Brings equal items together so that they form long runs. Ordering by address has no
        // meaning of its own, and the depth test makes the order of opaque items irrelevant to the
        // picture.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
            if (a.stateKey != b.stateKey) return a.stateKey < b.stateKey;
            return a.instance < b.instance;
        });
    }
    // Instance data in draw order, so each run reads one contiguous range.
    upload_.clear();
    for (const DrawItem& item : items) upload_.push_back(instances_[item.instance]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    StreamBuffer(GL_ARRAY_BUFFER, instanceCapacity_, upload_.data(), upload_.size() * sizeof(Instance));

    meshShader_.Use();
    size_t start = 0;
    // Only neighbours are joined. For transparent items sorted by depth, the order A, A, B, A
    // therefore takes three draws, because joining the last A would break far to near.
    while (start < items.size()) {
        size_t end = start + 1;
        while (end < items.size() && SameRun(items[start], items[end])) ++end;
        DrawRun(&items[start], uint32_t(end - start), uint32_t(start));
        start = end;
    }
    glBindVertexArray(0);
}

// Draws count instances starting at firstInstance of the buffer SubmitItems has just filled. The
// draw call takes no first instance, so the start is put into the attribute offsets instead.
void GlRenderer::DrawRun(const DrawItem* first, uint32_t count, uint32_t firstInstance) {
    const GpuMesh& mesh = *first->mesh;
    SetMaterialUniforms(*first->material, mesh);
    glBindVertexArray(mesh.vao);
    // Each pointer call below records the buffer bound at that moment, so this must not be left to
    // the mesh's own setup.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = size_t(firstInstance) * sizeof(Instance);
    const GLsizei stride = sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c) {
        // A matrix takes four slots, one per column, 16 bytes apart: column 2 begins at base + 32.
        // This holds only while model is the first member of Instance.
        glVertexAttribPointer(AttribModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              GlOffset(base + c * 4 * sizeof(float)));
    }
    glVertexAttribPointer(AttribTint, 4, GL_FLOAT, GL_FALSE, stride,
                          GlOffset(base + offsetof(Instance, tint)));
    const GpuMesh::SubMesh& sub = mesh.subMeshes[first->subMesh];
    // The index offset is in bytes within the mesh's index buffer: first index 36 starts at byte
    // 144.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                            GlOffset(size_t(sub.firstIndex) * sizeof(uint32_t)), GLsizei(count));
    ++stats_->drawCalls;
    stats_->instances += int(count);
    stats_->triangles += int64_t(sub.indexCount / 3) * count;
}

// Builds a quad facing the camera for each particle and draws all systems in one call. Blending
// and the depth mask come from the caller.
void GlRenderer::DrawParticles(const Camera& camera, const View& view, RenderWorld& world,
                               const RenderSettings& s) {
    sprites_.clear();
    const Quat rotation = camera.GetTransform().Rotation();
    const Vec3 right = rotation * Vec3::Right();
    const Vec3 up = rotation * Vec3::Up();
    for (const ParticleSystem* ps : world.particleSystems.Items()) {
        if (!camera.DrawsLayer(ps->GetGameObject()->Layer())) continue;
        for (int i = 0; i < ps->ParticleCount(); ++i) {
            const Particle& p = ps->ParticleAt(i);
            const Rgba c = ps->CurrentColor(p);
            const float half = ps->CurrentSize(p) * 0.5f;
            if (c.a <= 0.0f || half <= 0.0f) continue;
            const Vec3 corners[4] = {
                p.position - right * half - up * half, p.position + right * half - up * half,
                p.position + right * half + up * half, p.position - right * half + up * half};
            static constexpr Vec2 UVS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            PushQuad(corners, UVS, c);
            ++stats_->particles;
        }
    }
    SubmitSprites(view, s, whiteTexture_, false);
}

void GlRenderer::PushQuad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Rgba c) {
    // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal; there is no index buffer, so corners 0
    // and 2 are stored twice.
    for (int k : {0, 1, 2, 0, 2, 3}) {
        sprites_.push_back(
            {{corners[k].x, corners[k].y, corners[k].z}, {uvs[k].x, uvs[k].y}, {c.r, c.g, c.b, c.a}});
    }
}

// Uploads and draws what PushQuad collected. It does not empty sprites_; each user clears the list
// before filling it.
void GlRenderer::SubmitSprites(const View& view, const RenderSettings& s, GLuint texture, bool glyphs) {
    if (sprites_.empty()) return;
    spriteShader_.Use();
    glUniformMatrix4fv(spriteViewProj_, 1, GL_FALSE, view.viewProj.m);
    glUniformMatrix4fv(spriteView_, 1, GL_FALSE, view.view.m);
    glUniform1f(spriteGlyph_, glyphs ? 1.0f : 0.0f);
    Uniform(spriteFogColor_, s.fogColor);
    glUniform3f(spriteFog_, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f);
    Uniform(spriteEye_, view.eye);
    glUniform4f(spriteSkyFog_, view.skyTop.r, view.skyTop.g, view.skyTop.b, view.skyFog ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Quads may be seen from behind, such as a label the camera has walked past.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    StreamBuffer(GL_ARRAY_BUFFER, spriteCapacity_, sprites_.data(), sprites_.size() * sizeof(SpriteVertex));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(sprites_.size()));
    ++stats_->drawCalls;
    glBindVertexArray(0);
}

// Uses the same vertex list as the particles, so it must start only after theirs was submitted.
void GlRenderer::DrawTexts(const Camera& camera, const View& view, RenderWorld& world,
                           const RenderSettings& s) {
    sprites_.clear();
    const FontAtlas& font = FontAtlas::Shared();
    if (!font.Valid()) return;
    for (const TextMesh* text : world.texts.Items()) {
        const GameObject& object = *text->GetGameObject();
        if (text->text.empty() || !camera.DrawsLayer(object.Layer())) continue;
        // A renderer on the label's object tints it and can hide it.
        Rgba c = text->color;
        if (const auto* r = object.GetComponent<MeshRenderer>()) {
            if (!r->Enabled()) continue;
            if (const auto m = r->SharedMaterial())
                c = Rgba(c.r * m->color.r, c.g * m->color.g, c.b * m->color.b, c.a * m->color.a);
        }
        if (c.a <= 0.0f) continue;
        const Transform& t = object.GetTransform();
        const Mat4 model = Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        for (const GlyphQuad& q : text->Glyphs(font)) {
            const Vec3 corners[4] = {
                model.MultiplyPoint3x4({q.min.x, q.min.y, 0}), model.MultiplyPoint3x4({q.max.x, q.min.y, 0}),
                model.MultiplyPoint3x4({q.max.x, q.max.y, 0}), model.MultiplyPoint3x4({q.min.x, q.max.y, 0})};
            // Atlas rows run top to bottom: the bottom of a glyph takes the larger v.
            const Vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
            PushQuad(corners, uvs, c);
            ++stats_->glyphs;
        }
    }
    // One draw for all labels, since they share the font's atlas.
    SubmitSprites(view, s, atlases_.Font(), true);
}

} // namespace engine
