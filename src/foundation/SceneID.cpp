/*
 * Maps a scene value to the text used to load it; a value outside the enumeration gives "?"
 * instead of a null pointer.
 */
#include "foundation/SceneID.h"

const char* EnumName(SceneID id) {
    switch (id) {
        case SceneID::Gameplay:
            return "Gameplay";
        case SceneID::Home:
            return "Home";
        case SceneID::Result:
            return "Result";
        case SceneID::RewardSkin:
            return "RewardSkin";
        case SceneID::ChestRoom:
            return "ChestRoom";
    }
    return "?";
}
