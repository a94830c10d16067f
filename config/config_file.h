// The reading rules shared by the seven configuration readers: opening a file
// of the configuration directory, the line loop, and the tokenizer that
// splits a cleaned line with a delimiter set chosen per request.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

/// One configuration file being read. A file that cannot be opened or read
/// (missing, a directory, a read error) simply yields no lines.
struct ConfigFile {
    /// Longest piece handed out as one line [Units: bytes]; a longer line
    /// is cut into pieces of this size, each numbered as a line of its own.
    static constexpr size_t kMaxPiece = 1023;

    std::string path;    ///< directory + "/" + file name, as named in warnings
    int lineNumber = 0;  ///< number of the piece last returned, from 1

    ConfigFile(const std::string& directory, const char* fileName);
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    bool isOpen() const { return file != nullptr; }
    /// Reads the next piece, applies cleanLine to it and counts it.
    /// Returns false at the end of the file or on a read error.
    bool nextLine(std::string& cleaned);

private:
    std::FILE* file = nullptr;
};

/// Splits one line the way strtok does (leading delimiters skipped, a token
/// runs to the next delimiter, which is consumed), but over its own position
/// so that several lines can be split at once.
struct LineTokenizer {
    explicit LineTokenizer(const std::string& line) : text(line) {}

    /// The next token delimited by any byte of `delimiters`; false when the
    /// rest of the line holds only delimiters.
    bool next(const char* delimiters, std::string& token);

private:
    const std::string& text;
    size_t position = 0;
};

/// Decimal conversions of the longest valid leading part, 0 when there is
/// none; they never reject a value. Integers are clamped to 32 bits.
int32_t parseDecimalInt(const std::string& text);
double parseDecimalFloat(const std::string& text);
