#!/usr/bin/env bash
# Times keys to the board's last pixels on the screen, as the X server sees
# them, in the real program under an Xvfb of its own: an own operation is
# laid out, then a digit and Backspace are typed in turn (bench/chrono_touches.cpp),
# and the median, 95th and 99th percentiles are printed.
#   bench/touches.sh [build folder] [keys]
# The screen is 1920x1080 unless ECRAN says otherwise (ECRAN=1366x768).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build}"
touches="${2:-600}"
ecran="${ECRAN:-1920x1080}"
[ -x "$build/colonnix" ] || { echo "touches.sh: no $build/colonnix (build it first)" >&2; exit 1; }

tmp="$(mktemp -d)"
xvfb=""
colonnix=""
fin() {
    [ -n "$colonnix" ] && kill "$colonnix" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap fin EXIT
g++ -O2 "$racine/bench/chrono_touches.cpp" -o "$tmp/chrono_touches" $(pkg-config --cflags --libs xcb xcb-xtest xcb-damage)
mkdir "$tmp/programme" "$tmp/run" "$tmp/home"
chmod 700 "$tmp/run"
cp "$build/colonnix" "$tmp/programme/colonnix"

exec 3> "$tmp/affichage"
Xvfb -displayfd 3 -noreset -screen 0 "${ecran}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/affichage" ] && break; sleep 0.05; done
[ -s "$tmp/affichage" ] || { echo "touches.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/affichage")" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/home"

HOME="$tmp/home" "$tmp/programme/colonnix" &
colonnix=$!
for _ in $(seq 150); do xdotool search --onlyvisible --pid "$colonnix" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 0.8
# The button "mes opérations", where the README's screenshots click it.
point=$(python3 -c "
import sys
sys.argv = ['captures', 'programme', 'dossier', '$ecran']
from importlib.machinery import SourceFileLoader
m = SourceFileLoader('captures', '$racine/tools/captures').load_module()
print(*m.OPERATIONSPERSO)")
xdotool mousemove $point click 1
sleep 0.3
xdotool key --delay 40 4 7 plus 3 8 Return
# The pointer away from the buttons, whose hover would draw.
xdotool mousemove 0 0
sleep 0.5

"$tmp/chrono_touches" "$touches" > "$tmp/temps.txt"
centile() {  # the p-th percentile of the times
    sort -n "$tmp/temps.txt" | awk -v p="$1" '{a[NR]=$1} END {i=int(NR*p/100+0.999); if (i<1) i=1; print a[i]}'
}
echo "screen ${ecran}, ${touches} keys (a digit and Backspace in turn), from the press to the last pixel drawn"
echo "median $(centile 50) ms, 95th percentile $(centile 95) ms, 99th percentile $(centile 99) ms (goal: under 2 ms), slowest $(centile 100) ms"
