// Combo opening, closing, selection and drawing.
#include "ui/uv/combo.h"

#include "ui/uv/colors.h"

namespace UV {

Combo::Combo() : list(new List()) {
    list->setSize(200, 450);
    list->owner = this;
}

Combo::~Combo() = default;

void Combo::onMouseMove(int px, int py) {
    hover = insideRect(Rect{x, y, x + width, y + height}, px, py);
    if (open) list->onMouseMove(px, py);
}

bool Combo::onMouseDown(int px, int py) {
    // The list is asked before the box. If a choice fell through, a press away from the box would
    // return false and also reach the widgets behind the drop-down.
    if (open && list->onMouseDown(px, py)) return true;  // itemChosen has closed us
    if (!hover) {
        open = false;
        return false;  // the press goes on to later widgets
    }
    open = !open;
    if (open) list->setSize(width, -1);
    return true;
}

// Forwarded even when closed, because choosing an item closes the combo on the press and the list
// still needs the release that follows.
bool Combo::onMouseUp(int px, int py) { return list->onMouseUp(px, py); }

void Combo::draw() {
    drawRect(pairRect(x, y, x + width, y + height, 0xfffafafa, 0xffd2d2d2));
    drawRect(pairRect(x + width - 16, y, x + width, y + height, 0xfffafafa, 0xffd2d2d2));
    std::string shown = list->selectedText();
    if (!shown.empty()) drawText((float)(x + 10), (float)(y + height - 6), 0, shown.c_str());
    // Drawn as part of the combo, so siblings added later to the same container paint over the
    // open list.
    if (open) list->draw();
}

void Combo::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    list->setPosition(newX, newY + height);
}

void Combo::setSize(int w, int h) {
    width = w;
    height = h;
    list->setPosition(x, y + h);
    list->setSize(w, -1);
}

void Combo::itemChosen() {
    open = false;
    if (onSelect) onSelect->call(this, nullptr);
}

void Combo::select(int index) {
    // Stored first, so both callbacks read the new index: the list's own runs while `open` is
    // unchanged, then the combo's runs after closing.
    list->selected = index;
    if (list->onSelect) list->onSelect->call(list.get(), nullptr);
    itemChosen();
}

}  // namespace UV
