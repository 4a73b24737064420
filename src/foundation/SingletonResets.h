#pragma once
// Every manager type that has handed out an instance in this process, so that tests can put
// them all back to their first-use state between engines.

// Remembers a type's reset (done once per type by Singleton<T>::Instance).
void RegisterSingletonReset(void (*reset)());
// TESTS ONLY: forgets every cached instance and shutting-down flag.
void ResetAllSingletonsForTests();
