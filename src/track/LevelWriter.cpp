/*
 * Turns a level's object tree into a JSON document and lays that document out as text. Writer
 * walks down from the root, matches objects to registered kinds by their templates, writes what
 * differs from the template and recurses into the children the template does not have. The parts
 * the level lines up are collected before the walk, because they decide which parts go without a
 * transform. The first failure ends the walk, and its path and message come back through ToJson
 * and ToText. Layout needs only the finished document, not the tree.
 */
#include "track/LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "track/Element.h"
#include "track/EnvironmentPart.h"
#include "track/EnvironmentTheme.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelKinds.h"
#include "track/LevelLoader.h"
#include "track/LevelPart.h"

using engine::GameObject;
using engine::OrderedJson;

namespace {

// Designer fields a file can set: every field but the references.
class FileFields : public engine::FieldVisitor {
public:
    // Members stay in the order the component lists its fields, and Differences keeps that order
    // for the file.
    OrderedJson values = OrderedJson::object();

protected:
    void Visit(const char* name, void* field, const engine::FieldType& type) override {
        if (!type.isReference) values[name] = type.toJson(field);
    }
};

// Listing fields never changes them; the visitor interface is the same one that loads them.
OrderedJson FieldsOf(const engine::Component& component) {
    FileFields visitor;
    const_cast<engine::Component&>(component).Fields(visitor);
    // A member of a local is not moved on return by itself; without the move the whole object
    // would be copied.
    return std::move(visitor.values);
}

// Members of `object` whose value differs from `base`'s.
OrderedJson Differences(const OrderedJson& object, const OrderedJson& base) {
    // A member that only the base has goes unreported, so both sides should come from the same
    // component class. With a speed of 12 against a template's 10 and all else equal, the result
    // holds speed alone.
    OrderedJson out = OrderedJson::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto same = base.find(it.key());
        if (same == base.end() || *same != it.value()) out[it.key()] = it.value();
    }
    return out;
}

// Error paths are built from these two: Index on "parts" with 1, Member with "elements", then
// Index with 4 give "parts[1].elements[4]".
std::string Member(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the limit allows a difference of roughly a twentieth of a degree.
bool Near(engine::Quat a, engine::Quat b) { return std::abs(engine::Dot(a, b)) > 1.0f - 1e-7f; }

// The offset of a group on its road, as its elements add it up (Element::Position): an own
// offset below 0 ends the chain of groups.
float GroupOffset(const GameObject& group) {
    // The component is used unchecked, so callers must pass an object that has a GroupElement.
    const float own = group.GetComponent<GroupElement>()->LocalPosition();
    const GameObject* parent = group.Parent();
    // A group at 20 inside a group at 100 gives 120. If the inner one is at -1, the outer is not
    // asked and the result is -1.
    if (own < 0.0f || !parent || !parent->GetComponent<GroupElement>()) return own;
    return own + GroupOffset(*parent);
}

// The offset at which the road puts the element (GroupPath::RefreshElements), or a negative
// number when the road leaves it where the file put it.
float PlacedOffset(const GameObject& object) {
    const auto* element = object.GetComponent<Element>();
    // An object without an Element and an element with a negative offset of its own both give -1,
    // which makes PlacedByRoad answer no.
    if (!element || element->LocalPosition() < 0.0f) return -1.0f;
    const GameObject* parent = object.Parent();
    if (!parent || !parent->GetComponent<GroupElement>()) return element->LocalPosition();
    // An element at 5 in a group at 20 that lies directly on the road gives 25.
    return element->LocalPosition() + GroupOffset(*parent);
}

// Euler degrees of a rotation, each angle rounded to a ten-thousandth of a degree where that
// turns the same way ([0, 90, 0] rather than [-0, 90.00001, 0]).
engine::Vec3 Degrees(engine::Quat q) {
    const engine::Vec3 raw = engine::ToEuler(q);
    // Adding 0 turns a rounded -0 into plain 0, so no minus sign reaches the file.
    const auto round = [](float a) { return std::round(a * 1e4f) / 1e4f + 0.0f; };
    const engine::Vec3 rounded(round(raw.x), round(raw.y), round(raw.z));
    // The rounded angles are turned back into a rotation and compared, so rounding is given up
    // where it would change the orientation.
    return Near(engine::Quat::Euler(rounded), q) ? rounded : raw;
}

// True means the transform may be left out, because the road sets it again. An inactive object,
// one with a negative offset or one with no GroupPath found above it keeps its own transform in
// the file.
bool PlacedByRoad(const GameObject& object) {
    return object.ActiveInHierarchy() && PlacedOffset(object) >= 0.0f &&
           object.GetComponentInParent<RoadCreator::GroupPath>() != nullptr;
}

class Writer {
public:
    std::optional<OrderedJson> Write(const GameObject& root) {
        // The Level must be the root's first component; a Level further down the component list is
        // not accepted.
        const auto* level =
            root.ComponentCount() > 0 ? dynamic_cast<const Level*>(root.ComponentAt(0)) : nullptr;
        if (!level) return Fail("$", "expected a level (its root carries a Level)");
        OrderedJson out = OrderedJson::object();
        out["format"] = LevelLoader::FORMAT;
        out["snakeLength"] = level->SnakeLength();
        out["theme"] = std::string(EnvironmentThemeName(level->Theme()));
        // The parts the level lines up: every one after the first is placed where the one before ends.
        const std::vector<LevelPart*> lined = root.GetComponentsInChildren<LevelPart>();
        // Counting starts at 1 because nothing comes before the first part to place it, so its
        // transform must be written.
        for (size_t i = 1; i < lined.size(); ++i) linedUp.push_back(lined[i]->GetGameObject());
        OrderedJson parts = OrderedJson::array();
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            // One part that cannot be written drops the whole document; no partial level is
            // returned.
            std::optional<OrderedJson> part = WritePart(*root.Child(i), Index("parts", i));
            if (!part) return std::nullopt;
            parts.push_back(std::move(*part));
        }
        out["parts"] = std::move(parts);
        return out;
    }

    const std::string& Error() const { return error; }

private:
    std::optional<OrderedJson> WritePart(const GameObject& object, const std::string& path) {
        const LevelKind* kind = KindOf(object, {LevelKindCategory::Part}, path);
        if (!kind) return std::nullopt;
        // Only a part found in the line loses its transform. One that GetComponentsInChildren did
        // not list has its place written like any other object.
        const bool placed = std::find(linedUp.begin(), linedUp.end(), &object) != linedUp.end();
        OrderedJson out = Header(object, *kind, !placed, true);
        OrderedJson scenery = OrderedJson::array();
        OrderedJson elements = OrderedJson::array();
        // KindOf has checked that the object's first children are the template's own. They come
        // with the kind, so writing starts after them: with two such children, child 2 becomes the
        // first entry.
        for (size_t i = kind->Template()->ChildCount(); i < object.ChildCount(); ++i) {
            const GameObject& child = *object.Child(i);
            if (const auto* holder = child.GetComponent<EnvironmentPart>()) {
                // The index is the entry's place in the scenery array, not the child's index, so
                // an error names the spot in the file. Elements are counted separately in the same
                // way.
                std::optional<OrderedJson> written =
                    WriteScenery(child, *holder, Index(Member(path, "scenery"), scenery.size()));
                if (!written) return std::nullopt;
                scenery.push_back(std::move(*written));
                continue;
            }
            std::optional<OrderedJson> written =
                WriteNode(child, {LevelKindCategory::Element, LevelKindCategory::Plain},
                          Index(Member(path, "elements"), elements.size()));
            if (!written) return std::nullopt;
            elements.push_back(std::move(*written));
        }
        if (!scenery.empty()) out["scenery"] = std::move(scenery);
        if (!elements.empty()) out["elements"] = std::move(elements);
        return out;
    }

    std::optional<OrderedJson> WriteScenery(const GameObject& object, const EnvironmentPart& holder,
                                            const std::string& path) {
        const LevelKind* kind = LevelKinds::Find("EnvironmentPart");
        if (!kind || !kind->Template())
            return Fail(path, "expected the EnvironmentPart kind to be registered");
        OrderedJson out = Header(object, *kind, true, true);
        // Entries of the scenery array are all holders, so the kind that Header adds would say
        // nothing.
        out.erase("kind");
        OrderedJson themes = OrderedJson::array();
        size_t variants = 0;
        for (size_t i = 0; i < holder.themes.size(); ++i) {
            const GameObject* variant = holder.themes[i].Get();
            if (!variant) {
                // An empty slot is kept as null because a variant's index tells which theme it
                // belongs to; skipping it would shift the later variants.
                themes.push_back(nullptr);
                continue;
            }
            const std::string at = Index(Member(path, "themes"), i);
            // A variant from elsewhere in the tree could not be recreated as a child of this
            // holder.
            if (variant->Parent() != &object) return Fail(at, "expected a scenery variant below its holder");
            ++variants;
            // The level shows the variant of its theme and hides the others.
            std::optional<OrderedJson> written =
                WriteNode(*variant, {LevelKindCategory::Scenery, LevelKindCategory::Plain}, at, false);
            if (!written) return std::nullopt;
            themes.push_back(std::move(*written));
        }
        // Objects that no slot refers to would be lost silently. With no template children, three
        // children and two variants, 3 differs from 2 and the write fails.
        if (object.ChildCount() != kind->Template()->ChildCount() + variants)
            return Fail(path, "expected every object below a scenery holder to be one of its theme variants");
        out["themes"] = std::move(themes);
        return out;
    }

    std::optional<OrderedJson> WriteNode(const GameObject& object,
                                         std::initializer_list<LevelKindCategory> allowed,
                                         const std::string& path, bool writeActive = true) {
        const LevelKind* kind = KindOf(object, allowed, path);
        if (!kind) return std::nullopt;
        // The transform is decided for each node anew, so a child the road does not place keeps
        // its transform even if its parent's was left out.
        OrderedJson out = Header(object, *kind, !PlacedByRoad(object), writeActive);
        OrderedJson children = OrderedJson::array();
        for (size_t i = kind->Template()->ChildCount(); i < object.ChildCount(); ++i) {
            std::optional<OrderedJson> child =
                WriteNode(*object.Child(i), allowed, Index(Member(path, "children"), children.size()));
            if (!child) return std::nullopt;
            children.push_back(std::move(*child));
        }
        if (!children.empty()) out["children"] = std::move(children);
        return out;
    }

    // Kind, name, active flag, transform and fields of an object, as far as they differ from
    // the kind's template.
    static OrderedJson Header(const GameObject& object, const LevelKind& kind, bool writeTransform,
                              bool writeActive) {
        // The kind must have a template here; KindOf returns only such kinds, and WriteScenery
        // checks it first.
        const GameObject& made = *kind.Template();
        OrderedJson out = OrderedJson::object();
        out["kind"] = kind.name;
        if (object.Name() != made.Name()) out["name"] = object.Name();
        if (writeActive && object.ActiveSelf() != made.ActiveSelf()) out["active"] = object.ActiveSelf();
        if (writeTransform) {
            OrderedJson transform = Transform(object.GetTransform(), made.GetTransform());
            if (!transform.empty()) out["transform"] = std::move(transform);
        }
        // Designer fields are those of the first component alone. Plain kinds get no fields entry.
        if (made.ComponentCount() > 0 && kind.category != LevelKindCategory::Plain) {
            OrderedJson fields =
                Differences(FieldsOf(*object.ComponentAt(0)), FieldsOf(*made.ComponentAt(0)));
            if (!fields.empty()) out["fields"] = std::move(fields);
        }
        return out;
    }

    static OrderedJson Transform(const engine::Transform& t, const engine::Transform& base) {
        OrderedJson out = OrderedJson::object();
        // Position and scale are compared exactly, so the smallest change is written, while
        // rotation has the tolerance of Near.
        if (t.LocalPosition() != base.LocalPosition()) out["position"] = t.LocalPosition();
        if (!Near(t.LocalRotation(), base.LocalRotation())) out["rotation"] = Degrees(t.LocalRotation());
        if (t.LocalScale() != base.LocalScale()) out["scale"] = t.LocalScale();
        return out;
    }

    // The registered kind whose template the object is a copy of: the kind of an allowed
    // category whose template has the object's components and whose own children begin the
    // object's children. The template whose designer fields differ least wins, then the kind
    // the object is named after.
    const LevelKind* KindOf(const GameObject& object, std::initializer_list<LevelKindCategory> allowed,
                            const std::string& path) {
        // All candidates are compared before one is chosen, since several kinds can share the same
        // components. If one differs in three fields and another in one, the second wins and the
        // file is shorter.
        const LevelKind* best = nullptr;
        size_t bestDifferences = 0;
        for (LevelKindCategory category : allowed) {
            for (const std::string& name : LevelKinds::Names(category)) {
                const LevelKind* kind = LevelKinds::Find(name);
                const GameObject* made = kind ? kind->Template() : nullptr;
                if (!made || !Begins(*made, object)) continue;
                // A template without components has nothing to compare and counts as a perfect
                // match; asking for its component 0 would be out of range.
                const size_t differences =
                    made->ComponentCount() == 0
                        ? 0
                        : Differences(FieldsOf(*object.ComponentAt(0)), FieldsOf(*made->ComponentAt(0)))
                              .size();
                // On a tie the earlier candidate stays unless the object bears the later one's
                // name, so the order of the allowed categories matters too.
                const bool better = !best || differences < bestDifferences ||
                                    (differences == bestDifferences && object.Name() == name);
                if (!better) continue;
                best = kind;
                bestDifferences = differences;
            }
        }
        if (best) return best;
        std::string components;
        for (size_t i = 0; i < object.ComponentCount(); ++i)
            components += (i == 0 ? "" : ", ") + object.ComponentAt(i)->ClassName();
        // The value Fail returns is not needed here; the null pointer tells the caller to stop,
        // and the message is already stored.
        Fail(path, "expected an object that a level kind makes, got \"" + object.Name() + "\" (" +
                       (components.empty() ? "no components" : components) + ")");
        return nullptr;
    }

    // Whether the object starts as a copy of the template: the same components and the
    // template's children first, by name.
    static bool Begins(const GameObject& made, const GameObject& object) {
        // Components must match in number, class and order, but extra children are allowed because
        // the file may have added them. The count check also keeps the loops below within range.
        if (made.ComponentCount() != object.ComponentCount() || made.ChildCount() > object.ChildCount())
            return false;
        for (size_t i = 0; i < made.ComponentCount(); ++i)
            if (made.ComponentAt(i)->ClassName() != object.ComponentAt(i)->ClassName()) return false;
        for (size_t i = 0; i < made.ChildCount(); ++i)
            if (made.Child(i)->Name() != object.Child(i)->Name()) return false;
        return true;
    }

    std::nullopt_t Fail(const std::string& path, const std::string& message) {
        // The first message is kept, as it names the object where the trouble began. The nullopt
        // returned lets callers fail in a single statement.
        if (error.empty()) error = path + ": " + message;
        return std::nullopt;
    }

    std::vector<const GameObject*> linedUp;
    std::string error;
};

// Layout

std::string Number(const OrderedJson& value) {
    if (!value.is_number_float()) return value.dump();
    const double d = value.get<double>();
    // JSON has no notation for infinity or NaN, so such a value is written as 0.
    if (!std::isfinite(d)) return "0";
    // Fields are 32-bit floats widened on the way into the document.
    const auto f = static_cast<float>(d);
    // A value that survives the trip to float and back is printed as a float: 0.3f widened is
    // 0.30000001192092896 but comes out as 0.3. Other values are printed with double precision.
    if (static_cast<double>(f) == d) return engine::Format("{0}", f);
    return engine::Format("{0}", d);
}

std::string OneLine(const OrderedJson& value) {
    if (value.is_object()) {
        std::string text = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Dumping the key as a JSON string adds the quotes and escapes special characters.
            text += (first ? "" : ", ") + OrderedJson(it.key()).dump() + ": " + OneLine(it.value());
            first = false;
        }
        return text + "}";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (size_t i = 0; i < value.size(); ++i) text += (i == 0 ? "" : ", ") + OneLine(value[i]);
        return text + "]";
    }
    if (value.is_number()) return Number(value);
    return value.dump();
}

// `prefix` is what stands before the value on its first line (the member's key).
void Lay(const OrderedJson& value, int indent, const std::string& prefix, std::string& out) {
    const std::string pad(size_t(indent), ' ');
    const std::string line = OneLine(value);
    const bool container = value.is_object() || value.is_array();
    // Scalars and empty containers have nothing to break up and stay on one line however long. For
    // others the indent and key count too: with an indent of 4 and a key prefix of 10, a value of
    // 96 columns just fits in 110, and one of 97 is split.
    if (!container || value.empty() || pad.size() + prefix.size() + line.size() <= LevelWriter::MAX_LINE) {
        out += pad + prefix + line;
        return;
    }
    out += pad + prefix + (value.is_object() ? "{\n" : "[\n");
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        // Array items have no key, so only object members get a prefix.
        const std::string key = value.is_object() ? OrderedJson(it.key()).dump() + ": " : "";
        // Each child is laid out afresh, so a long object can still hold short members on single
        // lines.
        Lay(it.value(), indent + 2, key, out);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += pad + (value.is_object() ? "}" : "]");
}

} // namespace

std::optional<OrderedJson> LevelWriter::ToJson(const GameObject& level, std::string& error) {
    Writer writer;
    std::optional<OrderedJson> document = writer.Write(level);
    // Set on success as well, which clears any text the caller's string held before.
    error = writer.Error();
    return document;
}

std::optional<std::string> LevelWriter::ToText(const GameObject& level, std::string& error) {
    std::optional<OrderedJson> document = ToJson(level, error);
    if (!document) return std::nullopt;
    return Layout(*document);
}

std::string LevelWriter::Layout(const OrderedJson& document) {
    std::string out;
    Lay(document, 0, "", out);
    // Lay ends without a line break, so the file's final newline is added here.
    return out + "\n";
}
