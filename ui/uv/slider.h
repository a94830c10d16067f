// The scroll bar: two arrow buttons, a track and a draggable thumb.
#pragma once
#include "ui/uv/widget.h"

namespace UV {

class Slider : public Widget {
public:
    Slider();
    void onMouseMove(int x, int y) override;
    bool onMouseDown(int x, int y) override;  ///< acts on the part under the last move
    bool onMouseUp(int x, int y) override;    ///< ends a press; never handles
    void draw() override;
    void setPosition(int x, int y) override;  ///< (x, y) is the top-left of decButton
    void setSize(int w, int h) override;      ///< non-positive values keep the old size
    void getBounds(Rect& out) override { out = thumb; }
    /// Clamps into [minValue, maxValue], calls onChange, moves the thumb.
    void setValue(double v);
    void updateThumb();

    ActionFn onChange = nullptr;
    Rect decButton;   ///< top or left arrow button; its corner is the slider's origin
    Rect incButton;   ///< bottom or right arrow button
    Rect thumb;
    int hoverPart = 0;  ///< 0 none, 1 track before thumb, 2 decButton, 3 thumb, 4 incButton, 5 track after
    bool pressed = false;
    bool vertical = true;
    int width = 16, height = 16;  ///< outer size in pixels
    double value = 0.0;
    double minValue = 0.0, maxValue = 1.0;
    double trackStep = 0.01;     ///< change of a click on the track
    double buttonStep = 0.2;     ///< change of a click on an arrow button
    double thumbFraction = 0.2;  ///< thumb length / track length
    int grabOffset = 0;          ///< thumb's leading edge minus the pointer when a drag began

private:
    void clampAndNotify();
};

}  // namespace UV
