/*
 * Mirrors a folder of Emscripten's in-memory file system to IndexedDB through IDBFS. Open hands
 * the folder to the page, which mounts and loads it; the result comes back through
 * babyrun_storage_opened to Finish, which takes a first fingerprint and runs the waiting callback.
 * From then on the persist calls refresh that fingerprint and start a copy in the page. An empty
 * folder_ turns both persist calls into no-ops, as before Open or when another tab holds the
 * folder.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

std::filesystem::path folder_;
std::function<void(WebStorage::Opened)> ready_;
std::string persistedFingerprint_;

// clang-format off
// Calls back with 0 (stored), 1 (in memory) or 2 (in use by another tab).
EM_JS(void, babyrun_storage_open, (const char* folder), {
    var path = UTF8ToString(folder);
    var storage = {busy: false, again: false, persisted: 0, failures: 0};
    Module["babyrunStorage"] = storage;
    var load = function() {
        FS.mkdirTree(path);
        try {
            FS.mount(IDBFS, {}, path);
        } catch (e) {
            console.error("cannot mount the browser storage on " + path + ": " + e);
            _babyrun_storage_opened(1);
            return;
        }
        // True reads IndexedDB into memory; the copy in babyrun_storage_persist passes false for
        // the other direction.
        FS.syncfs(true, function(error) {
            if (error) console.error("cannot read the browser storage: " + error);
            _babyrun_storage_opened(error ? 1 : 0);
        });
    };
    if (!navigator.locks || !navigator.locks.request) {
        load();
        return;
    }
    navigator.locks.request("babyrun:" + path, {ifAvailable: true}, function(lock) {
        // With ifAvailable the request does not wait: a lock held elsewhere arrives as null, and
        // the folder is never mounted.
        if (!lock) {
            _babyrun_storage_opened(2);
            return undefined;
        }
        load();
        // Held while the page lives.
        return new Promise(function() {});
    });
});

EM_JS(void, babyrun_storage_persist, (), {
    var storage = Module["babyrunStorage"];
    if (!storage) return;
    if (storage.busy) {
        // A flag, not a count: three requests during one copy lead to a single further copy.
        storage.again = true;
        return;
    }
    storage.busy = true;
    var copy = function() {
        FS.syncfs(
            false, function(error) {
                if (error) {
                    storage.failures++;
                    console.error("babyrun: cannot write the browser storage: " + error);
                } else {
                    storage.persisted++;
                }
                // busy stays true through the follow-up copy, so it clears only when no request is
                // left over.
                if (storage.again) {
                    storage.again = false;
                    copy();
                } else {
                    storage.busy = false;
                }
            });
    };
    copy();
});

// 0: copies finished, 1: copies that failed, 2: whether one is running.
EM_JS(int, babyrun_storage_count, (int which), {
    var storage = Module["babyrunStorage"];
    if (!storage) return 0;
    return which === 0 ? storage.persisted : which === 1 ? storage.failures : storage.busy ? 1 : 0;
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void babyrun_storage_opened(int opened) {
    WebStorage::Finish(opened == 0   ? WebStorage::Opened::Stored
                       : opened == 2 ? WebStorage::Opened::InUse
                                     : WebStorage::Opened::InMemory);
}

void WebStorage::Open(const std::filesystem::path& folder, std::function<void(Opened)> ready) {
    // Both are stored before calling the page, because without locks a failed mount reaches Finish
    // before babyrun_storage_open returns.
    folder_ = folder;
    ready_ = std::move(ready);
    babyrun_storage_open(folder.c_str());
}

void WebStorage::Finish(Opened opened) {
    if (opened == Opened::InMemory)
        Log::Error(Format("The browser keeps no storage for this page: saves in {0} last until it closes",
                          folder_.string()));
    // Otherwise the folder as just opened becomes the baseline, so PersistIfChanged copies nothing
    // until a file differs from it.
    if (opened == Opened::InUse)
        folder_.clear(); // another tab's to store
    else
        persistedFingerprint_ = Fingerprint();
    // ready_ is emptied before the call, so the callback runs once and may itself set a new one.
    if (auto ready = std::exchange(ready_, nullptr)) ready(opened);
}

std::string WebStorage::Fingerprint() {
    std::string print;
    std::error_code ec;
    // Each entry adds a line such as "/d/a 120 5.0" for 120 bytes modified at second 5; an
    // unreadable folder ends the walk without throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat info {};
        if (::stat(it->path().c_str(), &info) != 0) continue;
        print += it->path().string() + ' ' + std::to_string(info.st_size) + ' ' +
                 std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + '\n';
    }
    return print;
}

void WebStorage::PersistIfChanged() {
    if (folder_.empty()) return;
    std::string print = Fingerprint();
    if (print == persistedFingerprint_) return;
    persistedFingerprint_ = std::move(print);
    babyrun_storage_persist();
}

void WebStorage::Persist() {
    if (folder_.empty()) return;
    // Refreshed here too, so the next PersistIfChanged does not repeat this copy.
    persistedFingerprint_ = Fingerprint();
    babyrun_storage_persist();
}

// All three queries give zero or false until Open has created the page's storage object.
int WebStorage::Persisted() { return babyrun_storage_count(0); }

int WebStorage::Failures() { return babyrun_storage_count(1); }

bool WebStorage::Busy() { return babyrun_storage_count(2) != 0; }

} // namespace engine
