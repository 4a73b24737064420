/*
 * Keeps one table, sorted by name, that maps the kind names of level files to factories of object
 * templates. Kinds() fills it with the track's own kinds on first use, and registering, finding,
 * listing and resetting all go through it. Registering a kind makes no object: Template() runs the
 * factory on its first call and keeps the tree in the table entry. Replacing or clearing an entry
 * drops that tree, so a pointer from Template() must not be kept across either.
 */
#include "track/LevelKinds.h"

#include <map>

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "track/AirLine.h"
#include "track/EnvironmentPart.h"
#include "track/FinishLine.h"
#include "track/FinishLinePlus.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"

namespace {

using Table = std::map<std::string, LevelKind, std::less<>>;

void Add(Table& table, LevelKind kind) {
    // The key is a copy because the kind keeps its own name, which the loader prints in messages.
    std::string name = kind.name;
    // Assigning over an entry of the same name also discards its finished template, so the new
    // factory gets its turn.
    table[std::move(name)] = std::move(kind);
}

// A road stretch with the holder and renderer of its mesh; one material per sub-mesh of the
// road (surface, walls, and one that no triangle uses). Themes may register their own tint.
std::unique_ptr<engine::GameObject> MakeRoad() {
    auto root = engine::GameObject::CreateTemplate("GroupPath");
    root->AddComponent<RoadCreator::GroupPath>();
    root->AddComponent<engine::MeshFilter>();
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(
        {std::make_shared<engine::Material>(engine::Rgba{0.88f, 0.89f, 0.93f, 1}, "Road"),
         std::make_shared<engine::Material>(engine::Rgba{0.42f, 0.45f, 0.56f, 1}, "RoadWall"),
         std::make_shared<engine::Material>(engine::Rgba::White(), "RoadUnused")});
    return root;
}

void AddTrackKinds(Table& table) {
    Add(table, {"GroupPath", LevelKindCategory::Part, MakeRoad});
    Add(table, {"AirLine", LevelKindCategory::Part, LevelKinds::OneObject<AirLine>("AirLine")});
    Add(table, {"FinishLine", LevelKindCategory::Part, LevelKinds::OneObject<FinishLine>("FinishLine")});
    Add(table,
        {"FinishLinePlus", LevelKindCategory::Part, LevelKinds::OneObject<FinishLinePlus>("FinishLinePlus")});
    Add(table,
        {"GroupElement", LevelKindCategory::Element, LevelKinds::OneObject<GroupElement>("GroupElement")});
    Add(table, {"EnvironmentPart", LevelKindCategory::SceneryHolder,
                LevelKinds::OneObject<EnvironmentPart>("EnvironmentPart")});
    Add(table,
        {"Object", LevelKindCategory::Plain, [] { return engine::GameObject::CreateTemplate("Object"); }});
}

Table& Kinds() {
    // Factories may keep templates of their own alive, so the object registry must outlive
    // this table (statics die in reverse order of construction).
    engine::ObjectRegistry::Instance();
    static Table table = [] {
        Table t;
        AddTrackKinds(t);
        return t;
    }();
    return table;
}

} // namespace

const engine::GameObject* LevelKind::Template() const {
    // A factory that returns nullptr leaves `made` empty and is therefore asked again on the next
    // call.
    if (!made && make) made = make();
    return made.get();
}

void LevelKinds::Register(std::string name, LevelKindCategory category, LevelKind::Factory make) {
    Add(Kinds(), {std::move(name), category, std::move(make)});
}

const LevelKind* LevelKinds::Find(std::string_view name) {
    const Table& table = Kinds();
    auto it = table.find(name);
    // The pointer leads into a map node, which stays in place while other kinds are added; Reset()
    // ends it.
    return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> LevelKinds::Names(LevelKindCategory category) {
    std::vector<std::string> names;
    for (const auto& [name, kind] : Kinds())
        if (kind.category == category) names.push_back(name);
    return names;
}

void LevelKinds::Reset() {
    Table& table = Kinds();
    table.clear();
    AddTrackKinds(table);
}
