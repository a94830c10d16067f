// Widget containers: Container (ordered children, forwards every event to
// every child), Page (one page of a Tab), Stack and VStack (places each new
// child below the earlier ones). Containers do not own their children.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/uv/widget.h"

namespace UV {

class Container : public Widget {
public:
    ~Container() override = default;  // releases only the array
    void onMouseMove(int x, int y) override;   ///< every child, in order
    bool onMouseDown(int x, int y) override;   ///< children in order until one handles it
    bool onMouseUp(int x, int y) override;
    bool onSpareEvent(int a, int b) override;
    void draw() override;
    /// Moves every child by the change of origin, then takes the new origin.
    void setPosition(int newX, int newY) override;
    /// Smallest rectangle holding the origin point and every child's bounds.
    void getBounds(Rect& out) override;

    virtual void addChild(Widget* child);                    // 20
    virtual void containerSpareHook() {}                     // 21
    virtual bool mouseDownEntry(int x, int y) { return onMouseDown(x, y); }  // 22
    virtual bool mouseUpEntry(int x, int y) { return onMouseUp(x, y); }      // 23
    virtual bool containerSpareQuery(int value) { return false; }           // 24
    virtual bool forwardSpareDown(int x, int y);             // 25
    virtual bool forwardSpareUp(int x, int y);               // 26
    virtual void setBorder(int shown, uint32_t color) {      // 27
        borderShown = shown;
        borderColor = color;
    }
    virtual void setBackground(uint32_t color) { background = color; }  // 28

    std::vector<Widget*> children;  ///< drawing and event order; not owned
    int borderShown = 0;            ///< non-zero: draw outlines the bounds
    uint32_t borderColor = 0;       ///< 0xAARRGGBB
    uint32_t background = 0;        ///< non-zero: draw fills 270 x 96 at the origin
    int x = 0, y = 0;               ///< origin
};

/// One page of a Tab; made by Core::newPage.
class Page : public Container {};

/// Base of VStack; no behaviour of its own.
class Stack : public Container {};

/// Places each added child at (x, y + 12 + the sum of the earlier children's
/// heights + 12 each). The panel advances `y` between additions to open gaps.
class VStack : public Stack {
public:
    void childAdded(Widget* child) override;
    void addChild(Widget* child) override;
};

}  // namespace UV
