// png-pixels FILE: writes the image's width and height as a text line, then its
// pixels as R, G, B, A bytes, row by row from the top. Two PNG files show the
// same picture exactly when this output is the same, however they were
// compressed (tools/golden.sh hashes it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png-pixels FILE\n");
        return 2;
    }
    SDL_Surface* image = IMG_Load(argv[1]);
    SDL_Surface* rgba = image ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rgba == nullptr) {
        std::fprintf(stderr, "png-pixels: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::printf("%d %d\n", rgba->w, rgba->h);
    const unsigned char* row = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) std::fwrite(row, 4, (size_t)rgba->w, stdout);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
