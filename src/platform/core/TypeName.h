#pragma once
// Readable class names for log lines ("[Singleton] Instance 'Profile' ...") and scene objects.

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified, demangled name of a type (for "game::Profile" gives "Profile").
std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string NAME = DemangledName(typeid(T));
    return NAME;
}

} // namespace engine
