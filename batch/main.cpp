// tessary-batch: analyses many maps without a window and writes the results
// as CSV tables, images, JSON and HTML reports into the output folder.
#include <string>

#include "batch/options.h"
#include "batch/run.h"
#include "batch/worker.h"
#include "pipeline/memory_reuse.h"

int main(int argc, char** argv) {
    keepFreedMemory();
    BatchOptions options;
    const int done = parseBatchOptions(argc, argv, options);
    if (done >= 0) return done;
    if (!options.workerFolder.empty()) {
        const std::string map = options.maps.empty() ? std::string() : options.maps[0];
        return runBatchWorker(workerRequest(options, map, options.workerFolder));
    }
    return runBatch(options);
}
