/*
 * Passes placement down to the elements, and reads the group's extent from the last in hierarchy
 * order, not the farthest.
 */
#include "track/GroupElement.h"

#include <vector>

void GroupElement::Init() {
    for (Element* e : GetGameObject()->GetComponentsInChildren<Element>()) e->UpdatePosition();
}

float GroupElement::GetLength() const {
    const std::vector<Element*> elements = GetGameObject()->GetComponentsInChildren<Element>();
    return elements.empty() ? 0.0f : elements.back()->Position();
}
