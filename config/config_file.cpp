// Opening a configuration file, the line loop and the line tokenizer.
#include "config/config_file.h"

#include <sys/stat.h>

#include <cstring>

#include "config/config_tables.h"

ConfigFile::ConfigFile(const std::string& directory, const char* fileName) : path(directory + "/" + fileName) {
    file = std::fopen(path.c_str(), "r");
    if (!file) return;
    // fopen accepts a directory on Linux and only the first read fails; such
    // a path is treated like a missing file.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        file = nullptr;
    }
}

ConfigFile::~ConfigFile() {
    if (file) std::fclose(file);
}

bool ConfigFile::nextLine(std::string& cleaned) {
    if (!file) return false;
    char piece[kMaxPiece + 1];
    size_t length = 0;
    // Up to kMaxPiece bytes, the line feed included when it comes in time;
    // NUL bytes are kept here and dealt with by cleanLine.
    while (length < kMaxPiece) {
        int c = std::getc(file);
        if (c == EOF) break;
        piece[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (length == 0 || std::ferror(file)) return false;
    ++lineNumber;
    cleaned = cleanLine(std::string(piece, length));
    return true;
}

bool LineTokenizer::next(const char* delimiters, std::string& token) {
    size_t start = text.find_first_not_of(delimiters, position);
    if (start == std::string::npos) {
        position = text.size();
        return false;
    }
    size_t end = text.find_first_of(delimiters, start);
    if (end == std::string::npos) {
        token.assign(text, start, std::string::npos);
        position = text.size();
    } else {
        token.assign(text, start, end - start);
        position = end + 1;  // the delimiter that ended the token is used up
    }
    return true;
}
