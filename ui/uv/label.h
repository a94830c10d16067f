// A one-line caption in white with a shadow (font 1).
#pragma once
#include <string>

#include "ui/uv/widget.h"

namespace UV {

class Label : public Widget {
public:
    ~Label() override = default;
    void onMouseMove(int x, int y) override {}
    bool onMouseDown(int x, int y) override { return false; }
    bool onMouseUp(int x, int y) override { return false; }
    void draw() override;  ///< nothing while `hidden` is non-zero
    void setPosition(int x, int y) override;
    void setSize(int width, int height) override;
    void getBounds(Rect& out) override { out = bounds; }
    void setText(const std::string& value) { text = value; }

    Rect bounds;
    std::string text;
};

}  // namespace UV
