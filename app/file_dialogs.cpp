// The chooser layer: finds zenity or kdialog on PATH and runs it with an
// argument list (no shell), reading the chosen path from its standard output
// through a pipe; its standard error goes nowhere.
#include "app/file_dialogs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>

#include "app/application.h"
#include "app/open_map.h"
#include "app/remembered_window.h"
#include "log/log.h"
#include "pipeline/analyze_map.h"

extern char** environ;

namespace {

const char* const kNoChooserMessage =
    "No file chooser was found: install zenity or kdialog to pick files. "
    "Map files can still be dropped onto the window.";

void showNoChooserBox(const char* message) {
    logWarning("%s\n", message);
    SDL_Window* owner = application ? application->window : nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tessary", message, owner);
}

// Full path of an executable `name` in one of PATH's directories, or "".
std::string findOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::string();
    std::string dirs(path);
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::string();
}

// X11 id of the program's window, for choosers that can sit on top of it (0: none).
unsigned long ownerWindowId() {
    if (!application || !application->window) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(application->window, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return (unsigned long)info.info.x11.window;
#endif
    return 0;
}

// Runs `program` with `args` (args[0] included), waits for it, and returns
// its standard output when it exits with status 0.
std::optional<std::string> runChooser(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) {
        logWarning("Could not start %s: %s\n", program.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // The choosers print toolkit warnings of their own on standard error;
    // they mean nothing to the user and would flood the terminal.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        logWarning("Could not start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, (size_t)n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;  // cancelled or failed
    if (!output.empty() && output.back() == '\n') output.pop_back();
    if (output.empty()) return std::nullopt;
    return output;
}

std::optional<std::string> runChooserProgram(const ChooserRequest& request) {
    const bool saving = request.saving;
    const std::vector<FileFilter>& filters = request.filters;
    unsigned long owner = ownerWindowId();
    std::string program = findOnPath("zenity");
    if (!program.empty()) {
        std::vector<std::string> args{"zenity", "--file-selection"};
        if (saving) {
            args.push_back("--save");
            args.push_back("--confirm-overwrite");
        }
        for (const FileFilter& f : filters) args.push_back("--file-filter=" + f.description + " | " + f.pattern);
        // The trailing "/" makes zenity show the folder rather than pick a file named like it.
        if (!request.startFolder.empty()) args.push_back("--filename=" + request.startFolder + "/");
        if (owner) args.push_back("--attach=" + std::to_string(owner));
        return runChooser(program, args);
    }
    program = findOnPath("kdialog");
    if (!program.empty()) {
        // kdialog's filter: one "pattern|description" per line; its save
        // dialog asks before overwriting on its own.
        std::string filterText;
        for (const FileFilter& f : filters) {
            if (!filterText.empty()) filterText += "\n";
            filterText += f.pattern + "|" + f.description;
        }
        std::vector<std::string> args{"kdialog"};
        if (owner) {
            args.push_back("--attach");
            args.push_back(std::to_string(owner));
        }
        args.push_back(saving ? "--getsavefilename" : "--getopenfilename");
        args.push_back(request.startFolder);  // "": kdialog's own default
        args.push_back(filterText);
        return runChooser(program, args);
    }
    reportNoChooser(kNoChooserMessage);
    return std::nullopt;
}

}  // namespace

void (*reportNoChooser)(const char* message) = showNoChooserBox;
std::optional<std::string> (*showFileChooser)(const ChooserRequest& request) = runChooserProgram;

std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters, const std::string& startFolder) {
    ChooserRequest request;
    request.filters = filters;
    request.startFolder = startFolder;
    return showFileChooser(request);
}

std::optional<std::string> chooseFileToSave(const std::vector<FileFilter>& filters) {
    ChooserRequest request;
    request.saving = true;
    request.filters = filters;
    return showFileChooser(request);
}

void openMapDialog(UV::Widget*, void*) {
    std::optional<std::string> chosen =
        chooseFileToOpen({{"SC2Map (*.SC2Map)", "*.SC2Map"},
                          {"SC2Map (*.s2ma)", "*.s2ma"},
                          {"Game grids (*.json)", "*.json"}},
                         mapChooserStartFolder());
    if (chosen) openMap(*chosen);
}
