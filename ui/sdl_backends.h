// The SDL2 and SDL2_ttf implementations of the two drawing back-ends. The
// window's application object builds on them; the batch tool uses them with
// a software renderer to draw the map view without a window.
#pragma once
#include <map>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "ui/uv/backends.h"

/// Text through SDL2_ttf: "FreeSansBold.ttf" from the data folders
/// (config/data_files.h) at three sizes (font 0: 12 pt black; 1: 16 pt and 2: 14 pt white with a black shadow).
class SdlFontManager : public UV::FontManager {
public:
    SDL_Renderer* fontRenderer = nullptr;
    /// An entry may be null when opening failed. A font stays open while the
    /// manager lives: the texts it keeps are known by the font's address.
    std::map<int, TTF_Font*> fontTable;

    SdlFontManager() = default;
    SdlFontManager(const SdlFontManager&) = delete;
    SdlFontManager& operator=(const SdlFontManager&) = delete;

    /// Stores the renderer; initialises SDL2_ttf and opens the three fonts once.
    void initFonts(SDL_Renderer* renderer);
    /// The font under `number`, opened at `pointSize` when there is none yet.
    TTF_Font* getFont(int number, int pointSize);
    void drawText(float x, float y, int font, const char* text) override;
    /// Width `text` takes in `font` [Units: pixels]; 0 without that font.
    int textWidth(int font, const char* text);
    /// The rendered text's box: its width, and the font's line height.
    void measureText(int font, const char* text, int& width, int& height) override;
    ~SdlFontManager() override;

private:
    /// `text` rendered in `font` and `color`, kept for later calls: the same
    /// three render the same pixels, and rendering a text costs far more than
    /// finding it again. Null when SDL2_ttf cannot render it.
    SDL_Surface* renderedText(TTF_Font* font, SDL_Color color, const char* text);
    /// Rendered texts by font, colour (0xRRGGBBAA) and text; at most kRenderedTextLimit.
    std::map<std::tuple<TTF_Font*, uint32_t, std::string>, SDL_Surface*, std::less<>> renderedTexts;
    static constexpr size_t kRenderedTextLimit = 256;
};

/// Flat rectangles through the SDL renderer (only the first colour shows).
class SdlRectManager : public UV::RectManager {
public:
    SDL_Renderer* renderer = nullptr;
    void drawRect(const UV::RectSpec& request) override;
    /// One SDL_RenderFillRects call: the renderer queues a single command.
    void fillRects(const UV::Rect* rects, int count, uint32_t color) override;

private:
    std::vector<SDL_Rect> sdlRects;  ///< reused by fillRects
};
