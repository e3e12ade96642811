#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy on the C++ files changed since a base commit, with the
# compile commands of a configured build folder. Findings of the checks named in WarningsAsErrors fail the
# run; the others are shown.
#   scripts/tidy.sh [BUILD_DIR] [BASE]
# BASE defaults to the merge base with main (origin/main in a clone). On main itself, as in CI's clone, the
# change is the last VELMORA_TIDY_COMMITS commits (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
base="${2:-}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "$build/compile_commands.json fehlt: erst mit cmake konfigurieren und bauen" >&2
  exit 1
fi

if [ -z "$base" ]; then
  for candidate in origin/main main; do
    if git rev-parse -q --verify "$candidate^{commit}" >/dev/null; then
      base="$(git merge-base HEAD "$candidate")"
      break
    fi
  done
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    commits="${VELMORA_TIDY_COMMITS:-10}"
    count="$(git rev-list --count HEAD)"
    if [ "$count" -gt "$commits" ]; then
      base="HEAD~$commits"
    else
      base="$(git rev-list --max-parents=0 HEAD | tail -1)"
    fi
  fi
fi

# Mechanical commits named in .git-blame-ignore-revs (a reformat of every file) change no code: their
# files count only when another commit changed them too.
ignored="$(grep -o '^[0-9a-f]\{40\}' .git-blame-ignore-revs 2>/dev/null || true)"
mapfile -t changed < <(
  git rev-list "$base..HEAD" | grep -vxF -e "$ignored" -e '' | while read -r commit; do
    git diff-tree --no-commit-id --name-only -r "$commit" -- \
      'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h'
  done | sort -u | while read -r file; do [ -f "$file" ] && printf '%s\n' "$file"; done
  git diff --name-only --diff-filter=d HEAD -- \
    'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h'
)
mapfile -t changed < <(printf '%s\n' "${changed[@]}" | grep -v '^$' | sort -u)
# Only translation units are in the compile commands: a changed header is checked through the source of the
# same name, and its findings count wherever it is included from.
sources=()
headers=()
for file in "${changed[@]}"; do
  case "$file" in
    *.cpp) sources+=("$file") ;;
    *.h)
      headers+=("$file")
      [ -f "${file%.h}.cpp" ] && sources+=("${file%.h}.cpp")
      ;;
  esac
done
if [ ${#sources[@]} -eq 0 ]; then
  echo "clang-tidy: keine geänderten C++-Dateien seit $(git rev-parse --short "$base")"
  exit 0
fi
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)

# Findings in headers count only for the headers that changed.
header_filter='^$'
if [ ${#headers[@]} -gt 0 ]; then
  header_filter="$(printf '%s\n' "${headers[@]}" | sed 's/[.]/\\./g' | paste -sd'|')"
  header_filter="^$PWD/($header_filter)\$"
fi

echo "clang-tidy: ${#sources[@]} Dateien seit $(git rev-parse --short "$base")"
printf '%s\0' "${sources[@]}" \
  | xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet --header-filter="$header_filter"
