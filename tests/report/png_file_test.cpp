// PNG files of drawn surfaces: every pixel (alpha included) comes back as
// written, and a file that cannot be written is an error.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "report/png_file.h"

namespace {

// Writes patterned surfaces through writePngFile and reads them back with SDL_image, comparing
// pixels as ARGB8888 words, then checks the failure result for a bad path. The process id in the
// file name keeps parallel test runs from overwriting each other's files.
std::string tempPath(const char* name) {
    return testing::TempDir() + "/png-file-" + std::to_string(getpid()) + "-" + name;
}

TEST(PngFile, EveryPixelComesBackAsWritten) {
    // Odd sizes (rows of no round length) and every channel varying on its own.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Blue wraps modulo 256: x = 36, y = 22 gives 792, stored as 24. Alpha is never 0; its
            // lowest value is 7, at x = 1.
            const uint8_t a = (uint8_t)(x % 3 == 0 ? 255 : x * 7), r = (uint8_t)(x * 7), g = (uint8_t)(y * 11),
                          b = (uint8_t)(x * y);
            row[x] = SDL_MapRGBA(surface->format, r, g, b, a);
        }
    }
    const std::string path = tempPath("pixels.png");
    ASSERT_EQ(writePngFile(surface, path.c_str()), 0) << SDL_GetError();

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader chooses its own pixel format, so both sides need one layout before whole words
    // can be compared.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(back, nullptr);
    // The loop below indexes both surfaces by the original's size, so a smaller image must stop
    // here.
    ASSERT_EQ(back->w, surface->w);
    ASSERT_EQ(back->h, surface->h);
    int differing = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const auto at = [&](SDL_Surface* s) {
                return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
            };
            differing += at(back) != at(surface);
        }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(back);
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(surface);
    unlink(path.c_str());
}

TEST(PngFile, AnUnwritablePathIsAnError) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // Clears any older message, so the text checked below must come from this call.
    SDL_ClearError();
    EXPECT_EQ(writePngFile(surface, "/nonexistent-folder/view.png"), -1);
    EXPECT_NE(std::string(SDL_GetError()), "");
    SDL_FreeSurface(surface);
}

}  // namespace
