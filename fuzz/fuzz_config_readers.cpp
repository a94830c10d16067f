// libFuzzer target for the seven configuration readers: the input becomes the
// content of every configuration file in a private temporary directory, and
// each reader runs on a fresh table. The readers warn on standard error for
// most inputs; run with -close_fd_mask=2 to keep the fuzzer's output readable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config_tables.h"

namespace {

const char* const kFileNames[] = {"to-analyze.txt", "locales.txt", "constants.txt", "resources.txt",
                                  "footprints.txt", "colors.txt",  "output.txt"};

std::string fuzzDirectory;

void removeFuzzDirectory() {
    for (const char* name : kFileNames) std::remove((fuzzDirectory + "/" + name).c_str());
    rmdir(fuzzDirectory.c_str());
}

bool prepare() {
    char pattern[] = "/tmp/tessary-fuzz-config-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    fuzzDirectory = pattern;
    std::atexit(removeFuzzDirectory);
    initKnownNames();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = prepare();
    if (!ready) return 0;
    for (const char* name : kFileNames) {
        std::FILE* file = std::fopen((fuzzDirectory + "/" + name).c_str(), "wb");
        if (!file) return 0;
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    ConfigTables tables;
    readToAnalyzeFile(fuzzDirectory, tables);
    readLocalesFile(fuzzDirectory, tables);
    readConstantsFile(fuzzDirectory, tables);
    readResourcesFile(fuzzDirectory, tables);
    readFootprintsFile(fuzzDirectory, tables);
    readColorsFile(fuzzDirectory, tables);
    readOutputFile(fuzzDirectory, tables);
    return 0;
}
