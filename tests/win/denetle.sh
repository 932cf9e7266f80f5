#!/usr/bin/env bash
# Cross-compiles the Win32 layer (win/) and its tests for 64-bit Windows with mingw-w64 and runs
# them under wine, headless, with the Turkish locale (OEM code page 857). ./kasa test runs it once.
#   tests/win/denetle.sh [BUILD_DIR]        (default: build/win)
# Creating a wine prefix takes some seconds and 700 MB, so one is kept in the user's cache, like
# the compiler cache, and shared by every checkout; wine updates it itself when wine changes.
set -euo pipefail
kok=$(cd "$(dirname "$0")/../.." && pwd)
yapi=${1:-$kok/build/win}
baslangic=$SECONDS

# Through the compiler cache when there is one, as the other builds.
[ -f "$yapi/CMakeCache.txt" ] ||
  cmake -S "$kok/tests/win" -B "$yapi" -G Ninja -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++ -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
cmake --build "$yapi" >"$yapi/derleme.log" 2>&1 || { cat "$yapi/derleme.log" >&2; exit 1; }

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
onek=${KASA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tormelan-kasa/wine}
if [ ! -f "$onek/system.reg" ]; then
  # Made aside and moved in whole, so an interrupted start never leaves half a prefix behind.
  mkdir -p "$(dirname "$onek")"
  yeni=$(mktemp -d "$onek.XXXXXX")
  WINEPREFIX=$yeni wineboot -i >"$yapi/wine.log" 2>&1 || { cat "$yapi/wine.log" >&2; rm -rf "$yeni"; exit 1; }
  WINEPREFIX=$yeni wineserver -k 2>/dev/null || true
  # Another run may have been quicker: its prefix stays, this one goes.
  [ -f "$onek/system.reg" ] || rm -rf "$onek"
  mv -T "$yeni" "$onek" 2>/dev/null || rm -rf "$yeni"
fi
# wine's own notes go to the log; the test's lines are on standard output.
env WINEPREFIX="$onek" LC_ALL=tr_TR.UTF-8 wine "$yapi/win_test.exe" 2>"$yapi/wine.log" ||
  { cat "$yapi/wine.log" >&2; exit 1; }
echo "kasa: Windows layer checked under wine in $((SECONDS - baslangic)) s"
