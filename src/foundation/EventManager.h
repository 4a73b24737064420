#pragma once
// EventManager: the game's event bus (Observer), one instance reached through Singleton.
// Listeners are kept per event in registration order; the same listener may be registered
// more than once. Main thread only: the bus has no lock of its own.

#include <any>
#include <cstddef>
#include <map>
#include <vector>

#include "foundation/GameEvent.h"
#include "foundation/OnEvent.h"
#include "foundation/Singleton.h"

class EventManager : public Singleton<EventManager> {
public:
    // Appends a listener to the event's list (no duplicate check).
    void AddListener(GameEvent Event_Type, OnEvent Listener);
    // Calls the event's listeners in list order. The walk reads the live list, so a listener
    // appended during delivery is called in the same delivery, and one removed during delivery
    // lets the next one move into its place and be skipped.
    void PostNotification(GameEvent Event_Type, engine::Component* Sender = nullptr,
                          const std::any& Param = {});
    // Drops the event's whole list, whoever registered its listeners.
    void RemoveEvent(GameEvent Event_Type);
    // Removes the first listener of the event equal to `onEvent`; the list may be left empty.
    void RemoveEvent(GameEvent Event_Type, const OnEvent& onEvent);
    // Removes empty listeners and drops events whose list is then empty. Runs after every
    // completed scene load.
    void RemoveRedundancies();

    // Whether the event has a list (possibly empty).
    bool HasList(GameEvent Event_Type) const;
    // Number of entries in the event's list, empty ones included.
    std::size_t ListenerCount(GameEvent Event_Type) const;

    // Starts listening for completed scene loads.
    void Awake() override;
    // Stops listening for scene loads, then shuts the type down.
    void OnDestroy() override;

private:
    // The listeners, per event, in registration order
    std::map<GameEvent, std::vector<OnEvent>> Listeners;
    // Registration with the scene manager's load notification; 0 while not registered
    int sceneLoadedToken = 0;
};
