// The three diagnostic channels.
#include "log/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

LogListener logListener = nullptr;

void ErrorSink::append(const std::string& item) {
    if (target)
        target(item);
    else
        kept.push_back(item);
}

ErrorSink& errorSink() {
    static ErrorSink sink;
    return sink;
}

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
}

void logWarning(const char* format, ...) {
    std::fputs("Warning: ", stderr);
    va_list args, forLength, forText;
    va_start(args, format);
    va_copy(forLength, args);
    va_copy(forText, args);
    std::vfprintf(stderr, format, args);
    std::fflush(stderr);
    if (logListener) {
        // Warnings have no length limit: measure first, then format.
        int length = std::vsnprintf(nullptr, 0, format, forLength);
        std::string text(length > 0 ? (size_t)length : 0, '\0');
        if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, forText);
        logListener(LogChannel::Warning, text);
    }
    va_end(forText);
    va_end(forLength);
    va_end(args);
}

static void logErrorV(const char* format, va_list args) {
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);  // cuts to 2047 characters
    std::string item(buffer);
    std::fputs("Error: ", stderr);
    std::fputs(buffer, stderr);
    // Some error texts carry no line end; the terminal still gets one line each.
    if (item.empty() || item.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
    errorSink().append(item);
    if (logListener) logListener(LogChannel::Error, item);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logErrorV(format, args);
    va_end(args);
}

void fatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logErrorV(format, args);
    va_end(args);
    std::exit(-1);
}
