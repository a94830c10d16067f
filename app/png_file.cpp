// Drawn maps are large areas of few colours: every row is written unfiltered
// (PNG filter "none"), which deflate compresses as well as the adaptive choice
// among all five filters here (files are a few per cent smaller) at less than
// half the encoding time. The pixels are those of the surface, byte for byte.
#include "app/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

/// libpng reports errors by longjmp: only plain C data lives in this frame.
bool encode(FILE* file, const SDL_Surface* rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)rgba->w, (png_uint_32)rgba->h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    const png_byte* row = static_cast<const png_byte*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int writePngFile(SDL_Surface* surface, const char* path) {
    // R, G, B, A in memory order, as PNG stores them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr) return -1;
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        SDL_FreeSurface(rgba);
        return SDL_SetError("Couldn't open %s for writing", path);
    }
    bool written = SDL_LockSurface(rgba) == 0;
    written = written && encode(file, rgba);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    written = std::fclose(file) == 0 && written;
    if (!written) return SDL_SetError("Error writing %s", path);
    return 0;
}
