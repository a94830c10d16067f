// SDL2 / SDL2_ttf drawing back-ends.
#include "ui/sdl_backends.h"

#include "log/log.h"
#include "config/data_files.h"

namespace {
const char* const kFontFile = "FreeSansBold.ttf";

// The font file from the data folders; warns once when it is nowhere, as
// the window then shows no text at all.
std::string fontPath() {
    static bool warned = false;
    std::string found = findDataFile(kFontFile);
    if (found.empty() && !warned) {
        std::string searched;
        for (const std::string& directory : dataDirectories()) searched += (searched.empty() ? "" : ", ") + directory;
        logWarning("The font %s was not found (searched: %s); no text will be shown.\n", kFontFile, searched.c_str());
        warned = true;
    }
    return found;
}
}  // namespace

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
    const std::string path = fontPath();
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (!path.empty() && !font) logWarning("Could not open the font %s: %s\n", path.c_str(), TTF_GetError());
    fontTable[number] = font;
    return font;
}

SdlFontManager::~SdlFontManager() {
    for (auto& entry : renderedTexts) SDL_FreeSurface(entry.second);
}

SDL_Surface* SdlFontManager::renderedText(TTF_Font* font, SDL_Color color, const char* text) {
    const uint32_t rgba = (uint32_t)color.r << 24 | (uint32_t)color.g << 16 | (uint32_t)color.b << 8 | color.a;
    // Looked up by a view of the text: a frame that finds its texts allocates nothing.
    auto found = renderedTexts.find(std::make_tuple(font, rgba, std::string_view(text)));
    if (found != renderedTexts.end()) return found->second;
    // A bound on the memory, for texts that keep changing (the cell readout).
    if (renderedTexts.size() >= kRenderedTextLimit) {
        for (auto& entry : renderedTexts) SDL_FreeSurface(entry.second);
        renderedTexts.clear();
    }
    SDL_Surface* surface = TTF_RenderText_Blended(font, text, color);
    if (surface) renderedTexts.emplace(std::make_tuple(font, rgba, std::string(text)), surface);
    return surface;
}

// Copies `surface` with its bottom-left corner at (x, bottom).
static void blitText(SDL_Renderer* renderer, SDL_Surface* surface, int x, int bottom) {
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_Rect dst{x, bottom - h, w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
}

void SdlFontManager::drawText(float x, float y, int font, const char* text) {
    auto it = fontTable.find(font);
    if (it == fontTable.end() || it->second == nullptr || text == nullptr || text[0] == '\0') return;
    int ix = (int)x, iy = (int)y;
    blitText(fontRenderer, renderedText(it->second, SDL_Color{0, 0, 0, 255}, text), ix, iy);
    // The white copy one pixel up and left leaves the black one as a shadow.
    if (font >= 1) blitText(fontRenderer, renderedText(it->second, SDL_Color{255, 255, 255, 255}, text), ix - 1, iy - 1);
}

int SdlFontManager::textWidth(int font, const char* text) {
    int width = 0, height = 0;
    measureText(font, text, width, height);
    return width;
}

void SdlFontManager::measureText(int font, const char* text, int& width, int& height) {
    width = 0;
    height = 0;
    auto it = fontTable.find(font);
    // Measured as drawText renders it (TTF_RenderText: Latin-1).
    if (it == fontTable.end() || it->second == nullptr || text == nullptr || TTF_SizeText(it->second, text, &width, &height) != 0) {
        width = 0;
        height = 0;
    }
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

void SdlRectManager::fillRects(const UV::Rect* rects, int count, uint32_t color) {
    if (count <= 0) return;
    sdlRects.resize((size_t)count);
    for (int k = 0; k < count; ++k)
        sdlRects[(size_t)k] = SDL_Rect{rects[k].x0, rects[k].y0, rects[k].x1 - rects[k].x0, rects[k].y1 - rects[k].y0};
    SDL_SetRenderDrawColor(renderer, (color >> 16) & 255, (color >> 8) & 255, color & 255, color >> 24);
    SDL_RenderFillRects(renderer, sdlRects.data(), count);
}
