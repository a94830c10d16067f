"""The Python module's figures, beside the C++ benchmarks: tessary.load of
PylonAIE (against BM_LoadMapPylon + BM_AnalyzeMapPylon of the same build),
Map.region_at per call, and Map.distance between two bases once the field
of the first is cached. Timed with time.perf_counter; no figure is judged.

Usage: python3 bench/python_bench.py [--smoke] BUILD_FOLDER
(the module from BUILD_FOLDER/python, the C++ figures from the benchmark
logs tools/bench.sh leaves there, the map from TESSARY_MAPS_DIR or
../shared/maps)."""
import os
import pathlib
import random
import re
import statistics
import sys
import time


def cpp_figure(build, program, name):
    """Mean time in ms of a C++ benchmark, from its log; None when not there."""
    log = build / f"{program}.log"
    if not log.is_file():
        return None
    for line in log.read_text().splitlines():
        match = re.match(rf"{name}(?:/\S*)?\s+([0-9.]+) (ms|us|ns)\b", line)
        if match:
            return float(match.group(1)) * {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[match.group(2)]
    return None


def per_call(function, calls):
    """Seconds per call of function() over `calls` calls, best of three runs."""
    best = None
    for _ in range(3):
        start = time.perf_counter()
        function(calls)
        elapsed = (time.perf_counter() - start) / calls
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    args = sys.argv[1:]
    smoke = "--smoke" in args
    args = [a for a in args if a != "--smoke"]
    build = pathlib.Path(args[0] if args else "build").resolve()
    sys.path.insert(0, str(build / "python"))
    import tessary

    maps = pathlib.Path(os.environ.get("TESSARY_MAPS_DIR", pathlib.Path(__file__).resolve().parents[2] / "shared" / "maps"))
    path = maps / "PylonAIE.SC2Map"
    if not path.is_file():
        print(f"ERROR OCCURRED: {path} not found")
        return 1

    loads = 1 if smoke else 10
    devnull = os.open(os.devnull, os.O_WRONLY)
    saved = os.dup(1), os.dup(2)
    times = []
    m = None
    try:
        os.dup2(devnull, 1)  # the loader's progress lines and warnings
        os.dup2(devnull, 2)
        for _ in range(loads):
            m = None  # the previous analysis goes first, as in the programs
            start = time.perf_counter()
            m = tessary.load(str(path))
            times.append((time.perf_counter() - start) * 1000.0)
    finally:
        os.dup2(saved[0], 1)
        os.dup2(saved[1], 2)
    mean = statistics.mean(times)
    print(f"tessary.load PylonAIE: {mean:.1f} ms mean of {loads} (best {min(times):.1f}, the process's first"
          f" {times[0]:.1f})")
    load_ms = cpp_figure(build, "bench_load_map_bench", "BM_LoadMapPylon")
    analyse_ms = cpp_figure(build, "bench_analysis_bench", "BM_AnalyzeMapPylon")
    if load_ms is not None and analyse_ms is not None and not smoke:  # a smoke run's figures compare nothing
        cpp = load_ms + analyse_ms
        print(f"  BM_LoadMapPylon + BM_AnalyzeMapPylon: {load_ms:.1f} + {analyse_ms:.1f} = {cpp:.1f} ms:"
              f" {mean / cpp:.2f} x (goal: at most 1.2 x); against BM_AnalyzeMapPylon alone"
              f" (which loads the map too) {mean / analyse_ms:.2f} x")

    calls = 2000 if smoke else 200000
    width, height = m.size
    rng = random.Random(31)
    points = [(rng.uniform(0, width), rng.uniform(0, height)) for _ in range(1000)]

    def region_at(n):
        at = m.region_at
        for i in range(n):
            x, y = points[i % 1000]
            at(x, y)

    def loop_only(n):
        for i in range(n):
            x, y = points[i % 1000]
    overhead = per_call(loop_only, calls)
    print(f"Map.region_at: {(per_call(region_at, calls) - overhead) * 1e6:.2f} us per call (goal: under 2)")

    starts = m.start_locations
    a = m.bases[starts[0].main]
    b = m.bases[starts[1].main]
    a, b = (a.x, a.y), (b.x, b.y)
    start = time.perf_counter()
    m.distance(a, b)
    first = (time.perf_counter() - start) * 1000.0
    # From a cell whose field no step of the analysis asked for: one whole field.
    centre = m.regions[m.region_at(*a)].center
    start = time.perf_counter()
    m.distance((centre.x + 0.3, centre.y + 0.3), b)
    fresh = (time.perf_counter() - start) * 1000.0

    def distance(n):
        d = m.distance
        for _ in range(n):
            d(a, b)
    print(f"Map.distance between the two mains, field cached: {per_call(distance, calls // 10) * 1e6:.2f} us"
          f" per call (goal: under 50; the first call: {first:.1f} ms; from a cell without a field: {fresh:.1f} ms)")
    return 0


sys.exit(main())
