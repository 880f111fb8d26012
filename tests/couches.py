#!/usr/bin/env python3
"""The layers of src/, read from its #include lines.

    couches.py <src> --exercice F --soussystemes F... --fenetres F...

Bottom up: the exercise folder (the record and what every subsystem shares)
includes only itself; each subsystem folder includes only itself and the
exercise folder; the window folders, in the order given, include the folders
below them and the window folders before them. Only the window folders include
Qt, and their files, and only theirs, end in _qt (main.cpp apart). A quoted
include names a file of src/ by its folder and name. Every folder of src/
belongs to a layer. Prints every fault and exits 1 when there is one.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z/]|qt)")


def permis(dossier, exercice, soussystemes, fenetres):
    """The folders that a file of this folder may include."""
    if dossier == exercice:
        return {exercice}
    if dossier in soussystemes:
        return {exercice, dossier}
    rang = fenetres.index(dossier)
    return {exercice, *soussystemes, *fenetres[:rang + 1]}


def fautes(src, exercice, soussystemes, fenetres):
    connus = [exercice, *soussystemes, *fenetres]
    for dossier in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, dossier)) and dossier not in connus:
            yield "src/%s belongs to no layer" % dossier
    for dossier in connus:
        chemin = os.path.join(src, dossier)
        if not os.path.isdir(chemin):
            yield "no folder src/%s" % dossier
            continue
        autorises = permis(dossier, exercice, soussystemes, fenetres)
        fenetre = dossier in fenetres
        for nom in sorted(os.listdir(chemin)):
            if not nom.endswith((".h", ".cpp")):
                continue
            fichier = "%s/%s" % (dossier, nom)
            suffixe = os.path.splitext(nom)[0].endswith("_qt")
            if fenetre and not suffixe and nom != "main.cpp":
                yield "%s: a window file whose name does not end in _qt" % fichier
            if not fenetre and suffixe:
                yield "%s: a file ending in _qt below the windows" % fichier
            with open(os.path.join(chemin, nom), encoding="utf-8") as f:
                for numero, ligne in enumerate(f, 1):
                    m = INCLUDE.match(ligne)
                    if not m:
                        continue
                    ou = "%s:%d" % (fichier, numero)
                    sorte, inclus = m.groups()
                    if sorte == "<":
                        if QT.match(inclus) and not fenetre:
                            yield "%s includes <%s>: only the windows include Qt" % (ou, inclus)
                        continue
                    parties = inclus.split("/")
                    if len(parties) != 2 or not os.path.isfile(os.path.join(src, inclus)):
                        yield '%s includes "%s", which is no src/<folder>/<file>' % (ou, inclus)
                    elif parties[0] not in autorises:
                        yield '%s includes "%s": %s may include only %s' % (
                            ou, inclus, dossier, ", ".join(d for d in connus if d in autorises))


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("src")
    arguments.add_argument("--exercice", required=True)
    arguments.add_argument("--soussystemes", nargs="+", required=True)
    arguments.add_argument("--fenetres", nargs="+", required=True)
    a = arguments.parse_args()
    liste = list(fautes(a.src, a.exercice, a.soussystemes, a.fenetres))
    for faute in liste:
        print(faute)
    if liste:
        return 1
    print("layers kept: %s < %s < %s" % (a.exercice, " ".join(a.soussystemes), " < ".join(a.fenetres)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
