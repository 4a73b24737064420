/*
 * Drives one generation from start to end: the pattern files fill a tool component, the tool
 * builds a level tree, the tree becomes text, and the text is written out and then parsed again
 * for the check. A step that fails puts its message on err and returns 1 at once, so each later
 * step can rely on the result before it.
 */
#include "levelgen/LevelGeneration.h"

#include <memory>
#include <optional>
#include <ostream>

#include "levelgen/ElementAnalysis.h"
#include "levelgen/PatternFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/GameObject.h"
#include "track/LevelCheck.h"
#include "track/LevelLoader.h"
#include "track/LevelWriter.h"

int LevelGeneration::Run(float difficulty, const std::string& file, std::ostream& out, std::ostream& err) {
    // Owns the tool and, once they are loaded, the pattern trees it keeps; it has to live until
    // GenerateLevel has copied from them.
    const std::unique_ptr<engine::GameObject> toolObject =
        engine::GameObject::CreateTemplate("ElementAnalysis");
    auto* tool = toolObject->AddComponent<ElementAnalysis>();
    std::string error;
    if (!PatternFiles::Load(*tool, error)) {
        err << error << "\n";
        return 1;
    }
    const std::unique_ptr<engine::GameObject> level = tool->GenerateLevel(difficulty);
    if (!level) {
        err << "the level generator made no level from the pattern files\n";
        return 1;
    }
    const std::string name = file.empty() ? "generated level" : file;
    const std::optional<std::string> text = LevelWriter::ToText(*level, error);
    if (!text) {
        err << name << ": " << error << "\n";
        return 1;
    }
    if (file.empty()) {
        out << *text << std::flush;
    } else if (!engine::FileIO::WriteFileAtomic(file, *text)) {
        err << file << ": cannot be written\n";
        return 1;
    }
    // What was written, read back as the game will read it.
    const std::unique_ptr<engine::GameObject> read = LevelLoader::FromText(*text, name, "Level", error);
    std::string summary;
    // The null test comes first, so CheckTree is handed a tree only when the text parsed.
    if (!read || !LevelCheck::CheckTree(*read, name, name, summary, error)) {
        err << error << "\n";
        return 1;
    }
    // The summary goes with the messages when the level itself is the output.
    (file.empty() ? err : out) << summary << "\n";
    return 0;
}
