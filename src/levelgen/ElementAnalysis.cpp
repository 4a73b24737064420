/*
 * Builds a level out of templates: it clones a level and a road, collects colour walls with the
 * baby groups that pay for them, pads the road with fillers and then lays everything out in list
 * order. The elements and their running length, total, pass from AddColorChallenges to AddFillers,
 * which stops according to the road's length. Positions are given only after both have run, since
 * each inserts into the middle or front of the list. The measuring methods supply the lengths,
 * colour needs and baby counts that drive these loops.
 */
#include "levelgen/ElementAnalysis.h"

#include <cmath>
#include <typeinfo>

#include "elements/BabyElement.h"
#include "elements/ColorObstacle.h"
#include "foundation/RandomPercent.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "track/Element.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"
#include "track/Level.h"

namespace {

// A random index of a list of n: from 0 up to but not including n - 1, so the last entry is
// never drawn (and 0 when n is 1).
int RandomIndex(size_t n) { return engine::Random::Range(0, static_cast<int>(n) - 1); }

// Compares the exact type, so an element of a class derived from GroupElement does not count as a
// group.
bool IsGroup(const Element& e) { return typeid(e) == typeid(GroupElement); }

// The active elements of type T below a group, the group itself included when it is one.
template <class T>
std::vector<T*> Below(const Element& group) {
    return group.GetGameObject()->GetComponentsInChildren<T>();
}

// A copy of an element template below the road.
Element* CopyBelow(const Element& original, engine::GameObject& road) {
    engine::GameObject* copy = engine::Instantiate(*original.GetGameObject(), &road);
    return copy ? copy->GetComponent<Element>() : nullptr;
}

template <class T>
Element* EntryAt(const std::vector<engine::Ref<T>>& list, size_t index) {
    // Null both for an index past the end and for an entry whose handle is empty, so callers test
    // one result.
    return index < list.size() ? list[index].Get() : nullptr;
}

} // namespace

Element* ElementAnalysis::GetElement(int id, float difficulty) const {
    const auto pick = [difficulty](const auto& list) -> Element* {
        if (list.empty()) return nullptr;
        // Halves round to the even neighbour.
        const int k = static_cast<int>(
            std::nearbyint(engine::Lerp(0.0f, static_cast<float>(list.size() - 1), difficulty)));
        // Difficulty widens the choice from the front of the list. With five entries, 0.5 gives k
        // = 2 and a draw of 0 or 1, while 1.0 gives k = 4 and a draw of 0 to 3.
        return EntryAt(list, static_cast<size_t>(engine::Random::Range(0, k)));
    };
    switch (id) {
        case Baby:
            return pick(babyPatterns);
        case Color:
            return pick(colorPatterns);
        case Block:
            return pick(blockPatterns);
        case Obstacle:
            return pick(obstaclePatterns);
        case Single:
            return pick(singlePatterns);
        default:
            return nullptr;
    }
}

// A group is as long as the local position of its furthest element: children at 0, 4 and 9 give 9.
// A group without children gives 0.
float ElementAnalysis::GetElementLength(const Element& e) {
    if (!IsGroup(e)) return SINGLE_LENGTH;
    bool found = false;
    float longest = 0.0f;
    for (const Element* element : Below<Element>(e)) {
        // The search below a group also returns the group itself, whose own position on the road
        // must not count as length.
        if (element == &e) continue;
        if (!found || element->LocalPosition() > longest) longest = element->LocalPosition();
        found = true;
    }
    return longest;
}

// Adds up the minimum of every wall in the group, so walls of 3 and 4 need 7. A wall that is not
// in a group reports no need.
float ElementAnalysis::GetTotalMinColor(const Element& e) {
    if (!IsGroup(e)) return 0.0f;
    float need = 0.0f;
    for (const ColorObstacle* wall : Below<ColorObstacle>(e)) need += static_cast<float>(wall->MinValue());
    return need;
}

int32_t ElementAnalysis::GetRescueCount(const Element& e) {
    if (!IsGroup(e)) return 0;
    return static_cast<int32_t>(Below<BabyElement>(e).size());
}

bool ElementAnalysis::BabiesOnOffer() const {
    // Mirrors RandomIndex, which leaves out the last of several entries: of three patterns only
    // the first two are checked, but a lone pattern is checked because it can be drawn.
    const size_t drawn = babyPatterns.size() > 1 ? babyPatterns.size() - 1 : babyPatterns.size();
    for (size_t i = 0; i < drawn; ++i)
        if (const Element* group = EntryAt(babyPatterns, i); group && GetRescueCount(*group) > 0) return true;
    return false;
}

void ElementAnalysis::AddColorChallenges(engine::GameObject& road, std::vector<Element*>& elements,
                                         float& total) const {
    if (colorPatterns.empty()) return;
    const bool babies = BabiesOnOffer();
    bool unpaid = false;
    // The upper bound is excluded, so this makes 2 to 5 attempts; one that finds no wall to copy
    // is skipped, not repeated.
    const int challenges = engine::Random::Range(2, 6);
    for (int c = 0; c < challenges; ++c) {
        const Element* pattern = EntryAt(colorPatterns, size_t(RandomIndex(colorPatterns.size())));
        Element* wall = pattern ? CopyBelow(*pattern, road) : nullptr;
        if (!wall) continue;
        // Every insertion goes to the front: each challenge ends up after the baby groups made
        // for it, and the challenges in the reverse order of their making.
        elements.insert(elements.begin(), wall);
        total += GetElementLength(*wall) + ELEMENT_DISTANCE;
        const float need = GetTotalMinColor(*wall);
        if (!(need > 0.0f)) continue;
        if (!babies) {
            unpaid = true;
            continue;
        }
        // Adds groups until the babies cover the need: for a need of 7 and groups of 3, the count
        // goes 3, 6, 9 and stops. The surplus is not carried to the next wall. The loop relies on
        // BabiesOnOffer having found a drawable group with babies; otherwise the count could stay
        // at 0 forever.
        for (int rescued = 0; static_cast<float>(rescued) < need;) {
            const Element* group = EntryAt(babyPatterns, size_t(RandomIndex(babyPatterns.size())));
            Element* babiesCopy = group ? CopyBelow(*group, road) : nullptr;
            if (!babiesCopy) continue;
            elements.insert(elements.begin(), babiesCopy);
            rescued += GetRescueCount(*babiesCopy);
            total += GetElementLength(*babiesCopy) + ELEMENT_DISTANCE;
        }
    }
    if (unpaid)
        engine::Log::Error(
            "ElementAnalysis: no baby pattern that can be drawn gives a baby; colour walls go unpaid");
}

void ElementAnalysis::AddFillers(engine::GameObject& road, float length, float difficulty,
                                 std::vector<Element*>& elements, float& total) const {
    // Nothing to fill with when every filler list is empty (the weights leave kinds 0 and 1 out).
    if (blockPatterns.empty() && obstaclePatterns.empty() && singlePatterns.empty()) return;
    const RandomPercent picker(FILLER_WEIGHTS);
    while (total < length - END_ROOM) {
        const Element* pattern = GetElement(picker.RandomValue(), difficulty);
        if (!pattern) continue;
        Element* filler = CopyBelow(*pattern, road);
        if (!filler) continue;
        // Counts the gap after the filler too, which is why the check below takes one
        // ELEMENT_DISTANCE off to get the filler's end.
        total += GetElementLength(*filler) + ELEMENT_DISTANCE;
        // The elements start at START_OFFSET: one that would reach past the road's end would
        // be piled up at its last point.
        if (START_OFFSET + total - ELEMENT_DISTANCE > length) {
            // The filler is not in the list yet, so destroying it leaves no dangling pointer
            // there. Its length stays in total, which is not read again.
            engine::DestroyImmediate(filler->GetGameObject());
            return;
        }
        // The + 1 allows insertion at the very end: with three elements the index is 0 to 3. Baby
        // groups stay ahead of their wall, because inserting never reorders the elements already
        // there.
        const int at = engine::Random::Range(0, static_cast<int>(elements.size()) + 1);
        elements.insert(elements.begin() + at, filler);
    }
}

std::unique_ptr<engine::GameObject> ElementAnalysis::GenerateLevel(float difficulty) const {
    const Level* prefab = levelPrefab.Get();
    const RoadCreator::GroupPath* roadTemplate =
        groupPaths.empty() ? nullptr : groupPaths[size_t(RandomIndex(groupPaths.size()))].Get();
    // Both templates are checked before anything is cloned, so a failure returns null with nothing
    // half built. An empty handle among the road templates fails in the same way as an empty list.
    if (!prefab || !roadTemplate) {
        engine::Log::Error(prefab ? "ElementAnalysis: no road template"
                                  : "ElementAnalysis: no level template");
        return nullptr;
    }
    // The returned pointer owns the level; the road and the element copies are created beneath it,
    // so the raw pointers used below do not own them.
    std::unique_ptr<engine::GameObject> levelObject = engine::CloneTemplate(*prefab->GetGameObject());
    auto* level = levelObject->GetComponent<Level>();
    engine::GameObject* roadObject = engine::Instantiate(*roadTemplate->GetGameObject(), levelObject.get());
    roadObject->SetSiblingIndex(0);
    auto* road = roadObject->GetComponent<RoadCreator::GroupPath>();
    road->CalculateEvenlySpacedPoints();
    const float length = road->Length();

    std::vector<Element*> elements;
    float total = 0.0f;
    AddColorChallenges(*roadObject, elements, total);
    AddFillers(*roadObject, length, difficulty, elements, total);

    float position = START_OFFSET;
    for (size_t j = 0; j < elements.size(); ++j) {
        // Keeps the order of the road's children equal to the order along the road.
        elements[j]->GetGameObject()->SetSiblingIndex(j);
        elements[j]->SetPosition(position);
        // Advances by the same length plus gap that was added to total, so the layout matches the
        // end check in AddFillers. After an element of length 9, the next starts 9 +
        // ELEMENT_DISTANCE further on.
        position += GetElementLength(*elements[j]) + ELEMENT_DISTANCE;
    }
    // Placed back from the road's end and kept out of the list, so it affects neither total nor
    // the spacing. Without a template the level simply gets none.
    if (const Element* kicker = megaKicker.Get())
        if (Element* copy = CopyBelow(*kicker, *roadObject)) copy->SetPosition(length - KICKER_BEFORE_END);

    // The + 1 makes MAX_SNAKE_LENGTH itself a possible result.
    level->SetSnakeLength(engine::Random::Range(MIN_SNAKE_LENGTH, MAX_SNAKE_LENGTH + 1));
    level->RandomTheme();
    road->InitEditor();
    level->ValidateLevelPart();
    return levelObject;
}

// Hands the visitor the templates and the gap between elements under their member names; the other
// layout constants are not passed.
void ElementAnalysis::Fields(engine::FieldVisitor& v) {
    v("levelPrefab", levelPrefab);
    v("groupPaths", groupPaths);
    v("babyPatterns", babyPatterns);
    v("colorPatterns", colorPatterns);
    v("blockPatterns", blockPatterns);
    v("obstaclePatterns", obstaclePatterns);
    v("singlePatterns", singlePatterns);
    v("megaKicker", megaKicker);
    v("ELEMENT_DISTANCE", ELEMENT_DISTANCE);
}
