#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build/asan and runs every test there. A test
# that meets undefined behaviour or a memory fault fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=build/asan
if [ ! -f "$build/CMakeCache.txt" ]; then
  # -O1 keeps the run quick and the reports readable; no benchmarks here.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
    -DQUORVIA_SANITIZE=ON -DQUORVIA_BUILD_BENCH=OFF -DQUORVIA_WERROR=ON
fi
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
