#!/usr/bin/env bash
# The Windows till itself, started under wine as a restaurant would start it: `tormelan-kasa.exe
# --demo` on a private X display (1024x768, openbox), the owner logs in by typing as a person
# would, and the floor must show the demo restaurant's tables: its free tables' green tiles fill a
# good part of the screen, which only the floor draws. A screenshot of each step is kept.
#   tests/win/demo_girisi.sh BUILD_DIR
set -uo pipefail
# On a screen of its own: the till's screenshot runs' Xvfb + openbox, which stop with this script.
if [ -z "${KASA_OZEL_EKRAN:-}" ]; then
  KASA_OZEL_EKRAN=1 exec "$(dirname "$0")/../app/pencere_yoneticisiyle.sh" "$0" "$@"
fi
yapi=$1
bin=$yapi/bin
cikti=$yapi/wine-testleri
mkdir -p "$cikti"
gecici=$(mktemp -d)
kpid=""
temizle() {
  [ -n "$kpid" ] && kill "$kpid" 2>/dev/null
  wineserver -k 2>/dev/null
  wait 2>/dev/null
  rm -rf "$gecici"
}
trap temizle EXIT
dur() { echo "kasa: Windows till under wine: $*" >&2; exit 1; }

# ekran_resmi NAME: the whole screen as PNG; prints how many pixels have the free tables' green.
ekran_resmi() {
  xwd -root -silent >"$gecici/$1.xwd" || return 1
  python3 - "$gecici/$1.xwd" "$cikti/$1.png" <<'EOF'
import struct, sys, zlib
veri = open(sys.argv[1], 'rb').read()
bas = struct.unpack('>25I', veri[:100])
boy, gen, yuk, satir, renkler = bas[0], bas[4], bas[5], bas[12], bas[19]
adim = satir // gen  # bytes of a pixel as stored (blue, green, red first on this server)
piksel = veri[boy + renkler * 12:]
yesil = 0
satirlar = []
for y in range(yuk):
    s = piksel[y * satir:(y + 1) * satir]
    rgb = bytearray()
    for x in range(gen):
        b, g, r = s[x * adim], s[x * adim + 1], s[x * adim + 2]
        if (r, g, b) == (0x16, 0xA3, 0x4A):
            yesil += 1
        rgb += bytes((r, g, b))
    satirlar.append(b'\0' + bytes(rgb))
def parca(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
png = b'\x89PNG\r\n\x1a\n' + parca(b'IHDR', struct.pack('>IIBBBBB', gen, yuk, 8, 2, 0, 0, 0))
png += parca(b'IDAT', zlib.compress(b''.join(satirlar))) + parca(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
print(yesil)
EOF
}

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=${KASA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/tormelan-kasa/wine}
# A wine session started without a display (the offscreen tests) would keep this program's windows
# off the screen: the prefix's session is ended first, so this one starts on our display.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
LC_ALL=tr_TR.UTF-8 wine "$bin/tormelan-kasa.exe" --demo >"$cikti/kasa.log" 2>&1 &
kpid=$!

# The login screen: the window exists and its title is the till's.
pencere=""
for _ in $(seq 1200); do
  pencere=$(xdotool search --onlyvisible --name '^Tormelan Kasa$' 2>/dev/null | head -1)
  [ -n "$pencere" ] && break
  kill -0 "$kpid" 2>/dev/null || dur "the till ended before its window showed (see $cikti/kasa.log)"
  sleep 0.1
done
[ -n "$pencere" ] || dur "no window in 120 s"
# Typed once the window has the focus: the login form gives it to its user name field.
xdotool windowactivate --sync "$pencere" 2>/dev/null || xdotool windowfocus --sync "$pencere"
ekran_resmi 1-giris >/dev/null
xdotool type --delay 40 'sahip'
xdotool key Tab
xdotool type --delay 40 "${TORMELAN_DEMO_SAHIP_SIFRE:-sahip123}"
xdotool key Return

# The floor: the demo's free tables in green.
yesil=0
for _ in $(seq 120); do
  sleep 0.5
  yesil=$(ekran_resmi 2-salon) || yesil=0
  [ "$yesil" -ge 30000 ] && break
done
if [ "$yesil" -lt 30000 ]; then
  dur "after logging in as the owner the floor showed no tables ($yesil green pixels; screens in $cikti)"
fi
echo "kasa: Windows till under wine: started with --demo, logged in as the owner, the floor shows the tables ($cikti/2-salon.png)"
