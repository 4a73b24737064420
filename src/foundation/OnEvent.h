#pragma once
// OnEvent: one listener of the event bus, a small value type. A listener is identified by its
// target object and its handler, so an owner unregisters by building an equal listener again:
//
//   OnEvent listener = OnEvent::Of(this, &HomeScene::OnCoinChange);
//   EventManager::Instance()->AddListener(GameEvent::OnCoinChange, listener);
//   ...
//   bus->RemoveEvent(GameEvent::OnCoinChange, OnEvent::KeyOf(this, &HomeScene::OnCoinChange));

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "foundation/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class OnEvent {
public:
    // What a listener is called with: the event, the sending component (may be null) and an
    // untyped payload (may be empty).
    using Callback =
        std::function<void(GameEvent Event_Type, engine::Component* Sender, const std::any& Param)>;
    // A member handler of class M.
    template <class M>
    using Handler = void (M::*)(GameEvent Event_Type, engine::Component* Sender, const std::any& Param);

    // An empty listener: delivery skips it, the bus's clean-up drops it.
    OnEvent() = default;

    // A listener calling `handler` on `target`. Two listeners built from the same target and
    // handler compare equal. Once the target is destroyed the listener reads as empty, so a
    // forgotten registration never calls into a destroyed object.
    template <class C, class M>
    static OnEvent Of(C* target, Handler<M> handler);
    // What Of(target, handler) compares by, without anything to call: enough to take that
    // listener off the bus, and made without allocating (a screen going away mid-play).
    template <class C, class M>
    static OnEvent KeyOf(C* target, Handler<M> handler);

    // A listener for a handler that is not a member function: identified by the target object
    // (may be null) and a tag chosen by the caller. With a target, it reads as empty once the
    // target is destroyed.
    static OnEvent Tagged(const engine::Object* target, std::string tag, Callback callback);

    // No callable, or the target object it was made for is gone.
    bool IsEmpty() const;
    // Calls the handler; does nothing for an empty listener.
    void operator()(GameEvent Event_Type, engine::Component* Sender, const std::any& Param) const;
    // Same target and same handler (or tag); the callables themselves are not compared.
    bool operator==(const OnEvent& other) const;

private:
    // Room for a member function pointer of any class (two words with the Itanium ABI).
    static constexpr std::size_t HANDLER_BYTES = 4 * sizeof(void*);

    // Identity: the target, and the handler as its type plus its bytes, or a tag.
    engine::ObjectId target;
    bool targetBound = false;
    const std::type_info* handlerType = nullptr;
    std::array<unsigned char, HANDLER_BYTES> handlerBytes{};
    std::string tag;

    // What is called. Shared and immutable, so that copying a listener (the bus copies each one
    // before calling it, as the call may change the list) allocates nothing.
    std::shared_ptr<const Callback> callback;
};

template <class C, class M>
OnEvent OnEvent::KeyOf(C* target, Handler<M> handler) {
    static_assert(std::is_base_of_v<M, C>, "the handler must be a member of the target's class");
    static_assert(std::is_base_of_v<engine::Object, C>, "listener targets are engine objects");
    static_assert(sizeof(handler) <= HANDLER_BYTES);
    OnEvent listener;
    if (!target || !handler) return listener;
    listener.target = static_cast<const engine::Object*>(target)->Id();
    listener.targetBound = true;
    listener.handlerType = &typeid(handler);
    std::memcpy(listener.handlerBytes.data(), &handler, sizeof(handler));
    return listener;
}

template <class C, class M>
OnEvent OnEvent::Of(C* target, Handler<M> handler) {
    OnEvent listener = KeyOf(target, handler);
    if (!listener.targetBound) return listener;
    listener.callback =
        std::make_shared<const Callback>([ref = engine::Ref<C>(target), handler](
                                             GameEvent e, engine::Component* sender, const std::any& param) {
            if (C* t = ref.Get()) (t->*handler)(e, sender, param);
        });
    return listener;
}
