#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in the release build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build; then the web build: the core's tests
# compiled with em++ and run under Node, and the page in headless Chromium, compared with the
# release build's replay.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
trap stage_summary EXIT

stage "install what is missing" scripts/install-deps.sh

for preset in release asan; do
    stage "$preset: configure" cmake --preset "$preset" >/dev/null
    stage "$preset: build" cmake --build --preset "$preset"
    stage "$preset: tests" ctest --preset "$preset"
done

stage "web: configure" emcmake cmake --preset web >/dev/null
stage "web: build" cmake --build --preset web
stage "web: tests under Node" ctest --preset web

# The system's python3, which has python3-selenium; another python3 may come first on the PATH.
python=""
for candidate in $(which -a python3); do
    if "$candidate" -c "import selenium" 2>/dev/null; then
        python="$candidate"
        break
    fi
done
[ -n "$python" ] || { echo "no python3 with selenium (Debian: python3-selenium)" >&2; exit 1; }
# The accessibility engine the test injects into the page, as its lock file pins it.
stage "web: the page test's accessibility engine" \
    env -C app/web/tests npm ci --no-audit --no-fund --loglevel=error
stage "web: the page in headless Chromium" \
    "$python" app/web/tests/browser_test.py build/web/site build/release/app/window/draw-on-me
