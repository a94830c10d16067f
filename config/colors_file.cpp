// Reader of "colors.txt": a name, then six hexadecimal digits after "0x",
// the name of a colour defined earlier in the same file, or three numbers.
#include "log/log.h"
#include "config/config_file.h"
#include "config/config_tables.h"

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isSixHexDigits(const std::string& text) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (hexDigitValue(c) < 0) return false;
    return true;
}

}  // namespace

Color parseHexColor(const std::string& sixDigits) {
    // Callers pass validated text; a short or bad digit still counts 0
    // rather than reading past the string.
    auto digit = [&](size_t i) {
        int value = i < sixDigits.size() ? hexDigitValue(sixDigits[i]) : -1;
        return value < 0 ? 0 : value;
    };
    float component[3];
    for (size_t i = 0; i < 3; ++i)
        component[i] = static_cast<float>(16 * digit(2 * i) + digit(2 * i + 1)) / 255.0f;
    return Color{component[0], component[1], component[2]};
}

void readColorsFile(const std::string& directory, ConfigTables& tables) {
    static const char* const kDelimiters = " =,";
    ConfigFile file(directory, "colors.txt");
    const char* where = file.path.c_str();
    std::string line, name, value, green, blue, extra;
    while (file.nextLine(line)) {
        LineTokenizer tokens(line);
        if (!tokens.next(kDelimiters, name)) continue;
        name = trimSpaces(name);
        if (!tokens.next(kDelimiters, value)) {
            logWarning("Expected a color at %s:%d, ignoring line.\n", where, file.lineNumber);
            continue;
        }
        value = trimSpaces(value);

        Color color;
        if (value.size() > 1 && value.compare(0, 2, "0x") == 0) {
            std::string digits = value.substr(2);
            if (!isSixHexDigits(digits)) {
                logWarning("Expected 6 hex digit color instead of '%s' at %s:%d, ignoring.\n", digits.c_str(), where,
                           file.lineNumber);
                continue;
            }
            color = parseHexColor(digits);
        } else if (tables.colors.count(value) != 0) {
            // Only colours of this level can be named; a copy, not a link.
            color = tables.colors[value];
        } else {
            if (!tokens.next(kDelimiters, green)) {
                logWarning("Expected two more components for color at %s:%d, ignoring line.\n", where,
                           file.lineNumber);
                continue;
            }
            if (!tokens.next(kDelimiters, blue)) {
                logWarning("Expected one more component for color at %s:%d, ignoring line.\n", where,
                           file.lineNumber);
                continue;
            }
            // Numbers are stored as given, without clamping to 0..1.
            color = Color{static_cast<float>(parseDecimalFloat(value)), static_cast<float>(parseDecimalFloat(green)),
                          static_cast<float>(parseDecimalFloat(blue))};
        }

        if (tables.colors.count(name) != 0)
            logWarning("Color '%s' being redefined at %s:%d.\n", name.c_str(), where, file.lineNumber);
        tables.colors[name] = color;
        if (tokens.next(kDelimiters, extra))
            logWarning("Invalid extra token '%s' at %s:%d, ignoring.\n", extra.c_str(), where, file.lineNumber);
    }
}
