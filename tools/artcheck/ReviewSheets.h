#pragma once

#include <map>
#include <string>

#include "SkeletonAsset.h"

namespace Aeon::Tools {
class Canvas;
}

namespace Aeon::Tools {

// Composes the PNGs an artist looks at: a contact sheet per art folder, a sheet of every skin and animation
// frame per civilization, and a mock 720 x 1280 civilization screen laid out from Art/civ_layout.json.
class ReviewSheets {
public:
    ReviewSheets(std::string resourcesDir, const std::map<std::string, SkeletonAsset>& skeletons);

    // Writes every sheet into outDir; returns the number of files that could not be written.
    int WriteAll(const std::string& outDir);

private:
    bool FolderSheet(const std::string& folder, const std::string& outPath);
    bool SkinSheet(const std::string& civ, const std::string& outPath);
    bool AnimSheet(const std::string& civ, const std::string& outPath);
    bool WorldAnimSheet(const std::string& outPath);
    bool MockScreen(const std::string& civ, int civIndex, Canvas& canvas, bool withScreen = true);
    const SkeletonAsset* Find(const std::string& name) const;

    std::string _resourcesDir;
    const std::map<std::string, SkeletonAsset>& _skeletons;
};

} // namespace Aeon::Tools
