/*
 * Turns an event id into its enumerator's name; a value outside the enumerators gives "?", not
 * null.
 */
#include "foundation/GameEvent.h"

const char* EnumName(GameEvent event) {
    switch (event) {
        case GameEvent::OnCoinChange:
            return "OnCoinChange";
        case GameEvent::OnLevelChange:
            return "OnLevelChange";
    }
    return "?";
}
