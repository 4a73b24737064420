/*
 * Holds the state table and answers where a trigger leads. States are addressed by their index in
 * states_, which stays fixed because states are only appended or have their clip replaced.
 * Transitions keep names and look them up on each query, so they may be added before the states
 * they mention.
 */
#include "platform/render/AnimatorController.h"

#include "platform/render/RenderJson.h"

namespace engine {

const std::string& AnimatorControllerName(const AnimatorController& controller) { return controller.Name(); }

void AnimatorController::AddState(std::string state, Clip clip) {
    const int existing = FindState(state);
    if (existing >= 0) {
        states_[size_t(existing)].clip = std::move(clip);
        return;
    }
    states_.push_back({std::move(state), std::move(clip)});
}

void AnimatorController::AddTransition(std::string trigger, std::string toState, std::string fromState) {
    transitions_.push_back({std::move(trigger), std::move(toState), std::move(fromState)});
}

void AnimatorController::SetDefaultState(std::string state) { defaultState_ = std::move(state); }

int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) return int(i);
    return -1;
}

// With states Idle 0, Run 1, Jump 2 and transitions Hit to Idle from any state, then Hit to Run
// from Jump, Hit gives 1 in Jump and 0 elsewhere.
int AnimatorController::TargetOf(std::string_view trigger, int current) const {
    // Transitions from the current state win over ones from any state, which win over the
    // state named like the trigger.
    const std::string_view currentName =
        current >= 0 ? std::string_view(StateName(current)) : std::string_view();
    int fromAny = -1;
    for (const Transition& t : transitions_) {
        if (t.trigger != trigger) continue;
        if (!t.fromState.empty() && t.fromState == currentName) return FindState(t.toState);
        // The first any-state transition whose target exists is kept; the loop goes on because a
        // later one may name the current state.
        if (t.fromState.empty() && fromAny < 0) fromAny = FindState(t.toState);
    }
    if (fromAny >= 0) return fromAny;
    return FindState(trigger);
}

int AnimatorController::DefaultState() const {
    // A default name that matches no state gives -1, not the first state.
    if (!defaultState_.empty()) return FindState(defaultState_);
    return states_.empty() ? -1 : 0;
}

} // namespace engine
