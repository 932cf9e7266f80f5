#!/usr/bin/env bash
# Runs a test program in real X windows under the openbox window manager, on a 1024x768 screen
# of its own (Xvfb on a free display, no TCP): the window manager places, frames and resizes the
# till's windows itself, as on a till. Both servers stop with the program.
set -euo pipefail
gecici=$(mktemp -d)
xpid="" opid=""
temizle() {
  [ -n "$opid" ] && kill "$opid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$gecici"
}
trap temizle EXIT

# Xvfb writes the display number it took once it accepts clients.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$gecici/ekran" 2>"$gecici/xvfb.log" &
xpid=$!
until [ -s "$gecici/ekran" ]; do
  kill -0 "$xpid" 2>/dev/null || { cat "$gecici/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$gecici/ekran")"

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $gecici/hazir" >"$gecici/openbox.log" 2>&1 &
opid=$!
until [ -e "$gecici/hazir" ]; do
  kill -0 "$opid" 2>/dev/null || { cat "$gecici/openbox.log" >&2; exit 1; }
  sleep 0.05
done

QT_QPA_PLATFORM=xcb "$@"
