#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlStream.h"
#include "platform/render/Camera.h"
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
const Vec3 kDefaultSunDirection = Vec3(-0.35f, -0.85f, 0.4f).Normalized();
// Free GPU copies of vanished meshes about once a second.
constexpr uint64_t kCollectEveryFrames = 60;

const Material& DefaultMaterial() {
    static const Material white;
    return white;
}

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

uint64_t FloatBits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Everything of a material but its colour, which goes per instance.
uint64_t StateKey(const Material& m) {
    uint64_t h = 14695981039346656037ull;
    h = Mix(h, uint64_t(m.unlit) | uint64_t(m.doubleSided) << 1 | uint64_t(m.IsTransparent()) << 2);
    h = Mix(h, FloatBits(m.emission.r));
    h = Mix(h, FloatBits(m.emission.g));
    h = Mix(h, FloatBits(m.emission.b));
    // Property order does not matter for the look: combine without order.
    uint64_t props = 0;
    for (const auto& [name, value] : m.Floats())
        props += Mix(std::hash<std::string>{}(name), FloatBits(value));
    return Mix(h, props);
}

bool SameState(const Material& a, const Material& b) {
    if (&a == &b) return true;
    return a.unlit == b.unlit && a.doubleSided == b.doubleSided && a.IsTransparent() == b.IsTransparent() &&
           a.emission.r == b.emission.r && a.emission.g == b.emission.g && a.emission.b == b.emission.b &&
           a.Floats().size() == b.Floats().size() &&
           std::all_of(a.Floats().begin(), a.Floats().end(), [&b](const auto& p) {
               return b.HasFloat(p.first) && b.GetFloat(p.first) == p.second;
           });
}

bool SameRun(const auto& a, const auto& b) {
    return a.mesh == b.mesh && a.subMesh == b.subMesh && a.stateKey == b.stateKey &&
           SameState(*a.material, *b.material);
}

float MaxScale(const Mat4& m) {
    auto column = [&m](int c) { return Vec3(m.At(0, c), m.At(1, c), m.At(2, c)).SqrLength(); };
    return std::sqrt(std::max({column(0), column(1), column(2)}));
}

void Uniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
void Uniform(GLint location, Rgba c) { glUniform3f(location, c.r, c.g, c.b); }

} // namespace

GlRenderer::~GlRenderer() {
    const GLuint buffers[] = {instanceBuffer_, spriteBuffer_};
    glDeleteBuffers(2, buffers);
    const GLuint arrays[] = {emptyVao_, spriteVao_};
    glDeleteVertexArrays(2, arrays);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

bool GlRenderer::Init(std::string& error) {
    if (!meshShader_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
    if (!skyShader_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!spriteShader_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error)) return false;
    if (!ui_.Init(error)) return false;
    const GlShader& m = meshShader_;
    mesh_ = {m.Uniform("uViewProj"), m.Uniform("uView"),     m.Uniform("uLightDir"), m.Uniform("uLightColor"),
             m.Uniform("uAmbient"),  m.Uniform("uEmission"), m.Uniform("uUnlit"),    m.Uniform("uFogColor"),
             m.Uniform("uFog"),      m.Uniform("uFill")};
    skyInvViewProj_ = skyShader_.Uniform("uInvViewProj");
    skyHorizon_ = skyShader_.Uniform("uHorizon");
    skyTop_ = skyShader_.Uniform("uTop");
    spriteViewProj_ = spriteShader_.Uniform("uViewProj");
    spriteView_ = spriteShader_.Uniform("uView");
    spriteGlyph_ = spriteShader_.Uniform("uGlyph");
    spriteFogColor_ = spriteShader_.Uniform("uFogColor");
    spriteFog_ = spriteShader_.Uniform("uFog");
    spriteShader_.Use();
    glUniform1i(spriteShader_.Uniform("uAtlas"), 0);

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    // Particles sample nothing, but a sampler must still name a complete texture.
    const uint8_t white = 255;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    opaque_.reserve(1024);
    transparent_.reserve(256);
    instances_.reserve(1024);
    upload_.reserve(1024);
    sprites_.reserve(6 * 1024);
    return true;
}

void GlRenderer::DrawFrame(Engine& engine, int width, int height) {
    RenderWorld& world = engine.Module<RenderWorld>();
    stats_ = &world.stats;
    stats_->BeginFrame();
    ++frame_;
    target_.Begin(width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Camera::AllCameras(cameras_);
    for (Camera* camera : cameras_)
        if (!camera->drawOverInterface) DrawCamera(*camera, world, width, height);
    // The interface goes over the scene; a game without one has no layer to draw.
    if (const UiLayer* ui = engine.FindModule<UiLayer>())
        ui_.Draw(ui->DrawList(), width, height, atlases_, *stats_);
    for (Camera* camera : cameras_)
        if (camera->drawOverInterface) DrawCamera(*camera, world, width, height);

    target_.End();
    if (frame_ % kCollectEveryFrames == 0) meshes_.Collect(frame_);
    ++stats_->frames;
}

void GlRenderer::DrawCamera(Camera& camera, RenderWorld& world, int width, int height) {
    const Viewport vp{int(std::lround(camera.rect.x * float(width))),
                      int(std::lround(camera.rect.y * float(height))),
                      int(std::lround(camera.rect.width * float(width))),
                      int(std::lround(camera.rect.height * float(height)))};
    if (vp.width <= 0 || vp.height <= 0) return;
    ++stats_->cameras;

    View view;
    view.view = camera.DrawViewMatrix();
    view.viewProj = camera.ProjectionMatrix() * view.view;
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.orthographic = camera.orthographic;
    const float aspect = camera.Aspect();
    view.halfHeight =
        camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
    view.halfWidth = view.halfHeight * aspect;

    const RenderSettings& settings = world.settings;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    Clear(camera, vp, view.viewProj, settings);

    Collect(camera, view, world);
    SetFrameUniforms(view, settings);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // see Mesh: fronts are clockwise in the engine's frame
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    SubmitItems(opaque_, false);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    SubmitItems(transparent_, true);
    DrawParticles(camera, view, world, settings);
    DrawTexts(camera, view, world, settings);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Clear(const Camera& camera, const Viewport& vp, const Mat4& viewProj,
                       const RenderSettings& s) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(viewProj, s);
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

void GlRenderer::DrawSky(const Mat4& viewProj, const RenderSettings& s) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyShader_.Use();
    const Mat4 inverse = Inverse(viewProj);
    glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, inverse.m);
    Uniform(skyHorizon_, s.skyHorizonColor);
    Uniform(skyTop_, s.skyTopColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_->drawCalls;
}

bool GlRenderer::Visible(const GpuMesh& mesh, const Mat4& model, const View& view) const {
    // Bounding sphere of the mesh's box against the view's six planes.
    const Vec3 c = view.view.MultiplyPoint3x4(model.MultiplyPoint3x4(mesh.bounds.center));
    const float r = mesh.bounds.extents.Length() * MaxScale(model);
    if (c.z + r < view.nearPlane || c.z - r > view.farPlane) return false;
    if (view.orthographic)
        return std::fabs(c.x) - r <= view.halfWidth && std::fabs(c.y) - r <= view.halfHeight;
    // A side plane through the eye with slope t: the point is outside when its distance
    // along the plane's outward normal (1, -t) / sqrt(1 + t²) exceeds r.
    const float sx = std::sqrt(1.0f + view.halfWidth * view.halfWidth);
    const float sy = std::sqrt(1.0f + view.halfHeight * view.halfHeight);
    if ((std::fabs(c.x) - view.halfWidth * c.z) / sx > r) return false;
    if ((std::fabs(c.y) - view.halfHeight * c.z) / sy > r) return false;
    return true;
}

void GlRenderer::AddItems(const GpuMesh& mesh, const std::vector<std::shared_ptr<Material>>& materials,
                          const Mat4& model, const View& view) {
    const float depth = view.view.MultiplyPoint3x4(model.MultiplyPoint3x4(mesh.bounds.center)).z;
    for (uint32_t s = 0; s < mesh.subMeshes.size(); ++s) {
        if (mesh.subMeshes[s].indexCount == 0) continue;
        // The last material serves the sub-meshes beyond the list.
        const Material* material =
            materials.empty() ? nullptr : materials[std::min<size_t>(s, materials.size() - 1)].get();
        if (!material) material = &DefaultMaterial();
        const Rgba tint = material->color;
        if (tint.a <= 0.0f) continue; // faded out completely
        Instance instance;
        std::memcpy(instance.model, model.m, sizeof instance.model);
        instance.tint[0] = tint.r;
        instance.tint[1] = tint.g;
        instance.tint[2] = tint.b;
        instance.tint[3] = tint.a;
        const DrawItem item{&mesh, s, material, StateKey(*material), depth, uint32_t(instances_.size())};
        instances_.push_back(instance);
        (material->IsTransparent() ? transparent_ : opaque_).push_back(item);
    }
}

void GlRenderer::Collect(const Camera& camera, const View& view, RenderWorld& world) {
    opaque_.clear();
    transparent_.clear();
    instances_.clear();
    const Vec3 eye = camera.GetTransform().Position();
    for (Renderer* renderer : world.renderers.Items()) {
        const GameObject& object = *renderer->GetGameObject();
        if (!camera.DrawsLayer(object.Layer())) continue;
        const Transform& t = object.GetTransform();
        const GpuMesh* gpu = nullptr;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            const float distance = skinned->farMesh ? Distance(eye, t.Position()) : 0.0f;
            const std::shared_ptr<Mesh>& seen = skinned->MeshSeenFrom(distance);
            gpu = seen == skinned->sharedMesh ? meshes_.Get(*skinned, frame_) : meshes_.Get(seen, frame_);
        } else if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer)) {
            const MeshFilter* filter = meshRenderer->Filter();
            if (filter) {
                const float distance = filter->farMesh ? Distance(eye, t.Position()) : 0.0f;
                gpu = meshes_.Get(filter->MeshSeenFrom(distance), frame_);
            }
        }
        if (!gpu) continue;
        const Mat4 model = Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        if (!Visible(*gpu, model, view)) continue;
        AddItems(*gpu, renderer->SharedMaterials(), model, view);
    }
}

void GlRenderer::SetFrameUniforms(const View& view, const RenderSettings& s) {
    meshShader_.Use();
    glUniformMatrix4fv(mesh_.viewProj, 1, GL_FALSE, view.viewProj.m);
    glUniformMatrix4fv(mesh_.view, 1, GL_FALSE, view.view.m);
    Vec3 toLight = -kDefaultSunDirection;
    Rgba sun = Rgba::White();
    if (const Light* light = Light::Main()) {
        toLight = -light->GetTransform().Forward();
        sun = Rgba(light->color.r * light->intensity, light->color.g * light->intensity,
                   light->color.b * light->intensity);
    }
    Uniform(mesh_.lightDir, toLight.Normalized());
    Uniform(mesh_.lightColor, sun);
    Uniform(mesh_.ambient, s.ambientLight);
    Uniform(mesh_.fogColor, s.fogColor);
    glUniform3f(mesh_.fog, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f);
}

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
        glUniform4f(mesh_.fill, 0, 0, 0, 0);
        return;
    }
    // The fill runs from 1 (nothing filled) down to -0.6 (all filled).
    const float level = std::clamp((1.0f - material.GetFloat("_FillAmount")) / 1.6f, 0.0f, 1.0f);
    const Bounds& b = mesh.bounds;
    glUniform4f(mesh_.fill, 1.0f, level, b.Min().y, b.Size().y);
}

void GlRenderer::SubmitItems(std::vector<DrawItem>& items, bool transparent) {
    if (items.empty()) return;
    if (transparent) {
        // Far to near, so that nearer glass blends over farther.
        // std::sort with the submission order as tie-break: stable without stable_sort's buffer.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.instance < b.instance;
        });
    } else {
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
    while (start < items.size()) {
        size_t end = start + 1;
        while (end < items.size() && SameRun(items[start], items[end])) ++end;
        DrawRun(&items[start], uint32_t(end - start), uint32_t(start));
        start = end;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawRun(const DrawItem* first, uint32_t count, uint32_t firstInstance) {
    const GpuMesh& mesh = *first->mesh;
    SetMaterialUniforms(*first->material, mesh);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = size_t(firstInstance) * sizeof(Instance);
    const GLsizei stride = sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(kAttribModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kAttribTint, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
    const GpuMesh::SubMesh& sub = mesh.subMeshes[first->subMesh];
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(uintptr_t(sub.firstIndex) * sizeof(uint32_t)),
                            GLsizei(count));
    ++stats_->drawCalls;
    stats_->instances += int(count);
    stats_->triangles += int64_t(sub.indexCount / 3) * count;
}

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
            static constexpr Vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            PushQuad(corners, kUvs, c);
            ++stats_->particles;
        }
    }
    SubmitSprites(view, s, whiteTexture_, false);
}

void GlRenderer::PushQuad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Rgba c) {
    for (int k : {0, 1, 2, 0, 2, 3}) {
        sprites_.push_back(
            {{corners[k].x, corners[k].y, corners[k].z}, {uvs[k].x, uvs[k].y}, {c.r, c.g, c.b, c.a}});
    }
}

void GlRenderer::SubmitSprites(const View& view, const RenderSettings& s, GLuint texture, bool glyphs) {
    if (sprites_.empty()) return;
    spriteShader_.Use();
    glUniformMatrix4fv(spriteViewProj_, 1, GL_FALSE, view.viewProj.m);
    glUniformMatrix4fv(spriteView_, 1, GL_FALSE, view.view.m);
    glUniform1f(spriteGlyph_, glyphs ? 1.0f : 0.0f);
    Uniform(spriteFogColor_, s.fogColor);
    glUniform3f(spriteFog_, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    StreamBuffer(GL_ARRAY_BUFFER, spriteCapacity_, sprites_.data(), sprites_.size() * sizeof(SpriteVertex));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(sprites_.size()));
    ++stats_->drawCalls;
    glBindVertexArray(0);
}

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
    SubmitSprites(view, s, atlases_.Font(), true);
}

} // namespace engine
