"""distance and path against the report's distances table, and queries on
maps that live side by side (the process-wide origin of the last load must
not leak into an earlier map)."""
import gc
import json
import math

import numpy as np
import pytest

import tessary
from conftest import MAP_FILES, map_path

STEPS = {(dx, dy): math.hypot(dx, dy) for dx in range(-2, 3) for dy in range(-2, 3)
         if (dx, dy) != (0, 0) and abs(dx * dy) != 4 and not (abs(dx) == 2 and dy == 0) and not (dx == 0 and abs(dy) == 2)}
LAYERS = [("Ground", "ground"), ("CWalk", "cliff")]


def base_point(base):
    return (base.x, base.y)


def check_path(m, a, b, layer, length):
    """The path runs from a's cell to b's over open cells of the layer in the
    graph's steps, and is as long as the distance says."""
    path = m.path(a, b, layer)
    assert path[0] == (math.floor(a[0]) + 0.5, math.floor(a[1]) + 0.5)
    assert path[-1] == (math.floor(b[0]) + 0.5, math.floor(b[1]) + 0.5)
    open_cells = m.layer(layer)
    total = np.float32(0)
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        step = (round(x1 - x0), round(y1 - y0))
        assert step in STEPS, f"{step} is no step of the path graph"
        total += np.float32(STEPS[step])
    assert all(open_cells[int(y), int(x)] for x, y in path), "the path crosses a closed cell"
    assert abs(float(total) - length) < 0.01


@pytest.mark.parametrize("file", MAP_FILES)
def test_distance_and_path_match_the_distances_table(file, loaded, batch_reports):
    report = json.loads(batch_reports[file][0])
    m = loaded(file)
    bases = m.bases
    assert report["distances"], "the map has pairs of bases"
    for row in report["distances"]:
        a, b = base_point(bases[row["from"]]), base_point(bases[row["to"]])
        for layer, key in LAYERS:
            assert m.distance(a, b, layer) == row[key], (row, layer)
            if row[key] is None:
                assert m.path(a, b, layer) is None
            else:
                check_path(m, a, b, layer, row[key])
    # Ground is the default layer; a Point record stands for its (x, y).
    first = report["distances"][0]
    assert m.distance(bases[first["from"]], bases[first["to"]]) == first["ground"]


def test_ends_without_a_path(loaded):
    m = loaded("PylonAIE.SC2Map")
    ground = m.layer("Ground")
    start = m.start_locations[0]
    a = (start.x, start.y + 8)  # in the main, beside the town hall
    assert ground[int(a[1]), int(a[0])]
    blocked = np.argwhere(~ground[56:192, 58:190])[0] + (56, 58)
    b = (blocked[1] + 0.5, blocked[0] + 0.5)
    for end in [b, (-3.0, 5.0), (500.0, 500.0)]:
        assert m.distance(a, end) is None and m.path(a, end) is None
        assert m.distance(end, a) is None and m.path(end, a) is None
    assert m.distance(a, a) == 0.0
    assert m.path(a, (a[0] + 0.4, a[1] + 0.4)) == [(math.floor(a[0]) + 0.5, math.floor(a[1]) + 0.5)]


def test_maps_alive_together_answer_for_themselves(batch_reports):
    first = tessary.load(str(map_path("PylonAIE.SC2Map")))
    pylon = json.loads(batch_reports["PylonAIE.SC2Map"][0])
    second = tessary.load(str(map_path("Simple64.SC2Map")))  # another playable origin
    simple = json.loads(batch_reports["Simple64.SC2Map"][0])
    assert first.playable_area.to_dict() != second.playable_area.to_dict()
    for m, report, text in [(first, pylon, batch_reports["PylonAIE.SC2Map"][0]),
                            (second, simple, batch_reports["Simple64.SC2Map"][0]), (first, pylon, None)]:
        for region in report["regions"]:
            assert m.region_at(region["center"]["x"], region["center"]["y"]) == region["id"]
        row = report["distances"][-1]
        bases = report["bases"]
        a = (bases[row["from"]]["x"], bases[row["from"]]["y"])
        b = (bases[row["to"]]["x"], bases[row["to"]]["y"])
        assert m.distance(a, b) == row["ground"]
        check_path(m, a, b, "Ground", row["ground"])
        if text is not None:
            assert m.to_json(grids=True) == text
    assert [r.to_dict() for r in first.regions] == pylon["regions"]
    # A map loaded again is the same report (its file name is not numbered
    # because the first holds it), and one gone leaves the other whole.
    again = tessary.load(str(map_path("Simple64.SC2Map")))
    assert again.to_json() == second.to_json()
    del second, again
    gc.collect()
    assert json.loads(first.to_json()) == {k: v for k, v in pylon.items() if k != "grids"}
