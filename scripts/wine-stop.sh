#!/usr/bin/env bash
# Ends every process of the project's Wine prefix: the server and the helpers it leaves behind
# (services.exe, explorer.exe and friends outlive the server).
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
[ -d "$WINEPREFIX" ] && wineserver -k >/dev/null 2>&1
for dir in /proc/[0-9]*; do
  comm=$(cat "$dir/comm" 2>/dev/null) || continue
  case "$comm" in *.exe|wine*) ;; *) continue ;; esac
  if { tr '\0' '\n' < "$dir/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
    kill -9 "${dir#/proc/}" 2>/dev/null
  fi
done
exit 0
