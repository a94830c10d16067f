// The entry point of every benchmark program: the process keeps freed memory
// as the programs do, so that the figures are those of the programs.
#include <benchmark/benchmark.h>

#include "pipeline/memory_reuse.h"

int main(int argc, char** argv) {
    keepFreedMemory();
    reserveHugePageRoom();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
