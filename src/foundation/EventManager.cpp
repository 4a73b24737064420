/*
 * Keeps a list of listeners per event and calls them in order when the event is posted. Listeners
 * that have become empty are skipped at delivery and removed after a scene load, through a
 * callback held from Awake to OnDestroy.
 */
#include "foundation/EventManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

// The first registration for an event creates its list.
void EventManager::AddListener(GameEvent Event_Type, OnEvent Listener) {
    Listeners[Event_Type].push_back(std::move(Listener));
}

void EventManager::PostNotification(GameEvent Event_Type, engine::Component* Sender, const std::any& Param) {
    // The list is looked up afresh at every step: a listener may append to it, remove from it,
    // drop it, or replace the whole map through the clean-up.
    for (std::size_t i = 0;; ++i) {
        // A find rather than an index, so posting an event without listeners creates no list.
        const auto it = Listeners.find(Event_Type);
        // The size is read afresh too: if entry 0 of three removes itself, two remain, i becomes 1
        // and the former entry 2 is called next.
        if (it == Listeners.end() || i >= it->second.size()) return;
        // A copy: the call may change the list under the entry.
        const OnEvent listener = it->second[i];
        if (listener.IsEmpty()) continue;
        listener(Event_Type, Sender, Param);
    }
}

void EventManager::RemoveEvent(GameEvent Event_Type) { Listeners.erase(Event_Type); }

void EventManager::RemoveEvent(GameEvent Event_Type, const OnEvent& onEvent) {
    const auto it = Listeners.find(Event_Type);
    if (it == Listeners.end()) return;
    auto& list = it->second;
    // OnEvent's equality compares target, tag and handler data, not the callback itself.
    const auto found = std::find(list.begin(), list.end(), onEvent);
    if (found != list.end()) list.erase(found);
}

void EventManager::RemoveRedundancies() {
    std::map<GameEvent, std::vector<OnEvent>> kept;
    for (auto& [event, list] : Listeners) {
        // Walks backwards, so an erase shifts only entries that were already checked.
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i].IsEmpty()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (!list.empty()) kept.emplace(event, std::move(list));
    }
    Listeners = std::move(kept);
}

bool EventManager::HasList(GameEvent Event_Type) const { return Listeners.contains(Event_Type); }

std::size_t EventManager::ListenerCount(GameEvent Event_Type) const {
    const auto it = Listeners.find(Event_Type);
    return it == Listeners.end() ? 0 : it->second.size();
}

void EventManager::Awake() {
    sceneLoadedToken =
        engine::SceneManager::AddSceneLoadedListener([this](engine::Scene&) { RemoveRedundancies(); });
}

void EventManager::OnDestroy() {
    // Without a current engine the removal is left out; token 0 means there is no registration to
    // remove.
    if (sceneLoadedToken != 0 && engine::Engine::Current())
        engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedToken);
    sceneLoadedToken = 0;
    // This override replaces the base's teardown, so it has to be called explicitly.
    Singleton<EventManager>::OnDestroy();
}
