/*
 * Maps asset names without extension to files under an ordered list of root folders. The list is
 * shared by the whole program and is either set by the game or worked out by DefaultRoots at the
 * first call of Roots. Find and List first pass names through IsSafeName, which keeps them
 * relative and free of dot parts, and then go through the roots in order. List sorts with
 * NaturalLess, which reads runs of digits as numbers.
 */
#include "platform/core/AssetFiles.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view ASSETS_FOLDER = "assets";

// The roots set by the game; empty optional until then, meaning "the default root".
std::optional<std::vector<std::filesystem::path>>& ChosenRoots() {
    // Made at the first call, so it also works from code that runs before main.
    static std::optional<std::vector<std::filesystem::path>> roots;
    return roots;
}

bool IsFolder(const std::filesystem::path& path) {
    // With an error code the query reports trouble as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool IsFile(const std::filesystem::path& path) { return FileIO::FileExists(path); }

// An "assets" folder beside the running executable or one of its parents (a build folder
// inside the source tree finds the tree's own assets).
std::optional<std::filesystem::path> AssetsNearExecutable() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (IsFolder(dir / ASSETS_FOLDER)) return dir / ASSETS_FOLDER;
        // The parent of the top folder is that folder itself, so without this the loop would never
        // end.
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> DefaultRoots() {
    if (const auto root = AssetFiles::DefaultRoot()) return {*root};
    Log::Error("No assets folder found: set BABYRUN_ASSETS");
    return {};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One name part: a leading run of digits, or a single other character.
std::string_view NextChunk(std::string_view s) {
    // Empty input gives an empty chunk. NaturalLess calls this only with text left, so its chunks
    // hold at least one character and each round moves on.
    if (s.empty() || !IsDigit(s.front())) return s.substr(0, s.empty() ? 0 : 1);
    const auto end = std::find_if_not(s.begin(), s.end(), IsDigit);
    return s.substr(0, static_cast<std::size_t>(end - s.begin()));
}

// Compare two digit runs by value without converting (they may be longer than any integer).
int CompareNumbers(std::string_view a, std::string_view b) {
    // Leading zeros go first, so that length can decide: "007" against "12" becomes "7" against
    // "12", and the shorter is smaller. Runs of equal length compare as text, which for digits is
    // the order of their values. A run of zeros becomes empty, so "0" and "000" are equal.
    const auto stripZeros = [](std::string_view s) {
        const std::size_t first = s.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : s.substr(first);
    };
    const std::string_view x = stripZeros(a);
    const std::string_view y = stripZeros(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

void AssetFiles::SetRoots(std::vector<std::filesystem::path> roots) { ChosenRoots() = std::move(roots); }

void AssetFiles::AddRoot(const std::filesystem::path& root) {
    // Going through Roots settles the default first, so the new root is added behind it instead of
    // replacing it. It is searched last.
    std::vector<std::filesystem::path> roots = Roots();
    roots.push_back(root);
    SetRoots(std::move(roots));
}

void AssetFiles::ResetRoots() { ChosenRoots().reset(); }

const std::vector<std::filesystem::path>& AssetFiles::Roots() {
    auto& roots = ChosenRoots();
    // The result is kept even when it is empty, so the missing folder is logged once and not at
    // every lookup. After ResetRoots the search runs again.
    if (!roots) roots = DefaultRoots();
    return *roots;
}

std::optional<std::filesystem::path> AssetFiles::DefaultRoot() {
    // The environment variable wins over the folder near the executable, and that one over the
    // path built into the program. An empty variable counts as unset.
    if (const char* env = std::getenv("BABYRUN_ASSETS"); env && *env != '\0')
        return std::filesystem::path(env);
    if (auto near = AssetsNearExecutable()) return near;
#ifdef BABYRUN_SOURCE_ASSETS
    if (IsFolder(BABYRUN_SOURCE_ASSETS)) return std::filesystem::path(BABYRUN_SOURCE_ASSETS);
#endif
    return std::nullopt;
}

std::optional<std::filesystem::path> AssetFiles::Find(std::string_view name,
                                                      const std::vector<std::string_view>& extensions) {
    if (!IsSafeName(name)) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins with any of the extensions before a later
    // root is tried.
    for (const std::filesystem::path& root : Roots()) {
        for (const std::string_view extension : extensions) {
            std::filesystem::path candidate = root / name;
            // Appends the text as it is, so "Sounds/gem" with ".wav" becomes "Sounds/gem.wav" and
            // a dot within the name survives.
            candidate += extension;
            if (IsFile(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> AssetFiles::ReadText(std::string_view name, std::string_view extension) {
    const auto path = Find(name, {extension});
    if (!path) return std::nullopt;
    return FileIO::ReadFile(*path);
}

std::vector<std::string> AssetFiles::List(std::string_view folder, std::string_view extension) {
    if (!folder.empty() && !IsSafeName(folder)) return {};
    // A set, so a name found in several roots is listed once.
    std::set<std::string> names;
    for (const std::filesystem::path& root : Roots()) {
        std::error_code error;
        // A root without this folder sets `error` and gives an empty range, so the loop passes on
        // to the next root.
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
            const std::filesystem::path& path = entry.path();
            // The extension is compared with its dot, as in ".wav"; the names returned have
            // neither folder nor extension.
            if (IsFile(path) && path.extension() == extension) names.insert(path.stem().string());
        }
    }
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    return sorted;
}

bool AssetFiles::IsSafeName(std::string_view name) {
    // A zero byte would end the path early once it reaches the system as a C string.
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path()) return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".." || part == "."; });
}

bool AssetFiles::NaturalLess(std::string_view a, std::string_view b) {
    std::string_view restA = a;
    std::string_view restB = b;
    while (!restA.empty() && !restB.empty()) {
        const std::string_view x = NextChunk(restA);
        const std::string_view y = NextChunk(restB);
        const bool numbers = IsDigit(x.front()) && IsDigit(y.front());
        // Digits are compared by value only when both sides have them, so "Level9" comes before
        // "Level10"; otherwise the chunks compare as text.
        const int order = numbers ? CompareNumbers(x, y) : x.compare(y);
        if (order != 0) return order < 0;
        restA.remove_prefix(x.size());
        restB.remove_prefix(y.size());
    }
    // One name ran out first, so "Level" comes before "Level2".
    if (restA.size() != restB.size()) return restA.size() < restB.size();
    // "Level02" and "Level2" are the same number: plain order keeps the sort strict.
    return a < b;
}

} // namespace engine
