// Text rules shared by the configuration readers: line cleaning, trimming,
// the output path form and the lenient number conversions.
#include <climits>
#include <cstdlib>

#include "config/config_file.h"
#include "config/config_tables.h"

std::string cleanLine(const std::string& line) {
    // A NUL byte ends the text as it would in a C string, so binary garbage
    // cannot smuggle hidden bytes into names; "#" starts a comment.
    size_t end = line.find_first_of(std::string("#\0", 2));
    std::string cleaned = line.substr(0, end);
    for (char& c : cleaned)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return cleaned;
}

std::string trimSpaces(const std::string& token) {
    size_t first = token.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    size_t last = token.find_last_not_of(' ');
    return token.substr(first, last - first + 1);
}

std::string normalizeOutputPath(const std::string& path) {
    std::string normalized = path;
    for (char& c : normalized)
        if (c == '\\') c = '/';
    while (!normalized.empty() && normalized.back() == '/') normalized.pop_back();
    return normalized;
}

int32_t parseDecimalInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Out-of-range numbers saturate rather than wrap.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double parseDecimalFloat(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}
