#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the program. Arguments go
# to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target draw-on-me >&2
exec build/release/app/window/draw-on-me "$@"
