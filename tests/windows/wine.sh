#!/bin/sh
# Runs a Windows program under Wine in the given prefix: wine.sh PREFIX PROGRAM.exe ARGS...
# No debug chatter on stderr (the tests read it), no Mono or Gecko installers.
set -e
export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift
exec /usr/lib/wine/wine64 "$@"
