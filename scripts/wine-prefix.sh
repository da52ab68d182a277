#!/usr/bin/env bash
# Makes the project's Wine prefix anew: a 1024 x 768 virtual desktop, so that windows get real frames
# and the primary display has a known size. Usage: wine-prefix.sh [--keep] (keep an existing prefix).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

if [ "${1:-}" = "--keep" ] && [ -f "$WINEPREFIX/system.reg" ]; then
  exit 0
fi
"$quenrick_root/scripts/wine-stop.sh"
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wineboot --init >/dev/null 2>&1
wineserver -w
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
# Wine links no CJK face to the dialog fonts by itself, so Chinese texts would show as boxes. It looks a
# link up under the face it finally selects: a name answered by a replacement below ("Times New Roman",
# "Arial") is linked only through its replacement's own name.
cjk_font='wqy-microhei.ttc,WenQuanYi Micro Hei'
for face in 'Tahoma' 'MS Shell Dlg' 'MS Shell Dlg 2' 'Microsoft Sans Serif' 'Arial' 'Times New Roman' \
            'Liberation Serif' 'Liberation Sans'; do
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v "$face" /t REG_MULTI_SZ /d "$cjk_font" /f >/dev/null 2>&1
done
# The Chinese UI faces that a Chinese locale asks for are answered by the installed CJK face.
for face in 'SimSun' 'NSimSun' 'SimHei' 'Microsoft YaHei' 'MS Song' '宋体' '新宋体' '微软雅黑'; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
done
# GDI+ finds a family only by an installed face name: the metric twins answer to the names the program asks for.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial' /d 'Liberation Sans' /f >/dev/null 2>&1
# A test program that crashes ends at once, with the exception's code and the report it wrote, instead of
# waiting in Wine's debugger (its crash window on the virtual display, which nobody closes) until ctest's
# time limit. Wine starts the debugger this key names, its own when the key names none; an empty command
# starts nothing.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
# A server left over from wineboot can keep a headless desktop, after which dialogs fail to appear.
"$quenrick_root/scripts/wine-stop.sh"
