// A column of text items with one selectable item and a vertical scroll bar;
// also the drop-down of a Combo.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/uv/slider.h"

namespace UV {

class Combo;

class List : public Widget {
public:
    List();
    ~List() override;
    void onMouseMove(int x, int y) override;
    /// The scroll bar first; then a press on an item selects it and notifies.
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    void draw() override;
    void setPosition(int newX, int newY) override;
    /// Height -1: tall enough for every item, and the scroll bar is hidden for good.
    void setSize(int w, int h) override;
    /// The selected item, or "" when `selected` names no item.
    std::string selectedText() const;

    /// Vertical offset of the rows (0 or negative) from the scroll bar's value.
    int scrollOffset() const;
    /// Index of the item whose row holds (px, py), or -1. There is no test
    /// against the bottom edge: rows below the box still count.
    int itemAt(int px, int py) const;

    std::vector<std::string> items;
    std::unique_ptr<Slider> scrollBar;  ///< owned
    bool scrollBarShown = true;
    int hover = -1;
    int selected = -1;
    int x = 0, y = 0;
    int width = 200, height = 32;
    int itemHeight = 20;  ///< pixels per row
    Callback* onSelect = nullptr;
    Combo* owner = nullptr;  ///< the combo whose drop-down this is
};

}  // namespace UV
