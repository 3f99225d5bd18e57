// aeon_artcheck: the art kit's gatekeeper and review tool.
//
//   aeon_artcheck --check <resources>            verify every sprite and skeleton; writes nothing
//   aeon_artcheck --sheets <resources> <outdir>  verify, then compose review PNGs into outdir
//
// Exits non-zero when anything in the kit fails to load or is inconsistent.

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <iostream>
#include <string>

#include "ArtKitCheck.h"
#include "ReviewSheets.h"

namespace {

int Usage() {
    std::cerr << "usage: aeon_artcheck --check <resources>\n"
                 "       aeon_artcheck --sheets <resources> <outdir>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const bool sheets = std::strcmp(argv[1], "--sheets") == 0;
    if (!sheets && std::strcmp(argv[1], "--check") != 0) {
        return Usage();
    }
    if (sheets && argc < 4) {
        return Usage();
    }
    // Rasterizing needs no video device: SVG decoding and the software renderer work on plain surfaces.
    if (IMG_Init(0) < 0) {
        std::cerr << "SDL_image: " << IMG_GetError() << "\n";
    }
    Aeon::Tools::ArtKitCheck check(argv[2]);
    const int problems = check.Run();
    std::cout << "art kit: " << check.SpriteCount() << " sprites, " << check.SkeletonCount() << " skeletons, "
              << problems << " problems\n";
    int failures = 0;
    if (sheets) {
        Aeon::Tools::ReviewSheets review(argv[2], check.Skeletons());
        failures = review.WriteAll(argv[3]);
    }
    IMG_Quit();
    SDL_Quit();
    return problems == 0 && failures == 0 ? 0 : 1;
}
