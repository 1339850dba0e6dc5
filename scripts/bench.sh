#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the performance suite: the
# quadtree against Boost.Geometry's R-tree and QPainter, and the replay of a million stroke
# events. Prints the results as Markdown tables with the ratios. Arguments go to
# bench/report.py (--repetitions N, --filter REGEX).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quadtree_bench stroke_events draw-on-me
python3 bench/report.py --build build/release "$@"
