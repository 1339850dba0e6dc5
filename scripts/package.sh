#!/usr/bin/env bash
# Installs what is missing, builds the program and its icon in the release build and makes the
# Debian package build/release/draw-on-me_<version>_<arch>.deb with CPack. Prints the package's
# path on standard output; everything else goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
# Only what the package holds: the program and the icon it draws.
cmake --build --preset release --target draw-on-me desktop_icon >&2
rm -f build/release/draw-on-me_*.deb
(cd build/release && cpack -G DEB >&2)

packages=(build/release/draw-on-me_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    echo "package.sh: expected one package in build/release, found: ${packages[*]}" >&2
    exit 1
fi
echo "${packages[0]}"
