// The three diagnostic channels: progress lines, warnings and errors.
// Errors are also collected by an error sink that the window connects to its
// message list; without a connection (before start-up finishes, in the batch
// tool, in tests) the sink keeps the items itself.
#pragma once
#include <functional>
#include <string>
#include <vector>

#if defined(__GNUC__)
#define TESSARY_PRINTF(a, b) __attribute__((format(printf, a, b)))
#else
#define TESSARY_PRINTF(a, b)
#endif

/// Formats onto standard output and flushes it.
void logInfo(const char* format, ...) TESSARY_PRINTF(1, 2);
/// Writes "Warning: " and the formatted text to standard error and flushes it.
void logWarning(const char* format, ...) TESSARY_PRINTF(1, 2);
/// Formats into at most 2047 characters, writes "Error: " and the text to
/// standard error and appends the text as one item to the error sink.
void logError(const char* format, ...) TESSARY_PRINTF(1, 2);
/// logError, then ends the process with exit status -1: for broken internal
/// contracts and failed lookups that the program cannot go on from.
[[noreturn]] void fatalError(const char* format, ...) TESSARY_PRINTF(1, 2);

/// The messages of a task that runs beside others, kept to be written after
/// them all in the tasks' order, so that the output reads as if the tasks had
/// run one after the other.
struct HeldMessages {
    enum Channel { Info, Warning, Error };
    struct Message {
        Channel channel;
        std::string text;
    };
    std::vector<Message> messages;
};
/// From now on this thread's logInfo, logWarning and logError go into `into`
/// (null: written again); gives the holder it replaces.
HeldMessages* holdMessages(HeldMessages* into);
/// Writes the held messages as the log functions would have (into this
/// thread's holder, where it has one), and empties them.
void writeHeld(HeldMessages& held);

/// The two channels a listener hears.
enum class LogChannel { Warning, Error };
/// Hears every warning and error text (without prefix) after it has been
/// written; the window sets it while a map loads to show that load's
/// messages. Null: nobody listens.
using LogListener = void (*)(LogChannel channel, const std::string& text);
extern LogListener logListener;

/// Where logError items go. With no target connected the items stay in `kept`.
struct ErrorSink {
    std::function<void(const std::string&)> target;  ///< e.g. appends to the panel's message list
    std::vector<std::string> kept;                     ///< items received while no target was connected
    void append(const std::string& item);
};
ErrorSink& errorSink();
