/*
 * Keeps a process-wide table from name to builder and lazily built template. Load runs the builder
 * when no template is held and returns a pointer the table still owns, so it is valid only until
 * that name is registered again or Clear runs.
 */
#include "platform/core/Prefabs.h"

#include <map>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

struct Entry {
    Prefabs::Builder builder;
    std::unique_ptr<GameObject> built;
};

std::map<std::string, Entry, std::less<>>& Table() {
    // The registry must outlive the templates kept here (statics die in reverse order).
    ObjectRegistry::Instance();
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

} // namespace

void Prefabs::Register(std::string name, Builder builder) {
    Entry& e = Table()[std::move(name)];
    e.builder = std::move(builder);
    e.built.reset();
}

bool Prefabs::Has(std::string_view name) { return Table().find(name) != Table().end(); }

const GameObject* Prefabs::Load(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    Entry& e = it->second;
    // A builder that returns null is run again on the next Load.
    if (!e.built && e.builder) e.built = e.builder();
    return e.built.get();
}

void Prefabs::Clear() { Table().clear(); }

} // namespace engine
