#!/usr/bin/env python3
"""The layers of src/, read from its #include lines and, given the built
objects, from the calls between them.

    couches.py <src> --bas F --soussystemes F... [--enchaines]
               [--composition F] --fenetres F... [--objets O... [--nm NM]]

Bottom up: the bottom folder (what every subsystem shares) uses
only itself; each subsystem folder uses itself and the bottom, and with
--enchaines also the subsystems given before it (one way: never one given
after it); the composition folder, when there is one, uses the bottom and
every subsystem; the window folders, in the order given, use every folder
below them and the window folders before them.

The #include lines keep to that order: a quoted include names a file of src/
by its folder and name. Only the window folders include Qt, and their files,
and only theirs, end in _qt (main.cpp apart). Every folder of src/ belongs
to a layer.

With --objets (object files, or ';'-separated lists of them, as CMake gives
them), the calls keep to it as well: each symbol an object defines out of line
belongs to the folder of its source (src/<folder>/<file>.cpp.o), and every
symbol an object uses (a call, or a function's or a variable's address) must
belong to a folder its own folder may use. Inline and template code, emitted
weak into every object that uses it, stays the include check's.

Prints every fault and exits 1 when there is one; exits 77 (skipped) when
the includes hold but some objects given are not built.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z/]|qt)")
# nm's letters for a definition that the linker takes from this object alone,
# and for a use of a symbol that another object defines.
DEFINI = set("TDBRGS")
UTILISE = set("Uw")
# The exit status of a check left undone, which CTest reports as skipped.
SAUTE = 77


class Ordre:
    """The layers, bottom up."""

    def __init__(self, bas, soussystemes, fenetres, enchaines=False, composition=None):
        self.bas = bas
        self.soussystemes = list(soussystemes)
        self.fenetres = list(fenetres)
        self.enchaines = enchaines
        self.composition = composition

    def dossiers(self):
        return [self.bas, *self.soussystemes, *([self.composition] if self.composition else []),
                *self.fenetres]

    def permis(self, dossier):
        """The folders that a file of this folder may include or call."""
        if dossier == self.bas:
            return {dossier}
        if dossier in self.soussystemes:
            rang = self.soussystemes.index(dossier)
            return {self.bas, *(self.soussystemes[:rang] if self.enchaines else []), dossier}
        dessous = {self.bas, *self.soussystemes}
        if dossier == self.composition:
            return dessous | {dossier}
        if self.composition:
            dessous.add(self.composition)
        return dessous | set(self.fenetres[:self.fenetres.index(dossier) + 1])

    def seuls(self, dossier):
        autorises = self.permis(dossier)
        return "%s may use only %s" % (dossier, ", ".join(d for d in self.dossiers() if d in autorises))

    def __str__(self):
        bas = " ".join(self.soussystemes) if not self.enchaines else " < ".join(self.soussystemes)
        return " < ".join([self.bas, "(%s)" % bas, *([self.composition] if self.composition else []),
                           *self.fenetres])


def fautes_includes(src, ordre):
    connus = ordre.dossiers()
    for dossier in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, dossier)) and dossier not in connus:
            yield "src/%s belongs to no layer" % dossier
    for dossier in connus:
        chemin = os.path.join(src, dossier)
        if not os.path.isdir(chemin):
            yield "no folder src/%s" % dossier
            continue
        autorises = ordre.permis(dossier)
        fenetre = dossier in ordre.fenetres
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
                        yield '%s includes "%s": %s' % (ou, inclus, ordre.seuls(dossier))


def source_de(objet):
    """src/<folder>/<file>.cpp.o -> (folder, "folder/file.cpp"); None for an
    object built from elsewhere (Qt's generated code)."""
    parties = os.path.normpath(objet).split(os.sep)
    if len(parties) >= 3 and parties[-3] == "src" and parties[-1].endswith(".o"):
        return parties[-2], "%s/%s" % (parties[-2], parties[-1][:-2])
    return None


def symboles(nm, objet):
    """The symbols the object defines out of line, and those it uses."""
    sortie = subprocess.run([nm, "-P", objet], check=True, capture_output=True, text=True).stdout
    definis, utilises = set(), set()
    for ligne in sortie.splitlines():
        champs = ligne.split()
        if len(champs) < 2:
            continue
        nom, sorte = champs[0], champs[1]
        if sorte in DEFINI:
            definis.add(nom)
        elif sorte in UTILISE:
            utilises.add(nom)
    return definis, utilises


def demeler(noms):
    """C++ names as written, where c++filt is at hand."""
    noms = sorted(noms)
    filtre = shutil.which("c++filt")
    if not filtre or not noms:
        return {n: n for n in noms}
    lus = subprocess.run([filtre], input="\n".join(noms) + "\n", check=True, capture_output=True,
                         text=True).stdout.splitlines()
    return dict(zip(noms, lus)) if len(lus) == len(noms) else {n: n for n in noms}


def fautes_appels(objets, ordre, nm="nm"):
    connus = set(ordre.dossiers())
    lus = []
    proprietaire = {}
    for objet in sorted(objets):
        source = source_de(objet)
        definis, utilises = symboles(nm, objet)
        if source is None:
            continue
        if source[0] not in connus:
            yield "%s: an object of a folder that belongs to no layer" % objet
            continue
        for nom in definis:
            proprietaire.setdefault(nom, source)
        lus.append((source, utilises))
    trouvees = []
    for (dossier, fichier), utilises in lus:
        autorises = ordre.permis(dossier)
        for nom in utilises:
            chez = proprietaire.get(nom)
            if chez and chez[0] not in autorises:
                trouvees.append((fichier, nom, chez[1], dossier))
    noms = demeler({t[1] for t in trouvees})
    for fichier, nom, chez, dossier in sorted(trouvees, key=lambda t: (t[0], noms[t[1]])):
        yield "%s uses %s of %s: %s" % (fichier, noms[nom], chez, ordre.seuls(dossier))


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("src")
    arguments.add_argument("--bas", required=True)
    arguments.add_argument("--soussystemes", nargs="+", required=True)
    arguments.add_argument("--enchaines", action="store_true")
    arguments.add_argument("--composition")
    arguments.add_argument("--fenetres", nargs="+", required=True)
    arguments.add_argument("--objets", nargs="+")
    arguments.add_argument("--nm", default="nm")
    a = arguments.parse_args()
    ordre = Ordre(a.bas, a.soussystemes, a.fenetres, a.enchaines, a.composition)
    liste = list(fautes_includes(a.src, ordre))
    objets = [o for liste_cmake in (a.objets or []) for o in liste_cmake.split(";") if o]
    manquants = [o for o in objets if not os.path.isfile(o)]
    if a.objets is not None and not manquants:
        if not objets:
            liste.append("--objets names no object")
        appels = list(fautes_appels(objets, ordre, a.nm))
        liste += appels
    for faute in liste:
        print(faute)
    if a.objets is not None and not manquants:
        print("%d objects read, %d uses against the layers" % (len(objets), len(appels)))
    if liste:
        return 1
    if manquants:
        # A build of some targets only (the sanitizers' one): CTest says skipped.
        print("%d of the %d objects are not built (%s...): the calls are not checked"
              % (len(manquants), len(objets), manquants[0]))
        return SAUTE
    print("layers kept by the %s: %s" % ("includes and the calls" if objets else "includes", ordre))
    return 0


if __name__ == "__main__":
    sys.exit(main())
