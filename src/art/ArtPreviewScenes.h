#pragma once
// Small scenes of the art alone, built into the active scene by name, for the art-preview
// tool that draws them to a PNG (and for tests that count what they cost to draw).

#include <string>
#include <string_view>

class ArtPreviewScenes {
public:
    // The scene names, separated by '|'.
    static std::string Names();
    // Builds the named scene (camera, sun, look and the art); false for an unknown name.
    static bool Build(std::string_view name);
};
