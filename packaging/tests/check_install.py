#!/usr/bin/env python3
"""Installs the build into a scratch prefix and checks what `cmake --install` put there.

usage: check_install.py CMAKE BUILD_DIR APP_ID EXAMPLES_DIR

The prefix must hold exactly the program, the desktop entry, the icon, the manual page, the
AppStream metadata and the examples, and these must refer to each other by the one id APP_ID: the entry names
the icon and runs the installed program, the metadata launches the entry. Prints each failed
check and exits 1 when there is any.
"""

import configparser
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def installed_files(cmake, build_dir, prefix):
    subprocess.run([cmake, "--install", build_dir, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    found = set()
    for folder, _, files in os.walk(prefix):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def check_references(prefix, app_id, failures):
    entry_name = f"{app_id}.desktop"
    desktop = configparser.ConfigParser(interpolation=None)
    desktop.optionxform = str
    desktop.read(os.path.join(prefix, "share/applications", entry_name), encoding="utf-8")
    entry = desktop["Desktop Entry"]
    if entry.get("Icon") != app_id:
        failures.append(f"{entry_name}: Icon={entry.get('Icon')}, expected {app_id}")
    command = entry.get("Exec", "").split()
    if command != ["draw-on-me"]:
        failures.append(f"{entry_name}: Exec={entry.get('Exec')}, expected the program "
                        "without arguments")
    program = os.path.join(prefix, "bin", "draw-on-me")
    if not os.access(program, os.X_OK):
        failures.append("bin/draw-on-me is not executable")

    metainfo = ElementTree.parse(os.path.join(prefix, "share/metainfo",
                                              f"{app_id}.metainfo.xml")).getroot()
    if metainfo.findtext("id") != app_id:
        failures.append(f"the metadata's id is {metainfo.findtext('id')}, expected {app_id}")
    launchable = metainfo.find("launchable[@type='desktop-id']")
    if launchable is None or launchable.text != entry_name:
        failures.append(f"the metadata does not launch {entry_name}")
    if metainfo.findtext("name") != entry.get("Name"):
        failures.append(f"the metadata's name {metainfo.findtext('name')!r} is not the "
                        f"entry's {entry.get('Name')!r}")
    binary = metainfo.findtext("provides/binary")
    if binary != "draw-on-me":
        failures.append(f"the metadata provides the binary {binary}, expected draw-on-me")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    cmake, build_dir, app_id, examples = sys.argv[1:]
    expected = {
        "bin/draw-on-me",
        f"share/applications/{app_id}.desktop",
        f"share/icons/hicolor/scalable/apps/{app_id}.svg",
        "share/man/man1/draw-on-me.1",
        f"share/metainfo/{app_id}.metainfo.xml",
    } | {f"share/draw-on-me/examples/{name}" for name in os.listdir(examples)
         if name.endswith(".events")}
    failures = []
    with tempfile.TemporaryDirectory(prefix="draw-on-me-install.") as prefix:
        found = installed_files(cmake, build_dir, prefix)
        failures += [f"not installed: {path}" for path in sorted(expected - found)]
        failures += [f"installed but not expected: {path}" for path in sorted(found - expected)]
        if not failures:
            check_references(prefix, app_id, failures)
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"cmake --install put in place {len(expected)} files under the id {app_id}")


if __name__ == "__main__":
    main()
