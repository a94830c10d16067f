// PNG export of the map texture through a read-back of its pixels.
#include "app/image_export.h"

#include <vector>

#include <SDL.h>

#include "app/application.h"
#include "app/file_dialogs.h"
#include "log/log.h"
#include "report/png_file.h"

// Turns the map texture into a PNG: the chosen path gets its extension, then savePng refreshes the
// texture, reads its pixels into memory and passes them to the PNG writer as a surface. It borrows
// the renderer that also draws the window, so the window has to be the render target again
// afterwards. The extension test is case-sensitive: "a.PNG" becomes "a.PNG.png", and ".png" alone
// becomes ".png.png".
std::string imageExportPath(const std::string& path) {
    if (path.size() <= 4 || path.compare(path.size() - 4, 4, ".png") != 0) return path + ".png";
    return path;
}

void saveImage(const std::string& path) { savePng(imageExportPath(path).c_str()); }

int savePng(const char* path) {
    ApplicationFontManager* app = application;
    if (!app || !app->renderer || !app->shownAnalysis) {
        logWarning("No map has been analysed yet, so there is no image to save to %s.\n", path);
        return -1;
    }
    // This also creates the texture when no frame has done so yet.
    updateMapTexture();  // a change since the last frame is in the image too
    int w = app->mapTextureWidth, h = app->mapTextureHeight;
    std::vector<uint32_t> pixels((size_t)w * (size_t)h);  // ARGB8888, one word per pixel
    int pitch = w * 4;

    SDL_SetRenderTarget(app->renderer, nullptr);
    SDL_Rect shown{0, 0, w, h};
    SDL_RenderCopy(app->renderer, app->mapTexture, nullptr, &shown);
    SDL_RenderPresent(app->renderer);
    app->windowDirty = true;  // the window shows the bare texture until drawn again

    // SDL reads from the current render target, so the map texture must be bound here.
    SDL_SetRenderTarget(app->renderer, app->mapTexture);
    int readResult = SDL_RenderReadPixels(app->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch);
    // Restored before the result is checked, so the failure path leaves the window as target too.
    SDL_SetRenderTarget(app->renderer, nullptr);
    if (readResult != 0) {
        logWarning("Could not read the map image back (%s); %s not written.\n", SDL_GetError(), path);
        return -1;
    }

    int depth = 0;
    Uint32 rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    SDL_PixelFormatEnumToMasks(SDL_PIXELFORMAT_ARGB8888, &depth, &rMask, &gMask, &bMask, &aMask);
    // The surface uses the memory of `pixels` without copying it, so the vector must outlive the
    // surface; SDL_FreeSurface leaves that memory to the vector.
    app->exportSurface = SDL_CreateRGBSurfaceFrom(pixels.data(), w, h, depth, pitch, rMask, gMask, bMask, aMask);
    if (!app->exportSurface) {
        logWarning("Could not prepare the map image (%s); %s not written.\n", SDL_GetError(), path);
        return -1;
    }
    int saved = writePngFile(app->exportSurface, path);
    if (saved != 0) logWarning("Could not write %s: %s\n", path, SDL_GetError());
    SDL_FreeSurface(app->exportSurface);
    app->exportSurface = nullptr;
    return saved == 0 ? 0 : -1;
}

void saveImageAs(UV::Widget*, void*) {
    std::optional<std::string> chosen = chooseFileToSave({{"PNG Image (*.png)", "*.png"}});
    if (chosen) saveImage(*chosen);
}
