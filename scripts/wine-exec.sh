#!/usr/bin/env bash
# Runs one Windows program in the project's Wine prefix (the test emulator of the Windows build).
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
exec wine "$@"
