# Shared by scripts/build, scripts/test and scripts/run: installs what is missing from
# Debian's packages, prepares the Wine prefix inside the build tree and a display.
set -euo pipefail

KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export KV_ROOT

KV_PACKAGES=(
  cmake ninja-build g++ pkg-config
  googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth x11-utils xdotool imagemagick
  libstb-dev libwebp-dev dpkg-dev
  fonts-material-design-icons-iconfont unicode-data fonttools python3-brotli libfreetype-dev
  zip nsis osslsigncode openssl
)

kv_log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

kv_ensure_packages() {
  local missing=() p
  for p in "${KV_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  # The outlined icon font comes from the npm registry at build time: any npm will do
  # (the machine's own Node.js usually brings one; otherwise Debian's).
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  ((${#missing[@]} == 0)) && return 0
  kv_log "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Wine: a private prefix in the build tree, quiet logging, no Mono or Gecko prompts, and no
# menu entries: Wine would copy the setup program's shortcuts into the Linux user's menus.
kv_wine_env() {
  export WINEPREFIX="${KV_WINEPREFIX:-$KV_ROOT/build/wineprefix}"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
}

kv_ensure_wineprefix() {
  kv_wine_env
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    kv_log "creating the Wine prefix in $WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wine wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || { echo "error: could not create the Wine prefix" >&2; return 1; }
  fi
  kv_private_user_folders
  kv_no_crash_debugger
}

# Wine links the prefix user's Desktop, Documents and similar folders to the Linux home, so
# what a program puts there (the setup program's desktop shortcut) would land in the home
# folder that every prefix on the machine shares. The prefix keeps folders of its own.
kv_private_user_folders() {
  local link
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    rm -f "$link"
    mkdir -p "$link"
  done
}

# A crashing program ends at once instead of waiting in Wine's debugger (which would keep
# its windows and the instance mutex, and make a test hang instead of fail). Prefix copies
# made from this one inherit it.
kv_no_crash_debugger() {
  grep -q '^"Debugger"=""$' "$WINEPREFIX/system.reg" 2>/dev/null && return 0
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f \
    >/dev/null 2>&1
  wineserver -w
  grep -q '^"Debugger"=""$' "$WINEPREFIX/system.reg" || { echo "error: could not turn off the crash debugger" >&2; return 1; }
}

# A display for Wine's windows: the current one, or a private Xvfb stopped on exit.
KV_XVFB_PID=""
kv_ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n pid
  for n in $(seq 91 140); do
    # A display is taken while the process named in its lock file lives. A lock left by a
    # server that was killed names a dead process; Xvfb removes such a lock and its socket
    # itself, so those numbers are tried again rather than used up.
    if [ -e "/tmp/.X$n-lock" ]; then
      pid=$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)
      [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null && continue
    elif [ -e "/tmp/.X11-unix/X$n" ]; then
      continue
    fi
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    KV_XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    kill "$KV_XVFB_PID" 2>/dev/null || true
  done
  echo "error: could not start Xvfb" >&2
  return 1
}

kv_stop_display() {
  if [ -n "$KV_XVFB_PID" ]; then
    kill "$KV_XVFB_PID" 2>/dev/null || true
    wait "$KV_XVFB_PID" 2>/dev/null || true
    KV_XVFB_PID=""
  fi
}

kv_configure_and_build() {
  local preset
  for preset in "$@"; do
    kv_log "building ($preset)"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
  done
}

# Signing takes a PKCS#12 certificate and its password file from the environment
# (cmake/KvSign.cmake). Says which it will be, once, and stops on half a setting.
kv_check_signing() {
  if [ -z "${KV_SIGN_PKCS12:-}" ] && [ -z "${KV_SIGN_PASSWORD_FILE:-}" ]; then
    kv_log "unsigned build (to sign, name a PKCS#12 certificate and its password file in KV_SIGN_PKCS12 and KV_SIGN_PASSWORD_FILE)"
    return 0
  fi
  local f
  for f in "${KV_SIGN_PKCS12:-}" "${KV_SIGN_PASSWORD_FILE:-}"; do
    [ -n "$f" ] && [ -f "$f" ] || {
      echo "error: signing needs KV_SIGN_PKCS12 and KV_SIGN_PASSWORD_FILE to name existing files" >&2
      return 1
    }
  done
  kv_log "signing with $KV_SIGN_PKCS12${KV_SIGN_TIMESTAMP_URL:+, time-stamped by $KV_SIGN_TIMESTAMP_URL}"
}
