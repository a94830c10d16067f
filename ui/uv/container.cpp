// Container event forwarding, drawing and geometry; VStack placement.
#include "ui/uv/container.h"

#include <algorithm>

#include "ui/uv/colors.h"

namespace UV {

void Container::onMouseMove(int px, int py) {
    // There is no early stop: a widget the pointer has just left needs the move to drop its hover
    // state.
    for (Widget* child : children) child->onMouseMove(px, py);
}

bool Container::onMouseDown(int px, int py) {
    // The earliest added child wins, although draw paints later ones on top. A handler must not
    // add to or remove from `children`, as that would invalidate this loop's iterators.
    for (Widget* child : children)
        if (child->onMouseDown(px, py)) return true;
    return false;
}

bool Container::onMouseUp(int px, int py) {
    for (Widget* child : children)
        if (child->onMouseUp(px, py)) return true;
    return false;
}

bool Container::onSpareEvent(int a, int b) {
    for (Widget* child : children)
        if (child->onSpareEvent(a, b)) return true;
    return false;
}

bool Container::forwardSpareDown(int px, int py) {
    for (Widget* child : children)
        if (child->onSpareDown((int)(uint16_t)px, (int)(uint16_t)py)) return true;
    return false;
}

bool Container::forwardSpareUp(int px, int py) {
    for (Widget* child : children)
        if (child->onSpareUp((int)(uint16_t)px, (int)(uint16_t)py)) return true;
    return false;
}

void Container::draw() {
    // Outline, background and children are painted in this order, and each covers the earlier ones
    // where they overlap.
    if (borderShown != 0) {
        Rect b;
        getBounds(b);
        drawRect(flatRect(b.x0, b.y0, b.x1, b.y1, borderColor, false));
    }
    if (background != 0) drawRect(flatRect(x, y, x + 270, y + 96, background));
    for (Widget* child : children) child->draw();
}

void Container::setPosition(int newX, int newY) {
    for (Widget* child : children) {
        Rect b;
        child->getBounds(b);
        // Uses the old origin, which is why x and y change only after the loop. Moving the origin
        // from (10, 10) to (50, 30) takes a child at (15, 40) to (55, 60).
        child->setPosition(b.x0 + newX - x, b.y0 + newY - y);
    }
    x = newX;
    y = newY;
}

void Container::getBounds(Rect& out) {
    // Without children the result stays a rectangle of zero size at the origin.
    out = Rect{x, y, x, y};
    for (Widget* child : children) {
        Rect b;
        child->getBounds(b);
        out.x0 = std::min(out.x0, b.x0);
        out.y0 = std::min(out.y0, b.y0);
        out.x1 = std::max(out.x1, b.x1);
        out.y1 = std::max(out.y1, b.y1);
    }
}

void Container::addChild(Widget* child) { children.push_back(child); }

void VStack::childAdded(Widget* child) {
    // Only heights count, not where the earlier children are now.
    int h = 0;
    for (Widget* earlier : children) {
        Rect b;
        earlier->getBounds(b);
        // Each earlier child takes its height plus a gap of 12: after heights 20 and 30, h is 32 +
        // 42 = 74 and the next child goes to y + 86.
        h += b.y1 - b.y0 + 12;
    }
    child->setPosition(x, y + 12 + h);
}

void VStack::addChild(Widget* child) {
    if (child->parent) child->parent->childRemoved(child);
    child->parent = this;
    // childAdded sums all of `children`, so a child already in the list would be pushed down by
    // its own height plus 12.
    childAdded(child);  // placed before it joins the list
    children.push_back(child);
}

}  // namespace UV
