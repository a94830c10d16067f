// Slider geometry, hover parts, stepping and thumb dragging.
#include "ui/uv/slider.h"

#include <cstdint>

#include "ui/uv/colors.h"

namespace UV {

// Lays out two square buttons at the ends of a bar with a thumb between them, and maps pointer
// positions to a value and back. Moves classify the part under the pointer and presses act on that
// stored part, so a move has to come before a press. Value changes by press or drag pass through
// one clamp-and-notify step that also moves the thumb. The layout hangs on the first button's
// corner.
Slider::Slider() { updateThumb(); }

void Slider::clampAndNotify() {
    if (minValue > value) value = minValue;
    if (value > maxValue) value = maxValue;
    // Runs even when the value did not change, and before the thumb moves, so the callback sees
    // the new value with the old thumb.
    if (onChange) onChange(this, nullptr);
    updateThumb();
}

void Slider::setValue(double v) {
    value = v;
    clampAndNotify();
}

void Slider::setPosition(int x, int y) {
    int s = vertical ? width : height;
    int l = vertical ? height : width;
    // A vertical 16 by 100 bar at (0, 0) gets buttons at y 0 to 16 and 84 to 100.
    decButton = Rect{x, y, x + s, y + s};
    if (vertical)
        incButton = Rect{x, y + l - s, x + s, y + l};
    else
        incButton = Rect{x + l - s, y, x + l, y + s};
    updateThumb();
}

void Slider::setSize(int w, int h) {
    if (w > 0) width = w;
    if (h > 0) height = h;
    // Reapplies the origin so that the far button and the thumb follow the new size.
    setPosition(decButton.x0, decButton.y0);
}

void Slider::updateThumb() {
    int s = vertical ? width : height;
    int l = vertical ? height : width;
    int track = l - 2 * s;
    // On a vertical 16 by 100 bar at y 0 the track is 68 and the thumb 13, so value 0.5 gives
    // offset 27 and a thumb top of 43.
    int t = (int)(track * thumbFraction);
    // An empty range has no thumb position of its own: keep the thumb at the start.
    double range = maxValue - minValue;
    double share = range != 0.0 ? (value - minValue) / range : 0.0;
    int offset = (int)(share * (track - t));
    if (vertical) {
        int top = decButton.y1 + offset;
        thumb = Rect{decButton.x0 + 1, top, decButton.x1 - 1, top + t};
    } else {
        int left = decButton.x1 + offset;
        thumb = Rect{left, decButton.y0 + 1, left + t, decButton.y1 - 1};
    }
}

void Slider::onMouseMove(int x, int y) {
    if (pressed) {
        // A press on the track beside the thumb freezes the hover part until release.
        if (hoverPart != 3) return;
        // The thumb's share of its free travel becomes the value (right for the 0..1 range).
        int travel, along;
        if (vertical) {
            travel = incButton.y0 - decButton.y1 - (thumb.y1 - thumb.y0);
            // Grabbing at 50 with the thumb top at 43 stores -7; moving to 60 then gives 60 - 7 -
            // 16 = 37 of 55 free pixels, about 0.67.
            along = grabOffset + y - decButton.y1;
        } else {
            travel = incButton.x0 - decButton.x1 - (thumb.x1 - thumb.x0);
            along = grabOffset + x - decButton.x1;
        }
        if (travel == 0) return;  // a thumb that fills the track cannot move
        value = (double)along / (double)travel;
        clampAndNotify();
        return;
    }
    hoverPart = 0;
    // Edges are inclusive and the leading track strip tested below covers the first button as
    // well, so the buttons must be tested first.
    if (insideRect(decButton, x, y)) {
        hoverPart = 2;
    } else if (insideRect(incButton, x, y)) {
        hoverPart = 4;
    } else if (insideRect(thumb, x, y)) {
        hoverPart = 3;
    } else if (vertical) {
        if (insideRect(Rect{decButton.x0, decButton.y0, decButton.x1, thumb.y0}, x, y))
            hoverPart = 1;
        else if (insideRect(Rect{thumb.x0, thumb.y1, incButton.x1, incButton.y0}, x, y))
            hoverPart = 5;
    } else {
        if (insideRect(Rect{decButton.x0, decButton.y0, thumb.x0, decButton.y1}, x, y))
            hoverPart = 1;
        else if (insideRect(Rect{thumb.x1, thumb.y0, incButton.x0, incButton.y1}, x, y))
            hoverPart = 5;
    }
}

bool Slider::onMouseDown(int x, int y) {
    switch (hoverPart) {
    case 1:
        pressed = true;
        setValue(value - trackStep);
        return true;
    case 2:
        setValue(value - buttonStep);
        return true;
    case 3:
        pressed = true;
        grabOffset = vertical ? thumb.y0 - (int)(uint16_t)y : thumb.x0 - (int)(uint16_t)x;
        return true;
    case 4:
        setValue(value + buttonStep);
        return true;
    case 5:
        setValue(value + trackStep);
        pressed = true;
        return true;
    default:
        return false;
    }
}

bool Slider::onMouseUp(int x, int y) {
    pressed = false;
    return false;
}

void Slider::draw() {
    // One background from the first button's corner to the far corner of the last covers the track
    // too.
    drawRect(flatRect(decButton.x0, decButton.y0, incButton.x1, incButton.y1, kDark));
    const Rect& d = decButton;
    const Rect& i = incButton;
    if (hoverPart == 2)
        drawRect(pairRect(d.x0, d.y0, d.x1, d.y1, kSwitchHoverFill, kSwitchHoverPair));
    else
        drawRect(pairRect(d.x0, d.y0, d.x1, d.y1, kIdleFill, kIdlePair));
    drawRect(flatRect(d.x0 + 1, d.y0, d.x1, d.y1 - 1, kDark, false));
    if (hoverPart == 4)
        drawRect(pairRect(i.x0, i.y0, i.x1, i.y1, kSwitchHoverFill, kSwitchHoverPair));
    else
        drawRect(pairRect(i.x0, i.y0, i.x1, i.y1, kIdleFill, kIdlePair));
    drawRect(flatRect(i.x0 + 1, i.y0, i.x1, i.y1 - 1, kDark, false));
    if (hoverPart == 3)
        drawRect(pairRect(thumb.x0, thumb.y0, thumb.x1, thumb.y1, kHoverFill, kHoverPair));
    else
        drawRect(pairRect(thumb.x0, thumb.y0, thumb.x1, thumb.y1, kIdleFill, kIdlePair));
}

}  // namespace UV
