// List scrolling, hit testing, selection and drawing.
#include "ui/uv/list.h"

#include <algorithm>
#include <cstdint>

#include "ui/uv/colors.h"
#include "ui/uv/combo.h"

namespace UV {

// Turns the scroll bar's value into a row offset and uses that one offset for both hit testing and
// drawing, so clicks land on the rows as drawn. Mouse events reach the bar while it is shown, and
// a press it does not take selects a row. Moving or resizing the list also places the bar along
// its right edge.
List::List() : scrollBar(new Slider()) {}

List::~List() = default;

int List::scrollOffset() const {
    // Ten 20-pixel rows plus the spare make 220; with height 100 and value 0.5 the offset is -60.
    int content = ((int)items.size() + 1) * itemHeight;  // one spare row
    if (content <= height) return 0;
    return -(int)((content - height) * scrollBar->value);
}

int List::itemAt(int px, int py) const {
    int offset = scrollOffset();
    // Points above the first row are rejected here because the cast below truncates toward zero
    // and would put -5 in row 0.
    if (px < x || px > x + width || py - offset < y) return -1;
    int index = (int)((double)(py - offset - y) / (double)itemHeight);
    return index < (int)items.size() ? index : -1;
}

void List::onMouseMove(int px, int py) {
    hover = itemAt(px, py);
    if (scrollBarShown) scrollBar->onMouseMove(px, py);
}

bool List::onMouseDown(int px, int py) {
    if (scrollBarShown && scrollBar->onMouseDown(px, py)) return true;
    int index = itemAt((int)(uint16_t)px, (int)(uint16_t)py);
    if (index < 0) return false;
    selected = index;
    // The selection is stored first, so the callback and the combo can already read it.
    if (onSelect) onSelect->call(this, nullptr);
    if (owner) owner->itemChosen();
    return true;
}

bool List::onMouseUp(int px, int py) { return scrollBarShown ? scrollBar->onMouseUp(px, py) : false; }

void List::draw() {
    RectSpec box = flatRect(x, y, x + width, y + height, 0xfffafafa);
    box.colors[3] = 0xffd2d2d2;
    drawRect(box);
    int offset = scrollOffset();
    if (hover >= 0) {
        int top = y + offset + hover * itemHeight;
        drawRect(flatRect(x, top, x + width, top + itemHeight, 0xfffafa77));
    }
    if (selected >= 0) {
        int top = y + offset + selected * itemHeight;
        drawRect(flatRect(x, top, x + width, top + itemHeight, 0xffdadaff));
    }
    for (int i = 0; i < (int)items.size(); ++i) {
        int ty = y + offset + 15 + i * itemHeight;
        // Text up to one row above the box is drawn at its top edge instead.
        if (ty + itemHeight >= y && ty <= y + height)
            drawText((float)(x + 10), (float)std::max(ty, y), 0, items[i].c_str());
    }
    if (scrollBarShown) scrollBar->draw();
}

void List::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    scrollBar->setPosition(x + width - 16, y);
    scrollBar->setSize(16, height);
}

void List::setSize(int w, int h) {
    if (h == -1) {
        // Measured once from the present items; rows added later need another call.
        h = (int)items.size() * itemHeight;
        scrollBarShown = false;
    }
    width = w;
    height = h;
    scrollBar->setPosition(x + width - 16, y);
    scrollBar->setSize(16, height);
}

std::string List::selectedText() const {
    if (selected >= 0 && selected < (int)items.size()) return items[selected];
    return std::string();
}

}  // namespace UV
