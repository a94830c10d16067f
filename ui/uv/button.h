// Buttons: the captioned Button, the ImageButton of the toolbar, and the
// 20 x 20 Switch (check box) that toggles on each click.
#pragma once
#include <string>

#include "ui/uv/widget.h"

namespace UV {

/// Construction record of Button, ImageButton and Switch; every field may be empty.
struct ButtonDesc {
    Rect bounds;
    ActionFn onClick = nullptr;
    ActionFn onHoverEnter = nullptr;
    ActionFn onHoverLeave = nullptr;
};

class Button : public Widget {
public:
    explicit Button(const ButtonDesc& desc);
    ~Button() override = default;
    void onMouseMove(int x, int y) override;
    bool onMouseDown(int x, int y) override;  ///< arms a hovered button; never handles
    bool onMouseUp(int x, int y) override;    ///< a release inside clicks, wherever the press was
    void draw() override;
    void setPosition(int x, int y) override;
    void setSize(int width, int height) override;
    void getBounds(Rect& out) override { out = bounds; }
    void setText(const std::string& value) { text = value; }

    bool enabled = true;  ///< false: ignores every event and draws nothing
    int state = 0;        ///< 0 idle, 1 pointer over it, 2 pressed
    ActionFn onClick = nullptr;
    ActionFn onHoverEnter = nullptr;
    ActionFn onHoverLeave = nullptr;
    Rect bounds;
    std::string text;
};

/// A button showing image `image` of the ImageStore instead of its caption.
class ImageButton : public Button {
public:
    explicit ImageButton(const ButtonDesc& desc);
    void draw() override;
    int image = 0;  ///< 1-based ImageStore number, 0 for none
};

/// A check box; always 20 x 20 at the descriptor's top-left corner.
class Switch : public Widget {
public:
    explicit Switch(const ButtonDesc& desc);
    ~Switch() override = default;
    void onMouseMove(int x, int y) override;
    bool onMouseDown(int x, int y) override;
    /// A release inside calls onClick (which still sees the old `on`), then flips `on`.
    bool onMouseUp(int x, int y) override;
    void draw() override;
    void setPosition(int x, int y) override;
    void getBounds(Rect& out) override { out = bounds; }
    void setText(const std::string& value) { text = value; }

    bool enabled = true;
    int state = 0;  ///< 0 idle, 1 pointer over it, 2 pressed
    ActionFn onClick = nullptr;
    Rect bounds;
    std::string text;
    bool on = true;
};

}  // namespace UV
