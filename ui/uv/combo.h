// A one-line box showing the selected item of its own List, which it opens
// below itself as a drop-down.
#pragma once
#include <memory>
#include <string>

#include "ui/uv/list.h"

namespace UV {

class Combo : public Widget {
public:
    Combo();  ///< the list starts 200 x 450 with this combo as its owner
    ~Combo() override;
    /// `hover` = pointer inside the box (edges included); an open list sees the move too.
    void onMouseMove(int x, int y) override;
    /// Decided by `hover` from the last move, not by the press position.
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    void draw() override;
    void setPosition(int newX, int newY) override;
    void setSize(int w, int h) override;
    void getBounds(Rect& out) override { out = Rect{x, y, x + width, y + height}; }

    void addItem(const std::string& text) { list->items.push_back(text); }
    /// Empties the items; hover and selection indices stay as they are.
    void clearItems() { list->items.clear(); }
    /// Called by the list after a selection: closes and notifies.
    void itemChosen();
    /// Selection from code, unchecked against the item count; notifies like a click.
    void select(int index);

    std::unique_ptr<List> list;  ///< the drop-down; owned
    int x = 0, y = 0;
    int width = 42, height = 22;
    bool open = false;
    bool hover = false;
    Callback* onSelect = nullptr;
};

}  // namespace UV
