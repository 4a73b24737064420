#pragma once
// Singleton<T>: the base of the game's manager components (Service Locator). Each manager type
// has exactly one reachable instance: the one already present in the loaded scenes, or one
// created on first use and kept alive across scene loads. Once the instance's object has been
// destroyed, or the app is quitting, the type hands out no instance again.
//
//   class Profile : public Singleton<Profile> { ... };
//   if (Profile* profile = Profile::Instance()) profile->AddCoins(5);
//
// A manager that overrides OnDestroy or OnApplicationQuit calls the Singleton version too,
// otherwise its type would keep handing out instances while it goes away.

#include <mutex>
#include <string>

#include "foundation/SingletonResets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

template <class T>
class Singleton : public engine::ComponentT<T> {
public:
    // The manager instance: found among the loaded scenes or created on first use; nullptr
    // (with a warning, every time) once the type is shutting down.
    static T* Instance();

    // Whether the type refuses to hand out its instance (set on destroy and on quit).
    static bool ShuttingDown() { return m_ShuttingDown; }

    // TESTS ONLY: forgets the cached instance and clears the shutting-down flag. Every test
    // runs its own engine, whose tear-down shuts each manager type down; a test fixture calls
    // this for every manager type it uses before the test starts.
    static void ResetForTests();

    // The instance's object is going away: the type shuts down for the rest of the process.
    void OnDestroy() override;
    // The app quits: the type shuts down.
    void OnApplicationQuit() override;

private:
    // Creates the instance's object: "<type name> (Singleton)", surviving scene loads.
    static T* CreateInstance();

    // Per-type state, one copy for each manager type
    static inline bool m_ShuttingDown = false;
    // Re-entrant: a manager's Awake may ask for its own instance while it is being created.
    static inline std::recursive_mutex m_Lock;
    // A handle, so that a destroyed instance reads as absent instead of dangling.
    static inline engine::Ref<T> m_Instance;
};

template <class T>
T* Singleton<T>::Instance() {
    static const bool REGISTERED = (RegisterSingletonReset(&Singleton<T>::ResetForTests), true);
    (void)REGISTERED;
    if (m_ShuttingDown) {
        engine::Log::Warning("[Singleton] Instance '" + engine::TypeName<T>() +
                             "' already destroyed. Returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    if (!m_Instance) m_Instance = engine::FindObjectOfType<T>();
    if (!m_Instance) m_Instance = CreateInstance();
    return m_Instance.Get();
}

template <class T>
T* Singleton<T>::CreateInstance() {
    engine::GameObject* object = engine::GameObject::Create(engine::TypeName<T>() + " (Singleton)");
    if (!object) return nullptr;
    // Moved to the surviving scene before the component is attached, so that the component
    // gets its creation calls even when asked for from a scene builder (whose scene is not
    // loaded yet, and would not deliver them).
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<T>();
}

template <class T>
void Singleton<T>::ResetForTests() {
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    m_ShuttingDown = false;
    m_Instance.Reset();
}

template <class T>
void Singleton<T>::OnDestroy() {
    // Only the instance itself shuts the type down; a stray copy that was never handed out
    // goes without consequence.
    if (m_Instance.Get() == static_cast<T*>(this)) m_ShuttingDown = true;
}

template <class T>
void Singleton<T>::OnApplicationQuit() {
    m_ShuttingDown = true;
}
