#!/usr/bin/env bash
# signing_test.sh ASSEMBLE SETUP_STEP SCRATCH: a signed build, checked file by file.
#
# Makes a throwaway code-signing certificate with openssl, then assembles the program folder
# (ASSEMBLE, the build's dist/assemble.cmake) and makes the setup program (SETUP_STEP, the
# build's installer/setup.cmake) from this build's files into SCRATCH with the certificate
# named in the environment, as scripts/build signs a release. Every program file of the
# folder, the setup program and the uninstaller it writes (installed under Wine to get it)
# must carry an Authenticode signature with a SHA-256 digest that osslsigncode verifies
# against that certificate. The check must also turn down an unsigned file and one signed
# with another certificate, or it would prove nothing.
set -euo pipefail
assemble=$(realpath "$1")
setup_step=$(realpath "$2")
scratch=$(realpath -m "$3")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

certificate() {  # NAME: NAME.pem, NAME.p12 and NAME.password
  openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=Kestrov VPN test signing ($1)" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$1.key" -out "$1.pem" 2>/dev/null
  head -c 18 /dev/urandom | base64 >"$1.password"
  openssl pkcs12 -export -inkey "$1.key" -in "$1.pem" -passout "file:$1.password" -out "$1.p12"
}
certificate release
certificate other

# Signed by the release certificate, with a SHA-256 digest.
verified() {
  local log
  log=$(osslsigncode verify -CAfile "$scratch/release.pem" -in "$1" 2>&1) || return 1
  grep -q '^Message digest algorithm *: SHA256' <<<"$log" && grep -q '^Signature verification: ok' <<<"$log"
}

export KV_SIGN_PKCS12=$scratch/release.p12 KV_SIGN_PASSWORD_FILE=$scratch/release.password
unset KV_SIGN_TIMESTAMP_URL
cmake -DKV_DIST_ROOT="$scratch/dist" -DKV_DIST_STATE="$scratch/dist-state.txt" -P "$assemble" >/dev/null
folder=$(find "$scratch/dist" -mindepth 1 -maxdepth 1 -type d)
setup=$scratch/dist/Kestrov-VPN-signed-setup.exe
cmake -DKV_SETUP_SOURCE="$folder" -DKV_SETUP_OUTPUT="$setup" -DKV_SETUP_LISTS="$scratch/lists" \
      -P "$setup_step" >/dev/null

# The uninstaller exists only once the setup program has written it.
export WINEPREFIX=${KV_WINEPREFIX:-$root/build/wineprefix}
installed=$scratch/installed
"$root/scripts/wine-run" "$setup" /S "/D=Z:${installed//\//\\}" || fail "the signed setup program did not install"

programs=()
while IFS= read -r -d '' f; do
  [ "$(head -c 2 "$f" | tr -d '\0')" = MZ ] && programs+=("$f")
done < <(find "$folder" -type f -print0 | sort -z)
((${#programs[@]} >= 12)) || fail "only ${#programs[@]} program files in $folder"
for f in "${programs[@]}" "$setup" "$installed/Uninstall.exe"; do
  verified "$f" || fail "not signed with the release certificate: ${f#"$scratch"/}"
done

# The check turns down what is not signed, or signed by someone else.
unsigned=$(dirname "$assemble")/../host/Kestrov-VPN.exe
verified "$unsigned" && fail "an unsigned file passed the check"
osslsigncode sign -pkcs12 other.p12 -readpass other.password -h sha256 -in "$unsigned" -out other.exe >/dev/null
verified other.exe && fail "a file signed with another certificate passed the check"

# Leave the prefix as it was: the uninstaller, run in place, returns when it is done.
[ -f "$installed/Uninstall.exe" ] && "$root/scripts/wine-run" "$installed/Uninstall.exe" /S "_?=Z:${installed//\//\\}"
rm -rf "$installed"

if ((failures > 0)); then
  echo "$failures problem(s)"
  exit 1
fi
echo "signed and verified: ${#programs[@]} program files, the setup program and its uninstaller"
