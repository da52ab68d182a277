#!/usr/bin/env bash
# Runs a command in a variant of the project's Wine prefix, on a virtual display of its own, and ends the
# variant's Wine processes and display afterwards. Usage: wine-variant.sh VARIANT command...
#   two-monitors    no virtual desktop and two monitors (800 x 600, the primary, and 1024 x 768)
#   log-pixels-N    the usual 1024 x 768 desktop with the system's scaling set to N pixels per inch
#   winebus-hidraw  the usual desktop with winebus reading the kernel's hidraw nodes: with libSDL2 on the
#                   machine, Wine's winebus otherwise starts its SDL bus, which sees game controllers
#                   only, instead of its udev one; and without udevd (a bare virtual machine has none)
#                   winebus watches /dev itself for nodes that come and go. No display of its own: the
#                   command (a virtual machine that runs the prefix, scripts/host-vm.sh) brings one
# The variant is made anew from the project's prefix (scripts/wine-prefix.sh) in well under a second:
# its registry is copied, the rest is shared through hard links, as Wine only reads those files.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

variant=${1:?usage: wine-variant.sh VARIANT command...}
shift
base=$WINEPREFIX
export QUENRICK_WINEPREFIX="$base-$variant"
export WINEPREFIX=$QUENRICK_WINEPREFIX

# Written into the variant's own drive C:, where regedit reads it.
settings_name=variant-settings.reg
settings=$(mktemp)
trap 'rm -f "$settings"' EXIT
case "$variant" in
  two-monitors)
    # Wine's virtual desktop is always one monitor; without XRandR its X11 driver lists every screen.
    screens='-screen 0 800x600x24 -screen 1 1024x768x24 +xinerama'
    cat > "$settings" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"=-

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"UseXRandR"="N"
EOF
    ;;
  log-pixels-*)
    log_pixels=${variant#log-pixels-}
    screens='-screen 0 1024x768x24'
    # Wine takes the system's pixels per inch from the user's desktop settings, as Windows does.
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n"DpiScalingVer"=dword:00001000\n' "$log_pixels" > "$settings"
    ;;
  winebus-hidraw)
    screens=
    cat > "$settings" <<'EOF'
REGEDIT4

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\winebus]
"Enable SDL"=dword:00000000
"DisableUdevd"=dword:00000001
EOF
    ;;
  *)
    echo "wine-variant.sh: unknown variant $variant" >&2
    exit 2
    ;;
esac

[ -f "$base/system.reg" ] || { echo "wine-variant.sh: no prefix at $base: run scripts/wine-prefix.sh" >&2; exit 2; }
"$quenrick_root/scripts/wine-stop.sh"
rm -rf "$WINEPREFIX"
cp -al "$base" "$WINEPREFIX"
for hive in "$base"/*.reg; do
  cp --remove-destination "$hive" "$WINEPREFIX/"
done
cp "$settings" "$WINEPREFIX/drive_c/$settings_name"

# The settings go in on the variant's own display, and its server is ended before the command starts, so
# that the command's programs meet the settings from their first window on.
if [ -z "$screens" ]; then
  wine regedit /S "C:\\$settings_name" >/dev/null 2>&1
  "$quenrick_root/scripts/wine-stop.sh"
  exec "$@"
fi
xvfb-run -a -s "$screens" bash -c '
  stop="$1/scripts/wine-stop.sh"
  wine regedit /S "C:\\$2" >/dev/null 2>&1
  "$stop"
  shift 2
  status=0
  "$@" || status=$?
  "$stop"
  exit $status' variant "$quenrick_root" "$settings_name" "$@"
