// tessary-batch: analyses many maps without a window and writes the results
// as CSV tables, images, JSON and HTML reports into the output folder.
#include "app/batch_options.h"
#include "app/batch_run.h"
#include "app/batch_worker.h"
#include "app/memory_reuse.h"

int main(int argc, char** argv) {
    keepFreedMemory();
    BatchOptions options;
    const int done = parseBatchOptions(argc, argv, options);
    if (done >= 0) return done;
    if (!options.workerFolder.empty()) {
        WorkerRequest request;
        request.map = options.maps.empty() ? std::string() : options.maps[0];
        request.folder = options.workerFolder;
        request.json = options.json;
        request.html = options.html;
        request.grids = options.grids;
        return runBatchWorker(request);
    }
    return runBatch(options);
}
