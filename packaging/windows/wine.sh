#!/usr/bin/env bash
# Wine as the Windows build's tests run it, written once. Sourced by wine-essai
# and essai-paquets; tests/bout_en_bout.py runs it:
#
#   wine.sh reglages          prints the settings below, one NAME=value a line
#   wine.sh prefixe PREFIX    makes the prefix when it is not made yet
#
# No debug output unless asked for; no Mono or Gecko installer, and no menu
# entries written on the host.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Makes the prefix $1 afresh, headless (wineboot needs no display).
wine_prefixe_neuf() {
  rm -rf "$1"
  mkdir -p "$(dirname "$1")"
  (unset DISPLAY WAYLAND_DISPLAY; WINEPREFIX="$1" wineboot -i >/dev/null 2>&1 && WINEPREFIX="$1" wineserver -w) \
    || { echo "wine.sh: wineboot could not make $1" >&2; return 1; }
}

# Makes the prefix $1 once: a mark says it is complete; a lock keeps the tests
# that CTest runs side by side from making it twice at once.
wine_prefixe() {
  [ -f "$1/.pret" ] && return 0
  mkdir -p "$(dirname "$1")"
  (
    flock 9
    if [ ! -f "$1/.pret" ]; then
      wine_prefixe_neuf "$1" || exit 1
      touch "$1/.pret"
    fi
  ) 9>"$1.verrou"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case "${1:-}" in
    reglages) [ $# -eq 1 ] && { echo "WINEDEBUG=$WINEDEBUG"; echo "WINEDLLOVERRIDES=$WINEDLLOVERRIDES"; exit 0; } ;;
    prefixe) [ $# -eq 2 ] && { wine_prefixe "$2"; exit; } ;;
  esac
  echo "usage: wine.sh reglages | wine.sh prefixe PREFIX" >&2
  exit 2
fi
