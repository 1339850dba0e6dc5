#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging need, when any is
# missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev libgif-dev libxml2-dev qt6-base-dev libboost-dev
    libdragonbox-dev libfast-float-dev
    xvfb xauth xdotool imagemagick x11-utils libxml2-utils libx11-dev python3
    dpkg-dev devscripts file desktop-file-utils appstream lintian mandoc man-db
    emscripten googletest nodejs node-acorn chromium chromium-driver python3-selenium
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
# npm installs the browser test's accessibility engine from its lock file. Debian packages it
# apart from Node.js; other builds of Node.js bring their own, which Debian's would conflict with.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
