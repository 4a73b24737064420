#include "elements/ColorObstacle.h"

#include <algorithm>
#include <string>

#include "elements/ElementRow.h"
#include "elements/ElementUtils.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Tween.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "snake/Character.h"
#include "track/Level.h"
#include "track/LevelPart.h"
#include "track/RunControl.h"

namespace {
// The pushed column gives way by this much along the road, in this many seconds.
constexpr float PUSH_DEPTH = 0.5f;
constexpr float PUSH_TIME = 0.3f;

// The speed of the part the snake is on (the run's speed without a level).
float PartSpeed(const RunControl& run) {
    const Level* level = run.Level();
    const LevelPart* part = level ? level->CurrentPart() : nullptr;
    return part ? part->Speed() : run.Speed;
}
} // namespace

void ColorObstacle::Init() {
    MatchShape();
    if (engine::GameObject* fx = breakFX.Get()) fx->SetActive(false);
    const size_t n = std::min(values.size(), renderers.size());
    for (size_t i = 0; i < n; ++i) {
        engine::Renderer* renderer = renderers[i].Get();
        if (!renderer) continue;
        const bool standing = values[i] > 0;
        renderer->GetGameObject()->SetActive(standing);
        if (!standing) continue;
        ShowValue(i);
        if (!colors.empty()) Paint(i, size_t(engine::Clamp(values[i] - 1, 0, int(colors.size()) - 1)));
    }
    boxCollider = GetComponent<engine::BoxCollider>();
}

void ColorObstacle::MatchShape() {
    const size_t n = values.size();
    if (n == 0 || n == renderers.size() || renderers.empty()) return;
    // The wall keeps the template's width: more columns are narrower.
    const float firstWidth = ElementRow::FirstWidth(renderers);
    const float wall = firstWidth * float(renderers.size());
    const float width = wall / float(n);
    if (!(width > 0.0f)) return;
    const bool nested = NumbersOnColumns();
    ElementRow::Resize(renderers, n);
    ElementRow::SetWidth(renderers, width);
    ElementRow::Lay(renderers, width);
    if (!nested) {
        ElementRow::Resize(texts, n);
        ElementRow::Lay(texts, width);
        return;
    }
    // Each number rides on its column (it hides and gives way with it): the copies brought
    // their own, and the numbers are narrowed back against the column's new width.
    texts.clear();
    for (const engine::Ref<engine::Renderer>& column : renderers) {
        engine::TextMesh* number = column ? column->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
        texts.emplace_back(number);
        if (!number) continue;
        engine::Transform& t = number->GetTransform();
        engine::Vec3 s = t.LocalScale();
        s.x *= firstWidth / width;
        t.SetLocalScale(s);
    }
}

bool ColorObstacle::NumbersOnColumns() const {
    const engine::TextMesh* number = texts.empty() ? nullptr : texts.front().Get();
    const engine::Renderer* column = renderers.empty() ? nullptr : renderers.front().Get();
    return number && column && number->GetGameObject()->IsChildOf(column->GetGameObject());
}

int ColorObstacle::MinValue() const {
    if (values.empty()) return 0;
    return *std::min_element(values.begin(), values.end());
}

int ColorObstacle::ColumnIndexAt(engine::Vec3 worldPoint) const {
    const int n = int(renderers.size());
    if (n == 0) return -1;
    const int index =
        ElementUtils::ColumnIndex(GetTransform(), worldPoint, ElementRow::FirstWidth(renderers), n);
    return engine::Clamp(index, 0, n - 1);
}

void ColorObstacle::OnHit(engine::GameObject* collider) {
    if (!collider) return;
    const int b = ColumnIndexAt(collider->GetTransform().Position());
    if (b < 0) return;
    if (size_t(b) < values.size() && values[size_t(b)] > 0) {
        Push(size_t(b));
        return;
    }
    Release();
}

void ColorObstacle::Push(size_t b) {
    RunControl* run = ElementUtils::Run();
    Character* snake = ElementUtils::Snake();
    values[b] -= 1;
    const int value = values[b];
    // After a push the colour is the new value modulo the palette, not value - 1 as at Init.
    if (!colors.empty()) Paint(b, size_t(value) % colors.size());
    ShowValue(b);
    engine::Renderer* renderer = renderers[b].Get();
    if (renderer) renderer->GetGameObject()->SetActive(value > 0);
    if (value == 0 && renderer) {
        if (engine::GameObject* fx = breakFX.Get()) {
            fx->GetTransform().SetLocalPosition(renderer->GetTransform().LocalPosition());
            fx->SetActive(true);
        }
    }
    if (!hited) {
        hitSpeed = run ? run->Speed : 0.0f;
        if (renderer) engine::Tween::LocalMoveZ(renderer->GetGameObject(), PUSH_DEPTH, PUSH_TIME);
        hited = true;
        if (snake) snake->SetCanSwipe(false);
    }
    // The slow-down stays until the release gives the speed back.
    if (snake) snake->Decrease(false);
}

void ColorObstacle::Release() {
    RunControl* run = ElementUtils::Run();
    if (Character* snake = ElementUtils::Snake()) snake->SetCanSwipe(true);
    // A wall first touched on a used-up column recorded no speed: the part's speed keeps the
    // snake running.
    if (run) run->Speed = hitSpeed > 0.0f ? hitSpeed : PartSpeed(*run);
    if (engine::BoxCollider* collider = boxCollider.Get()) collider->SetEnabled(false);
}

void ColorObstacle::ShowValue(size_t i) {
    if (i >= texts.size()) return;
    if (engine::TextMesh* label = texts[i].Get()) label->text = std::to_string(values[i]);
}

void ColorObstacle::Paint(size_t i, size_t colorIndex) {
    engine::Renderer* renderer = renderers[i].Get();
    if (!renderer) return;
    if (const auto material = renderer->GetMaterial()) material->color = colors[colorIndex];
}

void ColorObstacle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("colors", colors);
    v("renderers", renderers);
    v("texts", texts);
    v("values", values);
    v("breakFX", breakFX);
}
