// The process-wide store of button images: PNG surfaces loaded at panel
// construction, turned into textures on first draw.
#pragma once
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace UV {

/// Parallel arrays indexed by image number - 1; a failed load keeps a null surface.
struct ImageStore {
    std::vector<SDL_Surface*> surfaces;
    std::vector<SDL_Texture*> textures;  ///< null until the image is first drawn
    SDL_Renderer* renderer = nullptr;    ///< the window's renderer, set at start-up
};

/// The store, created empty by the first ImageButton and never freed (null before).
extern ImageStore* imageStore;
ImageStore& ensureImageStore();

/// Loads a PNG and returns its 1-based image number. A file that cannot be
/// loaded still gets its number (the button then shows no image) and one warning.
int loadImage(const char* path);
/// Draws image `number` with its top-left corner at (x, y), at its own size.
void drawImage(int number, int x, int y);

}  // namespace UV
