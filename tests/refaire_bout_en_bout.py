#!/usr/bin/env python3
"""End-to-end: "refaire mes erreurs", the built program in an Xvfb of its own,
worked from outside with xdotool, at 1366 x 768 and again at 1920 x 1080.

A series of ten own operations is typed and answered, three of them wrong;
its sheet is opened: the button "refaire mes erreurs" shows in the grid's free
places, and the saved picture of that sheet shows the plain sheet there. The
button is pressed (clicked at the first size, its letter R typed at the
second): a series of exactly the three wrong operations is laid out one after
the other, answered right, and ends after the third. Its sheet says what it
redoes, in its saved picture too, and its line in the class journal is named
"refaire mes erreurs : mes opérations", with its three operations, "3 / 3" and
the kind's own word.

With COLONNIX_CAPTURES set to a folder, the screen of each sheet is kept there.

    tests/refaire_bout_en_bout.py <path of the built colonnix or colonnix.exe>

WINEPREFIX names the Wine prefix to use for colonnix.exe; it is made on first use.
"""
import csv
import io
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveur_x  # noqa: E402
from bout_en_bout import DPI, Echec, attendre, preparer, preparer_wine  # noqa: E402
from cassage_bout_en_bout import Disposition, Ecran, boite_points, fonce, lire_bmp  # noqa: E402

TAILLES = ((1366, 768), (1920, 1080))
# The series: each operation, its answer and whether it is answered right.
# No carry and no borrow, so that the digits alone answer them.
SERIE = [("12+34", 46, True), ("25+13", 38, True), ("41+27", 68, False), ("58-23", 35, True),
         ("70+18", 88, True), ("96-54", 42, False), ("33+44", 77, True), ("61+25", 86, True),
         ("87-35", 52, False), ("20+31", 51, True)]
FAUSSES = [(op, r) for op, r, juste in SERIE if not juste]

BTREFAIRE = (141, 381, 192, 33)  # on the sheet
LABELREFAIRE = (141, 330, 192, 18)
BUTTON1 = (530, 208, 66, 25)  # ">", on Panel1


def chiffres(n):
    """The answer's keys, from the units up."""
    return list(reversed(str(n)))


def faux(n):
    return n + 1 if n % 10 != 9 else n - 1


def encre(e, r):
    """Something dark drawn in the rectangle r of the screen e."""
    return any(fonce(e(x, y)) for x, y in boite_points(r))


def marche(programme, largeur, hauteur, aulettre):
    windows = programme.lower().endswith(".exe")
    d = Disposition(largeur, hauteur)
    fiche = ((largeur - d.echelle(377)) // 2, 0)
    tmp = tempfile.mkdtemp(prefix="colonnix-refaire-")
    env, dossier, lancer = preparer(programme, tmp)
    resultats = os.path.join(dossier, "RESULTATS")
    xvfb, env["DISPLAY"] = serveur_x.demarrer_xvfb(env, largeur, hauteur, DPI)
    processus = None
    delai = 60 if windows else 10

    def ecran():
        rgb = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=env,
                             capture_output=True, check=True).stdout
        return Ecran(largeur, hauteur, rgb)

    def blancs(e, r):
        return sum(e(x, y) == (255, 255, 255) for x, y in boite_points(r))

    def bmps():
        return sorted(f for f in os.listdir(resultats) if f.endswith(".bmp")) if os.path.isdir(resultats) else []

    def enregistrer(avant):
        pilote.cliquer(d.enregistrer())
        attendre(lambda: len(bmps()) == avant + 1, delai, quoi="the saved sheet")
        time.sleep(0.3)

    def garder(nom):
        captures = os.environ.get("COLONNIX_CAPTURES")
        if captures:
            subprocess.run(["import", "-window", "root", os.path.join(captures, "refaire-%s-%dx%d.png"
                                                                        % (nom, largeur, hauteur))],
                           env=env, capture_output=True)

    try:
        if windows:
            preparer_wine(env, tmp)
        pilote = serveur_x.Pilote(env)
        processus = subprocess.Popen(lancer, env=env, stderr=subprocess.DEVNULL)
        attendre(lambda: pilote.fenetres(processus.pid), delai, quoi="the main window")
        time.sleep(2 if windows else 0.5)

        pilote.cliquer(d.operationsperso())
        for k, (op, r, juste) in enumerate(SERIE):
            pilote.touches(*[{"+": "plus", "-": "minus"}.get(c, c) for c in op], "Return")
            pilote.touches(*chiffres(r if juste else faux(r)), "Return")
            if k == len(SERIE) - 1:
                break
            if juste:
                pilote.touches("Return")  # ">" is the default button
            else:
                pilote.cliquer(d.centre(d.panel1, BUTTON1))  # ">" without the correction Enter would give

        # The finished series' sheet: the button is drawn, its picture shows the plain sheet.
        pilote.cliquer(d.image13())
        bouton = d.rect(fiche, BTREFAIRE)
        attendre(lambda: blancs(ecran(), bouton) < bouton[2] * bouton[3] // 2, delai,
                 quoi="the button refaire mes erreurs on the sheet")
        if encre(ecran(), d.rect(fiche, LABELREFAIRE)):
            raise Echec("the sheet of a first series says it redoes one")
        garder("serie")
        enregistrer(0)
        with open(os.path.join(resultats, bmps()[0]), "rb") as f:
            image = lire_bmp(f.read())
        dansimage = d.rect((0, 0), BTREFAIRE)
        if any(image[y][x] != (255, 255, 255) for x, y in boite_points(dansimage)):
            raise Echec("the button shows in the saved picture of the sheet")

        if aulettre:
            pilote.touches("r")
        else:
            pilote.cliquer((bouton[0] + bouton[2] // 2, bouton[1] + bouton[3] // 2))
        # The three wrong operations, in order, each laid out at once.
        for k, (op, r) in enumerate(FAUSSES):
            pilote.touches(*chiffres(r), "Return")
            if k < len(FAUSSES) - 1:
                pilote.touches("Return")

        pilote.cliquer(d.image13())
        label = d.rect(fiche, LABELREFAIRE)
        attendre(lambda: encre(ecran(), label), delai,
                 quoi="the sheet saying what it redoes")
        if blancs(ecran(), bouton) != bouton[2] * bouton[3]:
            raise Echec("the second chance answered right still offers to redo")
        garder("refaire")
        enregistrer(1)
        nouveau = [f for f in bmps() if f.startswith("refaire mes erreurs  ")]
        if len(nouveau) != 1:
            raise Echec("no sheet named after the second chance among %r" % bmps())
        with open(os.path.join(resultats, nouveau[0]), "rb") as f:
            image = lire_bmp(f.read())
        if not any(fonce(image[y][x]) for x, y in boite_points(d.rect((0, 0), LABELREFAIRE))):
            raise Echec("the saved picture of the second chance does not say so")

        with open(os.path.join(resultats, "journal.csv"), encoding="utf-8-sig", newline="") as f:
            lignes = list(csv.reader(io.StringIO(f.read()), delimiter=";"))
        if len(lignes) != 3:
            raise Echec("the journal holds %d lines, not a header and two sheets" % len(lignes))
        ligne = lignes[2]
        attendu = ["refaire mes erreurs : mes opérations", "3 / 3", nouveau[0]]
        attendu += ["%s=%d" % f for f in FAUSSES] + [""] * 7 + ["3", "3", "perso"]
        # then no method field (compensation) and the machine's name
        if ligne[2:18] != attendu or len(ligne) != 20 or ligne[18] != "" or not ligne[19]:
            raise Echec("the second chance's journal line is %r" % ligne)
        if lignes[1][2] != "mes opérations" or lignes[1][3] != "7 / 10":
            raise Echec("the first series' journal line is %r" % lignes[1])
    except (Echec, subprocess.TimeoutExpired, subprocess.CalledProcessError) as e:
        serveur_x.garder_ecran(env, "refaire-%dx%d" % (largeur, hauteur))
        raise Echec("%dx%d: %s" % (largeur, hauteur, e))
    finally:
        if windows:
            subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        serveur_x.fermer(processus, xvfb, tmp)


def main():
    programme = os.path.abspath(sys.argv[1])
    try:
        for k, (largeur, hauteur) in enumerate(TAILLES):
            marche(programme, largeur, hauteur, aulettre=k == 1)
    except (Echec, RuntimeError) as e:
        print("second chance end-to-end FAILED: %s" % e)
        return 1
    print("second chance end-to-end passed at %s, the button clicked and then its letter typed"
          % " and ".join("%dx%d" % t for t in TAILLES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
