#!/usr/bin/env bash
# Builds the .deb from the finished build tree, checks it with lintian, unpacks it and runs what it holds:
# both programs, the demo shop from the packaged resources, the desktop entry, the AppStream data, the
# manual pages (rendered with groff warnings on) and the bash completion.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/out/velmora_${version}_amd64.deb"
[ -f "$deb" ] || fail "kein $deb"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian meldet Fehler"; }
dpkg-deb -f "$deb" Suggests | grep -qw php-cli || fail "PHP fehlt unter Suggests"
dpkg-deb -f "$deb" Depends | grep -q libqt6core6 || fail "Depends nicht aus den Programmen berechnet"

root="$work/root"
dpkg-deb -x "$deb" "$root"
unset VELMORA_RESOURCES VELMORA_WORKSPACE DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
[ "$("$root/usr/bin/velmora-cli" --version)" = "velmora-cli $version" ] || fail "velmora-cli --version"
[ "$("$root/usr/bin/velmora" --version)" = "velmora $version" ] || fail "velmora --version"
# The unpacked program finds its resources beside itself and seeds a workspace with the demo shop.
"$root/usr/bin/velmora-cli" --workspace "$work/ws" shops list | grep -q $'^0\tDemoShop\tDemo$' \
  || fail "der Demo-Shop fehlt im neuen Arbeitsverzeichnis"

# The guide the desktop program opens with F1 is shipped whole.
for file in index.html hauptfenster.html stil.css bilder/mainwindow.png; do
  [ -f "$root/usr/share/velmora/handbuch/$file" ] || fail "das Handbuch fehlt im Paket: $file"
done

desktop-file-validate "$root/usr/share/applications/velmora.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/velmora.metainfo.xml" || fail "appstreamcli"
grep -q "version=\"$version\"" "$root/usr/share/metainfo/velmora.metainfo.xml" || fail "Version in metainfo"

for page in velmora velmora-cli; do
  file="$root/usr/share/man/man1/$page.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
  zcat "$file" | grep -q "Velmora $version" || fail "Version in man $page"
done

# Every command word and option the usage names is in the manual page and the completion.
usage=$("$root/usr/bin/velmora-cli" --help)
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/velmora-cli.1.gz" 2>/dev/null)
completion="$root/usr/share/bash-completion/completions/velmora-cli"
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$usage" | sort -u); do
  grep -qw -- "$option" <<<"$manual" || fail "man velmora-cli nennt $option nicht"
  grep -qw -- "$option" "$completion" || fail "die Vervollständigung kennt $option nicht"
done
for command in $(sed -n 's/^  \([a-z][a-z-]*\( [a-z]\+\)\?\) .*/\1/p; s/^  \([a-z][a-z-]*\( [a-z]\+\)\?\)$/\1/p' <<<"$usage" \
                 | tr ' ' '_' | sort -u); do
  grep -q -- "${command//_/ }" <<<"$manual" || fail "man velmora-cli nennt den Befehl ${command//_/ } nicht"
  for word in ${command//_/ }; do
    grep -qw -- "$word" "$completion" || fail "die Vervollständigung kennt $word nicht"
  done
done

# The completion offers commands, options and the workspace's shop names.
complete_line() {
  PATH="$root/usr/bin:$PATH" bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _velmora_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@"
}
complete_line velmora-cli pu | grep -qx publish-settings || fail "Vervollständigung der Befehle"
complete_line velmora-cli generate --p | grep -qx -- --preview || fail "Vervollständigung der Optionen"
complete_line velmora-cli --workspace "$work/ws" generate --shop "" | grep -qx DemoShop \
  || fail "Vervollständigung der Shopnamen"
echo "Paket $deb geprüft"
