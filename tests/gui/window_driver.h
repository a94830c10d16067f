// Driving the program's own window inside a test process under an X
// display: starting it once, pushing events into SDL's queue, and reading
// drawn frames back pixel by pixel.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

bool haveDisplay();

#define REQUIRE_DISPLAY()                                                                          \
    if (!haveDisplay())                                                                            \
    GTEST_SKIP() << "No X display (DISPLAY is not set): window tests run under xvfb-run, as "      \
                    "tools/test.sh does."

/// Points the settings folder ($XDG_CONFIG_HOME) of this process and its
/// children at a new empty temporary folder, so that no test reads or writes
/// the user's settings; returns that folder (the settings file goes into its
/// "tessary" subfolder).
std::string useTemporarySettingsFolder();

/// Starts the program's window once per process, from the runtime folder,
/// with its settings in a temporary folder that remembers a 640 x 480
/// window (the size the window tests are written for).
void startWindow();

namespace UV {
class Switch;
}
/// The switch captioned `caption` on the Layers page, or nullptr.
UV::Switch* layersSwitch(const std::string& caption);

/// One frame drawn and read back before it is presented.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  ///< ARGB8888, row by row
    uint32_t at(int x, int y) const { return pixels[(size_t)y * (size_t)width + (size_t)x] | 0xff000000u; }
};
Frame readFrame();
/// The map texture as the last frame drew it, at its own size (before zoom).
Frame readMapTexture();
/// `text` as the window's text back-end draws it in `font` over `background`,
/// cut to the pixels that differ from the background.
Frame renderedText(int font, const std::string& text, uint32_t background = 0xff000000u);
/// Whether `image` holds `pattern` somewhere, pixel for pixel.
bool containsImage(const Frame& image, const Frame& pattern);
/// Keeps a frame as a PNG in the build's artifacts folder, for people to look at.
void saveFrame(const Frame& frame, const std::string& name);
/// Pixels of `color` in x0..x1-1, y0..y1-1.
int countPixels(const Frame& f, int x0, int y0, int x1, int y1, uint32_t color);

void pushButton(Uint32 type, int x, int y, Uint8 button);
void pushMotion(int x, int y);
/// Motion to (x, y), then press and release there.
void pushClick(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
void pushDrop(const std::string& path);
void pushResize(int w, int h);
void pushWheel(int notches);
void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
void pushWindowEvent(Uint8 windowEvent);
