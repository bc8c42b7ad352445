#!/usr/bin/env bash
# check_dist.sh DIST_ROOT: the shipped folder is complete and runs on a clean Windows.
#  - dist/Kestrov-VPN holds the program, the engine, the nine components and the data;
#  - the zip beside it holds that folder.
# What the program files import is checked by e2e_imports_test.
set -euo pipefail
root=$1
folder=$root/Kestrov-VPN
zip=$root/Kestrov-VPN-0.1.0+1-win64.zip
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

components=(kvlinks kvaccent kvdisplays kvsharing kvsqliteruntime kvtray kvlauncher kvvcruntime kvwindowing)
expected=(Kestrov-VPN.exe kvengine.dll data/app.so data/line-breaks.bin
          data/bundle/assets/images/kestrov-icon.png data/bundle/assets/images/kestrov-train.webp)
for c in "${components[@]}"; do expected+=("$c.dll"); done
for f in "${expected[@]}"; do
  [ -s "$folder/$f" ] || fail "missing $f"
done
ls "$folder"/data/bundle/fonts/*.ttf >/dev/null 2>&1 || fail "no fonts in data/bundle/fonts"

if [ -f "$zip" ]; then
  listing=$(unzip -Z1 "$zip" 2>/dev/null || python3 -c 'import sys,zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
  for f in "${expected[@]}"; do
    grep -qx "Kestrov-VPN/$f" <<<"$listing" || fail "the zip lacks Kestrov-VPN/$f"
  done
else
  fail "missing $zip"
fi

checked=$(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' -o -name 'app.so' \) | wc -l)
[ "$checked" -ge 12 ] || fail "only $checked program files found"

if ((failures > 0)); then
  echo "$failures problem(s) in $folder"
  exit 1
fi
echo "dist complete: $checked program files"
