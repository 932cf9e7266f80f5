#!/usr/bin/env bash
# The private PostgreSQL server of a test run against that engine: a new cluster (initdb) in a
# temporary folder, reached only through a Unix socket in that folder (no TCP port at all), trusting its
# one role "kasa". It stops by itself once the process that started it (ctest) is gone.
#   postgresql_sunucusu.sh baslat DURUM   starts it; DURUM/soket names the socket's folder
#   postgresql_sunucusu.sh durdur DURUM   stops it and removes its folder
set -euo pipefail
komut=${1:?baslat|durdur} durum=${2:?durum dizini}
mkdir -p "$durum"
durum=$(cd "$durum" && pwd)
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL yok: ./kasa test kurar (postgresql paketi)" >&2
  exit 1
fi
# The server refuses to run as root: there it runs as the package's own account.
olarak() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
# A short path (a socket's path is limited to about 100 bytes), one per state folder.
kisa=/tmp/kasa-pg-$(printf %s "$durum" | sha256sum | cut -c1-12)
cd /  # the server's account may not enter the caller's folder

durdur() {
  if [ -f "$kisa/veri/postmaster.pid" ]; then
    olarak "$bin/pg_ctl" -D "$kisa/veri" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$kisa"
  rm -f "$durum/soket"
}

case $komut in
  baslat)
    durdur  # what a run that was killed left
    mkdir -m 700 "$kisa"
    [ "$(id -u)" = 0 ] && chown postgres: "$kisa"
    olarak "$bin/initdb" -D "$kisa/veri" -U kasa -A trust -E UTF8 --locale=C --no-sync >"$durum/initdb.log" 2>&1 ||
      { cat "$durum/initdb.log" >&2; exit 1; }
    # Throwaway data: no syncing to disk. Enough connections for four service processes at full load.
    olarak "$bin/pg_ctl" -D "$kisa/veri" -l "$kisa/sunucu.log" -w -t 60 start \
      -o "-k $kisa -c listen_addresses='' -c max_connections=400 -c fsync=off -c full_page_writes=off" >/dev/null ||
      { cat "$kisa/sunucu.log" >&2; exit 1; }
    echo "$kisa" >"$durum/soket"
    # The watchdog: ctest started this script (or the program named by KASA_PG_SAHIP, which ran it
    # through a shell); once that is gone, however it ended, so is the server.
    sahip=${KASA_PG_SAHIP:-$PPID}
    setsid bash -c "while kill -0 $sahip 2>/dev/null && [ -d '$kisa/veri' ]; do sleep 2; done
                    [ -d '$kisa/veri' ] && exec '$0' durdur '$durum'" </dev/null >/dev/null 2>&1 &
    ;;
  durdur) durdur ;;
  *) echo "kullanim: $0 baslat|durdur DURUM" >&2; exit 2 ;;
esac
