// SDL2 / SDL2_ttf drawing back-ends.
#include "ui/sdl_backends.h"

void SdlFontManager::initFonts(SDL_Renderer* renderer) {
    fontRenderer = renderer;
    if (TTF_WasInit() == 0) {
        TTF_Init();
        getFont(0, 12);
        getFont(1, 16);
        getFont(2, 14);
    }
}

TTF_Font* SdlFontManager::getFont(int number, int pointSize) {
    auto it = fontTable.find(number);
    if (it != fontTable.end()) return it->second;
    TTF_Font* font = TTF_OpenFont("FreeSansBold.ttf", pointSize);
    fontTable[number] = font;
    return font;
}

// Renders `text` in `color` and copies it with its bottom-left corner at (x, bottom).
static void blitText(SDL_Renderer* renderer, TTF_Font* font, const char* text, SDL_Color color, int x, int bottom) {
    SDL_Surface* surface = TTF_RenderText_Blended(font, text, color);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_Rect dst{x, bottom - h, w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

void SdlFontManager::drawText(float x, float y, int font, const char* text) {
    auto it = fontTable.find(font);
    if (it == fontTable.end() || it->second == nullptr || text == nullptr || text[0] == '\0') return;
    int ix = (int)x, iy = (int)y;
    blitText(fontRenderer, it->second, text, SDL_Color{0, 0, 0, 255}, ix, iy);
    // The white copy one pixel up and left leaves the black one as a shadow.
    if (font >= 1) blitText(fontRenderer, it->second, text, SDL_Color{255, 255, 255, 255}, ix - 1, iy - 1);
}

void SdlRectManager::drawRect(const UV::RectSpec& request) {
    uint32_t c = request.colors[0];
    SDL_SetRenderDrawColor(renderer, (c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24);
    SDL_Rect r{request.x0, request.y0, request.x1 - request.x0, request.y1 - request.y0};
    if (request.filled)
        SDL_RenderFillRect(renderer, &r);
    else
        SDL_RenderDrawRect(renderer, &r);
}
