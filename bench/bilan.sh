#!/usr/bin/env bash
# The class summary timed as a teacher runs it, colonnix --bilan, with its
# peak memory: a journal of a million lines (5,000 children, 200 sheets
# each, on ten machines, wrong answers of several mistakes, some corrected),
# then 10,000 journals of five lines each in their machines' folders.
#
#     bench/bilan.sh [build folder]
set -euo pipefail
programme="$(cd "${1:-build}" && pwd)/colonnix"
ici="$(mktemp -d)"
trap 'rm -rf "$ici"' EXIT
python3 - "$ici" <<'PY'
import os, random, sys
ici = sys.argv[1]
tete = "\ufeffDate et heure;Prénom;Série;Note;Fiche;" + ";".join(f"Opération {i}" for i in range(1, 11)) + \
       ";Justes;Opérations faites;Sorte de série\r\n"
sortes = [("nombres à 2 chiffres sans retenue", "add2"), ("grands nombres sans retenue", "grands"),
          ("nombres à 2 chiffres avec retenue", "add2r"), ("grands nombres avec retenue", "grandsr"),
          ("soustraction nombres à 1 chiffre", "sub1"), ("soustraction sans retenue", "sub"),
          ("soustraction avec retenue", "subr"), ("mes opérations", "perso")]
r = random.Random(12345)
def ligne(e, k):
    serie, mot = sortes[r.randrange(8)]
    date = f"2026-{9 + k // 60:02d}-{1 + (k // 3) % 28:02d} {8 + k % 8:02d}:{(7 * k) % 60:02d}"
    ops, justes = [], 0
    for _ in range(10):
        a, b = r.randrange(10, 99), r.randrange(10, 99)
        juste = r.randrange(4) != 0
        justes += juste
        s = a + b
        if juste:
            ops.append(f"{a}+{b}={s}")
            continue
        # a fact, a carry left out, a column missing; or corrected, right or wrong again
        retenue = 10 if a % 10 + b % 10 >= 10 else -10
        faux = [s + 1, s - retenue, s // 100 * 10 + s % 10, s + 2][r.randrange(4)]
        faute = f"[F] {a}+{b}={faux} ({s})"
        ops.append([faute, f"[C] {a}+{b}={s} (d'abord {s - retenue})", f"[C] {faute} (d'abord {s + 1})"][r.randrange(3)])
    nom = f"Enfant {e}"
    return (f"{date};{nom};{serie};{justes} / 10;{nom} {date}.bmp;" + ";".join(ops) +
            f";{justes};10;{mot};;poste-{e % 10}\r\n")
with open(os.path.join(ici, "journal.csv"), "w", encoding="utf-8", newline="") as f:
    f.write(tete)
    for e in range(5000):
        f.write("".join(ligne(e, k) for k in range(200)))
for i in range(10000):
    d = os.path.join(ici, "postes", str(i), "RESULTATS")
    os.makedirs(d)
    with open(os.path.join(d, "journal.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(tete + "".join(ligne(i, k) for k in range(5)))
PY
mesurer() {
    local quoi="$1"; shift
    mkdir -p "$ici/sortie" && rm -f "$ici"/sortie/bilan*.html "$ici"/sortie/bilan*.csv
    # No browser opened: xdg-open is not found on this PATH.
    (cd "$ici/sortie" && env PATH=/nonexistent QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%e s, %M KiB" \
        "$programme" --bilan "$@" >/dev/null 2>"$ici/temps") || true
    echo "$quoi: $(tail -1 "$ici/temps"), page $(du -h "$ici"/sortie/bilan.html | cut -f1), table $(du -h "$ici"/sortie/bilan.csv | cut -f1)"
}
sync
mesurer "1,000,000 lines in one journal ($(du -h "$ici/journal.csv" | cut -f1))" "$ici/journal.csv"
mesurer "10,000 journals of five lines" "$ici/postes"
