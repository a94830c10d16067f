// Small analyses built directly in memory for the map-view tests, a software
// render target to draw them into, and back-ends that record what was drawn.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "grid/map_analysis.h"
#include "ui/sdl_backends.h"
#include "ui/uv/backends.h"

/// A W x H grid with every flag closed, level-1 terrain, no openness, the
/// playable origin at (0, 0) and every colour, weight and unit speed the view
/// asks for (the speeds the built-in ones).
MapAnalysis makeViewAnalysis(int width, int height);
/// Opens all seven layers of grid cell (x, y).
void openCell(MapAnalysis& analysis, int x, int y);
/// Opens every cell.
void openAll(MapAnalysis& analysis);
uint32_t colorOf(const MapAnalysis& analysis, const char* name);

struct DrawnText {
    float x, y;
    int font;
    std::string text;
};

/// Text back-end that keeps every call.
class RecordingText : public UV::FontManager {
public:
    std::vector<DrawnText> calls;
    void drawText(float x, float y, int font, const char* text) override { calls.push_back({x, y, font, text}); }
    const DrawnText* find(const std::string& text) const;
};

/// A software renderer drawing into an ARGB surface, with the SDL rectangle
/// back-end and a recording text back-end installed for the test's lifetime.
struct SoftwareTarget {
    SoftwareTarget(int width, int height);
    ~SoftwareTarget();
    /// The colour at (x, y) after everything queued has been drawn.
    uint32_t pixel(int x, int y);
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlRectManager rects;
    RecordingText texts;
};
