#pragma once
// The data folder of the browser build, kept in the page's IndexedDB so that the save file,
// the settings and the analytics file outlast a reload. The folder lives in memory while the
// game runs and is written as usual (a temporary file renamed over the old one); Persist
// copies what changed to IndexedDB in one transaction, so a closed tab leaves the stored
// folder as it was at one persist or the next, never half of one.

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class WebStorage {
public:
    // How the folder opened.
    enum class Opened {
        Stored,   // loaded from the browser's storage, and kept there from now on
        InMemory, // the browser keeps no storage for the page: the folder lasts until it closes
        InUse,    // another tab of this browser plays on it (it would overwrite this one's saves)
    };
    // Makes `folder`, mounts the stored copy on it and loads it; `ready` runs once that is
    // done. A tab holds the folder (a Web Lock) for as long as it is open; where the browser
    // has no locks (pages that are not a secure context) the folder is opened unguarded.
    static void Open(const std::filesystem::path& folder, std::function<void(Opened)> ready);
    // Copies the folder to IndexedDB when a file in it changed since the last copy; a copy
    // asked for while one is running follows it.
    static void PersistIfChanged();
    // The same, whatever changed.
    static void Persist();

    // Copies finished, copies that failed, and whether one is running, for the page's tests.
    static int Persisted();
    static int Failures();
    static bool Busy();

    // The entry point of the page's callback; not for other callers.
    static void Finish(Opened opened);

private:
    // Names, sizes and modification times of the folder's files, to tell a change.
    static std::string Fingerprint();
};

} // namespace engine
