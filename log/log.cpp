// The three diagnostic channels.
#include "log/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

// Each log function formats its arguments into one string and passes it to a common writer, which
// either stores it in the calling thread's holder or sends it to the streams, the error sink and
// the listener. Holding is set per thread, while the lock, sink and listener are shared by the
// process. A task's messages are collected between two holdMessages calls and replayed through the
// same writer by writeHeld.
LogListener logListener = nullptr;

namespace {

// Not owned: the holder must outlive its registration here. Being per thread, it is filled without
// taking the lock.
thread_local HeldMessages* held = nullptr;
/// One message at a time reaches the streams, the sink and the listener.
std::recursive_mutex writing;

std::string formatted(const char* format, va_list args) {
    va_list forText;
    // The measuring vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(forText, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text(length > 0 ? (size_t)length : 0, '\0');
    if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, forText);
    va_end(forText);
    return text;
}

void write(HeldMessages::Channel channel, std::string text) {
    if (held) {
        held->messages.push_back({channel, std::move(text)});
        return;
    }
    // The mutex is recursive so that a sink target or listener may itself log on this thread
    // without deadlock.
    const std::lock_guard<std::recursive_mutex> lock(writing);
    switch (channel) {
    case HeldMessages::Info:
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        break;
    case HeldMessages::Warning:
        std::fputs("Warning: ", stderr);
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        if (logListener) logListener(LogChannel::Warning, text);
        break;
    case HeldMessages::Error:
        std::fputs("Error: ", stderr);
        std::fputs(text.c_str(), stderr);
        // Some error texts carry no line end; the terminal still gets one line each.
        if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
        std::fflush(stderr);
        // The sink and listener get the text without the prefix or the added line end.
        errorSink().append(text);
        if (logListener) logListener(LogChannel::Error, text);
        break;
    }
}

/// An error's text, cut to 2047 characters.
std::string errorText(const char* format, va_list args) {
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

void ErrorSink::append(const std::string& item) {
    // Takes no lock itself; write calls it while holding the mutex.
    if (target)
        target(item);
    else
        kept.push_back(item);
}

ErrorSink& errorSink() {
    static ErrorSink sink;
    return sink;
}

HeldMessages* holdMessages(HeldMessages* into) {
    HeldMessages* before = held;
    held = into;
    return before;
}

void writeHeld(HeldMessages& messages) {
    std::vector<HeldMessages::Message> list;
    // Emptying the holder first keeps the loop valid when it is also this thread's current holder,
    // since write then appends to it.
    list.swap(messages.messages);
    for (HeldMessages::Message& m : list) write(m.channel, std::move(m.text));
}

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    write(HeldMessages::Info, std::move(text));
}

void logWarning(const char* format, ...) {
    // Warnings have no length limit.
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    write(HeldMessages::Warning, std::move(text));
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = errorText(format, args);
    va_end(args);
    write(HeldMessages::Error, std::move(text));
}

void fatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = errorText(format, args);
    va_end(args);
    holdMessages(nullptr);  // the process ends: nothing waits to be written
    write(HeldMessages::Error, std::move(text));
    std::exit(-1);
}
