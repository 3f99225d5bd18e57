#pragma once

#include <map>
#include <string>
#include <vector>

#include "SkeletonAsset.h"

namespace Aeon::Tools {

// Verifies the whole art kit under a resources folder: every SVG is inside the rasterizer's subset and loads
// to a non-blank image of its declared size; every skeleton parses, points at sprites that exist with their
// true sizes, and has the skins and animations its kind of entity asks for.
class ArtKitCheck {
public:
    explicit ArtKitCheck(std::string resourcesDir);

    // Runs every check; returns the number of problems (each also printed to stderr).
    int Run();

    size_t SpriteCount() const { return _spriteSizes.size(); }
    size_t SkeletonCount() const { return _skeletons.size(); }
    const std::map<std::string, SkeletonAsset>& Skeletons() const { return _skeletons; }

private:
    void CheckSprites();
    void CheckSkeletons();
    void CheckKind(const std::string& file, const SkeletonAsset& asset);
    void Problem(const std::string& file, const std::string& what);

    std::string _resourcesDir;
    std::map<std::string, std::pair<int, int>> _spriteSizes; // "Art/..." -> declared size
    std::map<std::string, SkeletonAsset> _skeletons;         // file stem -> asset
    int _problems = 0;
};

} // namespace Aeon::Tools
