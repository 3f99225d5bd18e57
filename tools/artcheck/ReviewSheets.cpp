/*
 * Renders PNG sheets from the SVG art and skeleton assets under the resources directory so the
 * artwork can be judged by eye. WriteAll drives the work: it reads the civilization list, calls
 * one builder per output file and counts the failures. FolderSheet packs sprites straight onto a
 * canvas, while the skin and animation sheets turn skeletons into groups of cells that DrawCells
 * measures, places and draws. MockScreen gathers posed skeletons at layout positions, sorts them
 * by depth and draws them. A civilization's position in the list travels along as civIndex and
 * decides which variations its mock shows.
 */
#include "ReviewSheets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "SvgCheck.h"

namespace Aeon::Tools {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// These strings are both the suffix of a building's skeleton name and its key in the layout's
// "buildings" object, so a change here must be matched in both. The order matters too, since
// MockScreen derives stage and animation time from the index.
const std::vector<std::string> kBuildingTypes = {"Bottom", "Center", "Upper"};
// Keys into the layout's "houses" and "paths" objects. The last entry is the one house that
// MockScreen may show as locked.
const std::vector<std::string> kHouseTypes = {"Left", "Center", "Right"};

constexpr unsigned kSheetBack = 0xffd9dde3;

// Measured relative to the skeleton's origin and before sheet scaling, so minX and minY are
// normally negative. The all-zero default stands for a skeleton with nothing to show.
struct Box {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
};

// Extent of a posed skeleton in its own pixels (y up), ignoring rotation: enough to lay out a sheet.
Box Bounds(const SkeletonAsset& asset, const std::string& skin) {
    // Starts inside out so that the first part sets all four sides. If it is still inside out
    // after the loop, the pose had no parts, for example because the skin is unknown.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const PosedPart& p : asset.Pose(skin, nullptr, 0.0f)) {
        // A mirrored part has a negative scale; the absolute value keeps its left side below its
        // right. With width 100, scale 1, pivot 0.5 and x 20, the part spans -30 to 70.
        const float w = p.part->width * std::fabs(p.scaleX);
        const float h = p.part->height * std::fabs(p.scaleY);
        b.minX = std::min(b.minX, p.x - p.part->pivotX * w);
        b.maxX = std::max(b.maxX, p.x + (1.0f - p.part->pivotX) * w);
        b.minY = std::min(b.minY, p.y - p.part->pivotY * h);
        b.maxY = std::max(b.maxY, p.y + (1.0f - p.part->pivotY) * h);
    }
    if (b.minX > b.maxX) {
        return Box{};
    }
    return b;
}

bool ReadJson(const fs::path& path, Json& out) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, which
    // becomes a false return instead of a throw.
    out = Json::parse(in, nullptr, false);
    return !out.is_discarded();
}

// A missing key, a value that is not a number and a node that is not an object all give the
// fallback, so absent layout entries read as 0 unless the caller chooses otherwise.
float At(const Json& node, const char* key, float fallback = 0.0f) {
    auto it = node.find(key);
    return it != node.end() && it->is_number() ? it->get<float>() : fallback;
}

// The civilizations from the bottom of the world upwards, from the configuration's one list; nothing (with the
// reason on stderr) when the list cannot be read.
std::vector<std::string> ListedCivilizations(const std::string& resourcesDir) {
    const fs::path path = fs::path(resourcesDir) / "Config" / "CivilizationList.json";
    Json list;
    std::vector<std::string> names;
    if (!ReadJson(path, list) || !list.is_object() || !list.contains("civilizations") ||
        !list["civilizations"].is_array()) {
        std::cerr << path.string() << ": not a list of civilizations\n";
        return names;
    }
    for (const Json& entry : list["civilizations"]) {
        // One nameless entry voids the whole list. Skipping just that entry would shift the later
        // positions, which WriteAll passes to MockScreen as civIndex.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            std::cerr << path.string() << ": a civilization without a name\n";
            return {};
        }
        names.push_back(entry["name"].get<std::string>());
    }
    return names;
}

} // namespace

// Only a reference to the skeleton map is kept, so the map must outlive this object.
ReviewSheets::ReviewSheets(std::string resourcesDir, const std::map<std::string, SkeletonAsset>& skeletons)
    : _resourcesDir(std::move(resourcesDir)), _skeletons(skeletons) {}

// Null means there is no such skeleton. Callers treat that as nothing to draw, not as an error, so
// a missing asset leaves a gap in a sheet without making it fail. The pointer leads into the
// caller's map.
const SkeletonAsset* ReviewSheets::Find(const std::string& name) const {
    auto it = _skeletons.find(name);
    return it == _skeletons.end() ? nullptr : &it->second;
}

int ReviewSheets::WriteAll(const std::string& outDir) {
    // Throws if the directory cannot be created, before anything has been drawn; a directory that
    // already exists is fine.
    fs::create_directories(outDir);
    int failures = 0;
    // The sheet has already been built when this runs, as its result is the first argument. The
    // lambda only reports that result and counts failures; it does not stop the run, so later
    // sheets are still attempted.
    auto write = [&](bool ok, const std::string& path) {
        if (ok) {
            std::cout << "wrote " << path << "\n";
        } else {
            std::cerr << "could not write " << path << "\n";
            ++failures;
        }
    };
    for (const char* folder : {"UI", "World"}) {
        const std::string path = outDir + "/sheet_" + folder + ".png";
        write(FolderSheet(folder, path), path);
    }
    const std::vector<std::string> civs = ListedCivilizations(_resourcesDir);
    // An empty list counts as one failure, because the loops below would otherwise do nothing and
    // report nothing.
    if (civs.empty()) {
        ++failures;
    }
    // Small previews of four half-size mocks each.
    std::vector<std::unique_ptr<Canvas>> previews;
    // Rounds up, so 5 civilizations need 2 previews and an empty list needs none.
    for (size_t k = 0; k < (civs.size() + 3) / 4; ++k) {
        previews.push_back(std::make_unique<Canvas>(_resourcesDir, 540, 960, 0xff000000));
    }
    // Uses fixed skeleton names, so it does not depend on the civilization list.
    const std::string worldAnims = outDir + "/anims_World.png";
    write(WorldAnimSheet(worldAnims), worldAnims);
    for (size_t i = 0; i < civs.size(); ++i) {
        const std::string& civ = civs[i];
        std::string path = outDir + "/sheet_" + civ + ".png";
        write(FolderSheet("Civs/" + civ, path), path);
        path = outDir + "/skins_" + civ + ".png";
        write(SkinSheet(civ, path), path);
        path = outDir + "/anims_" + civ + ".png";
        write(AnimSheet(civ, path), path);
        path = outDir + "/mock_" + civ + ".png";
        Canvas mock(_resourcesDir, 720, 1280, 0xff000000);
        const bool drawn = MockScreen(civ, static_cast<int>(i), mock);
        // A mock that could not be drawn is not saved, but it still counts as a failure under its
        // path.
        write(drawn && mock.Save(path), path);
        // Fills each preview as a 2 by 2 grid, row by row. For i = 6 that is preview 1, column 0,
        // row 1, so the mock lands at (0, 480). Going from 720 x 1280 to 270 x 480 is a factor of
        // 0.375 both ways, which keeps the proportions.
        mock.StretchInto(*previews[i / 4], static_cast<int>(i % 2) * 270, static_cast<int>((i % 4) / 2) * 480, 270,
                         480);
    }
    for (size_t k = 0; k < previews.size(); ++k) {
        const std::string path = outDir + "/preview_" + std::to_string(k + 1) + ".png";
        write(previews[k]->Save(path), path);
    }
    // The whole world at a quarter of its size, the first civilization at the bottom: where one civilization's
    // screen ends the next one's begins, so any seam between them shows here.
    {
        const int w = 180;
        const int h = 320;
        const int count = static_cast<int>(civs.size());
        Canvas world(_resourcesDir, w, h * count, 0xff000000);
        for (int i = 0; i < count; ++i) {
            Canvas mock(_resourcesDir, 720, 1280, 0xff000000);
            // Drawn without the screen overlay, whose bars and buttons would otherwise cover the
            // top of each strip. If drawing fails, the strip keeps the background colour and
            // nothing is added to the count here.
            if (MockScreen(civs[static_cast<size_t>(i)], i, mock, false)) {
                // Canvas y grows downwards, so the order is reversed: with 5 civilizations, index
                // 0 goes to y = 1280 and index 4 to y = 0.
                mock.StretchInto(world, 0, (count - 1 - i) * h, w, h);
            }
        }
        const std::string path = outDir + "/world.png";
        write(world.Save(path), path);
    }
    return failures;
}

// Fails when the folder is missing or the canvas cannot be made or saved. Subfolders are not
// searched, and an SVG that does not load is left off while the rest of the sheet is still
// written.
bool ReviewSheets::FolderSheet(const std::string& folder, const std::string& outPath) {
    const fs::path dir = fs::path(_resourcesDir) / "Art" / folder;
    if (!fs::is_directory(dir)) {
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting keeps the layout the same from run to run.
    std::sort(files.begin(), files.end());

    struct Item {
        std::string sprite;
        std::string label;
        float scale;
        int w;
        int h;
    };
    std::vector<Item> items;
    for (const fs::path& f : files) {
        std::string error;
        SurfacePtr s = SvgCheck::Load(f.string(), error);
        if (!s) {
            continue;
        }
        // Large art is shrunk so that it does not crowd out the icons: a 720 x 1280 sprite takes
        // up 216 x 384.
        const float scale = std::max(s->w, s->h) > 640 ? 0.3f : 1.0f;
        // The sprite path is made relative to the resources directory with forward slashes, the
        // same "Art/..." form that MockScreen hands to the canvas.
        items.push_back(Item{fs::relative(f, _resourcesDir).generic_string(), f.stem().string(), scale,
                             static_cast<int>(static_cast<float>(s->w) * scale),
                             static_cast<int>(static_cast<float>(s->h) * scale)});
    }
    // Shelf packing into rows of a fixed width.
    const int sheetWidth = 1900;
    const int gap = 14;
    const int labelHeight = 18;
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    std::vector<std::pair<int, int>> positions;
    for (const Item& it : items) {
        // The second condition lets an item wider than the sheet stay at the start of its row;
        // without it such an item would first leave an empty row behind.
        if (x + it.w + gap > sheetWidth && x > gap) {
            x = gap;
            y += rowHeight + labelHeight + gap;
            rowHeight = 0;
        }
        positions.emplace_back(x, y);
        // Advances by at least 90 pixels to leave room for the label under a narrow icon: one 40
        // wide moves x by 104.
        x += std::max(it.w, 90) + gap;
        rowHeight = std::max(rowHeight, it.h);
    }
    // The loop closes a row only when the next one starts, so the last row is added here. With no
    // items this comes to 14 + 0 + 18 + 14 = 46, which the canvas size raises to 64.
    const int height = y + rowHeight + labelHeight + gap;
    Canvas canvas(_resourcesDir, sheetWidth, std::max(height, 64), kSheetBack);
    if (!canvas.Ok()) {
        return false;
    }
    // Items and positions run in parallel, one position having been added per item.
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        canvas.Fill(positions[i].first, positions[i].second, it.w, it.h, 0xffe9ecf0);
        canvas.Sprite(it.sprite, static_cast<float>(positions[i].first), static_cast<float>(positions[i].second),
                      it.scale);
        canvas.Label(it.label, positions[i].first, positions[i].second + it.h + 2);
    }
    return canvas.Save(outPath);
}

namespace {

// One picture on a sheet: a skin of a skeleton at one moment of an animation. The asset is
// borrowed from the skeleton map and must not be null, as DrawCells dereferences it.
struct Cell {
    const SkeletonAsset* asset;
    std::string skin;
    std::string animation;
    float time;
    std::string label;
};

// Lays cells out in rows no wider than the sheet, starting a new row for every group, and draws them.
bool DrawCells(const std::string& resourcesDir, const std::vector<std::vector<Cell>>& groups, float scale,
               const std::string& outPath) {
    const int sheetWidth = 1560;
    const int gap = 14;
    const int labelHeight = 18;
    // Points into the caller's groups, which stay unchanged for the whole call.
    struct Placed {
        const Cell* cell;
        Box box;
        int x;
        int y;
        int w;
        int h;
    };
    std::vector<Placed> placed;
    int y = gap;
    for (const auto& group : groups) {
        int x = gap;
        int rowHeight = 0;
        for (const Cell& c : group) {
            // Measured from the set-up pose and not from the frame shown, so frames of one
            // animation get equal cells. A part that the animation moves far may reach outside its
            // cell.
            Box b = Bounds(*c.asset, c.skin);
            // The minimum of 100 applies before scaling, so at scale 0.72 the narrowest cell is 72
            // pixels wide.
            const int w = static_cast<int>(std::max(b.maxX - b.minX, 100.0f) * scale);
            // The extra 24 pixels are split into 12 below the lowest part and 12 above the
            // highest.
            const int h = static_cast<int>((b.maxY - b.minY) * scale) + 24;
            if (x + w + gap > sheetWidth && x > gap) {
                x = gap;
                y += rowHeight + labelHeight + gap;
                rowHeight = 0;
            }
            placed.push_back({&c, b, x, y, w, h});
            x += w + gap;
            rowHeight = std::max(rowHeight, h);
        }
        // every cell of a row shares its height, so the ground lines align
        for (auto& p : placed) {
            if (p.y == y) {
                p.h = rowHeight;
            }
        }
        // An empty group, as left by a missing skeleton, still moves y by 18 + 14 = 32 and shows
        // as a blank band.
        y += rowHeight + labelHeight + gap;
    }
    Canvas canvas(resourcesDir, sheetWidth, std::max(y, 64), kSheetBack);
    if (!canvas.Ok()) {
        return false;
    }
    for (const Placed& p : placed) {
        // The real content width, which is less than the cell's when the minimum width applied;
        // the difference is split to centre the content. A box from -30 to 30 at scale 1.5 is 90
        // wide in a cell of 150, so the origin falls at p.x + 30 + 45, the middle.
        const float contentW = (p.box.maxX - p.box.minX) * scale;
        const float originX =
            static_cast<float>(p.x) + (static_cast<float>(p.w) - contentW) / 2.0f - p.box.minX * scale;
        // The box has y up and the canvas y down, so adding the scaled minY lifts the origin when
        // parts reach below it. With minY -20 at scale 1.5 the origin sits 42 pixels above the
        // cell's bottom and the lowest part 12.
        const float originY = static_cast<float>(p.y + p.h) - 12.0f + p.box.minY * scale;
        canvas.Fill(p.x, p.y, p.w, p.h, 0xffe9ecf0);
        canvas.Skeleton(*p.cell->asset, p.cell->skin, p.cell->animation, p.cell->time, originX, originY, scale);
        // A mark 7 pixels wide centred on the skeleton's origin, drawn after the skeleton so that
        // the art does not hide it.
        canvas.Fill(static_cast<int>(originX) - 3, static_cast<int>(originY), 7, 1, 0xffff0000);
        canvas.Label(p.cell->label, p.x, p.y + p.h + 2);
    }
    return canvas.Save(outPath);
}

// One cell per skin of a skeleton, in set-up pose.
std::vector<Cell> SkinCells(const SkeletonAsset* a, const std::string& label) {
    std::vector<Cell> row;
    if (a == nullptr) {
        return row;
    }
    // Skins live in a std::map, so the cells come out sorted by skin name and not in file order.
    for (auto& [skin, parts] : a->skins) {
        row.push_back({a, skin, "", 0.0f, label + " " + skin});
    }
    return row;
}

// Evenly spaced frames of one animation.
std::vector<Cell> FrameCells(const SkeletonAsset* a, const std::string& skin, const std::string& anim, int frames) {
    std::vector<Cell> row;
    // A missing skeleton or animation gives an empty row, which keeps the at() below from
    // throwing.
    if (a == nullptr || !a->animations.count(anim)) {
        return row;
    }
    const float duration = a->animations.at(anim).duration;
    for (int i = 0; i < frames; ++i) {
        // Dividing by the frame count leaves the end out: 6 frames of a 1.2 second animation fall
        // at 0, 0.2, 0.4, 0.6, 0.8 and 1.0. In a looping animation the end would only repeat the
        // start.
        const float t = duration * static_cast<float>(i) / static_cast<float>(frames);
        std::ostringstream label;
        label << anim << " " << std::round(t * 100.0f) / 100.0f;
        row.push_back({a, skin, anim, t, label.str()});
    }
    return row;
}

} // namespace

// Each skeleton gets its own group, and therefore its own row, so its stages can be compared side
// by side.
bool ReviewSheets::SkinSheet(const std::string& civ, const std::string& outPath) {
    std::vector<std::vector<Cell>> groups;
    groups.push_back(SkinCells(Find("townhall_" + civ), "hall"));
    for (const std::string& type : kBuildingTypes) {
        groups.push_back(SkinCells(Find("building_" + civ + "_" + type), type));
    }
    groups.push_back(SkinCells(Find("house_" + civ), "house"));
    return DrawCells(_resourcesDir, groups, 0.72f, outPath);
}

// The skins named here must exist in the assets. An unknown skin has an empty box and gives a cell
// of only 150 x 24 pixels at this scale, with nothing posed in it.
bool ReviewSheets::AnimSheet(const std::string& civ, const std::string& outPath) {
    std::vector<std::vector<Cell>> groups;
    const SkeletonAsset* human = Find("human_" + civ);
    groups.push_back(SkinCells(human, ""));
    groups.push_back(FrameCells(human, "Center_Center", "gait", 8));
    groups.push_back(FrameCells(human, "Right_Bottom", "win", 8));
    groups.push_back(FrameCells(Find("ruler_" + civ), "default", "idle", 6));
    groups.push_back(FrameCells(Find("creature_" + civ), "default", "idle", 6));
    groups.push_back(FrameCells(Find("creature_" + civ), "default", "tap", 5));
    return DrawCells(_resourcesDir, groups, 1.5f, outPath);
}

// Covers the shared skeletons and uses the Romans' town hall as the single example of the upgrade
// animation.
bool ReviewSheets::WorldAnimSheet(const std::string& outPath) {
    std::vector<std::vector<Cell>> groups;
    groups.push_back(FrameCells(Find("bird"), "default", "fly", 6));
    groups.push_back(FrameCells(Find("bird"), "died", "died", 6));
    groups.push_back(FrameCells(Find("storm"), "default", "idle", 6));
    groups.push_back(FrameCells(Find("townhall_Romans"), "skins_upgrade_5", "upgrade", 6));
    groups.push_back(FrameCells(Find("townhall_Romans"), "skins_upgrade_5", "idle", 6));
    return DrawCells(_resourcesDir, groups, 0.6f, outPath);
}

// Lays out one civilization in 720 x 1280 pixels, with civIndex choosing stages, the locked house,
// the ruler and the extras. It returns false only for an unreadable layout or an unusable canvas;
// a missing skeleton is simply left out.
bool ReviewSheets::MockScreen(const std::string& civ, int civIndex, Canvas& canvas, bool withScreen) {
    Json layout;
    if (!ReadJson(fs::path(_resourcesDir) / "Art" / "civ_layout.json", layout)) {
        std::cerr << "no readable Art/civ_layout.json\n";
        return false;
    }
    if (!canvas.Ok()) {
        return false;
    }
    const std::string dir = "Art/Civs/" + civ + "/";
    canvas.Sprite(dir + "background.svg", 0, 0);
    canvas.Sprite(dir + "road.svg", 0, 0);

    // x and y are the skeleton's origin on the canvas, y down; y doubles as the depth key for the
    // sort.
    struct Placed {
        float y;
        const SkeletonAsset* asset;
        std::string skin;
        std::string animation;
        float time;
        float x;
        bool flip;
        bool locked;
    };
    std::vector<Placed> placed;
    // Only queues the skeleton. Nothing is drawn until the queue has been sorted, so the order of
    // these calls matters only between equal y values. The position is read out at once, so a
    // temporary node may be passed.
    auto place = [&](const std::string& name, const std::string& skin, const Json& at, const std::string& anim, float t,
                     bool flip = false, bool locked = false) {
        const SkeletonAsset* a = Find(name);
        if (a == nullptr) {
            return;
        }
        placed.push_back({At(at, "y"), a, skin, anim, t, At(at, "x"), flip, locked});
    };
    // Vary the stages between civilizations so that the set of mocks shows every skin in context.
    const int hallStage = 1 + (civIndex + 2) % 5;
    // Indices 0 to 4 give hall stages 3, 4, 5, 1 and 2. If the layout lacks this key, operator[]
    // inserts a null node and the hall is placed at (0, 0).
    place("townhall_" + civ, "skins_upgrade_" + std::to_string(hallStage), layout["townHall"], "idle", 0.3f);
    for (size_t i = 0; i < kBuildingTypes.size(); ++i) {
        // Steps of two keep the three buildings at different stages: index 0 gives 1, 3 and 5,
        // index 1 gives 2, 4 and 1.
        const int stage = 1 + (civIndex + static_cast<int>(i) * 2) % 5;
        place("building_" + civ + "_" + kBuildingTypes[i], "skins_upgrade_" + std::to_string(stage),
              layout["buildings"][kBuildingTypes[i]], "idle", 0.2f * static_cast<float>(i));
    }
    for (size_t i = 0; i < kHouseTypes.size(); ++i) {
        const Json& at = layout["houses"][kHouseTypes[i]];
        // Only the right house, and only for odd indices, so the mocks show it both locked and
        // open.
        const bool locked = i == 2 && civIndex % 2 == 1;
        // Houses cycle through three stages, not five. Of the layout's scaleX only the sign is
        // used, to mirror the house.
        place("house_" + civ, "skins_upgrade_" + std::to_string(1 + (civIndex + static_cast<int>(i)) % 3), at, "idle",
              0.1f, At(at, "scaleX", 1.0f) < 0.0f, locked);
    }
    for (const Json& at : layout["creatures"]) {
        place("creature_" + civ, "default", at, "idle", 0.4f, At(at, "scaleX", 1.0f) < 0.0f);
    }
    // Drawn for even indices only, so the mocks show the place both with and without a ruler.
    if (civIndex % 2 == 0) {
        place("ruler_" + civ, "default", layout["ruler"], "idle", 0.0f);
    }
    // A few humans along the paths, facing the way they walk.
    const char* skins[] = {"Left_Upper", "Center_Center", "Right_Bottom", "Left_Center", "Center_Bottom"};
    // Counts humans across the paths, and also picks the skin and staggers the animation time.
    int n = 0;
    for (const std::string& house : kHouseTypes) {
        const Json& path = layout["paths"][house];
        // A segment needs two points. With fewer, the unsigned size() - 2 below would wrap around.
        if (!path.is_array() || path.size() < 2) {
            continue;
        }
        for (float f : {0.3f, 0.75f}) {
            // Three paths with two humans each would make six, but there are five skins, so this
            // check keeps skins[n] in range. The break leaves only the inner loop; a later path
            // stops here again.
            if (n >= 5) {
                break;
            }
            // Position counted in segments, not in distance. On a path of 5 points, 0.3 gives 1.2,
            // which is segment 1 and a fifth of the way along it; 0.75 gives 3.0, the start of the
            // last segment.
            const float pos = f * static_cast<float>(path.size() - 1);
            const size_t seg = std::min(static_cast<size_t>(pos), path.size() - 2);
            const float u = pos - static_cast<float>(seg);
            const float x0 = path[seg][0].get<float>();
            const float y0 = path[seg][1].get<float>();
            const float x1 = path[seg + 1][0].get<float>();
            const float y1 = path[seg + 1][1].get<float>();
            // Wrapped as a node because place reads its position from JSON.
            Json at = {{"x", x0 + (x1 - x0) * u}, {"y", y0 + (y1 - y0) * u}};
            const bool win = civIndex == 3 && n < 2;
            place("human_" + civ, skins[n], at, win ? "win" : "gait", 0.13f * static_cast<float>(n), x1 < x0);
            ++n;
        }
    }
    // Draws from the back forward: a smaller y is higher on the screen and gets covered by what
    // stands lower. Stability keeps items with equal y in the order they were queued.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
    for (const Placed& p : placed) {
        // The plot and lock panel replace the house at its own depth, so things standing lower
        // still overlap them.
        if (p.locked) {
            canvas.Sprite(dir + "plot.svg", p.x - 110, p.y - 194);
            canvas.Sprite("Art/UI/lock_panel.svg", p.x - 130, p.y - 190);
            continue;
        }
        canvas.Skeleton(*p.asset, p.skin, p.animation, p.time, p.x, p.y, 1.0f, p.flip);
        // The kind comes from the asset's JSON, not from its name. Humans playing "win" carry no
        // pearl.
        if (p.asset->kind == "human" && p.animation == "gait") {
            canvas.Sprite("Art/World/pearl.svg", p.x - 14, p.y - 55); // carried in front of the chest
        }
    }
    // The storm here and the bird below are drawn after the sorted queue, so they cover buildings
    // and humans whatever their y.
    if (civIndex == 1) {
        if (const SkeletonAsset* storm = Find("storm")) {
            canvas.Skeleton(*storm, "default", "idle", 0.5f, 470, 430);
        }
    }
    if (civIndex == 2) {
        if (const SkeletonAsset* bird = Find("bird")) {
            canvas.Skeleton(*bird, "default", "fly", 0.1f, 200, 330);
        }
    }
    if (!withScreen) {
        return true;
    }
    // The main screen over the world: counter, level and experience, settings; the booster at the bottom.
    canvas.Sprite("Art/UI/top_bar.svg", 0, 0);
    // From here on the call order is the layering: backs first, then the icons, fill and text that
    // lie on them.
    canvas.Sprite("Art/UI/counter_back.svg", 20, 28);
    canvas.Sprite("Art/UI/icon_pearl.svg", 24, 30);
    canvas.Label("12.5K", 120, 52, 0xffffffff);
    canvas.Sprite("Art/UI/level_badge.svg", 370, 22);
    canvas.Sprite("Art/UI/bar_back.svg", 440, 44);
    canvas.Sprite("Art/UI/bar_fill.svg", 440, 44);
    canvas.Sprite("Art/UI/button_round_blue.svg", 616, 26);
    // Icons sit 13 pixels right of and 12 below their round button's corner; move the two
    // together.
    canvas.Sprite("Art/UI/icon_settings.svg", 629, 38);
    canvas.Sprite("Art/UI/button_round_green.svg", 616, 140);
    canvas.Sprite("Art/UI/icon_levelup.svg", 629, 152);
    canvas.Sprite("Art/UI/badge.svg", 676, 132);
    canvas.Sprite("Art/UI/button_round_green.svg", 24, 140);
    canvas.Sprite("Art/UI/icon_x2.svg", 37, 152);
    return true;
}

} // namespace Aeon::Tools
