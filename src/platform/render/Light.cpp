/*
 * Enters a light in the RenderWorld's list while it is enabled; Main() answers with the front
 * entry of that list.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"

namespace engine {

Light* Light::Main() {
    RenderWorld* world = RenderWorld::Find();
    if (!world || world->lights.Items().empty()) return nullptr;
    return world->lights.Items().front();
}

void Light::OnEnable() { RenderWorld::Get().lights.Add(this); }

void Light::OnDisable() {
    // With no world there is no list to leave, so nothing is done.
    if (RenderWorld* w = RenderWorld::Find()) w->lights.Remove(this);
}

void Light::Fields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
}

} // namespace engine
