#!/usr/bin/env bash
# Installs what is missing, builds the web page (the program compiled to WebAssembly with
# em++) and serves its folder on http://127.0.0.1:8000/ until interrupted. The folder,
# build/web/site, is static files only: any web server can serve it (see the README).
#
#   scripts/web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."

port="${1:-8000}"

scripts/install-deps.sh
emcmake cmake --preset web >/dev/null
cmake --build --preset web --target draw-on-me service_worker >&2

echo "Draw on me: http://127.0.0.1:$port/  (Ctrl+C stops the server)" >&2
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
