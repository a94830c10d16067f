"""load_game and from_arrays on the game's grids of shared truth maps (files
written by truth-grids into the test's own folder): the batch tool's report
of the same file, the same map from a dict and from numpy arrays, and bad
arrays refused with one line."""
import base64
import copy
import gc
import json
import os
import re
import subprocess

import numpy as np
import pytest

import tessary
from conftest import TRUTH

MAPS = ["PylonAIE", "AcropolisLE"]  # captured "revealed" and "start"


@pytest.fixture(scope="module")
def game_files(tmp_path_factory):
    tool = os.environ.get("TESSARY_TRUTH_GRIDS")
    if not TRUTH.is_dir():
        pytest.skip(f"{TRUTH} is missing: the truth maps are not beside the project (../shared/truth)")
    if not tool or not os.access(tool, os.X_OK):
        pytest.skip("TESSARY_TRUTH_GRIDS names no truth-grids program")
    out = tmp_path_factory.mktemp("game-grids")
    subprocess.run([tool, "--truth", str(TRUTH), str(out)], check=True, stdout=subprocess.DEVNULL)
    files = {name: out / f"{name}.json" for name in MAPS}
    missing = [name for name, path in files.items() if not path.is_file()]
    if missing:
        pytest.skip(f"no truth folder for {missing}")
    return files


def unpack(grid):
    """A grid of the file as the numpy array [y, x] a bot holds."""
    width, height = grid["size"]
    data = np.frombuffer(base64.b64decode(grid["data"]), dtype=np.uint8)
    if grid["bitsPerPixel"] == 1:
        data = np.unpackbits(data, bitorder="big")[:width * height]
    return data.reshape(height, width).copy()


class Rect:
    """python-sc2's playable area: the south-west corner and the size."""
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height


def arrays_of(document):
    area = document["playableArea"]
    return dict(pathing=unpack(document["pathingGrid"]).astype(bool),
                placement=unpack(document["placementGrid"]),
                height=unpack(document["terrainHeight"]),
                start_locations=[tuple(s) for s in document["startLocations"]],
                units=copy.deepcopy(document["units"]),
                playable_area=Rect(area["x0"], area["y0"], area["x1"] - area["x0"], area["y1"] - area["y0"]),
                map_name=document["mapName"], capture=document["capture"])


def report_without_file(m):
    report = json.loads(m.to_json())
    del report["map"]["file"]
    return report


@pytest.mark.parametrize("name", MAPS)
def test_load_game_gives_the_batch_report(name, game_files, tmp_path):
    batch = os.environ.get("TESSARY_BATCH")
    if not batch or not os.access(batch, os.X_OK):
        pytest.skip("TESSARY_BATCH names no tessary-batch program")
    path = str(game_files[name])
    subprocess.run([batch, "--json", "--out", str(tmp_path), path], cwd=tmp_path, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    [written] = [p for p in tmp_path.glob("*.json") if json.loads(p.read_text())["map"]["file"] == path]
    m = tessary.load_game(path)
    assert m.to_json() == written.read_text()
    assert m.walls and m.regions


@pytest.mark.parametrize("name", MAPS)
def test_dict_and_arrays_give_the_map_of_the_file(name, game_files):
    path = game_files[name]
    document = json.loads(path.read_text())
    expected = report_without_file(tessary.load_game(path))
    assert report_without_file(tessary.load_game(document)) == expected
    arrays = arrays_of(document)
    from_arrays = tessary.from_arrays(**arrays)
    assert json.loads(from_arrays.to_json())["map"]["file"] == ""
    assert report_without_file(from_arrays) == expected
    # The area also as the report gives it, the arrays as uint8 and bool.
    arrays["playable_area"] = from_arrays.playable_area.to_dict()
    arrays["pathing"], arrays["placement"] = arrays["pathing"].astype(np.uint8), arrays["placement"].astype(bool)
    assert report_without_file(tessary.from_arrays(**arrays)) == expected


def test_a_map_outlives_its_arrays(game_files):
    document = json.loads(game_files["AcropolisLE"].read_text())
    arrays = arrays_of(document)
    m = tessary.from_arrays(**arrays)
    expected = tessary.from_arrays(**arrays_of(document))
    for value in arrays.values():
        if isinstance(value, np.ndarray):
            value[...] = 0  # what the Map read must be its own copy
    del arrays
    gc.collect()
    junk = [np.full((256, 256), 7, dtype=np.uint8) for _ in range(40)]  # reuse what was freed
    assert m.to_json(grids=True) == expected.to_json(grids=True)
    assert np.array_equal(m.layer("Ground"), expected.layer("Ground"))
    del junk


def test_bad_arrays_are_refused_with_one_line(game_files):
    good = arrays_of(json.loads(game_files["AcropolisLE"].read_text()))
    height, width = good["pathing"].shape
    cases = [
        ("pathing", good["pathing"].astype(np.float32), "pathing must be a numpy array [y, x] of bool or uint8, not an array of float32"),
        ("pathing", good["pathing"].tolist(), "pathing must be a numpy array [y, x] of bool or uint8, not [["),
        ("placement", good["placement"].ravel(), "placement must have two dimensions [y, x], not 1"),
        ("pathing", np.zeros((0, 0), dtype=bool), "pathing is empty"),
        ("height", good["height"][:, :-1], f"height has the shape ({height}, {width - 1}), pathing ({height}, {width})"),
        ("height", good["height"].astype(bool), "height must be a numpy uint8 array [y, x] (the game's height bytes)"),
        ("pathing", np.full((height, width), 7, dtype=np.uint8), "pathingGrid cell (0, 0) holds 7; expected 0 or 1"),
        ("start_locations", [], "startLocations is empty; a game has at least one"),
        ("start_locations", [(1.5, 2.5, 3.5)], "start_locations[0] must be a point (x, y)"),
        ("start_locations", "12", "start_locations must be a list of points (x, y)"),
        ("start_locations", [(-5.0, 20.0)], "startLocations[0] (-5, 20) lies outside the playable area"),
        ("units", [{"type": "MineralField", "x": 1.0}], "units[0] must be a unit {type, x, y, radius, contents}"),
        ("units", [{"type": 3, "x": 1.0, "y": 1.0, "radius": 1.0}], "units[0].type must be a str"),
        ("units", [{"type": "Rock", "x": "a", "y": 1.0, "radius": 1.0}], "units[0].x must be a number"),
        ("units", [{"type": "Rock", "x": 9999.0, "y": 1.0, "radius": 1.0}], "units[0] (Rock at 9999, 1) lies off the map"),
        ("playable_area", (0, 0, 10, 10), "playable_area must be {x0, y0, x1, y1} or a rectangle with x, y, width, height"),
        ("playable_area", {"x0": 0, "y0": 0, "x1": width + 1, "y1": 10}, "playableArea x0 0, y0 0, x1"),
        ("playable_area", {"x0": 0.5, "y0": 0, "x1": 10, "y1": 10}, "playable_area.x0 must be a whole number"),
        ("map_name", None, "map_name must be a str"),
        ("capture", "later", "capture must be \"start\" or \"revealed\""),
    ]
    for argument, value, message in cases:
        arguments = dict(good, **{argument: value})
        with pytest.raises(ValueError) as error:
            tessary.from_arrays(**arguments)
        assert str(error.value).startswith(message), (argument, str(error.value))


def test_bad_game_grids_are_refused_with_one_line(game_files, tmp_path):
    document = json.loads(game_files["AcropolisLE"].read_text())
    cases = [("units", None, 'missing field "units"'),
             ("pathingGrid", dict(document["pathingGrid"], data="!!"), "pathingGrid.data is not base64"),
             ("mapSize", [0, 184], "mapSize is [0, 184]; each side must be 1 to 256 cells"),
             ("startLocations", [[1e12, 5]], "startLocations[0][0] is 1000000000000.0, not a usable number")]
    for key, value, message in cases:
        broken = dict(document)
        if value is None:
            del broken[key]
        else:
            broken[key] = value
        with pytest.raises(ValueError, match=re.escape(message)):
            tessary.load_game(broken)
        path = tmp_path / f"broken-{key}.json"
        path.write_text(json.dumps(broken))
        with pytest.raises(ValueError) as error:
            tessary.load_game(path)
        assert str(error.value) == f"Could not open {path.name}: {message}"
    with pytest.raises(ValueError, match="game.units\\[0\\] must be a JSON value"):
        tessary.load_game(dict(document, units=[object()]))
    with pytest.raises(ValueError, match="load_game reads game-grids files"):
        tessary.load_game(tmp_path / "map.SC2Map")
