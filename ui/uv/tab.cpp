// Tab bar selection, event forwarding to the shown page, and drawing.
#include "ui/uv/tab.h"

#include <cstdint>

#include "ui/uv/colors.h"
#include "ui/uv/container.h"

namespace UV {

// Maps a pointer x to a tab index, and passes moves and presses outside the bar, and releases
// anywhere, to the selected page. The index is scaled in unsigned arithmetic, so x must not lie
// left of the bar: with three tabs over 300 pixels, 150 gives index 1, while 300 computes 3 and is
// cut to 2. Drawing paints the bar, then the tabs, then the selected page.
int Tab::tabIndexAt(int x) const {
    unsigned n = (unsigned)pages.size();
    unsigned span = (unsigned)(bounds.x1 - bounds.x0);
    if (n == 0) return -1;
    if (span == 0) return 0;  // a bar of no width: avoid dividing by zero
    unsigned index = n * (unsigned)(x - bounds.x0) / span;
    if (index > n - 1) index = n - 1;
    return (int)index;
}

void Tab::onMouseMove(int x, int y) {
    if (pages.empty()) return;
    if (insideRect(bounds, x, y)) {
        hover = tabIndexAt(x);
    } else {
        hover = -1;
        if (selected >= 0) pages[selected]->onMouseMove(x, y);
    }
}

bool Tab::onMouseDown(int x, int y) {
    if (pages.empty()) return false;
    // The test and the lookup use the same 16-bit x, so the index matches the point that passed.
    if (insideRect16(bounds, x, y))
        selected = tabIndexAt((int)(uint16_t)x);
    else if (selected >= 0)
        pages[selected]->onMouseDown(x, y);
    return false;
}

bool Tab::onMouseUp(int x, int y) {
    if (!pages.empty() && selected >= 0) pages[selected]->onMouseUp(x, y);
    return false;
}

void Tab::draw() {
    drawRect(flatRect(bounds.x0, bounds.y0, bounds.x1, bounds.y1, kDark));
    if (!names.empty()) {
        // Whole pixels per tab: 200 across three gives 66 and leaves 2 unused at the right.
        int w = (int)((unsigned)(bounds.x1 - bounds.x0) / (unsigned)names.size());
        for (int i = 0; i < (int)names.size(); ++i) {
            int tx0 = bounds.x0 + 4 + i * w;
            int tx1 = tx0 + w - 4;
            int ty0 = bounds.y0 + 14;
            drawRect(flatRect(tx0, ty0, tx1, bounds.y1 - 1, kDark, false));
            uint32_t fill = i == selected ? kSelectedTab : i == hover ? kHoveredTab : kDark;
            drawRect(flatRect(tx0, ty0, tx1, bounds.y1, fill));
            drawText((float)(tx0 + 6), (float)(bounds.y0 + 32), 0, names[i].c_str());
        }
    }
    if (!pages.empty() && selected >= 0) pages[selected]->draw();
}

void Tab::setPosition(int x, int y) {
    // Only the bar moves; the pages keep their own positions.
    int w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    bounds = Rect{x, y, x + w, y + h};
}

void Tab::setSize(int width, int height) {
    bounds.x1 = bounds.x0 + width;
    bounds.y1 = bounds.y0 + height;
}

void Tab::addPage(const std::string& name, Page* page) {
    names.push_back(name);
    pages.push_back(page);
    // The size is read after the push, so the first page gets index 0.
    if (selected == -1) selected = (int)pages.size() - 1;
}

}  // namespace UV
