// Where the window opens: 85 % of the usable area of its display on a first
// start, else the remembered size and place, centred again when that place
// lies on no display any more.
#pragma once
#include <vector>

#include "app/settings_file.h"

/// A rectangle of the desktop [Units: pixels].
struct DesktopRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// One display: all of it, and the part that windows may use (without
/// panels and docks).
struct DisplayArea {
    DesktopRect bounds;
    DesktopRect usable;
};

struct WindowPlacement {
    DesktopRect rect;  ///< place of the frame's top-left corner, size of the client area
    bool maximized = false;
};

/// Share of the usable area a first window takes, per side [Units: percent].
constexpr int kFirstWindowPercent = 85;
/// Smallest first window [Units: pixels].
constexpr int kFirstWindowWidth = 640, kFirstWindowHeight = 480;
/// How much of a remembered window must overlap some display for its place
/// to be kept: enough to see it and drag it back [Units: pixels].
constexpr int kVisiblePart = 64;

/// 85 % of `usable` per side, at least 640 x 480, centred in it (but never
/// with its top-left corner outside it).
DesktopRect firstWindowRect(const DesktopRect& usable);
/// The placement for `settings` on `displays` (the first is the one a new
/// window appears on; an empty list behaves as one 640 x 480 display).
/// Without remembered geometry: firstWindowRect. Otherwise the remembered
/// rectangle where at least kVisiblePart x kVisiblePart of it lies on a
/// display, else the remembered size centred on the first display; a size
/// larger than the usable area of the display it lands on is reduced to it.
WindowPlacement startPlacement(const WindowSettings& settings, const std::vector<DisplayArea>& displays);
/// The displays SDL knows (after SDL_Init).
std::vector<DisplayArea> currentDisplays();
