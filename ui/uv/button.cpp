// Button, ImageButton and Switch: hover/press states, clicks and drawing.
#include "ui/uv/button.h"

#include "ui/uv/colors.h"
#include "ui/uv/image_store.h"

namespace UV {

// The toolkit passes no data with its callbacks.
static void* const kNoData = nullptr;

Button::Button(const ButtonDesc& desc)
    : onClick(desc.onClick), onHoverEnter(desc.onHoverEnter), onHoverLeave(desc.onHoverLeave), bounds(desc.bounds) {}

// The hover callbacks fire only on the changes 0 to 1 and 1 to 0. State 2 takes neither branch, so
// dragging a pressed button out and back in calls nothing.
void Button::onMouseMove(int x, int y) {
    if (!enabled) return;
    if (insideRect16(bounds, x, y)) {
        if (state == 0) {
            state = 1;
            if (onHoverEnter) onHoverEnter(this, kNoData);
        }
    } else if (state == 1) {  // a pressed button keeps its state outside
        state = 0;
        if (onHoverLeave) onHoverLeave(this, kNoData);
    }
}

bool Button::onMouseDown(int x, int y) {
    // The press position is not tested: the button arms only if an earlier onMouseMove set state
    // 1.
    if (enabled && state == 1) state = 2;
    return false;  // later siblings still see the press
}

bool Button::onMouseUp(int x, int y) {
    if (!enabled) return false;
    if (insideRect16(bounds, x, y)) {
        // Set before onClick runs, so the callback sees the button as hovered, not pressed. The
        // result is true only when there was a callback to call; without one, the container offers
        // the release to later siblings.
        state = 1;
        if (onClick) {
            onClick(this, kNoData);
            return true;
        }
        return false;
    }
    // A press dragged off the button ends here, since onMouseMove leaves state 2 alone.
    state = 0;
    return false;
}

// Fill by state and the dark outline: shared by Button and ImageButton.
static void drawButtonFrame(const Rect& b, int state) {
    // States 1 and 2 share the hover colours, so a pressed button looks like a hovered one.
    if (state == 0)
        drawRect(pairRect(b.x0, b.y0, b.x1, b.y1, kIdleFill, kIdlePair));
    else
        drawRect(pairRect(b.x0, b.y0, b.x1, b.y1, kHoverFill, kHoverPair));
    drawRect(flatRect(b.x0, b.y0, b.x1, b.y1, kDark, false));
}

void Button::draw() {
    if (!enabled) return;
    drawButtonFrame(bounds, state);
    // y is the bottom edge of the text: a button from y 10 to 32 has its middle at 21 and its
    // caption ending at 29.
    if (!text.empty()) drawText((float)(bounds.x0 + 2), (float)((bounds.y0 + bounds.y1) / 2 + 8), 0, text.c_str());
}

void Button::setPosition(int x, int y) {
    int w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    bounds = Rect{x, y, x + w, y + h};
}

void Button::setSize(int width, int height) {
    bounds.x1 = bounds.x0 + width;
    bounds.y1 = bounds.y0 + height;
}

// Creating the store here means imageStore is set once an image button exists, even before an
// image is loaded.
ImageButton::ImageButton(const ButtonDesc& desc) : Button(desc) { ensureImageStore(); }

void ImageButton::draw() {
    if (!enabled) return;
    drawButtonFrame(bounds, state);
    // The image is drawn at its own size, neither scaled nor clipped to the button.
    if (image != 0) drawImage(image, bounds.x0 + 6, bounds.y0 + 6);
}

// The descriptor's hover callbacks are not taken over; a Switch changes its hover state silently.
Switch::Switch(const ButtonDesc& desc) : onClick(desc.onClick) {
    bounds = Rect{desc.bounds.x0, desc.bounds.y0, desc.bounds.x0 + 20, desc.bounds.y0 + 20};
}

void Switch::onMouseMove(int x, int y) {
    if (!enabled) return;
    if (insideRect16(bounds, x, y)) {
        if (state == 0) state = 1;
    } else if (state == 1) {
        state = 0;
    }
}

bool Switch::onMouseDown(int x, int y) {
    if (enabled && state == 1) state = 2;
    return false;
}

bool Switch::onMouseUp(int x, int y) {
    if (!enabled) return false;
    if (insideRect16(bounds, x, y)) {
        state = 1;
        // `on` is written after the callback returns, so the callback must not destroy the switch.
        // Unlike Button, the release counts as handled even without a callback.
        if (onClick) onClick(this, kNoData);
        on = !on;
        return true;
    }
    state = 0;
    return false;
}

void Switch::draw() {
    if (!enabled) return;
    const Rect& b = bounds;
    // The box is smaller than the bounds: at origin (0, 0) it spans (1, 4) to (14, 17), and the
    // mark below spans (3, 6) to (12, 15), leaving 2 pixels on each side.
    if (state == 0)
        drawRect(pairRect(b.x0 + 1, b.y0 + 4, b.x1 - 6, b.y1 - 3, kIdleFill, kIdlePair));
    else
        drawRect(pairRect(b.x0 + 1, b.y0 + 4, b.x1 - 6, b.y1 - 3, kSwitchHoverFill, kSwitchHoverPair));
    drawRect(flatRect(b.x0 + 1, b.y0 + 4, b.x1 - 6, b.y1 - 3, kDark, false));
    if (on) drawRect(flatRect(b.x0 + 3, b.y0 + 6, b.x1 - 8, b.y1 - 5, kDark));
    // The caption starts 4 pixels right of the bounds, so neither getBounds nor the hit tests
    // include it.
    if (!text.empty()) drawText((float)(b.x1 + 4), (float)b.y1, 0, text.c_str());
}

void Switch::setPosition(int x, int y) { bounds = Rect{x, y, x + 20, y + 20}; }

}  // namespace UV
