#!/usr/bin/env bash
# Runs clang-tidy (the repo's .clang-tidy) over the program's C++ files and
# fails on any finding. Needs a configured build for compile_commands.json.
#
#   scripts/lint.sh BUILD            files changed by the last few commits
#   scripts/lint.sh BUILD --all      every .cpp under src/
#   scripts/lint.sh BUILD FILE...    the files named
#
# QUORVIA_LINT_COMMITS sets how many commits count as recent (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/lint.sh BUILD [--all | FILE...]}
shift
[ -f "$build/compile_commands.json" ] || { echo "lint: $build has no compile_commands.json; configure it first" >&2; exit 2; }

files=()
if [ "${1:-}" = "--all" ]; then
  mapfile -t files < <(git ls-files 'src/*.cpp')
elif [ $# -gt 0 ]; then
  files=("$@")
else
  commits=${QUORVIA_LINT_COMMITS:-5}
  base=$(git rev-list --max-count=1 --skip="$commits" HEAD 2>/dev/null || true)
  [ -n "$base" ] || base=$(git rev-list --max-parents=0 HEAD | tail -1)
  # A changed header is linted through the .cpp of the same name.
  mapfile -t files < <(git diff --name-only --diff-filter=AMR "$base" HEAD -- 'src/*.cpp' 'src/*.h' |
                       sed 's/\.h$/.cpp/' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "lint: no C++ files to check"
  exit 0
fi
echo "lint: ${#files[@]} files"
# Headers are reported through the build's include links as well as src/.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --header-filter='/(src|include/quorvia_[a-z]+)/' \
    >"$out" 2>/dev/null || status=$?
if [ "$status" -ne 0 ] || grep -qE '(warning|error):' "$out"; then
  cat "$out"
  echo "lint: findings above" >&2
  exit 1
fi
echo "lint: ok"
