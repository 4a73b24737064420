/*
 * Runs a per-object state machine: setters store named parameters at any time, and Evaluate later
 * turns the set triggers into state changes, moves the clock on and calls the clip. States,
 * transitions and clips are read from the shared controller, while parameters_, state_ and
 * stateTime_ belong to this object. OnEnable puts state_ back to -1 and joins the render world's
 * list; the next Evaluate then enters the controller's default state.
 */
#include "platform/render/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderJson.h"
#include "platform/render/RenderWorld.h"

namespace engine {

// A parameter is identified by name and kind together, so a bool and a trigger of the same name
// are two separate entries.
Animator::Parameter* Animator::Find(std::string_view name, Kind kind) {
    for (Parameter& p : parameters_)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name, Kind kind) const {
    for (const Parameter& p : parameters_)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}

Animator::Parameter& Animator::FindOrAdd(std::string_view name, Kind kind) {
    if (Parameter* p = Find(name, kind)) return *p;
    // Growing the vector can move the parameters in memory, so a pointer or reference from Find or
    // FindOrAdd holds only until the next add.
    parameters_.push_back({std::string(name), kind});
    return parameters_.back();
}

void Animator::SetTrigger(std::string_view name) {
    Parameter& p = FindOrAdd(name, Kind::Trigger);
    p.flag = true;
    // Setting a trigger again moves it to the back of the queue: after A, B, A the orders are B =
    // 2 and A = 3, so B is tried first.
    p.setOrder = ++setCounter_;
    ++p.timesSet;
    lastTrigger_.assign(name);
}

void Animator::ResetTrigger(std::string_view name) {
    // Takes back only the pending flag; timesSet and lastTrigger_ still record that it was set.
    if (Parameter* p = Find(name, Kind::Trigger)) p->flag = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Trigger);
    return p && p->flag;
}

int Animator::TriggerCount(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Trigger);
    return p ? p->timesSet : 0;
}

void Animator::SetBool(std::string_view name, bool value) { FindOrAdd(name, Kind::Bool).flag = value; }

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Bool);
    return p && p->flag;
}

void Animator::SetFloat(std::string_view name, float value) { FindOrAdd(name, Kind::Float).number = value; }

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Float);
    return p ? p->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) { FindOrAdd(name, Kind::Int).integer = value; }

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, Kind::Int);
    return p ? p->integer : 0;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string NONE;
    if (!controller || state_ < 0 || state_ >= controller->StateCount()) return NONE;
    return controller->StateName(state_);
}

void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0.0f;
}

// Playing the state the model is already in restarts it from time 0. Set triggers stay set and can
// still move the model on in the next Evaluate.
void Animator::Play(std::string_view state) {
    if (!controller) return;
    const int index = controller->FindState(state);
    if (index >= 0) Enter(index);
}

Animator::Parameter* Animator::NextFiringTrigger() {
    Parameter* next = nullptr;
    for (Parameter& p : parameters_) {
        if (p.kind != Kind::Trigger || !p.flag) continue;
        // The counter gives each set its own order, so there are no ties; this test comes first
        // because it is cheaper than the name search in TargetOf.
        if (next && next->setOrder < p.setOrder) continue;
        if (controller->TargetOf(p.name, state_) < 0) continue;
        next = &p;
    }
    return next;
}

void Animator::Evaluate(float dt, bool pose) {
    if (!controller) return;
    // True after OnEnable, and also when the index is too high for a controller with fewer states.
    if (state_ < 0 || state_ >= controller->StateCount()) {
        Enter(controller->DefaultState());
        pose = true;
    }
    // Each firing trigger is consumed; the one set last decides where the model ends up.
    while (Parameter* trigger = NextFiringTrigger()) {
        // Clearing the flag is what ends the loop, as each pass leaves one set trigger fewer. The
        // search starts again after each move because the new state may listen to a trigger the
        // old one ignored.
        trigger->flag = false;
        Enter(controller->TargetOf(trigger->name, state_));
        pose = true;
    }
    if (state_ < 0) return;
    // Time advances even when no pose is taken, so a skipped frame does not slow the clip. A state
    // entered just now is first posed at dt * speed, not at 0.
    stateTime_ += dt * speed;
    const AnimatorController::Clip& clip = controller->StateClip(state_);
    if (clip && pose) clip(*GetGameObject(), stateTime_, *this);
}

bool Animator::PosesSlowlyFrom(const Vec3& eye) const {
    return slowPoseDistance > 0.0f && (GetGameObject()->GetTransform().Position() - eye).SqrLength() >
                                          slowPoseDistance * slowPoseDistance;
}

void Animator::OnEnable() {
    state_ = -1;
    stateTime_ = 0.0f;
    // Every trigger the controller knows has its parameter from now on, so that setting one
    // during play finds it rather than adding it.
    if (controller)
        controller->ForEachTrigger([this](const std::string& name) {
            FindOrAdd(name, Kind::Trigger);
            if (lastTrigger_.capacity() < name.size()) lastTrigger_.reserve(name.size());
        });
    // Bools, floats, integers and the trigger counts keep their values across a disable and
    // enable.
    for (Parameter& p : parameters_)
        if (p.kind == Kind::Trigger) p.flag = false;
    RenderWorld::Get().animators.Add(this);
}

void Animator::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->animators.Remove(this);
}

void Animator::Fields(FieldVisitor& v) {
    v("controller", controller);
    v("speed", speed);
    v("slowPoseDistance", slowPoseDistance);
}

} // namespace engine
