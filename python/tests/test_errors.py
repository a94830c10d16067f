"""Bad inputs raise ValueError with the core's one-line reason; what the
module hands out lives on without the Map it came from."""
import gc
import os

import numpy as np
import pytest

import tessary
from conftest import map_path


def test_unreadable_files_give_the_windows_reason(tmp_path):
    damaged = tmp_path / "damaged.SC2Map"
    damaged.write_bytes(bytes(range(256)) * 64)
    (tmp_path / "folder.SC2Map").mkdir()
    cases = [(tmp_path / "gone.SC2Map", "Could not open gone.SC2Map: No such file or directory"),
             (tmp_path / "folder.SC2Map", "Could not open folder.SC2Map: it is a folder"),
             (damaged, "Could not open damaged.SC2Map: it is not a map archive, or it is damaged"),
             (tmp_path / "notes.txt", 'Could not open notes.txt: only ".SC2Map" and ".s2ma" files are maps, and ".json" files of the game\'s grids')]
    for path, reason in cases:
        with pytest.raises(ValueError) as error:
            tessary.load(path)  # an os.PathLike serves as well as a str
        assert str(error.value) == reason
    with pytest.raises(ValueError, match="path must be a str or os.PathLike"):
        tessary.load(12)


def test_bad_query_arguments(loaded):
    m = loaded("Simple64.SC2Map")
    with pytest.raises(ValueError, match="unknown layer 'Air': the layers are GroundNoDestructibles, Ground,"):
        m.layer("Air")
    with pytest.raises(ValueError, match="unknown layer"):
        m.distance((30, 30), (31, 31), "ground")
    for bad in [(1,), (1, 2, 3), "xy", None, ("a", 2), {"x": 1}]:
        with pytest.raises(ValueError, match="must be a (point|number)"):
            m.distance(bad, (30, 30))
        with pytest.raises(ValueError, match="must be a (point|number)"):
            m.path((30, 30), bad)
    assert m.distance(np.array([30.5, 30.5]), [31.5, 31.5]) == m.distance((30.5, 30.5), (31.5, 31.5))


def test_what_the_map_handed_out_outlives_it():
    m = tessary.load(str(map_path("Simple64.SC2Map")))
    ground, regions, walls = m.layer("Ground"), m.regions_grid, m.walls
    expected = (ground.copy(), regions.copy(), [w.to_dict() for w in walls])
    del m
    gc.collect()
    junk = [np.ones((256, 256), dtype=np.int32) for _ in range(20)]  # reuse what was freed
    assert np.array_equal(ground, expected[0]) and np.array_equal(regions, expected[1])
    assert [w.to_dict() for w in walls] == expected[2]
    del junk
