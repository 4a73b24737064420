#pragma once
// The templates of the level generator, kept as files of the level format in the resource
// store's "Patterns" folder, one file per template list of ElementAnalysis:
//
//   Level.json             the level template: the parts that follow the new road (the finish)
//   Roads.json             road stretches: every part is one (GroupPath)
//   BabyPatterns.json      groups of baby pickups
//   ColorPatterns.json     groups with colour walls
//   BlockPatterns.json     groups of block walls
//   ObstaclePatterns.json  groups of other obstacles
//   SinglePatterns.json    single elements
//   MegaKicker.json        the big ramp at the road's end
//
// Every file but the first two holds one road, and its list is that road's elements in file
// order, from the easiest to the hardest: GroupElements, except the singles and the ramp. The
// generator never draws the last entry of a list that has more than one (its random index
// stops short of it): that one is there for tuning levels by hand.
// Each pattern stands on its file's road at its own offset, so a pattern file can be read and
// looked at as a level of its own.

#include <string>

class ElementAnalysis;

class PatternFiles {
public:
    static constexpr const char* FOLDER = "Patterns";

    // Reads every pattern file, points the tool's template fields at what they hold and hands
    // it the trees to keep. False with the error line of the first file that is missing,
    // broken or holds something else than its list expects; the tool is then left as it was.
    static bool Load(ElementAnalysis& tool, std::string& error);
};
