#pragma once
// Designer fields: every component lists its designer-set fields once, by name, to a visitor.
// One mechanism serves three needs: copying a template (field values copied, references that
// pointed into the copied tree redirected to the copies), loading fields from a level file, and
// showing a component in the developer overlay.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/CurveJson.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

// Maps ids of objects in a copied tree to their copies.
using RefMap = std::unordered_map<uint64_t, Object*>;
inline uint64_t RefKey(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsRefVector : std::false_type {};
template <class T>
struct IsRefVector<std::vector<Ref<T>>> : std::true_type {};

// What a visitor can do with a field of one C++ type, without knowing the type.
struct FieldType {
    void (*copy)(void* dst, const void* src);
    void (*remap)(void* field, const RefMap& map);
    // Reads the field from JSON; false with a message saying what was expected.
    bool (*fromJson)(void* field, const nlohmann::json& value, std::string& error);
    nlohmann::json (*toJson)(const void* field);
    bool isReference;
};

namespace detail {

template <class T>
void RemapOne(Ref<T>& ref, const RefMap& map) {
    auto it = map.find(RefKey(ref.Id()));
    if (it != map.end()) ref = Ref<T>(static_cast<T*>(it->second));
}

template <class T>
bool FieldFromJson(T& field, const nlohmann::json& value, std::string& error) {
    if constexpr (IsRef<T>::value || IsRefVector<T>::value) {
        (void)field;
        (void)value;
        error = "a reference, which level files cannot set";
        return false;
    } else {
        try {
            if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean()) {
                    error = "a boolean";
                    return false;
                }
            } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
                if (!value.is_number_integer()) {
                    error = "an integer";
                    return false;
                }
            } else if constexpr (std::is_floating_point_v<T>) {
                if (!value.is_number()) {
                    error = "a number";
                    return false;
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) {
                    error = "a string";
                    return false;
                }
            }
            if constexpr (std::is_enum_v<T>) {
                field = static_cast<T>(value.get<int>());
            } else {
                field = value.get<T>();
            }
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
}

template <class T>
nlohmann::json FieldToJson(const T& field) {
    if constexpr (IsRef<T>::value) {
        return field ? nlohmann::json("<object>") : nlohmann::json(nullptr);
    } else if constexpr (IsRefVector<T>::value) {
        return nlohmann::json(field.size());
    } else if constexpr (std::is_enum_v<T>) {
        return nlohmann::json(static_cast<int>(field));
    } else {
        return nlohmann::json(field);
    }
}

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType TYPE{
        [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); },
        [](void* field, const RefMap& map) {
            if constexpr (IsRef<T>::value) {
                RemapOne(*static_cast<T*>(field), map);
            } else if constexpr (IsRefVector<T>::value) {
                for (auto& r : *static_cast<T*>(field)) RemapOne(r, map);
            } else {
                (void)field;
                (void)map;
            }
        },
        [](void* field, const nlohmann::json& value, std::string& error) {
            return FieldFromJson(*static_cast<T*>(field), value, error);
        },
        [](const void* field) { return FieldToJson(*static_cast<const T*>(field)); },
        IsRef<T>::value || IsRefVector<T>::value,
    };
    return TYPE;
}

} // namespace detail

// Receives a component's fields one by one, in the order the component lists them.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Called by components: v("bodyDistance", bodyDistance);
    template <class T>
    void operator()(const char* name, T& field) {
        Visit(name, &field, detail::FieldTypeOf<T>());
    }

protected:
    virtual void Visit(const char* name, void* field, const FieldType& type) = 0;
};

} // namespace engine
