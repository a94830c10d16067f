// PNG files of drawn surfaces.
#pragma once
#include <SDL.h>

/// Writes the surface as an 8-bit RGBA PNG at `path`. 0, or -1 with the reason
/// in SDL_GetError() (what is left at `path` then is no complete image).
int writePngFile(SDL_Surface* surface, const char* path);
