#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

// Level templates from the level files of the resource store ("Levels/Level12.json"). A file
// holds the format version, the snake's length, the theme and the parts in driving order,
// each with its designer fields, its scenery holders (one variant per theme) and its element
// tree (kind, designer fields, children, optional local transform):
//
//   { "format": 1, "snakeLength": 3, "theme": "PurpleCity",
//     "parts": [ { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 100]] },
//                  "scenery": [ { "themes": [ { "kind": "Object" }, null ] } ],
//                  "elements": [ { "kind": "GroupElement", "fields": { "position": 20 },
//                                  "children": [ { "kind": "CoinElement",
//                                                  "transform": { "position": [1, 0, 0] } } ] } ] } ] }
//
// Every object may also carry "name" and "active"; a transform has "position", "rotation"
// (Euler degrees) and "scale". Kinds are looked up in LevelKinds. The parts are placed one
// after another (Level::ValidateLevelPart) when the file is read, as the editor would have.
//
// A broken file is reported in one line: the file, the JSON path and what was expected, as in
// "/assets/Levels/Level3.json: parts[2].elements[5].fields.values: expected an array of integers".
class LevelLoader {
public:
    // The format version this game reads.
    static constexpr int FORMAT = 1;
    // Bounds that keep a hostile file from exhausting memory
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4u * 1024u * 1024u;
    static constexpr int MAX_OBJECTS = 10000; // objects the file may create
    static constexpr int MAX_DEPTH = 32;      // levels of children below a part
    // Metres of corner polyline in a level; also the longest flight or finish, the farthest
    // offset of an element along its road and of the first balloon along its finish.
    static constexpr float MAX_ROAD_LENGTH = 20000.0f;
    // Largest distance on an axis of a corner point or of an object's local position.
    static constexpr float MAX_COORDINATE = 10000.0f;
    static constexpr int MAX_SNAKE_LENGTH = 1000;
    // Roads that fold back on themselves: two corner points closer than this are the same
    // point, a corner must round off at least this share of its segments, and a turn whose
    // cosine is below this one (within about a degree of 180) sends the road back over itself.
    static constexpr float MIN_SEGMENT = 0.01f;
    static constexpr float MIN_TURN_CURVE_PERCENT = 0.05f;
    static constexpr float MIN_TURN_COSINE = -0.9998f;

    // "Levels/Level" followed by the number in decimal.
    static std::string AssetName(int level);
    // The level number in a level file's stem or a level tree's name ("Level7" is 7); nothing
    // for any other name ("Level012" and "Level" included).
    static std::optional<int> LevelNumberOf(std::string_view stem);
    // Level n's template (no scene), read-only and shared: the run copies it into the scene.
    // Nothing when the resource store has no such level, or when its file is broken, which
    // logs one error line. Each file is read once and kept until it changes; a template
    // handed out stays valid after that.
    static std::shared_ptr<const engine::GameObject> Load(int level);
    // Same, handing the error line back instead of logging it; error is left empty when the
    // level does not exist.
    static std::shared_ptr<const engine::GameObject> Load(int level, std::string& error);
    // What a file of the level format holds: a level to play, or the parts that follow a road
    // made elsewhere (the level generator's level template), which may begin with a flight
    // or the finish.
    enum class Reading { Level, PartsAfterARoad };

    // A fresh tree from any file of the level format in the resource store, named by its
    // asset name without ".json" ("Patterns/Roads"); not kept. Nothing, with the error line,
    // when the file is missing or broken.
    static std::unique_ptr<engine::GameObject> ReadAsset(const std::string& assetName, std::string& error,
                                                         Reading reading = Reading::Level);
    // A level template from the text of a level file; `file` names it in the error line and
    // `name` is the root object's name.
    static std::unique_ptr<engine::GameObject> FromText(std::string_view text, const std::string& file,
                                                        const std::string& name, std::string& error,
                                                        Reading reading = Reading::Level);
    // The numbers of the levels in the resource store (every root), ascending.
    static std::vector<int> LevelNumbers();
    // Forgets the templates read so far.
    static void ClearCache();
};
