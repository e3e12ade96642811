#!/usr/bin/env bash
# Formats every C++ source of the repository with Debian's clang-format and the repository's .clang-format.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing and fails, naming each file that differs
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
if [ "${1:-}" = "--check" ]; then
  mode=(--dry-run --Werror)
fi

# Another clang-format version breaks lines differently, so the check would flag sound files.
expected=14
version="$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')"
if [ "$version" != "$expected" ]; then
  echo "clang-format $expected (Debian) wird erwartet, gefunden: ${version:-keins}" >&2
  exit 1
fi

git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  | xargs -0 -r -n 50 -P "$(nproc)" clang-format "${mode[@]}"
