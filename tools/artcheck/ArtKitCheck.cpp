/*
 * Checks a resources folder in two passes and counts what is wrong, going on after a problem so
 * that one run can report many. The sprite pass records the declared size of each SVG that loads,
 * keyed by its path relative to the resources folder. The skeleton pass looks its parts up in that
 * table, so it must run second. Each parsed skeleton is then held against the rule for its kind
 * and kept for the caller.
 */
#include "ArtKitCheck.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <SDL.h>

#include "SvgCheck.h"

namespace Aeon::Tools {

namespace fs = std::filesystem;

namespace {

// The whole kit is rasterized at start-up; beyond this its text is a sign that something went wrong.
constexpr std::uintmax_t kMaxSvgBytes = 6u * 1024u * 1024u;

// The least a skeleton of this kind must have; further skins and animations are accepted.
struct KindRule {
    const char* kind;
    std::vector<std::string> skins;
    std::vector<std::string> animations;
};

// Numbers start at 1: a count of 3 gives skins_upgrade_1, skins_upgrade_2 and skins_upgrade_3.
std::vector<std::string> UpgradeSkins(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back("skins_upgrade_" + std::to_string(i));
    }
    return names;
}

// Every skin that a view can ask for must exist: stages 1..5 for town halls and buildings, house levels 1..3.
const std::vector<KindRule>& KindRules() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<KindRule> rules = {
        {"townhall", UpgradeSkins(5), {"upgrade", "idle"}},
        {"building", UpgradeSkins(5), {"upgrade", "idle"}},
        {"house", UpgradeSkins(3), {"upgrade", "idle"}},
        {"human", {"default"}, {"gait", "win"}},
        {"ruler", {"default"}, {"idle"}},
        {"creature", {"default"}, {"idle"}},
        {"bird", {"default"}, {"fly", "died"}},
        {"storm", {"default"}, {"idle"}},
    };
    return rules;
}

bool ReadText(const fs::path& path, std::string& out) {
    // Binary mode keeps the line endings as they are in the file. When the file cannot be opened,
    // out is left untouched.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

} // namespace

ArtKitCheck::ArtKitCheck(std::string resourcesDir) : _resourcesDir(std::move(resourcesDir)) {}

// Complaints are both counted and printed here, so the number that Run returns agrees with the
// lines on stderr.
void ArtKitCheck::Problem(const std::string& file, const std::string& what) {
    ++_problems;
    std::cerr << file << ": " << what << "\n";
}

int ArtKitCheck::Run() {
    _problems = 0;
    CheckSprites();
    CheckSkeletons();
    return _problems;
}

void ArtKitCheck::CheckSprites() {
    const fs::path art = fs::path(_resourcesDir) / "Art";
    // A missing folder is one problem and ends this pass. The skeleton pass still runs, and with
    // an empty size table it reports the sprite of every part.
    if (!fs::is_directory(art)) {
        Problem(art.string(), "no Art folder");
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        Problem(art.string(), "no SVG files");
    }
    std::uintmax_t total = 0;
    for (const fs::path& file : files) {
        // The generic form uses forward slashes, as in "Art/a/b.svg". A skeleton part must spell
        // its sprite the same way to be found.
        const std::string rel = fs::relative(file, _resourcesDir).generic_string();
        // Added before the file is read, so a file that cannot be read or loaded still counts
        // towards the budget.
        total += fs::file_size(file);
        std::string text;
        if (!ReadText(file, text)) {
            Problem(rel, "cannot be read");
            continue;
        }
        int width = 0;
        int height = 0;
        // Lint also fills in the declared width and height, which the rasterized size is compared
        // with below. Its complaints do not prevent the load.
        for (const std::string& p : SvgCheck::Lint(text, width, height)) {
            Problem(rel, p);
        }
        std::string error;
        SurfacePtr surface = SvgCheck::Load(file.string(), error);
        if (!surface) {
            Problem(rel, error);
            continue;
        }
        if (surface->w != width || surface->h != height) {
            Problem(rel, "rasterized to " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
                             " instead of its declared " + std::to_string(width) + "x" + std::to_string(height));
        }
        // Reached even after a lint complaint or a size mismatch; only files that could not be
        // read or loaded stay out of the table.
        _spriteSizes[rel] = {width, height};
    }
    // The limit is 6 * 1024 * 1024 = 6291456 bytes, and a total of exactly that passes.
    if (total > kMaxSvgBytes) {
        Problem(art.string(), "SVG text totals " + std::to_string(total) + " bytes, above the budget");
    }
}

void ArtKitCheck::CheckSkeletons() {
    const fs::path dir = fs::path(_resourcesDir) / "Skeletons";
    if (!fs::is_directory(dir)) {
        Problem(dir.string(), "no Skeletons folder");
        return;
    }
    std::vector<fs::path> files;
    // Subfolders are not searched here, unlike for sprites, so a file stem is unique and can serve
    // as the key in _skeletons.
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        Problem(dir.string(), "no skeleton files");
    }
    for (const fs::path& file : files) {
        const std::string rel = fs::relative(file, _resourcesDir).generic_string();
        std::string text;
        if (!ReadText(file, text)) {
            Problem(rel, "cannot be read");
            continue;
        }
        SkeletonAsset asset;
        std::vector<std::string> errors;
        SkeletonAsset::Parse(text, asset, errors);
        // Parse errors do not end the work on this file: whatever the asset holds is still
        // checked, so one bad file may give several problems.
        for (const std::string& e : errors) {
            Problem(rel, e);
        }
        // A file crow.json must hold a skeleton named "crow".
        if (asset.name != file.stem().string()) {
            Problem(rel, "name '" + asset.name + "' differs from the file name");
        }
        for (const auto& [skinName, parts] : asset.skins) {
            for (const SkeletonPart& part : parts) {
                auto size = _spriteSizes.find(part.sprite);
                if (size == _spriteSizes.end()) {
                    // This also covers a sprite that exists but failed to load in the first pass.
                    Problem(rel, "skin '" + skinName + "' part '" + part.name + "': sprite '" + part.sprite +
                                     "' is not a loadable sprite of the kit");
                } else if (size->second.first != part.width || size->second.second != part.height) {
                    Problem(rel, "skin '" + skinName + "' part '" + part.name + "': size differs from '" + part.sprite +
                                     "'");
                }
            }
        }
        // Must come before the next line, which moves the asset away. An asset with problems is
        // stored as well.
        CheckKind(rel, asset);
        _skeletons[file.stem().string()] = std::move(asset);
    }
}

void ArtKitCheck::CheckKind(const std::string& file, const SkeletonAsset& asset) {
    for (const KindRule& rule : KindRules()) {
        if (asset.kind != rule.kind) {
            continue;
        }
        // A house with only skins_upgrade_1 and skins_upgrade_2 gives one problem here, for
        // skins_upgrade_3.
        for (const std::string& skin : rule.skins) {
            if (!asset.skins.count(skin)) {
                Problem(file, "a " + asset.kind + " needs the skin '" + skin + "'");
            }
        }
        for (const std::string& anim : rule.animations) {
            if (!asset.animations.count(anim)) {
                Problem(file, "a " + asset.kind + " needs the animation '" + anim + "'");
            }
        }
        // The first matching rule settles the matter; only a kind without a rule gets past the
        // loop.
        return;
    }
    Problem(file, "unknown kind '" + asset.kind + "'");
}

} // namespace Aeon::Tools
