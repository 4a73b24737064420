/*
 * Blends shape offsets into a private copy of the mesh's vertices and normals, lazily. Setters
 * only mark the weights as changed; each of the three Deform accessors calls Refresh first, which
 * rebuilds when the mesh pointer, the mesh version or a weight differs from the last build. While
 * nothing is deformed, the accessors hand out the mesh's own arrays.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/render/RenderJson.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!sharedMesh || index < 0 || index >= sharedMesh->BlendShapeCount()) return;
    const size_t i = size_t(index);
    if (i >= weights_.size()) weights_.resize(i + 1, 0.0f);
    // An equal weight leaves the mark alone, so a tween that has come to rest causes no more
    // rebuilds.
    if (weights_[i] == weight) return;
    weights_[i] = weight;
    weightsChanged_ = true;
}

void SkinnedMeshRenderer::OnEnable() {
    Renderer::OnEnable();
    if (sharedMesh && weights_.size() < size_t(sharedMesh->BlendShapeCount()))
        weights_.resize(size_t(sharedMesh->BlendShapeCount()), 0.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || size_t(index) >= weights_.size()) return 0.0f;
    return weights_[size_t(index)];
}

bool SkinnedMeshRenderer::AnyWeight() const {
    for (float w : weights_)
        if (w != 0.0f) return true;
    return false;
}

void SkinnedMeshRenderer::Refresh() {
    const Mesh* mesh = sharedMesh.get();
    // The version catches a mesh edited in place, where the pointer stays the same.
    const bool meshChanged = mesh != madeFrom_ || (mesh && mesh->Version() != madeFromVersion_);
    if (!meshChanged && !weightsChanged_) return;
    madeFrom_ = mesh;
    madeFromVersion_ = mesh ? mesh->Version() : 0;
    weightsChanged_ = false;
    // Raised even when the result is undeformed: going back to all-zero weights also changes which
    // arrays the accessors return.
    ++deformVersion_;
    deformed_ = mesh && mesh->IsValid() && AnyWeight();
    if (!deformed_) return;

    // assign() reuses the arrays' storage: a weight tween allocates nothing per frame.
    vertices_.assign(mesh->Vertices().begin(), mesh->Vertices().end());
    normals_.assign(mesh->Normals().begin(), mesh->Normals().end());
    // The weight list can be shorter or longer than the mesh's shape list, so only indices present
    // in both are applied.
    const int shapes = std::min(mesh->BlendShapeCount(), int(weights_.size()));
    for (int s = 0; s < shapes; ++s) {
        // Weight 50 adds half of each offset and 150 adds one and a half times; several shapes
        // simply sum.
        const float w = weights_[size_t(s)] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = mesh->GetBlendShape(s);
        for (size_t i = 0; i < vertices_.size(); ++i) vertices_[i] += shape.deltaVertices[i] * w;
        if (shape.deltaNormals.empty() || normals_.empty()) continue;
        for (size_t i = 0; i < normals_.size(); ++i) normals_[i] += shape.deltaNormals[i] * w;
    }
    // Summed offsets change the length of the normals, so they are brought back to unit length
    // once, after the last shape.
    for (Vec3& n : normals_) n = n.Normalized();
}

const std::vector<Vec3>& SkinnedMeshRenderer::DeformedVertices() {
    static const std::vector<Vec3> NONE;
    Refresh();
    if (deformed_) return vertices_;
    return sharedMesh ? sharedMesh->Vertices() : NONE;
}

const std::vector<Vec3>& SkinnedMeshRenderer::DeformedNormals() {
    static const std::vector<Vec3> NONE;
    Refresh();
    if (deformed_) return normals_;
    return sharedMesh ? sharedMesh->Normals() : NONE;
}

uint64_t SkinnedMeshRenderer::DeformVersion() {
    Refresh();
    return deformVersion_;
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sharedMesh", sharedMesh);
    v("farMesh", farMesh);
    v("farDistance", farDistance);
    v("distantMesh", distantMesh);
    v("distantDistance", distantDistance);
    v("blendShapeWeights", weights_);
}

} // namespace engine
