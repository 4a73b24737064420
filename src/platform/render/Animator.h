#pragma once
// Animator: plays a model's procedural clips. It keeps the parameters the game sets by name
// (triggers, bools, floats, integers) and the current state of its controller; each frame
// the render world lets set triggers take their transitions, then calls the current state's
// clip with the time spent in it. A trigger that leads nowhere stays set, as it would wait
// for a state that listens to it; the last trigger set and how often each was set are kept
// for tests and the developer overlay. A model far from the camera can be posed on every
// few frames only (slowPoseDistance): its time runs on as usual, and each pose it takes is the
// one of its clip at that moment, so it moves along the same curve in fewer, smaller-than-a-
// pixel steps, and its pixels change on those frames only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"
#include "platform/render/AnimatorController.h"

namespace engine {

class Animator : public ComponentT<Animator> {
public:
    // Parameters by name; setting one that does not exist yet creates it. Reading one that
    // was never set gives false / 0.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // The last trigger set (empty before any), and how many times a trigger was set.
    const std::string& LastTrigger() const { return lastTrigger_; }
    int TriggerCount(std::string_view name) const;

    // The state the model is in ("" without a controller) and seconds spent in it.
    const std::string& CurrentStateName() const;
    float StateTime() const { return stateTime_; }
    // Enters a state of the controller now (unknown names are ignored).
    void Play(std::string_view state);

    // Takes the transitions of the set triggers (in the order they were set), advances the
    // state time by dt × speed and poses the model with the current clip. `pose` false leaves
    // the model as it stands, unless a state was entered this frame.
    void Evaluate(float dt, bool pose = true);

    // Frames between two poses of a model beyond slowPoseDistance.
    static constexpr uint64_t SLOW_POSE_FRAMES = 3;
    // Whether a model seen from `eye` is posed on every SLOW_POSE_FRAMES-th frame only.
    bool PosesSlowlyFrom(const Vec3& eye) const;

    // Starts over in the default state when shown, as a model that was hidden does.
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // The states and clips, shared by every copy of the model.
    std::shared_ptr<const AnimatorController> controller;
    // Playback speed factor.
    float speed = 1.0f;
    // Metres from the eye beyond which the model is posed on every SLOW_POSE_FRAMES-th frame
    // only; 0: on every frame at any distance.
    float slowPoseDistance = 0.0f;

private:
    enum class Kind : uint8_t { Trigger, Bool, Float, Int };
    struct Parameter {
        std::string name;
        Kind kind = Kind::Float;
        bool flag = false; // bool value, or trigger set
        float number = 0.0f;
        int integer = 0;
        uint64_t setOrder = 0; // triggers: when it was set
        int timesSet = 0;      // triggers: how often
    };

    Parameter* Find(std::string_view name, Kind kind);
    const Parameter* Find(std::string_view name, Kind kind) const;
    Parameter& FindOrAdd(std::string_view name, Kind kind);
    void Enter(int state);
    // The set trigger set earliest that leads somewhere, or nullptr.
    Parameter* NextFiringTrigger();

    std::vector<Parameter> parameters_;
    std::string lastTrigger_;
    uint64_t setCounter_ = 0;
    int state_ = -1;
    float stateTime_ = 0.0f;
};

} // namespace engine
