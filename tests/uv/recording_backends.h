// Drawing back-ends that record every request instead of drawing, so that
// widget drawing can be checked without a window.
#pragma once
#include <string>
#include <vector>

#include "ui/uv/backends.h"

struct RecordedText {
    float x, y;
    int font;
    std::string text;
};

class RecordingFonts : public UV::FontManager {
public:
    void drawText(float x, float y, int font, const char* text) override { texts.push_back({x, y, font, text}); }
    std::vector<RecordedText> texts;
};

class RecordingRects : public UV::RectManager {
public:
    void drawRect(const UV::RectSpec& request) override { rects.push_back(request); }
    std::vector<UV::RectSpec> rects;
};

/// Connects both recorders as the process-wide back-ends for one test.
struct RecordingBackends {
    RecordingFonts fonts;
    RecordingRects rects;
    RecordingBackends() {
        UV::textRenderer = &fonts;
        UV::rectRenderer = &rects;
    }
    ~RecordingBackends() {
        UV::textRenderer = nullptr;
        UV::rectRenderer = nullptr;
    }
    void clear() {
        fonts.texts.clear();
        rects.rects.clear();
    }
};

inline bool sameRect(const UV::RectSpec& s, int x0, int y0, int x1, int y1) {
    return s.x0 == x0 && s.y0 == y0 && s.x1 == x1 && s.y1 == y1;
}
