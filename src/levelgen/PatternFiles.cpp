/*
 * Turns the pattern files into the template lists of the generator's tool. A Reader loads one file
 * at a time, remembers its name for error lines and keeps its tree alive; Roads and Elements then
 * check that tree and collect references into it. Load gathers the results in a local struct and
 * hands lists and trees to the tool only at the end, so a failure half-way changes nothing there.
 */
#include "levelgen/PatternFiles.h"

#include <memory>
#include <typeinfo>
#include <vector>

#include "levelgen/ElementAnalysis.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "track/Element.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

using engine::GameObject;

namespace {

// Errors name the file of the latest Read, so a tree has to be checked before the next one is
// read.
class Reader {
public:
    explicit Reader(std::string& error) : error(error) {}

    // The tree of Patterns/<name>.json, kept until the tool takes it.
    GameObject* Read(const char* name, LevelLoader::Reading reading = LevelLoader::Reading::Level) {
        // Stored without its extension; Fail adds ".json" when it builds a message.
        file = std::string(PatternFiles::FOLDER) + "/" + name;
        std::unique_ptr<GameObject> tree = LevelLoader::ReadAsset(file, error, reading);
        if (!tree) return nullptr;
        // Only the owning pointer moves, so the returned address and references into the tree stay
        // good when the vector grows.
        trees.push_back(std::move(tree));
        return trees.back().get();
    }

    // The file's roads, every part a GroupPath.
    bool Roads(const GameObject& tree, std::vector<engine::Ref<RoadCreator::GroupPath>>& out) {
        for (size_t i = 0; i < tree.ChildCount(); ++i) {
            auto* road = tree.Child(i)->GetComponent<RoadCreator::GroupPath>();
            if (!road) return Fail("parts[" + std::to_string(i) + "]", "expected a road stretch (GroupPath)");
            // The file lines its roads up one after another, as a level; a template starts at
            // the origin, where the new level's first part stands.
            road->GetTransform().SetLocalPositionAndRotation(engine::Vec3::Zero(), engine::Quat::Identity());
            out.emplace_back(road);
        }
        // With no parts the loop does not run and this still succeeds with an empty list, whereas
        // Elements refuses one.
        return true;
    }

    // The elements on the file's one road, in file order; groups only unless `singles`.
    template <class T>
    bool Elements(const GameObject& tree, bool singles, std::vector<engine::Ref<T>>& out) {
        const GameObject* road = OneRoad(tree);
        if (!road) return false;
        for (size_t i = 0; i < road->ChildCount(); ++i) {
            Element* element = road->Child(i)->GetComponent<Element>();
            if (!element) continue; // scenery
            // Compares the exact type, so a class derived from GroupElement is refused too. This
            // also makes the cast below valid: Load uses T = GroupElement when singles is false
            // and T = Element when it is true.
            if (!singles && typeid(*element) != typeid(GroupElement))
                return Fail("parts[0].elements", "expected only GroupElements (a pattern is a group), got " +
                                                     element->ClassName());
            out.emplace_back(static_cast<T*>(element));
        }
        // Scenery does not count, so a road that holds nothing else fails here. Load relies on
        // this when it takes kicker.front().
        if (out.empty()) return Fail("parts[0].elements", "expected at least one pattern");
        return true;
    }

    // Public so that Load can move the trees out; after an early return they are freed with the
    // Reader.
    std::vector<std::unique_ptr<GameObject>> trees;

private:
    const GameObject* OneRoad(const GameObject& tree) {
        // The count is tested first, so Child(0) is asked for only when it exists.
        if (tree.ChildCount() != 1 || !tree.Child(0)->GetComponent<RoadCreator::GroupPath>()) {
            Fail("parts", "expected one road stretch (GroupPath) that holds the patterns");
            return nullptr;
        }
        return tree.Child(0);
    }

    // Returns false so that a check can report and leave in one statement. A wrong third part in
    // Roads gives "Patterns/Roads.json: parts[2]: expected a road stretch (GroupPath)".
    bool Fail(const std::string& path, const std::string& message) {
        error = file + ".json: " + path + ": " + message;
        return false;
    }

    std::string& error;
    std::string file;
};

} // namespace

bool PatternFiles::Load(ElementAnalysis& tool, std::string& error) {
    Reader reader(error);
    // Filled in full before the tool sees any of it.
    struct {
        engine::Ref<Level> levelPrefab;
        std::vector<engine::Ref<RoadCreator::GroupPath>> groupPaths;
        std::vector<engine::Ref<GroupElement>> babyPatterns, colorPatterns, blockPatterns, obstaclePatterns;
        std::vector<engine::Ref<Element>> singlePatterns;
    } loaded;
    // The parts the new road leads into: the file begins with the finish.
    GameObject* level = reader.Read("Level", LevelLoader::Reading::PartsAfterARoad);
    if (!level) return false;
    loaded.levelPrefab = level->GetComponent<Level>();
    const GameObject* roads = reader.Read("Roads");
    if (!roads || !reader.Roads(*roads, loaded.groupPaths)) return false;
    // Each row's list is a reference to a vector in loaded, so filling g.list fills that field.
    // The rows are read in order, which decides which bad file gets reported first.
    const struct {
        const char* name;
        std::vector<engine::Ref<GroupElement>>& list;
    } groups[] = {{"BabyPatterns", loaded.babyPatterns},
                  {"ColorPatterns", loaded.colorPatterns},
                  {"BlockPatterns", loaded.blockPatterns},
                  {"ObstaclePatterns", loaded.obstaclePatterns}};
    for (const auto& g : groups) {
        const GameObject* tree = reader.Read(g.name);
        if (!tree || !reader.Elements(*tree, false, g.list)) return false;
    }
    const GameObject* singles = reader.Read("SinglePatterns");
    if (!singles || !reader.Elements(*singles, true, loaded.singlePatterns)) return false;
    // Goes through the same check as the singles, because the ramp need not be a group; only the
    // first entry is used.
    std::vector<engine::Ref<Element>> kicker;
    const GameObject* kickerTree = reader.Read("MegaKicker");
    if (!kickerTree || !reader.Elements(*kickerTree, true, kicker)) return false;

    tool.levelPrefab = loaded.levelPrefab;
    tool.groupPaths = std::move(loaded.groupPaths);
    tool.babyPatterns = std::move(loaded.babyPatterns);
    tool.colorPatterns = std::move(loaded.colorPatterns);
    tool.blockPatterns = std::move(loaded.blockPatterns);
    tool.obstaclePatterns = std::move(loaded.obstaclePatterns);
    tool.singlePatterns = std::move(loaded.singlePatterns);
    tool.megaKicker = kicker.front();
    // Must happen before the return: the fields set above point into these trees, and the Reader
    // would destroy them with itself.
    tool.KeepTemplates(std::move(reader.trees));
    return true;
}
