#pragma once
// AnimatorController: the states a model can be in, the procedural clip that poses the model
// in each state, and which trigger leads to which state. Built in code by the art builders
// and shared by every copy of a model; the per-object part (parameters, current state) is
// the Animator.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
class GameObject;

class AnimatorController {
public:
    // Poses the model: the animator's object, seconds since the state was entered (scaled by
    // the animator's speed), and the animator, whose parameters a clip may read.
    using Clip = std::function<void(GameObject& root, float time, const Animator& animator)>;

    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    // Adds a state (or replaces the clip of an existing one); a state without a clip poses
    // nothing. The first state added is the default until SetDefaultState.
    void AddState(std::string state, Clip clip = {});
    // Setting `trigger` moves to `toState`, from any state or only from `fromState`. Without
    // a transition a trigger named like a state enters that state.
    void AddTransition(std::string trigger, std::string toState, std::string fromState = {});
    // The state entered when the animator starts.
    void SetDefaultState(std::string state);

    // Index of a state, or -1.
    int FindState(std::string_view state) const;
    // The state `trigger` leads to from state `current`, or -1 when it leads nowhere.
    int TargetOf(std::string_view trigger, int current) const;
    int DefaultState() const;

    int StateCount() const { return int(states_.size()); }
    const std::string& StateName(int index) const { return states_[size_t(index)].name; }
    const Clip& StateClip(int index) const { return states_[size_t(index)].clip; }
    const std::string& Name() const { return name_; }
    // Calls `f(name)` for every name that works as a trigger: the transitions' triggers and
    // the states' names (each may be called more than once).
    template <class F>
    void ForEachTrigger(F f) const {
        for (const Transition& t : transitions_) f(t.trigger);
        for (const State& s : states_) f(s.name);
    }

private:
    struct State {
        std::string name;
        Clip clip;
    };
    struct Transition {
        std::string trigger;
        std::string toState;
        std::string fromState; // empty: from any state
    };

    std::string name_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
};

} // namespace engine
