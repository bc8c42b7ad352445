#!/usr/bin/env bash
# check_dist.sh DIST_ROOT: the shipped folder is complete and runs on a clean Windows.
#  - dist/Kestrov-VPN holds the program, the engine, the nine components and the data;
#  - the zip beside it holds that folder;
#  - every PE file imports only Windows' own DLLs and ours: no compiler runtime DLL, since
#    a clean Windows has none.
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

# Windows' own DLLs that our code or the static runtimes import (lower case).
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|oleacc|uiautomationcore|dwmapi|shcore|comctl32|shlwapi|uxtheme|imm32|version|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+|bcrypt|ws2_32|winmm)\.dll$'
ours="^(kvengine|$(IFS='|'; echo "${components[*]}"))\\.dll$"
checked=0
while IFS= read -r -d '' pe; do
  checked=$((checked + 1))
  while read -r dll; do
    name=${dll,,}
    [[ $name =~ $system || $name =~ $ours ]] || fail "${pe#"$folder"/} imports $dll"
  done < <(x86_64-w64-mingw32-objdump -p "$pe" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' -o -name 'app.so' \) -print0)
[ "$checked" -ge 12 ] || fail "only $checked program files found"

if ((failures > 0)); then
  echo "$failures problem(s) in $folder"
  exit 1
fi
echo "dist complete: $checked program files import only system DLLs and ours"
