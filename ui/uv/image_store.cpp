// Loading and drawing the toolbar images.
#include "ui/uv/image_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include "log/log.h"

namespace UV {

ImageStore* imageStore = nullptr;

ImageStore& ensureImageStore() {
    if (!imageStore) imageStore = new ImageStore();  // lives for the whole run
    return *imageStore;
}

int loadImage(const char* path) {
    ImageStore& store = ensureImageStore();
    SDL_Surface* surface = IMG_Load(path);
    if (!surface) logWarning("Could not load image %s: %s\n", path, IMG_GetError());
    // Pushed even when null, together with a texture slot, so both arrays keep the same length and
    // the new size is the image's number.
    store.surfaces.push_back(surface);
    store.textures.push_back(nullptr);
    return (int)store.surfaces.size();
}

void drawImage(int number, int x, int y) {
    if (!imageStore || number < 1 || number > (int)imageStore->surfaces.size()) return;
    SDL_Surface* surface = imageStore->surfaces[number - 1];
    if (!surface || !imageStore->renderer) return;
    // A reference, so the texture made below stays in the store for later draws. A failed creation
    // leaves the slot null and is tried again at the next draw. Kept textures belong to the
    // renderer that made them, so the renderer must not change after the first draw.
    SDL_Texture*& texture = imageStore->textures[number - 1];
    if (!texture) texture = SDL_CreateTextureFromSurface(imageStore->renderer, surface);
    if (!texture) return;
    SDL_Rect dst{x, y, surface->w, surface->h};
    SDL_RenderCopy(imageStore->renderer, texture, nullptr, &dst);
}

}  // namespace UV
