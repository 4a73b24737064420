/*
 * Moves a component's designer fields between C++ and JSON by handing small visitors to the
 * component's own field listing, so no field is named here. Loading looks up each listed field in
 * the JSON object, then compares the number of matches with the object's size to notice unknown
 * members. Dumping and naming simply collect while the listing runs.
 */
#include "platform/core/FieldJson.h"

#include <algorithm>

namespace engine {

namespace {

class LoadVisitor : public FieldVisitor {
public:
    explicit LoadVisitor(const Json& object) : object_(object) {}

    bool ok = true;
    std::string error;
    size_t matched = 0;

protected:
    void Visit(const char* name, void* field, const FieldType& type) override {
        auto it = object_.find(name);
        if (it == object_.end()) return;
        ++matched;
        // Counting goes on after a failure, but no further field is written and the first error is
        // kept.
        if (!ok) return;
        std::string expected;
        if (!type.fromJson(field, *it, expected)) {
            ok = false;
            error = std::string(name) + ": expected " + expected;
        }
    }

private:
    const Json& object_;
};

class NameVisitor : public FieldVisitor {
public:
    std::vector<std::string> names;

protected:
    void Visit(const char* name, void*, const FieldType&) override { names.emplace_back(name); }
};

class DumpVisitor : public FieldVisitor {
public:
    Json out = Json::object();

protected:
    void Visit(const char* name, void* field, const FieldType& type) override {
        out[name] = type.toJson(field);
    }
};

} // namespace

bool LoadFields(Component& component, const Json& object, std::string& error) {
    if (!object.is_object()) {
        error = "expected an object of fields";
        return false;
    }
    // There is no rollback: fields set before a bad value, or beside an unknown member, keep their
    // new values when false is returned.
    LoadVisitor load(object);
    component.Fields(load);
    if (!load.ok) {
        error = load.error;
        return false;
    }
    // With two members of which one is a field, matched is 1 against a size of 2, and the search
    // below runs.
    if (load.matched == object.size()) return true;
    // Some member names no field: say which one, and what the component has.
    const std::vector<std::string> names = FieldNames(component);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(names.begin(), names.end(), it.key()) != names.end()) continue;
        std::string known;
        for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
        error = it.key() + ": " + component.ClassName() +
                " has no such field (fields: " + (known.empty() ? "none" : known) + ")";
        return false;
    }
    return true;
}

Json FieldsToJson(Component& component) {
    DumpVisitor dump;
    component.Fields(dump);
    return dump.out;
}

std::vector<std::string> FieldNames(Component& component) {
    NameVisitor v;
    component.Fields(v);
    return v.names;
}

} // namespace engine
