// The SDL2 and SDL2_ttf implementations of the two drawing back-ends. The
// window's application object builds on them; the batch tool uses them with
// a software renderer to draw the map view without a window.
#pragma once
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "ui/uv/backends.h"

/// Text through SDL2_ttf: "FreeSansBold.ttf" from the data folders
/// (config/data_files.h) at three sizes (font 0: 12 pt black; 1: 16 pt and 2: 14 pt white with a black shadow).
class SdlFontManager : public UV::FontManager {
public:
    SDL_Renderer* fontRenderer = nullptr;
    std::map<int, TTF_Font*> fontTable;  ///< an entry may be null when opening failed

    /// Stores the renderer; initialises SDL2_ttf and opens the three fonts once.
    void initFonts(SDL_Renderer* renderer);
    /// The font under `number`, opened at `pointSize` when there is none yet.
    TTF_Font* getFont(int number, int pointSize);
    void drawText(float x, float y, int font, const char* text) override;
    /// Width `text` takes in `font` [Units: pixels]; 0 without that font.
    int textWidth(int font, const char* text);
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
