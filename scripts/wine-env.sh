# Sourced: the environment every Wine command of the project runs in.
quenrick_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${QUENRICK_WINEPREFIX:-$quenrick_root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Without these overrides Wine offers to download Mono and Gecko, which hangs unattended runs. Overrides
# the caller already has (a test's own) come after them.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
