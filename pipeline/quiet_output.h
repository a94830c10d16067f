// Silences standard output and error (the loaders' progress lines and
// warnings) for the lifetime of the object: benchmarks and checks that load
// many maps keep their own report readable.
#pragma once
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

struct QuietOutput {
    int savedOut = -1, savedErr = -1;
    QuietOutput() {
        fflush(stdout);
        fflush(stderr);
        savedOut = dup(1);
        savedErr = dup(2);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        close(null);
    }
    ~QuietOutput() {
        fflush(stdout);
        fflush(stderr);
        dup2(savedOut, 1);
        dup2(savedErr, 2);
        close(savedOut);
        close(savedErr);
    }
};
