#pragma once
// KeySlots: the chest keys the player holds, shown in a row of slots (a key in each of the
// first KeyAmount slots, empty sockets after). Refreshed when shown and whenever the count
// changes while shown.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

class KeySlots : public engine::ComponentT<KeySlots> {
public:
    // The key icon of each slot, in order.
    std::vector<engine::Ref<engine::GameObject>> keys;

    void OnEnable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Show(int held);
    int shown = -1;
};
