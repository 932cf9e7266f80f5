#!/usr/bin/env bash
# Checks a Debian package of the till: its fields and files, that the system's package manager
# can install it (its dependencies resolve), and that the programs it unpacks into a scratch
# root start: the till on its demo restaurant (offscreen, leaving after its first frame) and
# the demo service on its own.
#   paket/paket_testi.sh build/paket/tormelan-kasa_1.0_amd64.deb   a package made by ./kasa paket
#   paket/paket_testi.sh --insa build/debug                         first packs that build tree
# The second form is the test suite's: it packs the programs the suite has already built, so
# checking the package costs no build of its own.
set -euo pipefail

kok=$(mktemp -d)
servis_pid=""
temizle() {
  if [ -n "$servis_pid" ]; then kill "$servis_pid" 2>/dev/null || true; fi
  rm -rf "$kok"
}
trap temizle EXIT

hata() {
  echo "paket testi: $*" >&2
  exit 1
}

if [ "${1:-}" = --insa ]; then
  insa=$(realpath "${2:?usage: paket_testi.sh --insa BUILD_DIR}")
  "${CPACK:-cpack}" --config "$insa/CPackConfig.cmake" -B "$kok/paket" >"$kok/cpack.log" 2>&1 ||
    { cat "$kok/cpack.log" >&2; hata "cpack could not make the package"; }
  paket=$(ls "$kok"/paket/*.deb)
else
  paket=$(realpath "${1:?usage: paket_testi.sh PACKAGE.deb | --insa BUILD_DIR}")
fi

# 1. The control fields: the name and the runtime libraries dpkg-shlibdeps found.
[ "$(dpkg-deb -f "$paket" Package)" = tormelan-kasa ] || hata "the package is not tormelan-kasa"
bagimliliklar=$(dpkg-deb -f "$paket" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6network6 libsqlite3-0 libpq5 libsodium23 libcpp-httplib; do
  grep -q "$lib" <<<"$bagimliliklar" || hata "Depends lacks $lib: $bagimliliklar"
done
# QCoro is used through its headers only (its coroutine templates): no library of it is needed.
! grep -q "libqcoro" <<<"$bagimliliklar" || hata "Depends names a QCoro library: $bagimliliklar"

# 2. The files, where a Linux desktop and the till look for them.
dosyalar=$(dpkg-deb -c "$paket" | awk '{ print $6 }')
for yol in ./usr/bin/tormelan-kasa ./usr/bin/tormelan-demo-servis ./usr/lib/tormelan-kasa/tormelan-kasa \
  ./usr/lib/tormelan-kasa/tormelan-ag.so ./usr/lib/tormelan-kasa/tormelan-demo.so ./usr/share/applications/tormelan-kasa.desktop \
  ./usr/share/icons/hicolor/scalable/apps/tormelan-kasa.svg ./usr/share/doc/tormelan-kasa/copyright \
  ./usr/share/doc/tormelan-kasa/changelog.gz; do
  grep -qx -- "$yol" <<<"$dosyalar" || hata "the package lacks $yol"
done

# 3. The system's package manager resolves what it needs (a simulation changes nothing).
apt-get install --simulate --no-install-recommends "$paket" >"$kok/apt.log" 2>&1 ||
  { cat "$kok/apt.log" >&2; hata "apt-get cannot install the package"; }
grep -q "^Inst tormelan-kasa " "$kok/apt.log" || { cat "$kok/apt.log" >&2; hata "apt-get would not install it"; }

# 4. Unpacked into a scratch root, the programs run from there.
dpkg-deb -x "$paket" "$kok/kok"
[ "$(readlink "$kok/kok/usr/bin/tormelan-kasa")" = ../lib/tormelan-kasa/tormelan-kasa ] ||
  hata "/usr/bin/tormelan-kasa does not lead to the till"
# ./kasa installs the validator, so this check always runs.
command -v desktop-file-validate >/dev/null || hata "desktop-file-validate is missing (package desktop-file-utils)"
desktop-file-validate "$kok/kok/usr/share/applications/tormelan-kasa.desktop" || hata "the desktop entry is not valid"

# The till on its demo restaurant, in a home of its own: it loads the module next to it, the
# demo service starts and seeds its database, and the till leaves after its first frame.
ev="$kok/ev"
mkdir -m 700 "$ev"
baslangic=$(date +%s%N)
env -i PATH=/usr/bin:/bin HOME="$ev" XDG_CONFIG_HOME="$ev/.config" XDG_DATA_HOME="$ev/.local/share" \
  XDG_RUNTIME_DIR="$ev" QT_QPA_PLATFORM=offscreen \
  timeout 120 "$kok/kok/usr/bin/tormelan-kasa" --demo --acilis-olcumu >"$kok/kasa.log" 2>&1 ||
  { cat "$kok/kasa.log" >&2; hata "the installed till did not start on the demo"; }
sure=$((($(date +%s%N) - baslangic) / 1000000))
[ -s "$ev/.local/share/Tormelan/Tormelan Kasa/demo/demo.db" ] || hata "the demo restaurant was not started"

# The demo service on its own: it answers a login on the port it reports.
"$kok/kok/usr/bin/tormelan-demo-servis" --db "$kok/servis.db" --sessiz >"$kok/servis.log" 2>&1 &
servis_pid=$!
for _ in $(seq 300); do
  grep -q "127.0.0.1:" "$kok/servis.log" && break
  kill -0 "$servis_pid" 2>/dev/null || { cat "$kok/servis.log" >&2; hata "the demo service did not start"; }
  sleep 0.1
done
adres=$(grep -o "http://127.0.0.1:[0-9]*" "$kok/servis.log" | head -1)
[ -n "$adres" ] || { cat "$kok/servis.log" >&2; hata "the demo service gave no address"; }
cevap=$(curl -sS --max-time 10 -H 'Content-Type: application/json' \
  -d '{"kullanici_adi":"kasiyer","sifre":"kasiyer123","cihaz":"paket-testi"}' "$adres/api/v1/login.php")
grep -q '"ok":true' <<<"$cevap" || hata "the demo service refused the demo login: $cevap"

echo "paket testi: $(basename "$paket") installs and runs (the till's first frame on the demo: ${sure} ms)"
