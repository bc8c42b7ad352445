# Unpacks Debian's source packages of the libraries the Windows build compiles itself
# (libwebp, FreeType; Debian's patches applied by dpkg-source) into build/third_party-src/,
# where third_party/<name>/CMakeLists.txt compiles them. Debian ships these libraries for
# Linux only, so the cross build needs their source.
#
# Source this file after lib/common.sh and call kv_ensure_third_party_sources. Idempotent:
# when the wanted version is already unpacked it returns at once, without touching apt. The
# wanted version is that of the installed -dev package, so both builds run the same code;
# without it, it is whatever apt offers.

KV_THIRD_PARTY_SRC="$KV_ROOT/build/third_party-src"
KV_DEB_SRC_LIST=/etc/apt/sources.list.d/kestrov-deb-src.sources

kv_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Debian version of the unpacked tree in $1 (from its changelog), or nothing; $2 is a file
# that a complete tree has.
kv_unpacked_version() {
  [ -f "$1/$2" ] && [ -f "$1/debian/changelog" ] || return 1
  dpkg-parsechangelog -l "$1/debian/changelog" -S Version 2>/dev/null
}

# True when apt already knows a deb-src entry (one-line or deb822 form).
kv_has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}

# Writes a deb822 file with Types: deb-src for each enabled 'deb' stanza of the system's
# *.sources files, keeping their URIs, Suites, Components and Signed-By.
kv_write_deb_src_list() {
  local tmp f
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$KV_DEB_SRC_LIST" ] || continue
    awk '
      function flush() {
        if (types ~ /(^|[[:space:]])deb([[:space:]]|$)/ && enabled != "no" && uris != "") {
          print "Types: deb-src"
          print "URIs: " uris
          if (suites != "") print "Suites: " suites
          if (comps != "") print "Components: " comps
          if (signed != "") print "Signed-By: " signed
          print ""
        }
        types = uris = suites = comps = signed = enabled = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      {
        key = $1; sub(/:$/, "", key); val = $0; sub(/^[^:]*:[[:space:]]*/, "", val)
        k = tolower(key)
        if (k == "types") types = val
        else if (k == "uris") uris = val
        else if (k == "suites") suites = val
        else if (k == "components") comps = val
        else if (k == "signed-by") signed = val
        else if (k == "enabled") enabled = tolower(val)
      }
      END { flush() }
    ' "$f" >>"$tmp"
  done
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "error: no deb822 'deb' entry in /etc/apt/sources.list.d/*.sources to mirror as deb-src" >&2
    return 1
  fi
  kv_log "enabling source packages in $KV_DEB_SRC_LIST"
  kv_sudo install -m 0644 "$tmp" "$KV_DEB_SRC_LIST"
  rm -f "$tmp"
}

# kv_ensure_debian_source SOURCE DEV_PACKAGE MARKER: Debian's source package SOURCE, at the
# version of the binary package DEV_PACKAGE, unpacked into $KV_THIRD_PARTY_SRC/SOURCE-*/.
kv_ensure_debian_source() {
  local source=$1 dev=$2 marker=$3 want d
  want=$(dpkg-query -W -f='${Version}' "$dev" 2>/dev/null || true)
  for d in "$KV_THIRD_PARTY_SRC"/"$source"-*/; do
    local have
    have=$(kv_unpacked_version "${d%/}" "$marker") || continue
    [ -z "$want" ] || [ "$have" = "$want" ] && return 0
  done

  command -v dpkg-source >/dev/null || { echo "error: dpkg-dev is needed to unpack $source" >&2; return 1; }
  local package=$source${want:+=$want}
  if ! kv_has_deb_src; then
    kv_write_deb_src_list
    kv_sudo apt-get update -qq
  elif ! apt-get source --print-uris -qq "$package" >/dev/null 2>&1; then
    # The entry exists but its index was never fetched or is older than the package.
    kv_sudo apt-get update -qq
  fi

  kv_log "unpacking Debian's $package source into $KV_THIRD_PARTY_SRC"
  mkdir -p "$KV_THIRD_PARTY_SRC"
  # Unpack in a scratch folder first so an interrupted download leaves nothing half-done.
  local work
  work=$(mktemp -d "$KV_THIRD_PARTY_SRC/.unpack.XXXXXX")
  chmod 755 "$work"  # apt downloads as its own unprivileged user where it can
  if ! (cd "$work" && apt-get source -qq "$package" >/dev/null); then
    rm -rf "$work"
    echo "error: apt-get source $package failed" >&2
    return 1
  fi
  # Only one version stays: the build takes whichever tree it finds.
  rm -rf "$KV_THIRD_PARTY_SRC"/"$source"-*/
  for d in "$work"/"$source"-*/; do
    [ -d "$d" ] && mv "${d%/}" "$KV_THIRD_PARTY_SRC/"
  done
  rm -rf "$work"
  for d in "$KV_THIRD_PARTY_SRC"/"$source"-*/; do
    kv_unpacked_version "${d%/}" "$marker" >/dev/null && return 0
  done
  echo "error: apt-get source $package left no source tree" >&2
  return 1
}

kv_ensure_third_party_sources() {
  kv_ensure_debian_source libwebp libwebp-dev src/webp/decode.h
  kv_ensure_debian_source freetype libfreetype-dev include/freetype/freetype.h
}
