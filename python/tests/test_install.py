"""cmake --install puts the module where python3 finds it under the prefix,
and the installed module finds its configuration in the prefix's
share/tessary from any working directory."""
import os
import pathlib
import subprocess
import sys
import sysconfig

import pytest

from conftest import SOURCE, map_path

FOLDER_SCRIPT = SOURCE / "python" / "module_folder.py"


def folder_for(prefix):
    result = subprocess.run([sys.executable, str(FOLDER_SCRIPT), str(prefix)], check=True, capture_output=True,
                            text=True)
    return result.stdout.strip(), result.stderr


def test_the_folder_is_one_python3_searches():
    version = sysconfig.get_python_version()
    searched = [os.path.abspath(p) for p in sys.path if p]
    for prefix in ["/usr/local", "/usr"]:
        folder, note = folder_for(prefix)
        if any(p.startswith(prefix + "/") and p.endswith("-packages") for p in searched):
            assert folder in searched and folder.startswith(prefix + "/") and not note
    import site
    folder, note = folder_for(pathlib.Path(site.getuserbase()))
    assert folder == site.getusersitepackages() and not note
    folder, note = folder_for("/opt/elsewhere")
    assert folder == f"/opt/elsewhere/lib/python{version}/site-packages"
    assert "add it to PYTHONPATH" in note


def test_the_installed_module_works_from_anywhere(tmp_path):
    cmake, build = os.environ.get("TESSARY_CMAKE"), os.environ.get("TESSARY_BUILD_DIR")
    if not cmake or not build:
        pytest.skip("TESSARY_CMAKE and TESSARY_BUILD_DIR name no build to install")
    prefix = tmp_path / "prefix"
    subprocess.run([cmake, "--install", build, "--prefix", str(prefix)], check=True, capture_output=True)
    folder, _ = folder_for(prefix)
    assert list(pathlib.Path(folder).glob("tessary*.so")), f"no module in {folder}"
    work = tmp_path / "work"  # holds no configuration files
    work.mkdir()
    script = ("import pathlib, sys, tessary; m = tessary.load(sys.argv[1]); "
              "pathlib.Path(sys.argv[2]).write_text(tessary.__file__ + '\\n' + m.to_json())")
    path = str(map_path("Simple64.SC2Map"))
    subprocess.run([sys.executable, "-c", script, path, str(work / "out.txt")], cwd=work, check=True,
                   capture_output=True, env=dict(os.environ, PYTHONPATH=folder))
    module, text = (work / "out.txt").read_text().split("\n", 1)
    assert module.startswith(folder)
    import tessary
    assert text == tessary.load(path).to_json()
    # Without the configuration the footprints would be missing and the grid
    # different: the same report shows the prefix's share/tessary was read.
    assert (prefix / "share" / "tessary" / "footprints.txt").is_file()
