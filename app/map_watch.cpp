// The map-file watch: an inotify descriptor on the map's folder, a thread
// that blocks on it, and the main thread's record of the last change.
#include "app/map_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

/// What a save looks like in the folder: written in place, or written
/// elsewhere and moved over the map, or removed and made anew.
constexpr uint32_t kChangeMask =
    IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB;

/// Shared between the main thread and the watch thread (under `lock`).
struct SharedWatch {
    std::mutex lock;
    int descriptor = -1;     ///< the inotify descriptor; -1 until the first watch
    int folderWatch = -1;    ///< watch of the map's folder; -1 for none
    std::string fileName;    ///< the map's name inside that folder
    Sint32 generation = 0;   ///< counts the files watched, so old wake-ups can be told apart
    Uint32 eventType = 0;    ///< SDL event type of the wake-up
    /// A wake-up is in the queue and not yet noted: no second one is pushed.
    std::atomic<bool> wakeQueued{false};
};
SharedWatch shared;

// Main thread only.
std::string watchedPath;
Sint32 watchedGeneration = 0;
bool changePending = false;
Uint64 lastChange = 0;  ///< [Units: SDL ticks, ms]

/// The watch thread: reads the notifications and wakes the frame loop for
/// those about the watched file. It never ends; the process ends with it.
void watchThread(int descriptor) {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        pollfd wait{descriptor, POLLIN, 0};
        if (poll(&wait, 1, -1) <= 0) continue;  // interrupted: wait again
        const ssize_t length = read(descriptor, buffer, sizeof buffer);
        if (length <= 0) continue;
        bool changed = false;
        Sint32 generation = 0;
        Uint32 type = 0;
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            for (ssize_t at = 0; at + (ssize_t)sizeof(inotify_event) <= length;) {
                const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->wd == shared.folderWatch && event->len > 0 && shared.fileName == event->name) changed = true;
                at += (ssize_t)sizeof(inotify_event) + (ssize_t)event->len;
            }
            generation = shared.generation;
            type = shared.eventType;
        }
        if (!changed || shared.wakeQueued.exchange(true)) continue;
        SDL_Event wake{};
        wake.type = type;
        wake.user.code = generation;
        if (SDL_PushEvent(&wake) != 1) shared.wakeQueued = false;
    }
}

/// The descriptor and the thread, made at the first watch; false without inotify.
bool ensureWatching() {
    if (shared.descriptor >= 0) return true;
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) return false;
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == (Uint32)-1) {
        close(descriptor);
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        shared.descriptor = descriptor;
        shared.eventType = type;
    }
    std::thread(watchThread, descriptor).detach();
    return true;
}

void splitPath(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

}  // namespace

void watchMapFile(const std::string& path) {
    stopWatchingMapFile();
    if (!ensureWatching()) return;
    std::string folder, name;
    splitPath(path, folder, name);
    std::lock_guard<std::mutex> guard(shared.lock);
    // The same folder gives the same watch back, with the mask replaced.
    shared.folderWatch = inotify_add_watch(shared.descriptor, folder.c_str(), kChangeMask);
    if (shared.folderWatch < 0) return;
    shared.fileName = name;
    watchedGeneration = ++shared.generation;
    watchedPath = path;
}

void stopWatchingMapFile() {
    changePending = false;
    watchedPath.clear();
    if (shared.descriptor < 0) return;
    std::lock_guard<std::mutex> guard(shared.lock);
    if (shared.folderWatch >= 0) inotify_rm_watch(shared.descriptor, shared.folderWatch);
    shared.folderWatch = -1;
    shared.fileName.clear();
    ++shared.generation;
}

const std::string& watchedMapFile() { return watchedPath; }

bool noteMapFileEvent(const SDL_Event& event) {
    if (shared.eventType == 0 || event.type != shared.eventType) return false;
    shared.wakeQueued = false;  // changes from now on wake the loop again
    if (event.user.code == watchedGeneration && !watchedPath.empty()) {
        changePending = true;
        lastChange = SDL_GetTicks64();
    }
    return true;
}

long long msUntilReloadDue(Uint64 now) {
    if (!changePending) return -1;
    const Uint64 due = lastChange + kReloadSettleMs;
    return now >= due ? 0 : (long long)(due - now);
}

void clearPendingReload() { changePending = false; }
