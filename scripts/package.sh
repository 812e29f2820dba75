#!/usr/bin/env bash
# Builds the Debian package: scripts/package.sh [BUILD_DIR] (default build/release).
# Prints the path of the .deb it made.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${1:-build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVIA_BUILD_TESTS=OFF -DQUORVIA_BUILD_BENCH=OFF \
    >/dev/null
fi
cmake --build "$build" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls -t "$build"/quorvia_*.deb | head -1
