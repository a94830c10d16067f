// The window driver of the GUI tests.
#include "window_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "ui/controller.h"

// Runs the program's real window inside the test process: startWindow brings it up once with
// throwaway settings, the push functions queue synthetic SDL events, and the frame functions copy
// drawn pixels into a Frame for comparison. A pushed event does nothing by itself; the program
// sees it when it next takes events from the queue. The reading functions and layersSwitch go
// through the globals application and theController without checking them, so they need
// startWindow first. Functions that read or draw a texture switch the renderer's target and must
// set it back to the window.
bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

namespace {
// The temporary settings folders of this process, removed when it ends
// (not by a forked child, whose parent still uses them).
struct MadeFolders {
    std::vector<std::string> paths;
    pid_t owner = getpid();
    ~MadeFolders() {
        if (getpid() != owner) return;
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, so one stubborn
        // folder neither ends the process from a destructor nor keeps the rest from being removed.
        for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
};
MadeFolders madeFolders;
}  // namespace

std::string useTemporarySettingsFolder() {
    // mkdtemp writes the unique name over the six X's, so this has to be a writable array; it is a
    // local, and both the list and the return value take their own string copies of it.
    char pattern[] = "/tmp/tessary-settings-XXXXXX";
    const char* folder = mkdtemp(pattern);
    EXPECT_NE(folder, nullptr) << "no temporary settings folder";
    setenv("XDG_CONFIG_HOME", folder ? folder : "/nonexistent", 1);
    if (folder) madeFolders.paths.push_back(folder);
    return folder ? folder : "";
}

void startWindow() {
    static bool started = false;
    if (started) return;
    const std::string folder = useTemporarySettingsFolder() + "/tessary";
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/settings.txt") << "windowX = 40\nwindowY = 40\nwindowWidth = 640\nwindowHeight = 480\n";
    ASSERT_EQ(chdir(TESSARY_RUNTIME_DIR), 0) << TESSARY_RUNTIME_DIR;
    startUp(".");
    // Set last: a failed ASSERT above returns early and leaves this false, so the next test tries
    // again.
    started = true;
}

Frame readFrame() {
    Frame frame;
    frame.width = application->windowWidth;
    frame.height = application->windowHeight;
    frame.pixels.resize((size_t)frame.width * (size_t)frame.height);
    renderFrame();
    // Read before presenting, because SDL leaves the back buffer's contents undefined after
    // SDL_RenderPresent. The pitch is in bytes, four per pixel.
    EXPECT_EQ(SDL_RenderReadPixels(application->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(),
                                   frame.width * 4),
              0)
        << SDL_GetError();
    SDL_RenderPresent(application->renderer);
    return frame;
}

namespace {
/// The pixels of the renderer's current target.
Frame readTarget(int width, int height) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.resize((size_t)width * (size_t)height);
    EXPECT_EQ(SDL_RenderReadPixels(application->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(),
                                   width * 4),
              0)
        << SDL_GetError();
    return frame;
}
}  // namespace

Frame readMapTexture() {
    ApplicationFontManager& app = *application;
    if (!app.mapTexture) return Frame();
    SDL_SetRenderTarget(app.renderer, app.mapTexture);
    Frame frame = readTarget(app.mapTextureWidth, app.mapTextureHeight);
    SDL_SetRenderTarget(app.renderer, nullptr);
    return frame;
}

Frame renderedText(int font, const std::string& text, uint32_t background) {
    ApplicationFontManager& app = *application;
    const int width = 1024, height = 64;
    SDL_Texture* scratch =
        SDL_CreateTexture(app.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    EXPECT_NE(scratch, nullptr) << SDL_GetError();
    if (!scratch) return Frame();
    SDL_SetRenderTarget(app.renderer, scratch);
    SDL_SetRenderDrawColor(app.renderer, (background >> 16) & 255, (background >> 8) & 255, background & 255, 255);
    SDL_RenderClear(app.renderer);
    app.drawText(8.0f, 48.0f, font, text.c_str());
    const Frame drawn = readTarget(width, height);
    SDL_SetRenderTarget(app.renderer, nullptr);
    SDL_DestroyTexture(scratch);
    // Starts as an inverted box, so the first differing pixel sets all four sides; differing
    // columns 10 to 14 give x0 = 10, x1 = 14 and a width of 5. If x1 is still -1 afterwards, no
    // pixel differs from the background.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (drawn.at(x, y) != (background | 0xff000000u)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    Frame cut;
    if (x1 < 0) return cut;
    cut.width = x1 - x0 + 1;
    cut.height = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cut.pixels.push_back(drawn.at(x, y));
    return cut;
}

bool containsImage(const Frame& image, const Frame& pattern) {
    // An empty pattern counts as absent, so text that drew nothing cannot pass as found.
    if (pattern.width == 0 || pattern.width > image.width || pattern.height > image.height) return false;
    for (int top = 0; top + pattern.height <= image.height; ++top)
        for (int left = 0; left + pattern.width <= image.width; ++left) {
            bool same = true;
            for (int y = 0; y < pattern.height && same; ++y)
                for (int x = 0; x < pattern.width && same; ++x) same = image.at(left + x, top + y) == pattern.at(x, y);
            if (same) return true;
        }
    return false;
}

void saveFrame(const Frame& frame, const std::string& name) {
    std::string dir = TESSARY_ARTIFACTS_DIR;
    mkdir(dir.c_str(), 0755);
    // The surface borrows the frame's pixels without copying, so the frame must outlive it;
    // SDL_FreeSurface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32, frame.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SavePNG(surface, (dir + "/" + name).c_str()), 0);
    SDL_FreeSurface(surface);
}

// Frame::at forces alpha to 255, so a colour passed with any other alpha matches no pixel.
int countPixels(const Frame& f, int x0, int y0, int x1, int y1, uint32_t color) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += f.at(x, y) == color;
    return n;
}

void pushButton(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushMotion(int x, int y) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
}

void pushClick(int x, int y, Uint8 button) {
    pushMotion(x, y);
    pushButton(SDL_MOUSEBUTTONDOWN, x, y, button);
    pushButton(SDL_MOUSEBUTTONUP, x, y, button);
}

void pushDrop(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());  // freed by the frame loop
    SDL_PushEvent(&e);
}

// Only reports a size to the program; the real window keeps its own.
void pushResize(int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    e.window.data1 = w;
    e.window.data2 = h;
    SDL_PushEvent(&e);
}

// The event is given no pointer position, so a caller that cares where the wheel turns pushes a
// motion first.
void pushWheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

UV::Switch* layersSwitch(const std::string& caption) {
    // The static casts rely on the widget tree's shape: a Tab as the core's first child, a VStack
    // as the first child of its first page. Another layout gives undefined behaviour, not nullptr.
    auto* tab = static_cast<UV::Tab*>(theController->core->children[0]);
    auto* layers = static_cast<UV::VStack*>(tab->pages[0]->children[0]);
    for (UV::Widget* child : layers->children) {
        auto* sw = dynamic_cast<UV::Switch*>(child);
        if (sw != nullptr && sw->text == caption) return sw;
    }
    return nullptr;
}
