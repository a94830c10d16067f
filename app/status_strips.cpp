// The two strips of the map area: the messages of the last map load along
// its top, the readout of the cell under the mouse along its bottom.
#include <vector>

#include "app/application.h"
#include "app/load_messages.h"
#include "render/text_placement.h"

/// Font of the message strip: 14 pt white with a shadow.
static const int kMessageFont = 2;
static const int kMessageLineHeight = 18;  ///< [Units: pixels]
static const int kStripPadding = 8;

// Colours, 0xAARRGGBB.
static const uint32_t kFailureBackground = 0xff8c2b2b;
static const uint32_t kMessageBackground = 0xff4a4a4a;
static const uint32_t kReadoutBackground = 0xffe6e6e6;

std::vector<std::string> messageStripRows() {
    std::vector<std::string> rows;
    if (!application) return rows;
    const int width = application->windowWidth - kMapAreaLeft - 2 * kStripPadding;
    // A single word wider than the strip stays whole: the window's edge cuts it.
    for (const std::string& line : messageStripLines(lastLoadMessages))
        wrapText(*application, kMessageFont, line, width, rows);
    return rows;
}

int messageStripHeight() {
    const size_t rows = messageStripRows().size();
    return rows == 0 ? 0 : (int)rows * kMessageLineHeight + kStripPadding;
}

void drawStatusStrips() {
    ApplicationFontManager& app = *application;
    SDL_Renderer* renderer = app.renderer;
    const int x0 = kMapAreaLeft, x1 = app.windowWidth;
    if (x1 <= x0) return;
    // Long lines end at the window's edge.
    SDL_Rect clip{x0, 0, x1 - x0, app.windowHeight};
    SDL_RenderSetClipRect(renderer, &clip);

    const int messageHeight = messageStripHeight();
    if (messageHeight > 0) {
        const std::vector<std::string> rows = messageStripRows();
        const uint32_t background = lastLoadMessages.failure.empty() ? kMessageBackground : kFailureBackground;
        app.rects.drawRect(UV::flatRect(x0, 0, x1, messageHeight, background));
        for (size_t k = 0; k < rows.size(); ++k)
            app.drawText((float)(x0 + kStripPadding), (float)(4 + kMessageLineHeight * (int)(k + 1)), kMessageFont,
                         rows[k].c_str());
    }

    const int readoutHeight = readoutStripHeight();
    if (readoutHeight > 0) {
        const int top = app.windowHeight - readoutHeight;
        app.rects.drawRect(UV::flatRect(x0, top, x1, app.windowHeight, kReadoutBackground));
        const std::array<std::string, 3>& lines = currentReadout();
        for (size_t k = 0; k < lines.size(); ++k)
            app.drawText((float)(x0 + 8), (float)(top + 3 + 16 * (int)(k + 1)), 0, lines[k].c_str());
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}
