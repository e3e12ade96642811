#!/usr/bin/env bash
# Starts the desktop program, or explains why it cannot when there is no display.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Velmora braucht eine grafische Oberfläche, aber es ist keine Anzeige gesetzt (DISPLAY/WAYLAND_DISPLAY)." >&2
  echo "Starten Sie es in einer Desktop-Sitzung oder z. B. mit: xvfb-run -a make run" >&2
  exit 1
fi
exec "$@"
