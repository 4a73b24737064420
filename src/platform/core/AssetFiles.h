#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The file side of the resource store: asset names without extension ("Levels/Level12",
// "Sounds/gem") looked up in an ordered list of root folders, the first root that has the
// file winning. Names are always relative and never step outside the roots.
class AssetFiles {
public:
    // Replace the roots, searched in the given order.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    // Search `root` after the current roots.
    static void AddRoot(const std::filesystem::path& root);
    // Go back to the default root on next use.
    static void ResetRoots();
    // The roots searched now (the default one until SetRoots or AddRoot is called).
    static const std::vector<std::filesystem::path>& Roots();
    // The default root: $BABYRUN_ASSETS when set, else an "assets" folder beside the
    // executable or one of its parent folders, else the source tree's assets folder of the
    // build; empty when none of them exists.
    static std::optional<std::filesystem::path> DefaultRoot();

    // The file of asset `name`: each root in order, each extension in order within a root
    // (an empty extension means the name already carries one). Nullopt when no root has it
    // or the name is unsafe.
    static std::optional<std::filesystem::path> Find(std::string_view name,
                                                     const std::vector<std::string_view>& extensions);
    // The text of asset `name` with extension `extension`.
    static std::optional<std::string> ReadText(std::string_view name, std::string_view extension);
    // Names (without extension, without the folder) of the files of `folder` with
    // `extension`, over all roots, each name once, in natural order (Level2 before Level10).
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);

    // Whether `name` is a relative path without "." or ".." parts, so it stays in a root.
    static bool IsSafeName(std::string_view name);
    // Natural order: runs of digits compare by their number, everything else by character.
    static bool NaturalLess(std::string_view a, std::string_view b);
};

} // namespace engine
