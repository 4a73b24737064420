/*
 * Checks the stored levels by loading each one and initialising a copy of it in a scene. Run looks
 * for gaps in the numbering, then passes each number found to CheckLevel, which loads the tree and
 * leaves the rest to CheckTree. A failure is counted and the loop goes on, so one run reports the
 * problems of several levels. Summaries and error lines travel back through the string parameters.
 */
#include "track/LevelCheck.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "platform/core/AssetFiles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "track/Element.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace {

std::string Roots() {
    std::string text;
    for (const auto& root : engine::AssetFiles::Roots()) text += (text.empty() ? "" : ", ") + root.string();
    return text.empty() ? "no asset folder" : text;
}

// "12 elements (BabyElement 4, CoinElement 8)", kinds by class name in name order; hidden
// elements count too.
std::string ElementsByKind(const engine::GameObject& level) {
    // The map keeps the class names sorted, which gives the same order of kinds on every run.
    std::map<std::string, int> counts;
    const std::vector<Element*> elements = level.GetComponentsInChildren<Element>(true);
    for (const Element* e : elements) ++counts[e->ClassName()];
    std::string kinds;
    for (const auto& [name, count] : counts)
        kinds += engine::Format("{0}{1} {2}", kinds.empty() ? "" : ", ", name, count);
    return engine::Format("{0} element{1}{2}", elements.size(), elements.size() == 1 ? "" : "s",
                          kinds.empty() ? "" : " (" + kinds + ")");
}

} // namespace

int LevelCheck::Run(std::ostream& out, std::ostream& err) {
    const std::vector<int> numbers = LevelLoader::LevelNumbers();
    if (numbers.empty()) {
        err << "no level files (Levels/LevelN.json) in " << Roots() << "\n";
        return 1;
    }
    int failures = 0;
    // The game asks for levels 1 to its level count: a gap is a level that cannot be played.
    for (int n = 1; n <= numbers.back(); ++n) {
        // Both this search and the use of back() as the highest number rely on LevelNumbers being
        // in ascending order. With levels 1, 2 and 4, number 3 is reported and the exit code
        // becomes 1.
        if (std::binary_search(numbers.begin(), numbers.end(), n)) continue;
        err << engine::Format("{0}.json: $: missing; expected levels 1 to {1} without gaps (in {2})\n",
                              LevelLoader::AssetName(n), numbers.back(), Roots());
        ++failures;
    }
    for (int n : numbers) {
        std::string summary;
        std::string error;
        if (CheckLevel(n, summary, error)) {
            out << summary << "\n";
        } else {
            err << error << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

bool LevelCheck::CheckLevel(int level, std::string& summary, std::string& error) {
    const std::shared_ptr<const engine::GameObject> tree = LevelLoader::Load(level, error);
    if (!tree) {
        // The loader's own message is kept; only a failure without one is reported as a missing
        // file.
        if (error.empty()) error = LevelLoader::AssetName(level) + ".json: $: missing";
        return false;
    }
    return CheckTree(*tree, "Level" + std::to_string(level), LevelLoader::AssetName(level) + ".json", summary,
                     error);
}

bool LevelCheck::CheckTree(const engine::GameObject& tree, const std::string& name, const std::string& file,
                           std::string& summary, std::string& error) {
    // A scene that is already active is reused, so checking many levels creates at most one here
    // as long as it stays active.
    if (!engine::SceneManager::ActiveScene()) engine::SceneManager::CreateScene("LevelCheck");
    // Init changes the level it runs on, and the template is const, so the work is done on a copy.
    engine::GameObject* copy = engine::Instantiate(tree, nullptr);
    Level* levelCopy = copy ? copy->GetComponent<Level>() : nullptr;
    if (!levelCopy) {
        error = file + ": $: expected a level that can be copied into a scene";
        return false;
    }
    // Must precede the summary: Init collects the parts and sums the length printed there.
    levelCopy->Init();
    const size_t parts = levelCopy->LevelParts().size();
    summary = engine::Format("{0}: {1} part{2}, length {3} m, {4}", name, parts, parts == 1 ? "" : "s",
                             levelCopy->Length(), ElementsByKind(*copy));
    // Destroyed only after the summary is built, since the element counts are read from the copy,
    // and at once, so that copies don't pile up from level to level.
    engine::DestroyImmediate(copy);
    return true;
}
