#pragma once
// Rows of pieces along an element's local x, centred on its origin: the colour columns, the
// crate stacks, the cubes, the wall blocks. A level gives the number of pieces through a
// designer array (`values`, `heights`, `actives`) and nothing else, so that level files stay
// short: the template carries a row of at least one piece, and the kind's Init grows or trims
// the row to the array's length (copies of the first piece, or the last ones destroyed) and
// lays it out again before anything reads it. Elements below flights and finishes get no
// Init and keep the template's row.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class ElementRow {
public:
    // Makes `pieces` `count` long: missing pieces are copies of the first one, made beside it
    // under the same parent; surplus ones are destroyed. Nothing without a first piece.
    template <class T>
    static void Resize(std::vector<engine::Ref<T>>& pieces, size_t count);
    // Puts piece i at local x = (i - (n - 1) / 2) x pitch, keeping its local y and z.
    template <class T>
    static void Lay(const std::vector<engine::Ref<T>>& pieces, float pitch);
    // Sets the local x scale of every piece.
    template <class T>
    static void SetWidth(const std::vector<engine::Ref<T>>& pieces, float width);
    // Local x of piece i of n laid at `pitch`.
    static float PieceX(size_t i, size_t n, float pitch) { return (float(i) - float(n - 1) / 2.0f) * pitch; }
    // The local x scale of the first piece (its width), 0 without one.
    template <class T>
    static float FirstWidth(const std::vector<engine::Ref<T>>& pieces);

private:
    template <class T>
    static engine::GameObject* ObjectOf(T* piece) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return piece;
        } else {
            return piece ? piece->GetGameObject() : nullptr;
        }
    }
    template <class T>
    static T* PieceOn(engine::GameObject* object) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else {
            return object ? object->GetComponent<T>() : nullptr;
        }
    }
};

template <class T>
void ElementRow::Resize(std::vector<engine::Ref<T>>& pieces, size_t count) {
    engine::GameObject* first = pieces.empty() ? nullptr : ObjectOf(pieces.front().Get());
    if (!first) return;
    while (pieces.size() < count)
        pieces.emplace_back(PieceOn<T>(engine::Instantiate(*first, first->Parent())));
    while (pieces.size() > count) {
        if (engine::GameObject* surplus = ObjectOf(pieces.back().Get())) engine::Destroy(surplus);
        pieces.pop_back();
    }
}

template <class T>
void ElementRow::Lay(const std::vector<engine::Ref<T>>& pieces, float pitch) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::GameObject* object = ObjectOf(pieces[i].Get());
        if (!object) continue;
        engine::Transform& t = object->GetTransform();
        engine::Vec3 p = t.LocalPosition();
        p.x = PieceX(i, pieces.size(), pitch);
        t.SetLocalPosition(p);
    }
}

template <class T>
void ElementRow::SetWidth(const std::vector<engine::Ref<T>>& pieces, float width) {
    for (const engine::Ref<T>& piece : pieces) {
        engine::GameObject* object = ObjectOf(piece.Get());
        if (!object) continue;
        engine::Vec3 s = object->GetTransform().LocalScale();
        s.x = width;
        object->GetTransform().SetLocalScale(s);
    }
}

template <class T>
float ElementRow::FirstWidth(const std::vector<engine::Ref<T>>& pieces) {
    const engine::GameObject* first = pieces.empty() ? nullptr : ObjectOf(pieces.front().Get());
    return first ? first->GetTransform().LocalScale().x : 0.0f;
}
