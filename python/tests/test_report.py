"""The module against the JSON report of tessary-batch: every field equal,
the grids in the same cells, region_at on the regions it reports."""
import json
import math

import numpy as np
import pytest

import tessary
from conftest import MAP_FILES

SECTIONS = [("start_locations", "startLocations"), ("bases", "bases"), ("regions", "regions"),
            ("chokes", "chokes"), ("ramps", "ramps"), ("walls", "walls")]


def attributes_of(value):
    """A Record read back through its attributes alone, as plain values."""
    if isinstance(value, tessary.Record):
        return {key: attributes_of(getattr(value, key)) for key in value.to_dict()}
    if isinstance(value, list):
        return [attributes_of(v) for v in value]
    return value


@pytest.mark.parametrize("file", MAP_FILES)
def test_to_json_is_the_batch_report(file, loaded, batch_reports):
    text, _ = batch_reports[file]
    m = loaded(file)
    assert m.to_json(grids=True) == text
    report = json.loads(text)
    del report["grids"]
    assert json.loads(m.to_json()) == report


@pytest.mark.parametrize("file", MAP_FILES)
def test_records_carry_the_report_fields(file, loaded, batch_reports):
    report = json.loads(batch_reports[file][0])
    m = loaded(file)
    assert m.name == report["map"]["name"]
    assert m.size == tuple(report["map"]["mapSize"])
    assert m.playable_area.to_dict() == report["map"]["playable"]
    for attribute, key in SECTIONS:
        records = getattr(m, attribute)
        assert [r.to_dict() for r in records] == report[key], f"Map.{attribute} differs from the report's {key}"
        assert [attributes_of(r) for r in records] == report[key], f"attributes of Map.{attribute}"
    assert m.bases[0].resources[0].kind == report["bases"][0]["resources"][0]["kind"]
    assert m.regions[0].center.x == report["regions"][0]["center"]["x"]
    with pytest.raises(AttributeError):
        m.regions[0].no_such_field


@pytest.mark.parametrize("file", MAP_FILES)
def test_grids_lie_in_the_report_cells(file, loaded, batch_reports):
    text, region_rows = batch_reports[file]
    grids = json.loads(text)["grids"]
    m = loaded(file)
    width, height = m.size
    left, bottom, w, h = grids["left"], grids["bottom"], grids["width"], grids["height"]
    inside = np.zeros((height, width), dtype=bool)
    inside[bottom:bottom + h, left:left + w] = True
    for name in tessary.LAYERS:
        layer = m.layer(name)
        assert layer.dtype == np.bool_ and layer.shape == (height, width)
        rows = grids["layers"][name]  # north row first
        expected = np.array([[c == "1" for c in row] for row in reversed(rows)], dtype=bool)
        assert np.array_equal(layer[bottom:bottom + h, left:left + w], expected), f"layer {name}"
        assert not layer[~inside].any(), f"layer {name} open outside the playable area"
    assert region_rows[0].startswith("# tessary regions 1:")
    expected = np.array([[int(v) for v in row.split()] for row in reversed(region_rows[1:])], dtype=np.int32)
    regions = m.regions_grid
    assert regions.dtype == np.int32 and regions.shape == (height, width)
    assert np.array_equal(regions[bottom:bottom + h, left:left + w], expected)
    assert (regions[~inside] == -1).all()


@pytest.mark.parametrize("file", MAP_FILES)
def test_region_at_finds_every_region_and_agrees_with_the_grid(file, loaded):
    m = loaded(file)
    assert m.regions, "the map has regions"
    for region in m.regions:
        assert m.region_at(region.center.x, region.center.y) == region.id
    grid = m.regions_grid
    width, height = m.size
    for y in range(height):
        for x in range(width):
            expected = int(grid[y, x])
            assert m.region_at(x + 0.25, y + 0.75) == (None if expected < 0 else expected), (x, y)
    for x, y in [(-0.5, 10), (10, -0.01), (width, 10), (10, height + 3.5), (math.nan, 10), (math.inf, 1)]:
        assert m.region_at(x, y) is None


def test_grids_are_read_only_and_made_once(loaded):
    m = loaded("Simple64.SC2Map")
    assert m.layer("Ground") is m.layer("Ground")
    with pytest.raises(ValueError):
        m.layer("Ground")[0, 0] = True
    with pytest.raises(ValueError):
        m.regions_grid[0, 0] = 3
    with pytest.raises(ValueError):
        m.regions_grid.flags.writeable = True
    # The lists are the caller's own: changing one changes no later one.
    regions = m.regions
    regions.clear()
    assert m.regions
