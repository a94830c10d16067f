// The window's start placement from the displays and the remembered settings.
#include "app/window_placement.h"

#include <algorithm>

#include <SDL.h>

namespace {

// Width and height of the overlap of two rectangles (0 when apart).
void overlap(const DesktopRect& a, const DesktopRect& b, int& width, int& height) {
    width = std::max(0, std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x));
    height = std::max(0, std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y));
}

DesktopRect centredIn(const DesktopRect& area, int width, int height) {
    DesktopRect rect{area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
    // A window larger than the area keeps its title bar reachable.
    rect.x = std::max(rect.x, area.x);
    rect.y = std::max(rect.y, area.y);
    return rect;
}

}  // namespace

DesktopRect firstWindowRect(const DesktopRect& usable) {
    const int width = std::max(kFirstWindowWidth, usable.width * kFirstWindowPercent / 100);
    const int height = std::max(kFirstWindowHeight, usable.height * kFirstWindowPercent / 100);
    return centredIn(usable, width, height);
}

WindowPlacement startPlacement(const WindowSettings& settings, const std::vector<DisplayArea>& displays) {
    std::vector<DisplayArea> known = displays;
    if (known.empty()) {
        const DesktopRect smallest{0, 0, kFirstWindowWidth, kFirstWindowHeight};
        known.push_back({smallest, smallest});
    }
    WindowPlacement placement;
    if (!settings.hasGeometry) {
        placement.rect = firstWindowRect(known.front().usable);
        return placement;
    }
    placement.maximized = settings.maximized;
    const DesktopRect remembered{settings.x, settings.y, settings.width, settings.height};
    // The display holding the largest part of the window, if any holds enough.
    const DisplayArea* home = nullptr;
    long largest = 0;
    for (const DisplayArea& display : known) {
        int width = 0, height = 0;
        overlap(remembered, display.bounds, width, height);
        const bool enough = width >= std::min(kVisiblePart, remembered.width) &&
                            height >= std::min(kVisiblePart, remembered.height);
        if (enough && (long)width * height > largest) {
            largest = (long)width * height;
            home = &display;
        }
    }
    const DesktopRect& usable = (home ? *home : known.front()).usable;
    const int width = std::min(remembered.width, std::max(usable.width, 1));
    const int height = std::min(remembered.height, std::max(usable.height, 1));
    placement.rect = home ? DesktopRect{remembered.x, remembered.y, width, height} : centredIn(usable, width, height);
    return placement;
}

std::vector<DisplayArea> currentDisplays() {
    std::vector<DisplayArea> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        SDL_Rect bounds, usable;
        if (SDL_GetDisplayBounds(index, &bounds) != 0) continue;
        // Without a work-area hint from the desktop the whole display is usable.
        if (SDL_GetDisplayUsableBounds(index, &usable) != 0) usable = bounds;
        displays.push_back({{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}});
    }
    return displays;
}
