#!/usr/bin/env bash
# Times Colonnix from its start to its first shown window, beside an empty
# full-screen Qt Widgets window, both under one Xvfb of their own, and prints
# both times, their ratio and both peak memories (VmHWM).
#   bench/demarrage.sh [build folder] [runs]
# The screen is 1920x1080 unless ECRAN says otherwise (ECRAN=1366x768).
# A third copy starts with a class file beside it (40 first names, 50
# teacher's series of ten operations, each given a button): what reading it
# and showing its series adds to the start.
#
# Each start is timed by bench/chrono_fenetre.cpp as the X server sees it: to
# the window mapped, and to its first pixels on the screen ("drawn", the time
# the goal is judged on). The runs of the two programs alternate, after one
# run of each that warms the caches and is not counted.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build}"
tours="${2:-15}"
ecran="${ECRAN:-1920x1080}"
[ -x "$build/colonnix" ] || { echo "demarrage.sh: no $build/colonnix (build it first)" >&2; exit 1; }

tmp="$(mktemp -d)"
xvfb=""
# The runtime folder, where the single-instance lock lives, is a RAM folder on
# a desktop (/run/user/ID): the lock file is synced when written, which on a
# disk folder would time the disk, not the program.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    run="$(mktemp -d /dev/shm/colonnix-run.XXXXXX)"
else
    run="$tmp/run"; mkdir -p "$run"
fi
chmod 700 "$run"
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp" "$run"' EXIT

g++ -O2 -fPIC "$racine/bench/fenetre_vide.cpp" -o "$tmp/fenetre_vide" $(pkg-config --cflags --libs Qt6Widgets)
g++ -O2 "$racine/bench/chrono_fenetre.cpp" -o "$tmp/chrono_fenetre" $(pkg-config --cflags --libs xcb)
# A copy of the program in a folder of its own, so that its pictures and
# results folder land there.
mkdir "$tmp/programme"
cp "$build/colonnix" "$tmp/programme/colonnix"
mkdir "$tmp/classe"
cp "$build/colonnix" "$tmp/classe/colonnix"
python3 - "$tmp/classe/classe.colonnix" <<'FIN'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("version = 1\nclasse = CE1 B\nsortes = add2 add2r sub1 subr perso\n\n[prénoms]\n")
    f.writelines("Enfant %02d\n" % n for n in range(1, 41))
    for s in range(1, 51):
        f.write("\n[série Série %02d : retenues et emprunts]\n" % s)
        f.writelines("%d + %d\n" % (10 + s + k, 20 + k) if k % 2 else "%d - %d\n" % (90 + k, 10 + s % 9)
                     for k in range(10))
FIN

# A server of our own on a free display; -retro shows the root's stipple,
# which tells the first drawn pixels from what lay there before.
exec 3> "$tmp/affichage"
Xvfb -displayfd 3 -noreset -screen 0 "${ecran}x24" -retro -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/affichage" ] && break; sleep 0.05; done
[ -s "$tmp/affichage" ] || { echo "demarrage.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/affichage")"
export XDG_RUNTIME_DIR="$run"

mesurer() {  # prints: ms to mapped, ms to drawn, peak KiB; tries again after a failed start
    local essai
    for essai in 1 2 3; do
        "$tmp/chrono_fenetre" "$1" && return 0
        sleep 0.5
    done
    return 1
}
mesurer "$tmp/programme/colonnix" >/dev/null
mesurer "$tmp/fenetre_vide" >/dev/null
mesurer "$tmp/classe/colonnix" >/dev/null
: > "$tmp/colonnix.txt"; : > "$tmp/vide.txt"; : > "$tmp/classe.txt"
for _ in $(seq "$tours"); do
    mesurer "$tmp/programme/colonnix" >> "$tmp/colonnix.txt"
    mesurer "$tmp/fenetre_vide" >> "$tmp/vide.txt"
    mesurer "$tmp/classe/colonnix" >> "$tmp/classe.txt"
done

mediane() {  # column $2 of file $1
    awk -v c="$2" '{print $c}' "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
cm=$(mediane "$tmp/colonnix.txt" 1); vm=$(mediane "$tmp/vide.txt" 1)
cd=$(mediane "$tmp/colonnix.txt" 2); vd=$(mediane "$tmp/vide.txt" 2)
cp=$(mediane "$tmp/colonnix.txt" 3); vp=$(mediane "$tmp/vide.txt" 3)
echo "screen ${ecran}, median of ${tours} runs each"
echo "start to first window drawn:  colonnix ${cd} ms, empty window ${vd} ms, ratio $(ratio "$cd" "$vd") (goal: at most 1.3)"
echo "start to first window mapped: colonnix ${cm} ms, empty window ${vm} ms, ratio $(ratio "$cm" "$vm")"
echo "peak memory: colonnix $(awk -v k="$cp" 'BEGIN {printf "%.1f", k / 1024}') MiB," \
     "empty window $(awk -v k="$vp" 'BEGIN {printf "%.1f", k / 1024}') MiB," \
     "difference $(awk -v a="$cp" -v b="$vp" 'BEGIN {printf "%.1f", (a - b) / 1024}') MiB (goal: at most 10)"
kd=$(mediane "$tmp/classe.txt" 2)
echo "with a class file of 40 first names and 50 series beside it: drawn in ${kd} ms," \
     "$(awk -v a="$kd" -v b="$cd" 'BEGIN {printf "%+.1f", a - b}') ms against colonnix without one"
