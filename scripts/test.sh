#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in the release build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build; then the web build: the core's tests
# compiled with em++ and run under Node, and the page in headless Chromium, compared with the
# release build's replay.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

for preset in release asan; do
    echo "==> $preset: configure, build, test" >&2
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "==> web: configure, build, test under Node" >&2
emcmake cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web

# The system's python3, which has python3-selenium; another python3 may come first on the PATH.
python=""
for candidate in $(which -a python3); do
    if "$candidate" -c "import selenium" 2>/dev/null; then
        python="$candidate"
        break
    fi
done
[ -n "$python" ] || { echo "no python3 with selenium (Debian: python3-selenium)" >&2; exit 1; }
echo "==> web: the page in headless Chromium" >&2
# The accessibility engine the test injects into the page, as its lock file pins it.
(cd app/web/tests && npm ci --no-audit --no-fund --loglevel=error)
"$python" app/web/tests/browser_test.py build/web/site build/release/app/window/draw-on-me
