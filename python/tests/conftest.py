"""Shared fixtures of the module's tests: the real maps, their JSON reports
as tessary-batch writes them, and maps loaded once per test run."""
import json
import os
import pathlib
import subprocess

import pytest

import tessary

SOURCE = pathlib.Path(__file__).resolve().parents[2]
MAPS = pathlib.Path(os.environ.get("TESSARY_MAPS_DIR", SOURCE.parent / "shared" / "maps"))
TRUTH = pathlib.Path(os.environ.get("TESSARY_TRUTH_DIR", SOURCE.parent / "shared" / "truth"))
MAP_FILES = ["Simple64.SC2Map", "PylonAIE.SC2Map"]


def map_path(file):
    path = MAPS / file
    if not path.is_file():
        pytest.skip(f"{path} is missing: the real maps are not beside the project (../shared/maps)")
    return path


@pytest.fixture(scope="session")
def batch_reports(tmp_path_factory):
    """The batch tool's reports of the shared maps, with grids and region exports:
    {file name: (JSON text, the regions export's rows)}."""
    batch = os.environ.get("TESSARY_BATCH")
    if not batch or not os.access(batch, os.X_OK):
        pytest.skip("TESSARY_BATCH names no tessary-batch program")
    paths = [str(map_path(file)) for file in MAP_FILES]
    work = tmp_path_factory.mktemp("batch")
    (work / "output.txt").write_text("writeGrids\n")
    out = work / "out"
    subprocess.run([batch, "--jobs", "2", "--grids", "--out", str(out)] + paths, cwd=work, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    reports = {}
    for file, path in zip(MAP_FILES, paths):
        for written in out.glob("*.json"):
            text = written.read_text()
            if json.loads(text)["map"]["file"] == path:
                rows = (out / (written.stem + "-regions.txt")).read_text().splitlines()
                reports[file] = (text, rows)
    assert sorted(reports) == sorted(MAP_FILES), f"the batch tool wrote no report of some maps: {sorted(reports)}"
    return reports


_loaded = {}


@pytest.fixture(scope="session")
def loaded():
    """loaded(file): the Map of a shared map, loaded once per test run."""
    def get(file):
        if file not in _loaded:
            _loaded[file] = tessary.load(str(map_path(file)))
        return _loaded[file]
    return get
