#!/usr/bin/env bash
# Installs the Debian packages Velmora needs to build, run and test, and only those that are missing.
# Safe to run again and again; uses sudo when not run as root.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config ccache libsqlite3-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-image-formats-plugins qt6-svg-dev libgl-dev
  qt6-translations-l10n
  qt6-httpserver-dev qt6-websockets-dev libqscintilla2-qt6-dev libcurl4-openssl-dev libsecret-1-dev libgif-dev
  libgumbo-dev libarchive-dev
  xvfb xauth python3-pyftpdlib python3-openssl python3-cryptography openssh-server openssh-client sqlite3
)
# The browser tests of the generated shop: Debian's Chromium driven from node. A node that came with its own
# npm (as from another package source) is kept; Debian's npm would try to replace it.
packages+=(chromium)
# The shop's own order script is PHP; its test runs PHP's built-in server.
packages+=(php-cli)
# The publish benchmark measures the upload against lftp's mirror on the same tree and server.
packages+=(lftp)
# CI checks the formatting and runs clang-tidy on changed files; the formatting follows this version.
packages+=(clang-format clang-tidy)
# The package test builds the .deb and checks it as Debian does.
packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db groff-base)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The pinned npm packages of the browser tests, fetched only when they are not there yet, so an offline
# machine that has them passes.
install_e2e_packages() {
  local e2e
  e2e="$(cd "$(dirname "$0")/.." && pwd)/tests/e2e"
  if [ ! -f "$e2e/node_modules/playwright-core/package.json" ] || [ ! -f "$e2e/node_modules/axe-core/axe.min.js" ] \
    || [ ! -f "$e2e/node_modules/html-validate/package.json" ]; then
    echo "Installiere die npm-Pakete der Browsertests in $e2e"
    (cd "$e2e" && npm ci --no-audit --no-fund)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_e2e_packages
  exit 0
fi

echo "Installiere fehlende Pakete: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Fehlende Pakete und weder root noch sudo verfügbar: ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
install_e2e_packages
