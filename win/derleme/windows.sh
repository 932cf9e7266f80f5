#!/usr/bin/env bash
# The till as a Windows program, built on this Linux machine and tried under wine:
#   1. Qt's base modules for 64-bit Windows, from Debian's source package of the same Qt as the
#      Linux build (apt-get source through a private apt configuration: the machine's apt sources
#      are never edited), built once and kept in the cache keyed by its version and options;
#   2. the other dependencies from Debian's sources (SQLite, libsodium, GoogleTest) or headers
#      (QCoro, nlohmann-json, cpp-httplib), kept the same way;
#   3. the till, the demo service and module, and the test programs, cross-compiled;
#   4. the tests under wine (offscreen), and the real program started under wine on a private X
#      display, logged in as the owner, its floor checked.
#   win/derleme/windows.sh [--yalniz-derle]        (./kasa windows)
set -euo pipefail
kok=$(cd "$(dirname "$0")/../.." && pwd)
cd "$kok"
yalniz_derle=0
[ "${1:-}" = "--yalniz-derle" ] && yalniz_derle=1

JOBS=$(nproc 2>/dev/null || echo 2)
ONBELLEK=${XDG_CACHE_HOME:-$HOME/.cache}/tormelan-kasa/windows-kaynak
KAYNAK=$ONBELLEK/src
ARAC=$kok/win/derleme/mingw.cmake
mkdir -p "$KAYNAK"

sure() { local s=$(( SECONDS - $1 )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# --- Sources, through an apt configuration of our own ---------------------------------------
. "$kok/win/derleme/apt_kaynak.sh"
apt_ozel() { apt_kaynak_hazirla "$ONBELLEK"; }

# kaynak_al PACKAGE VERSION DIR: the source package, unpacked (Debian's patches applied) in DIR.
kaynak_al() {
  local paket=$1 surum=$2 dizin=$3
  [ -f "$dizin/.tamam" ] && return 0
  apt_ozel
  rm -rf "$dizin"
  (cd "$KAYNAK" && apt-get "${APT_SECENEK[@]}" source --download-only -qq "$paket=$surum" >/dev/null &&
     dpkg-source -x --no-check "${paket}_${surum#*:}.dsc" "$dizin" >/dev/null)
  touch "$dizin/.tamam"
}

# --- Qt --------------------------------------------------------------------------------------
# The same Qt as the Linux build's: its host tools (moc, rcc, uic) are the installed ones.
QT_SURUM=$(dpkg-query -W -f='${Version}' qt6-base-dev)
QT_KAYNAK=$KAYNAK/qt
QT_SECENEKLER=(-release -qt-host-path /usr -nomake tests -nomake examples -no-opengl -no-dbus -no-icu
  -no-openssl -no-zstd -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
  -no-feature-sql -no-feature-printsupport -no-feature-xml -no-feature-concurrent)
derleyici=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
qt_anahtar=$( { echo "$QT_SURUM $derleyici ${QT_SECENEKLER[*]}"; cat "$ARAC"; } | sha256sum | cut -c1-12)
QT=$ONBELLEK/qt-${QT_SURUM%%+*}-$qt_anahtar

# Debian's tarball of Qt leaves out the Wintab header (src/3rdparty/wintab): the Windows platform
# plugin is built without Wintab tablets, as Qt itself does where the feature is off; pens through
# Windows Ink and touch stay. Idempotent: the patterns no longer match once applied.
qt_yamala() {
  local d=$QT_KAYNAK/src/plugins/platforms/windows
  sed -i 's/^#if QT_CONFIG(tabletevent)$/#if QT_CONFIG(tabletevent) \&\& __has_include(<wintab.h>)/' "$d/qwindowscontext.cpp"
  perl -0pi -e 's/#if QT_CONFIG\(tabletevent\)\n(#  include "qwindowstabletsupport.h")/#if QT_CONFIG(tabletevent) && __has_include(<wintab.h>)\n$1/' \
    "$d/qwindowspointerhandler.cpp"
  sed -i 's|^\(qt_internal_extend_target(QWindows[A-Za-z2]*IntegrationPlugin CONDITION QT_FEATURE_tabletevent\)$|\1 AND EXISTS ${QtBase_SOURCE_DIR}/src/3rdparty/wintab/wintab.h|' \
    "$d/CMakeLists.txt" "$d/../direct2d/CMakeLists.txt"
}

if [ ! -f "$QT/.tamam" ]; then
  bas=$SECONDS
  echo "kasa: Qt $QT_SURUM for Windows: first build (an hour or more on two cores; kept in $ONBELLEK)"
  kaynak_al qt6-base "$QT_SURUM" "$QT_KAYNAK"
  qt_yamala
  yapi=$ONBELLEK/qt-yapi
  if [ "$(cat "$yapi/.anahtar" 2>/dev/null)" != "$qt_anahtar" ]; then
    rm -rf "$yapi"
    mkdir -p "$yapi"
    (cd "$yapi" && "$QT_KAYNAK/configure" -prefix "$QT" "${QT_SECENEKLER[@]}" -- \
       -DCMAKE_TOOLCHAIN_FILE="$ARAC" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
       >configure.log 2>&1) || { tail -40 "$yapi/configure.log" >&2; exit 1; }
    echo "$qt_anahtar" >"$yapi/.anahtar"
  fi
  cmake --build "$yapi" --parallel "$JOBS" >"$yapi/derleme.log" 2>&1 || { tail -40 "$yapi/derleme.log" >&2; exit 1; }
  cmake --install "$yapi" >/dev/null
  touch "$QT/.tamam"
  # The build tree is only needed to make the prefix: several GB.
  rm -rf "$yapi"
  echo "kasa: Qt built in $(sure $bas)"
fi

# --- The other dependencies ------------------------------------------------------------------
bag_surumleri="$(dpkg-query -W -f='${Version} ' qcoro-qt6-dev nlohmann-json3-dev) $derleyici"
bag_anahtar=$( { echo "$bag_surumleri"; cat "$ARAC" "$kok/win/derleme/demo_bagimliliklari.sh"; } | sha256sum | cut -c1-12)
BAG=$ONBELLEK/bag-$bag_anahtar
if [ ! -f "$BAG/.tamam" ]; then
  bas=$SECONDS
  "$kok/win/derleme/demo_bagimliliklari.sh" "$BAG" "$KAYNAK"
  # QCoro's headers as Debian ships them: only its coroutine templates are used, none of its
  # compiled libraries (its source package is not on the mirrors).
  mkdir -p "$BAG/include"
  cp -r /usr/include/qcoro6 "$BAG/include/"
  touch "$BAG/.tamam"
  echo "kasa: dependencies built in $(sure $bas)"
fi

# --- The till --------------------------------------------------------------------------------
bas=$SECONDS
YAPI=$kok/build/windows
mkdir -p "$YAPI"  # its logs sit beside it, in build/, which a fresh clone does not have
cmake -S "$kok" -B "$YAPI" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$QT/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$ARAC" \
  -DCMAKE_PREFIX_PATH="$BAG" -DKASA_BENCH=OFF -DKASA_FUZZ=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >"$YAPI.configure.log" 2>&1 ||
  { cat "$YAPI.configure.log" >&2; exit 1; }
cmake --build "$YAPI" --parallel "$JOBS" 2>&1 | tail -n +1 >"$YAPI.derleme.log" ||
  { tail -60 "$YAPI.derleme.log" >&2; exit 1; }
grep -q "FAILED:" "$YAPI.derleme.log" && { grep -A20 "FAILED:" "$YAPI.derleme.log" | head -80 >&2; exit 1; }

# What the programs load, beside them: Qt's libraries and plugins, the compiler's runtime.
bin=$YAPI/bin
for k in Core Gui Widgets Network Test; do cp -u "$QT/bin/Qt6$k.dll" "$bin/"; done
for e in platforms/qwindows platforms/qoffscreen styles/qwindowsvistastyle tls/qschannelbackend \
         imageformats/qjpeg imageformats/qico imageformats/qgif imageformats/qsvg; do
  [ -f "$QT/plugins/$e.dll" ] || continue
  mkdir -p "$bin/$(dirname "$e")"
  cp -u "$QT/plugins/$e.dll" "$bin/$e.dll"
done
# The toolkit's own texts in Turkish (dialog buttons, month names), as the Linux package's.
mkdir -p "$bin/translations"
cp -u /usr/share/qt6/translations/qtbase_tr.qm "$bin/translations/"
gcc_dizin=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp -u "$gcc_dizin/libstdc++-6.dll" "$gcc_dizin/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$bin/"
echo "kasa: Windows till built in $(sure $bas): $bin/tormelan-kasa.exe"
[ "$yalniz_derle" = 1 ] && exit 0

exec "$kok/tests/win/windows_testleri.sh" "$YAPI"
