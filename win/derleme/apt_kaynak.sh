# Sourced by the Windows build scripts: Debian's source packages through an apt configuration of
# our own in a cache folder, never by editing the machine's apt sources.
#   apt_kaynak_hazirla DIR   writes DIR/sources.list (deb-src lines), fetches the source lists at
#                            most once a day, and sets APT_SECENEK for `apt-get "${APT_SECENEK[@]}"`.
apt_kaynak_hazirla() {
  local a=$1
  mkdir -p "$a/lists/partial" "$a/arsiv/partial"
  if [ ! -f "$a/sources.list" ]; then
    cat >"$a/sources.list" <<'LISTE'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
LISTE
  fi
  APT_SECENEK=(-o "Dir::Etc::SourceList=$a/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$a/lists" -o "Dir::Cache::Archives=$a/arsiv" -o Dir::Cache::pkgcache=
    -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root)
  if [ -z "$(find "$a/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
    apt-get "${APT_SECENEK[@]}" update -qq
  fi
}
