// Following the window's size, place and maximised state, the last map
// folder and the last maps, for the settings file.
#include "app/remembered_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/application.h"
#include "app/settings_file.h"

namespace {

constexpr Uint32 kNotNormal = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP |
                              SDL_WINDOW_MINIMIZED;

/// The normal geometry before the last one noted: a window manager may
/// report the maximised size before it reports the maximised state.
DesktopRect earlierNormal;
bool haveEarlierNormal = false;

SDL_Window* theWindow() { return application ? application->window : nullptr; }

// The window's size, and the place of its frame's top-left corner: a window
// manager puts the frame where the program asks for the window (the usual
// north-west gravity), so asking for the client area's place would move the
// window down and right by the frame at every start.
DesktopRect windowRectNow(SDL_Window* window) {
    DesktopRect rect;
    SDL_GetWindowPosition(window, &rect.x, &rect.y);
    SDL_GetWindowSize(window, &rect.width, &rect.height);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
        rect.x -= left;
        rect.y -= top;
    }
    return rect;
}

DesktopRect rememberedRect() {
    const WindowSettings& s = rememberedSettings;
    return DesktopRect{s.x, s.y, s.width, s.height};
}

void setRememberedRect(const DesktopRect& rect) {
    WindowSettings& s = rememberedSettings;
    s.hasGeometry = true;
    s.x = rect.x;
    s.y = rect.y;
    s.width = rect.width;
    s.height = rect.height;
}

bool sameRect(const DesktopRect& a, const DesktopRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

WindowPlacement windowStartPlacement() {
    const WindowPlacement placement = startPlacement(rememberedSettings, currentDisplays());
    setRememberedRect(placement.rect);
    rememberedSettings.maximized = placement.maximized;
    haveEarlierNormal = false;
    return placement;
}

void followWindowGeometry(const SDL_WindowEvent& event) {
    SDL_Window* window = theWindow();
    if (!window) return;
    if (event.event == SDL_WINDOWEVENT_MAXIMIZED) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        const DesktopRect noted = rememberedRect();
        if (haveEarlierNormal && noted.width == width && noted.height == height) setRememberedRect(earlierNormal);
        haveEarlierNormal = false;
        return;
    }
    if (event.event != SDL_WINDOWEVENT_MOVED && event.event != SDL_WINDOWEVENT_RESIZED &&
        event.event != SDL_WINDOWEVENT_SIZE_CHANGED)
        return;
    if (SDL_GetWindowFlags(window) & kNotNormal) return;
    const DesktopRect now = windowRectNow(window);
    if (sameRect(now, rememberedRect())) return;
    earlierNormal = rememberedRect();
    haveEarlierNormal = rememberedSettings.hasGeometry;
    setRememberedRect(now);
}

void rememberWindowState() {
    SDL_Window* window = theWindow();
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    // A minimised window keeps what it was before.
    if (flags & SDL_WINDOW_MINIMIZED) return;
    rememberedSettings.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (!(flags & kNotNormal)) setRememberedRect(windowRectNow(window));
}

void saveWindowOnQuit() {
    rememberWindowState();
    saveRememberedSettings();
}

void rememberOpenedMap(const std::string& mapPath) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(mapPath, failed).lexically_normal();
    if (failed) return;
    const std::string folder = absolute.parent_path().string();
    if (!folder.empty()) rememberedSettings.lastMapFolder = folder;
    std::vector<std::string>& recent = rememberedSettings.recentMaps;
    const std::string map = absolute.string();
    recent.erase(std::remove(recent.begin(), recent.end(), map), recent.end());
    recent.insert(recent.begin(), map);
    if (recent.size() > kRecentMapCount) recent.resize(kRecentMapCount);
}

bool noMapOpenedBefore() {
    return rememberedSettings.recentMaps.empty() && rememberedSettings.lastMapFolder.empty();
}

std::string mapChooserStartFolder() {
    const std::string& folder = rememberedSettings.lastMapFolder;
    struct stat info;
    if (folder.empty() || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::string();
    return folder;
}
