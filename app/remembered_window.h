// The window's memory between runs at work: the start placement from the
// remembered settings, following the window as the user moves, resizes and
// maximises it, the folder of the last map opened, and writing it all when
// the window closes.
#pragma once
#include <string>

#include <SDL.h>

#include "app/window_placement.h"

/// Where the window opens (after SDL_Init): from rememberedSettings and the
/// displays. Also takes the result as the window's normal geometry.
WindowPlacement windowStartPlacement();
/// A move, resize or maximise of the window: keeps its size and place while
/// it is neither maximised nor full-screen, as the one to come back to.
void followWindowGeometry(const SDL_WindowEvent& event);
/// The window's state now (normal geometry, maximised) into rememberedSettings.
void rememberWindowState();
/// On quit: rememberWindowState, then the settings file is written.
void saveWindowOnQuit();

/// A map at `mapPath` was opened: its folder is remembered (absolute), and
/// the map itself first among the recent maps (the oldest beyond
/// kRecentMapCount dropped).
void rememberOpenedMap(const std::string& mapPath);
/// No map was opened in an earlier run (nor in this one): a first start.
bool noMapOpenedBefore();
/// The folder the map chooser starts in: the last map's while it is still a
/// folder, else "" (the chooser's own default).
std::string mapChooserStartFolder();
