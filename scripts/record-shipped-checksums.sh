#!/bin/sh
# Adds the SHA-256 of every shipped template and design file to resources/shipped-checksums.txt, for the
# working tree or for each git revision given. A workspace file with a recorded checksum is one the trader
# never changed, so the program may replace it by a newer version; run this before every release.
set -eu
cd "$(dirname "$0")/.."
list=resources/shipped-checksums.txt
folders="resources/workspace/global/vorlagen resources/workspace/shopvorlagen"
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
[ -f "$list" ] && grep -v '^#' "$list" >"$tmp" || true
if [ $# -eq 0 ]; then
  find $folders -type f | while read -r f; do
    printf '%s  %s\n' "$(sha256sum <"$f" | cut -d' ' -f1)" "${f#resources/workspace/}"
  done >>"$tmp"
else
  for rev in "$@"; do
    git ls-tree -r --name-only "$rev" -- $folders | while read -r f; do
      printf '%s  %s\n' "$(git show "$rev:$f" | sha256sum | cut -d' ' -f1)" "${f#resources/workspace/}"
    done >>"$tmp"
  done
fi
{
  echo "# SHA-256 and path of every template and design file a version shipped (scripts/record-shipped-checksums.sh)."
  sort -u -k2,2 -k1,1 "$tmp"
} >"$list"
