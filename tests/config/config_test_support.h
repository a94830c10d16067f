// Helpers of the configuration tests: a private directory for the seven
// files, and running a reader with its warnings captured.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/config_tables.h"

/// A fresh directory under the system's temporary folder, removed at the end.
struct ConfigDir {
    std::string path;

    ConfigDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-config-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made) path = made;
    }
    ~ConfigDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }

    /// Writes the bytes exactly as given (no newline is added).
    void write(const std::string& fileName, const std::string& bytes) const {
        std::ofstream out(path + "/" + fileName, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string fileAt(const std::string& fileName) const { return path + "/" + fileName; }
};

using ConfigReader = void (*)(const std::string&, ConfigTables&);

/// Runs `reader` on `tables` and returns what it wrote to standard error.
inline std::string readCapturingWarnings(ConfigReader reader, const std::string& directory, ConfigTables& tables) {
    testing::internal::CaptureStderr();
    reader(directory, tables);
    return testing::internal::GetCapturedStderr();
}

/// Replaces every "@" in `text` by `place` (the file path in expected warnings).
inline std::string withPlace(const std::string& text, const std::string& place) {
    std::string out;
    for (char c : text) {
        if (c == '@')
            out += place;
        else
            out += c;
    }
    return out;
}

/// One file content for one reader: the warnings it must give and what it must store.
struct ReaderCase {
    const char* label;
    std::string text;
    std::string warnings;  ///< expected standard error; "@" stands for the file path
    std::function<void(ConfigTables&)> check;
};

/// Writes each case to `fileName` in a fresh directory, runs `reader` and checks it.
inline void runCases(const char* fileName, ConfigReader reader, const std::vector<ReaderCase>& cases) {
    initKnownNames();
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.label);
        ConfigDir dir;
        dir.write(fileName, c.text);
        ConfigTables tables;
        std::string err = readCapturingWarnings(reader, dir.path, tables);
        EXPECT_EQ(err, withPlace(c.warnings, dir.fileAt(fileName)));
        if (c.check) c.check(tables);
    }
}
