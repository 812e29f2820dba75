#!/usr/bin/env bash
# Fails when a C++ file git tracks differs from what clang-format (the repo's
# .clang-format) makes of it, naming the file and the place.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format check: ok"
