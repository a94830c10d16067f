// The two strips of the map area: the messages of the last map load along
// its top, the readout of the cell under the mouse along its bottom.
#include <vector>

#include "app/application.h"
#include "app/load_messages.h"

// Colours, 0xAARRGGBB.
static const uint32_t kFailureBackground = 0xff8c2b2b;
static const uint32_t kMessageBackground = 0xff4a4a4a;
static const uint32_t kReadoutBackground = 0xffe6e6e6;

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
        const std::vector<std::string> lines = messageStripLines(lastLoadMessages);
        const uint32_t background = lastLoadMessages.failure.empty() ? kMessageBackground : kFailureBackground;
        app.rects.drawRect(UV::flatRect(x0, 0, x1, messageHeight, background));
        for (size_t k = 0; k < lines.size(); ++k)
            app.drawText((float)(x0 + 8), (float)(4 + 18 * (int)(k + 1)), 2, lines[k].c_str());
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
