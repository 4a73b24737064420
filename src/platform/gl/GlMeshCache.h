#pragma once
// GPU copies of meshes: one vertex array per mesh, uploaded again when the mesh's version
// moves, freed when the mesh is gone. Skinned renderers whose blend shapes are in use get a
// copy of their own, uploaded when their weights change; at weight zero they share the
// mesh's copy, so that a chain of babies still draws instanced.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Object.h"
#include "platform/core/Vec3.h"
#include "platform/gl/GlApi.h"
#include "platform/render/Mesh.h"

namespace engine {

class SkinnedMeshRenderer;

// Vertex attribute slots shared with the mesh shader.
enum GlAttribute : GLuint {
    AttribPosition = 0,
    AttribNormal = 1,
    AttribUv = 2,
    AttribColor = 3,
    AttribModel = 4, // four slots: 4..7
    AttribTint = 8,
};

struct GpuMesh {
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    uint64_t uploadedVersion = UINT64_MAX;
    uint64_t lastUsedFrame = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of a mesh (uploaded when new or changed); nullptr for an invalid mesh.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame);
    // The copy to draw a skinned renderer with: its own when a blend shape is in use.
    const GpuMesh* Get(SkinnedMeshRenderer& renderer, uint64_t frame);
    // Frees the copies of meshes that are gone and of skinned renderers not drawn lately.
    void Collect(uint64_t frame);

    size_t MeshCount() const { return meshes_.size(); }

private:
    // `valid` is the mesh's check, made once per uploaded version: an invalid mesh is not
    // drawn until it changes.
    struct MeshEntry {
        std::weak_ptr<Mesh> mesh;
        GpuMesh gpu;
        bool valid = false;
    };
    struct SkinEntry {
        ObjectId renderer;
        GpuMesh gpu;
        bool valid = false;
    };

    // Interleaves the vertex data and uploads it with the indices.
    void Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Vec3>& positions,
                const std::vector<Vec3>& normals);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<uint64_t, SkinEntry> skins_;

    // Upload scratch, reused.
    std::vector<float> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    std::vector<Vec3> normalScratch_;
};

} // namespace engine
