/*
 * Turns meshes into vertex arrays and finds them again each frame. Both Get methods compare a
 * version with the one last uploaded and call Upload only when it moved. A skinned renderer has an
 * entry under its own id while its positions differ from the mesh's, and goes through the mesh's
 * entry otherwise. The pointers handed out survive growth of the maps but not the erasing in
 * Collect, so Collect must run when no caller still holds one.
 */
#include "platform/gl/GlMeshCache.h"

#include "platform/core/FieldVisitor.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// Position 3, normal 3, uv 2, colour 4.
constexpr int FLOATS_PER_VERTEX = 12;
// A skinned copy not drawn for this many frames is let go (the baby left the screen).
constexpr uint64_t SKIN_IDLE_FRAMES = 120;

// Smooth normals from the triangles, for meshes that come without any.
void ComputeNormals(const Mesh& mesh, const std::vector<Vec3>& positions, std::vector<Vec3>& out) {
    out.assign(positions.size(), Vec3::Zero());
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& idx = mesh.Indices(s);
        // One or two indices left over at the end of the list make no triangle and are skipped.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            // The cross product is as long as twice the triangle's area, so a right triangle with
            // legs of 2 pulls on the normal four times as hard as one with legs of 1.
            const Vec3 a = positions[idx[i]], b = positions[idx[i + 1]], c = positions[idx[i + 2]];
            const Vec3 n = Cross(b - a, c - a); // area-weighted, front side (see Mesh)
            out[idx[i]] += n;
            out[idx[i + 1]] += n;
            out[idx[i + 2]] += n;
        }
    }
    for (Vec3& n : out) n = n.Normalized();
}

void SetVertexLayout() {
    // 48 bytes a vertex: position at byte 0, normal at 12, uv at 24, colour at 32. Upload writes
    // its values in this same order.
    constexpr GLsizei STRIDE = FLOATS_PER_VERTEX * sizeof(float);
    auto attrib = [](GLuint slot, GLint size, int offsetFloats) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, STRIDE,
                              GlOffset(size_t(offsetFloats) * sizeof(float)));
    };
    attrib(AttribPosition, 3, 0);
    attrib(AttribNormal, 3, 3);
    attrib(AttribUv, 2, 6);
    attrib(AttribColor, 4, 8);
    // The per-instance slots read from the instance buffer, bound at draw time.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(AttribModel + i);
        glVertexAttribDivisor(AttribModel + i, 1);
    }
    glEnableVertexAttribArray(AttribTint);
    glVertexAttribDivisor(AttribTint, 1);
}

} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : meshes_) Release(entry.gpu);
    for (auto& [key, entry] : skins_) Release(entry.gpu);
}

void GlMeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // The zero vao makes a later Upload create new objects, and the reset version makes the next
    // Get call it.
    gpu = GpuMesh();
}

void GlMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Vec3>& positions,
                         const std::vector<Vec3>& normals) {
    // The GL objects are made once per entry; later uploads refill the same buffers, so the layout
    // is set only here.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        SetVertexLayout();
    }
    const std::vector<Vec3>* n = &normals;
    // No normals, or a count that does not fit the positions, means they are computed. The scratch
    // array is overwritten by the next mesh that needs it.
    if (normals.size() != positions.size()) {
        ComputeNormals(mesh, positions, normalScratch_);
        n = &normalScratch_;
    }
    const auto& uv = mesh.Uv();
    const auto& colors = mesh.Colors();
    vertexScratch_.resize(positions.size() * FLOATS_PER_VERTEX);
    float* v = vertexScratch_.data();
    for (size_t i = 0; i < positions.size(); ++i, v += FLOATS_PER_VERTEX) {
        const Vec3 p = positions[i], nn = (*n)[i];
        const Vec2 t = uv.empty() ? Vec2() : uv[i];
        const Rgba c = colors.empty() ? Rgba::White() : colors[i];
        const float values[FLOATS_PER_VERTEX] = {p.x, p.y, p.z, nn.x, nn.y, nn.z,
                                                 t.x, t.y, c.r, c.g,  c.b,  c.a};
        std::copy(values, values + FLOATS_PER_VERTEX, v);
    }
    indexScratch_.clear();
    gpu.subMeshes.clear();
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& idx = mesh.Indices(s);
        // All sub-meshes share one index buffer: lists of 36 and 12 indices become the ranges {0,
        // 36} and {36, 12}.
        gpu.subMeshes.push_back({uint32_t(indexScratch_.size()), uint32_t(idx.size())});
        indexScratch_.insert(indexScratch_.end(), idx.begin(), idx.end());
    }
    // The index buffer binding is part of the vertex array, so binding the array is enough for the
    // index upload. GL_ARRAY_BUFFER is not part of it and has to be bound by hand.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexScratch_.size() * sizeof(float)), vertexScratch_.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexScratch_.size() * sizeof(uint32_t)),
                 indexScratch_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.bounds = mesh.GetBounds();
}

const GpuMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame) {
    if (!mesh || mesh->VertexCount() == 0) return nullptr;
    MeshEntry& entry = meshes_[mesh.get()];
    // Same address, other mesh: the old one died and its memory was reused.
    if (entry.mesh.lock() != mesh) {
        entry.mesh = mesh;
        // Marks the entry as never uploaded, so the version test below fails and the old GL
        // buffers are refilled.
        entry.gpu.uploadedVersion = UINT64_MAX;
    }
    if (entry.gpu.uploadedVersion != mesh->Version()) {
        entry.valid = mesh->IsValid();
        if (entry.valid) Upload(entry.gpu, *mesh, mesh->Vertices(), mesh->Normals());
        // Recorded for an invalid mesh too, so the check runs once per version and not in every
        // frame.
        entry.gpu.uploadedVersion = mesh->Version();
    }
    entry.gpu.lastUsedFrame = frame;
    return entry.valid ? &entry.gpu : nullptr;
}

const GpuMesh* GlMeshCache::Get(SkinnedMeshRenderer& renderer, uint64_t frame) {
    const std::shared_ptr<Mesh>& mesh = renderer.sharedMesh;
    if (!mesh) return nullptr;
    const std::vector<Vec3>& positions = renderer.DeformedVertices();
    // Compares addresses, not contents: the renderer hands back the mesh's own array when nothing
    // deforms it.
    if (&positions == &mesh->Vertices()) return Get(mesh, frame); // no shape in use
    if (mesh->VertexCount() == 0) return nullptr;
    SkinEntry& entry = skins_[RefKey(renderer.Id())];
    entry.renderer = renderer.Id();
    // The deformed arrays change version with the mesh as well as with the weights.
    const uint64_t version = renderer.DeformVersion();
    if (entry.gpu.uploadedVersion != version) {
        entry.valid = mesh->IsValid();
        if (entry.valid) Upload(entry.gpu, *mesh, positions, renderer.DeformedNormals());
        entry.gpu.uploadedVersion = version;
    }
    entry.gpu.lastUsedFrame = frame;
    return entry.valid ? &entry.gpu : nullptr;
}

void GlMeshCache::Collect(uint64_t frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.mesh.expired()) {
            ++it;
            continue;
        }
        Release(it->second.gpu);
        it = meshes_.erase(it);
    }
    for (auto it = skins_.begin(); it != skins_.end();) {
        const bool gone = !ObjectRegistry::Instance().Find(it->second.renderer);
        // A copy last asked for in frame 1000 survives a call at 1080 (80 is below 120) and goes
        // at 1140. One whose renderer went back to the shared mesh ages out the same way.
        if (!gone && frame - it->second.gpu.lastUsedFrame < SKIN_IDLE_FRAMES) {
            ++it;
            continue;
        }
        Release(it->second.gpu);
        it = skins_.erase(it);
    }
}

} // namespace engine
