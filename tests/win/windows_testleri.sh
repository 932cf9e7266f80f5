#!/usr/bin/env bash
# Runs the Windows build's test programs under wine, each whole, on Qt's offscreen platform and
# under a Turkish Windows's locale, then starts the real till under wine on a private X display
# and logs in to its demo restaurant. ./kasa windows runs it after building.
#   tests/win/windows_testleri.sh BUILD_DIR
set -uo pipefail
kok=$(cd "$(dirname "$0")/../.." && pwd)
yapi=$(cd "$1" && pwd)
bin=$yapi/bin
gunluk=$yapi/wine-testleri
rm -rf "$gunluk"
mkdir -p "$gunluk"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
onek=${KASA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tormelan-kasa/wine}
# The same prefix as the Windows layer's check, made there when missing.
if [ ! -f "$onek/system.reg" ]; then
  "$kok/tests/win/denetle.sh" "$kok/build/win" >/dev/null || exit 1
fi
export WINEPREFIX=$onek

toplam_gecen=0 toplam_kalan=0 toplam_atlanan=0
kalanlar=()
for exe in "$bin"/test_*.exe; do
  ad=$(basename "$exe" .exe)
  bas=$SECONDS
  # The tests the build leaves out on Windows (tests/CMakeLists.txt: kasa_windows_disinda).
  disinda=$(awk -F'\t' -v p="$ad" '$1 == p { printf "%s%s", (n++ ? ":" : ""), $2 }' "$bin/windows_disinda.txt" 2>/dev/null)
  suzgec=()
  [ -n "$disinda" ] && suzgec=("--gtest_filter=-$disinda")
  # wine passes no QT_QPA_PLATFORM to a Windows program: the test main picks offscreen, and the
  # small-screen program gets its 1024x768 screen on the command line, which Qt reads first.
  ekran=()
  [ "$ad" = test_kucuk_ekran ] && ekran=(-platform "offscreen:configfile=$yapi/tests/app/ekran_1024x768.json")
  # A Turkish Windows: wine takes its user locale from LC_ALL. No display: offscreen only.
  env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=tr_TR.UTF-8 \
    timeout 900 wine "$exe" "${ekran[@]}" --gtest_brief=1 "${suzgec[@]}" >"$gunluk/$ad.log" 2>"$gunluk/$ad.wine.log" &
  pid=$!
  # Some programs have been seen to stay after their last test under wine: once the summary is
  # written, a program gets 60 s to end, then it is stopped and counted as a failure.
  kalma=""
  while kill -0 "$pid" 2>/dev/null; do
    if grep -q '^\[==========\] .* ran\.' "$gunluk/$ad.log" 2>/dev/null; then
      for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      if kill -0 "$pid" 2>/dev/null; then
        pkill -f "$(basename "$exe")" 2>/dev/null
        kalma=1
      fi
      break
    fi
    sleep 0.5
  done
  wait "$pid"
  rc=$?
  # Brief output: a line per failed test, then the counts of passed and skipped ones.
  gecen=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$gunluk/$ad.log" | tail -1)
  kalan=$(grep -c '^\[  FAILED  \] [A-Za-z]' "$gunluk/$ad.log")
  atlanan=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) test.*/\1/p' "$gunluk/$ad.log" | tail -1)
  gecen=${gecen:-0} atlanan=${atlanan:-0}
  if [ "$rc" -ne 0 ] && ! grep -q '^\[==========\] .* ran\.' "$gunluk/$ad.log"; then
    # Ended without gtest's summary: a crash or the time limit.
    kalan=$((kalan + 1))
    kalanlar+=("$ad (ended with $rc before its summary)")
  fi
  if [ -n "$kalma" ]; then
    kalan=$((kalan + 1))
    kalanlar+=("$ad (did not end within 60 s of its last test: stopped)")
  fi
  grep '^\[  FAILED  \] [A-Za-z]' "$gunluk/$ad.log" | sed "s/^\[  FAILED  \] /$ad: /" | while read -r s; do echo "  failed: $s"; done
  echo "kasa: $ad under wine: $gecen passed, $kalan failed, $atlanan skipped ($((SECONDS - bas)) s)"
  toplam_gecen=$((toplam_gecen + gecen)) toplam_kalan=$((toplam_kalan + kalan)) toplam_atlanan=$((toplam_atlanan + atlanan))
done
echo "kasa: Windows tests under wine: $toplam_gecen passed, $toplam_kalan failed, $toplam_atlanan skipped (logs in $gunluk)"
if [ -s "$bin/windows_disinda.txt" ]; then
  echo "kasa: left out on Windows by the build:"
  awk -F'\t' '{ printf "  %s %s: %s\n", $1, $2, $3 }' "$bin/windows_disinda.txt"
fi
for k in "${kalanlar[@]}"; do echo "  $k"; done

"$kok/tests/win/demo_girisi.sh" "$yapi"
demo=$?
[ "$toplam_kalan" -eq 0 ] && [ "$demo" -eq 0 ]
