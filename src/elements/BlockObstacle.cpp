/*
 * Shapes a wall to the pattern in `actives` and takes a baby from the snake on contact. Init first
 * fits the number and width of the blocks to the pattern, then gathers the colliders and switches
 * block i and collider i together, so what is seen and what is solid agree.
 */
#include "elements/BlockObstacle.h"

#include <algorithm>

#include "elements/ElementRow.h"
#include "elements/ElementUtils.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "snake/Character.h"

void BlockObstacle::Init() {
    MatchShape();
    std::vector<engine::BoxCollider*> own;
    GetGameObject()->GetComponents(own);
    colliders.assign(own.begin(), own.end());
    // The list is rebuilt from the object's own colliders and only topped up, so a repeated Init
    // adds no duplicates.
    while (colliders.size() < blocks.size())
        colliders.emplace_back(GetGameObject()->AddComponent<engine::BoxCollider>());
    // An empty `actives` passes MatchShape untouched and becomes all false here, which opens the
    // whole wall.
    if (actives.size() != blocks.size()) actives.assign(blocks.size(), false);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (engine::GameObject* block = blocks[i].Get()) block->SetActive(actives[i]);
        if (engine::BoxCollider* collider = colliders[i].Get()) collider->SetEnabled(actives[i]);
    }
}

void BlockObstacle::MatchShape() {
    const size_t n = actives.size();
    if (n == 0 || n == blocks.size() || blocks.empty()) return;
    // Measured before the resize, while width and count still belong together: 4 blocks of width 2
    // make 8, so 5 entries get 1.6 each.
    const float wall = ElementRow::FirstWidth(blocks) * float(blocks.size());
    ElementRow::Resize(blocks, n);
    ElementRow::SetWidth(blocks, wall / float(n));
    ElementRow::Lay(blocks, wall / float(n));
    FitColliders();
}

void BlockObstacle::FitColliders() {
    std::vector<engine::BoxCollider*> own;
    GetGameObject()->GetComponents(own);
    // Surplus colliders go first, then missing ones are added, so index i is valid for both lists
    // below.
    for (size_t i = blocks.size(); i < own.size(); ++i) engine::Destroy(own[i]);
    own.resize(std::min(own.size(), blocks.size()));
    while (own.size() < blocks.size()) own.push_back(GetGameObject()->AddComponent<engine::BoxCollider>());
    for (size_t i = 0; i < blocks.size(); ++i) {
        const engine::GameObject* block = blocks[i].Get();
        if (!block) continue;
        own[i]->SetCenter(block->GetTransform().LocalPosition());
        own[i]->SetSize(block->GetTransform().LocalScale());
    }
}

void BlockObstacle::OnHit(engine::GameObject* /*collider*/) {
    if (Character* snake = ElementUtils::Snake()) snake->Decrease(true);
}

void BlockObstacle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("blocks", blocks);
    v("actives", actives);
}
