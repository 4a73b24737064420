#pragma once
// Animation triggers of a baby; each name is also the trigger's name in the model's animator.

#include <string_view>

enum class BabyTrigger {
    Idle = 0,
    Running = 1,
    RunningCarry = 2,
    Fly = 3,
    Jump = 4,
    Win = 5,
    Dancing = 6,
    Fall = 7,
    Dumbbell = 8, // never sent as a trigger: the dumbbell pose is a bool of the same name
};

// The trigger's name ("RunningCarry").
std::string_view BabyTriggerName(BabyTrigger trigger);
