#!/usr/bin/env bash
# Times Colonnix from its start to its first shown window, beside an empty
# full-screen Qt Widgets window, both under one Xvfb, and prints both times,
# their ratio and both peak memories (VmHWM).
#   bench/demarrage.sh [build folder] [runs]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$racine/build}"
tours="${2:-10}"
tmp="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT

g++ -O2 -fPIC "$racine/bench/fenetre_vide.cpp" -o "$tmp/fenetre_vide" $(pkg-config --cflags --libs Qt6Widgets)
# A copy of the program in a folder of its own, so that its pictures and
# results folder land there and the lock is our own.
cp "$build/colonnix" "$tmp/colonnix"

ecran=97
Xvfb ":$ecran" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$ecran"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export XDG_RUNTIME_DIR="$tmp/run"; mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Milliseconds from the start of the process to its first mapped window; the
# peak memory is read while it runs.
mesurer() {
    local prog="$1" debut fin pid
    debut=$(date +%s%N)
    "$prog" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.002; done
    fin=$(date +%s%N)
    sleep 0.3
    local hwm
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "$(( (fin - debut) / 1000000 )) $hwm"
}

mediane() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for prog in colonnix fenetre_vide; do
    : > "$tmp/$prog.t"; : > "$tmp/$prog.m"
    for _ in $(seq "$tours"); do
        read -r ms kb < <(mesurer "$tmp/$prog")
        echo "$ms" >> "$tmp/$prog.t"; echo "$kb" >> "$tmp/$prog.m"
    done
done
tc=$(mediane < "$tmp/colonnix.t"); tv=$(mediane < "$tmp/fenetre_vide.t")
mc=$(mediane < "$tmp/colonnix.m"); mv=$(mediane < "$tmp/fenetre_vide.m")
echo "start to first window (median of $tours): colonnix ${tc} ms, empty window ${tv} ms, ratio $(awk "BEGIN {printf \"%.2f\", $tc / $tv}")"
echo "peak memory: colonnix $((mc / 1024)) MiB, empty window $((mv / 1024)) MiB, difference $(( (mc - mv) / 1024 )) MiB"
