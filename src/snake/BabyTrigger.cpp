/*
 * Turns a trigger into the text that Baby::SwitchAnimation hands to the animator.
 */
#include "snake/BabyTrigger.h"

std::string_view BabyTriggerName(BabyTrigger trigger) {
    switch (trigger) {
        case BabyTrigger::Idle:
            return "Idle";
        case BabyTrigger::Running:
            return "Running";
        case BabyTrigger::RunningCarry:
            return "RunningCarry";
        case BabyTrigger::Fly:
            return "Fly";
        case BabyTrigger::Jump:
            return "Jump";
        case BabyTrigger::Win:
            return "Win";
        case BabyTrigger::Dancing:
            return "Dancing";
        case BabyTrigger::Fall:
            return "Fall";
        case BabyTrigger::Dumbbell:
            return "Dumbbell";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new one is not handled.
    return "Idle";
}
