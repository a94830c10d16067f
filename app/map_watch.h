// Watching the file of the shown map, so that a map saved in the editor is
// analysed again by itself. A thread of its own waits on the kernel's file
// notifications (inotify) for the map's folder and wakes the frame loop with
// an SDL event when the file changes; everything else happens on the main
// thread: the change is noted, and once the file has stayed unchanged for
// kReloadSettleMs the frame loop reloads it.
#pragma once
#include <SDL.h>

#include <string>

/// How long the file must stay unchanged before it is read again
/// [Units: milliseconds]: an editor writes a map in several steps.
constexpr Uint64 kReloadSettleMs = 1000;

/// Watches the file at `path` from now on (instead of any earlier one).
/// Without file notifications (no inotify) it watches nothing.
void watchMapFile(const std::string& path);
/// Watches no file; a change noted before is forgotten.
void stopWatchingMapFile();
/// The path being watched, "" when none.
const std::string& watchedMapFile();

/// True when `event` is the watch's wake-up; then the change is noted
/// (at SDL_GetTicks64) unless it belongs to a file watched before.
bool noteMapFileEvent(const SDL_Event& event);
/// Milliseconds from `now` until the noted change has settled (0: it has);
/// -1 when no change is pending.
long long msUntilReloadDue(Uint64 now);
/// Forgets the noted change: the reload it asked for has been made.
void clearPendingReload();
