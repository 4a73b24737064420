#pragma once
// The level-authoring tool: from a difficulty between 0 and 1 it builds a whole level out of
// prepared templates. One road stretch at random; two to five colour challenges, each after
// enough baby groups to pay for it; random fillers (blocks, other obstacles, single elements)
// chosen by weight and, within each kind, from the easier part of its list at low difficulty;
// the big kicker at the road's end. Nothing calls it while a level is played.
//
// The templates come from the pattern files (PatternLibrary). Each pattern list runs from the
// easiest to the hardest template: the difficulty picks how far into a list the fillers reach.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Element;
class GroupElement;
class Level;
namespace RoadCreator {
class GroupPath;
}

class ElementAnalysis : public engine::ComponentT<ElementAnalysis> {
public:
    // Pattern kinds by id, as GetElement takes them.
    enum PatternKind : int32_t { Baby = 0, Color = 1, Block = 2, Obstacle = 3, Single = 4 };
    // How often each kind fills the road between the colour challenges, by id.
    static constexpr int FILLER_WEIGHTS[] = {0, 0, 30, 30, 40};
    // The first element stands this far into the road.
    static constexpr float START_OFFSET = 20.0f;
    // Fillers stop once the elements reach this close to the road's end.
    static constexpr float END_ROOM = 40.0f;
    // The big kicker stands this far before the road's end.
    static constexpr float KICKER_BEFORE_END = 0.1f;
    // Length of an element that is not a group.
    static constexpr float SINGLE_LENGTH = 8.0f;
    // The new level's snake: a random length from MIN to MAX, both included.
    static constexpr int32_t MIN_SNAKE_LENGTH = 3;
    static constexpr int32_t MAX_SNAKE_LENGTH = 6;

    // A new level, a template that belongs to no scene (copy it into one to play it): the
    // root carries the Level, its first part is the new road, the level template's parts
    // follow. Nothing (and an error line in the log) without a level template or a road.
    std::unique_ptr<engine::GameObject> GenerateLevel(float difficulty) const;
    // A template of kind id, by difficulty: the first at 0, any but the last at 1. Nothing for
    // an id outside 0..4 or an empty list.
    Element* GetElement(int id, float difficulty) const;
    // The track distance an element occupies: for a group the largest own offset among the
    // active elements below it (0 with none), for anything else SINGLE_LENGTH.
    static float GetElementLength(const Element& e);
    // The babies the active colour walls of a group take at the least, together.
    static float GetTotalMinColor(const Element& e);
    // The active baby pickups of a group.
    static int32_t GetRescueCount(const Element& e);

    // Keeps the trees the template fields point into (the pattern files) for the tool's life.
    void KeepTemplates(std::vector<std::unique_ptr<engine::GameObject>> trees) {
        templates = std::move(trees);
    }

    void Fields(engine::FieldVisitor& v) override;

    // Designer values: the templates
    engine::Ref<Level> levelPrefab;
    std::vector<engine::Ref<RoadCreator::GroupPath>> groupPaths;
    std::vector<engine::Ref<GroupElement>> babyPatterns;
    std::vector<engine::Ref<GroupElement>> colorPatterns;
    std::vector<engine::Ref<GroupElement>> blockPatterns;
    std::vector<engine::Ref<GroupElement>> obstaclePatterns;
    std::vector<engine::Ref<Element>> singlePatterns;
    // The big ramp at the end of the road (the MegaKicker kind in the shipped patterns)
    engine::Ref<Element> megaKicker;
    // Gap between consecutive elements, in metres
    float ELEMENT_DISTANCE = 5.0f;

private:
    // The steps of GenerateLevel: copies of templates below the new road, listed in the order
    // they will stand on it; `total` sums their lengths and gaps.
    void AddColorChallenges(engine::GameObject& road, std::vector<Element*>& elements, float& total) const;
    void AddFillers(engine::GameObject& road, float length, float difficulty, std::vector<Element*>& elements,
                    float& total) const;
    // Whether a baby group can be drawn that gives at least one baby (else a colour challenge
    // could never be paid for).
    bool BabiesOnOffer() const;

    std::vector<std::unique_ptr<engine::GameObject>> templates;
};
