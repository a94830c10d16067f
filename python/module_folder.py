"""Prints the folder under an install prefix where this python3 finds modules.

Usage: python3 module_folder.py PREFIX. The first folder of the interpreter's
module search path (its user site included) that lies under PREFIX; for a
prefix the interpreter does not search, the standard site-packages folder
under it, with a note on standard error that PYTHONPATH must name it.
"""
import os
import site
import sys
import sysconfig


def main():
    prefix = os.path.abspath(os.path.expanduser(sys.argv[1]))
    searched = list(sys.path) + [site.getusersitepackages()]
    for folder in searched:
        folder = os.path.abspath(folder) if folder else ""
        if folder.endswith("-packages") and folder.startswith(prefix.rstrip("/") + "/"):
            print(folder)
            return
    folder = sysconfig.get_path("platlib", "posix_prefix", vars={"base": prefix, "platbase": prefix})
    print(f"note: python3 does not search {folder}; add it to PYTHONPATH", file=sys.stderr)
    print(folder)


main()
