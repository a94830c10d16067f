// Writing files through a temporary name and a rename.
#include "report/atomic_file.h"

#include <unistd.h>

#include <cstdio>

int writeFileAtomically(const std::string& path, const std::string& bytes) {
    // The process id keeps two runs writing into one folder apart.
    const std::string temporary = path + ".partial-" + std::to_string((long)getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return -1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return -1;
    }
    return 0;
}

int moveFileIntoPlace(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}
