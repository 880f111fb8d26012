#!/usr/bin/env python3
"""End-to-end with a class file beside the program: the built program in an
Xvfb of its own, worked from outside with xdotool.

The file, tests/fixtures/classe.colonnix (the one the Windows and browser
walks read too), lists three children, offers two kinds and two teacher's
series, shows the pad from the start, keeps "quitter" for the teacher and
holds a bad line. The bad line is told on the terminal with its line number;
the kinds left out have no button, the others are where they always are; the
pad is there; a teacher's series of two operations is played from its button,
the second answered wrong and corrected, and the series ends after it; Escape
and Q do not end the program; the sheet saved is named after the series and
its journal line carries its name and the word "classe"; the child picks her
name from the grid the person picture opens, and the sheet and its journal
line carry it. The about window's envelope held three seconds (a click is
nothing) opens the teacher's window, where a list and a series are written
and saved; its "quitter" ends the program, the next start has the new series
to play, and Ctrl+Shift+E opens the teacher's window too.

A second class file holds a class list and "prénom à chaque série": the person
picture opens the grid of the names, which a screen reader lists (on Linux,
through tests/lecteur.py) with the focus on the first, and Escape closes it
without ending the program; each series then opens the grid by itself, one
child picks her name by the keys and another by a click, and their two sheets
are saved under their own names.

    tests/classe_bout_en_bout.py <path of the built colonnix or colonnix.exe>

WINEPREFIX names the Wine prefix to use for colonnix.exe; it is made on first use.
"""
import csv
import io
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lecteur  # noqa: E402
import serveur_x  # noqa: E402
from bout_en_bout import IMAGE28 as IMAGE28_PAVE  # noqa: E402
from bout_en_bout import (DPI, ENREGISTRER, FICHE_GAUCHE, HAUTEUR, IMAGE13, LARGEUR, PANEL1, PANEL1_GAUCHE,  # noqa: E402
                          PANEL2, SABLE, Echec, attendre, centre, echelle, haut_de_touche, panel2, preparer,
                          preparer_wine)

CLASSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "classe.colonnix")
# The class list, for the walks' "pick a name from the grid".
with open(CLASSE, encoding="utf-8") as f:
    _lignes = f.read().split("[prénoms]\n", 1)[1].split("\n\n", 1)[0]
PRENOMS = _lignes.split("\n")
# the bad line, as the terminal (the browser's console) tells it
LIGNE_REFUSEE = "classe.colonnix, ligne 7 : réglage inconnu : « couleur »"
SERIE1 = centre([PANEL1], (526, 264, 80, 40))
# the third button of the column, below two buttons and their gaps (each scaled on its own)
SERIE3 = centre([PANEL1], (526, 264 + 2 * 43, 80, 40))
SERIE3_HAUT = (SERIE3[0], PANEL1[1] + echelle(264) + 2 * (echelle(40) + echelle(3)) + 2)
ENSEIGNANT = "Fenêtre de l'enseignant"
# the top rows of two series buttons' faces
BUTTON2_HAUT = (panel2((4, 3, 197, 19))[0], PANEL2[1] + echelle(3) + 2)
BUTTON4_HAUT = (panel2((4, 22, 197, 19))[0], PANEL2[1] + echelle(22) + 2)
SERIE1_HAUT = (SERIE1[0], echelle(264) + 2)


def ecran_de_la_classe(pixel):
    """What the class file changes on the first screen: the kinds left out have
    no button, the others keep their places, the pad is shown."""
    if pixel(BUTTON2_HAUT) != SABLE:
        raise Echec("the first series button is not where it was: %r" % (pixel(BUTTON2_HAUT),))
    if pixel(BUTTON4_HAUT) == SABLE:
        raise Echec("a kind the class file leaves out still has its button")
    if pixel(haut_de_touche("5")) != SABLE:
        raise Echec("the pad is not shown from the start")
    if pixel(SERIE1_HAUT) != SABLE:
        raise Echec("the first teacher's series has no button")


# The first teacher's series, played: the first answer right, the second
# wrong then corrected. Each step is a digit, "entree" or "corriger" (Enter
# while "corriger" holds the focus).
JEU_SERIE1 = ["8", "3", "entree", "entree", "7", "2", "entree", "entree", "6", "2", "entree"]


def verifier_journal(lignes, fiche, prenom="", machine=None):
    """The journal after the first teacher's series saved as fiche by prenom
    (none typed: empty): its name, its score out of its length, the
    correction with its first answer, the word "classe" and the machine's
    name (this machine's unless given; "" where none is written, as in the
    browser)."""
    machine = socket.gethostname() if machine is None else machine
    # Wine gives the name without its domain
    fin = ["", machine.lower().split(".")[0]] if machine else []
    if (len(lignes) != 2 or lignes[1][1:5] != [prenom, "Lundi 12 : retenues", "2 / 2", fiche]
            or lignes[1][5:8] != ["25+13=38", "[C] 64-38=26 (d'abord 27)", ""] or lignes[1][15:18] != ["2", "2", "classe"]
            or [c.lower().split(".")[0] for c in lignes[1][18:]] != fin):
        raise Echec("unexpected journal: %r" % lignes)



CLASSE_LISTE = ("version = 1\n"
                "prénom à chaque série = oui\n"
                "\n"
                "[prénoms]\n"
                "Léa\n"
                "Noé\n"
                "Inès\n")
LEGENDE_GRILLE = "touche ton prénom"
IMAGE28 = centre([PANEL1], (62, 111, 32, 32))
BUTTON2 = panel2((4, 3, 197, 19))
BUTTON6 = panel2((400, 1, 9, 79))
BTANNUL = centre([(FICHE_GAUCHE, 0)], (280, 444, 91, 25))
# the grid over Panel1, its scrolled area, and in it five names a row
GRILLE = (PANEL1_GAUCHE + echelle(4), echelle(4))
ZONE_GRILLE = (echelle(21), echelle(48))
FOND_GRILLE = (GRILLE[0] + echelle(10), GRILLE[1] + echelle(10))
BLEU_GRILLE = (123, 172, 183)


def prenom(i):
    return centre([GRILLE, ZONE_GRILLE], ((i % 5) * 118, (i // 5) * 50, 110, 44))


def installer(programme, prefixe, classe, quoi):
    """A copy of the program with this class file beside it, and an X server
    of its own: tmp, env, dossier, lancer, xvfb; None when the server did not
    start, which is told as quoi's failure."""
    tmp = tempfile.mkdtemp(prefix=prefixe)
    env, dossier, lancer = preparer(programme, tmp)
    # no computer-wide class file of this machine's gets in the way
    env["XDG_CONFIG_DIRS"] = os.path.join(tmp, "etc-xdg")
    with open(os.path.join(dossier, "classe.colonnix"), "w", encoding="utf-8") as f:
        if classe is None:
            with open(CLASSE, encoding="utf-8") as fixture:
                f.write(fixture.read())
        else:
            f.write(classe)
    try:
        xvfb, env["DISPLAY"] = serveur_x.demarrer_xvfb(env, LARGEUR, HAUTEUR, DPI)
    except RuntimeError as e:
        print("%s FAILED: %s" % (quoi, e))
        shutil.rmtree(tmp, ignore_errors=True)
        return None
    return tmp, env, dossier, lancer, xvfb


def seriesetkiosque(programme, windows):
    installe = installer(programme, "colonnix-classe-", None, "class end-to-end")
    if installe is None:
        return 1
    tmp, env, dossier, lancer, xvfb = installe
    premier = None
    erreurs = os.path.join(tmp, "stderr")
    try:
        if windows:
            preparer_wine(env, tmp)

        pilote = serveur_x.Pilote(env)
        xdo, fenetres, touches, cliquer, pixel = pilote.xdo, pilote.fenetres, pilote.touches, pilote.cliquer, pilote.pixel

        delai = 60 if windows else 10
        with open(erreurs, "w") as sortie:
            premier = subprocess.Popen(lancer, env=env, stderr=sortie)
        attendre(lambda: fenetres(premier.pid), delai, quoi="the main window")
        time.sleep(2 if windows else 0.5)

        # the bad line told on the terminal, with the file and its number
        def dit():
            with open(erreurs, encoding="utf-8", errors="replace") as f:
                return LIGNE_REFUSEE in f.read()
        attendre(dit, delai, quoi="the bad line on the terminal")
        ecran_de_la_classe(pixel)

        # the teacher's series from its button: laid out at once, no entry line
        cliquer(SERIE1)
        for pas in JEU_SERIE1:
            touches("Return" if pas == "entree" else pas)

        # the kiosk: neither Escape nor Q ends the program
        touches("Escape")
        touches("q")
        time.sleep(0.5)
        if premier.poll() is not None:
            raise Echec("Escape or Q ended the program for the child")

        # the child picks her name from the grid the person picture opens (moved
        # up with the pad shown)
        cliquer(IMAGE28_PAVE)
        attendre(lambda: pixel(FOND_GRILLE) == BLEU_GRILLE, delai, quoi="the grid opened by the person picture")
        cliquer(prenom(1))
        attendre(lambda: pixel(FOND_GRILLE) != BLEU_GRILLE, delai, quoi="the grid closed by a click on a name")

        cliquer(IMAGE13)
        cliquer(ENREGISTRER)
        resultats = os.path.join(dossier, "RESULTATS")
        attendre(lambda: any(f.endswith(".bmp") for f in os.listdir(resultats)), delai, quoi="the saved sheet")
        fichiers = [f for f in os.listdir(resultats) if f.endswith(".bmp")]
        if len(fichiers) != 1 or not fichiers[0].startswith(PRENOMS[1] + " Lundi 12 "):
            raise Echec("the sheet is not named after the child and the series: %r" % fichiers)
        with open(os.path.join(resultats, "journal.csv"), "rb") as f:
            verifier_journal(list(csv.reader(io.StringIO(f.read().decode("utf-8-sig"), newline=""), delimiter=";")),
                             fichiers[0], PRENOMS[1])

        # the third series' place in the teacher's column: nothing there yet
        if pixel(SERIE3_HAUT) == SABLE:
            raise Echec("a third teacher's series before the teacher wrote one")

        # the teacher's window, from the about window (P): its envelope's place held three seconds
        touches("p")
        attendre(lambda: fenetres(premier.pid, "A propos"), delai, quoi="the about window")

        def place(nom):
            fenetre = fenetres(premier.pid, nom)[0]
            lignes = xdo("getwindowgeometry", fenetre).stdout.splitlines()[1:]
            geometrie = dict(l.strip().split(": ", 1) for l in lignes)
            return tuple(int(v) for v in geometrie["Position"].split(" ")[0].split(","))
        # centred on the screen once shown
        attendre(lambda: place("A propos") != (0, 0), delai, quoi="the about window centred")
        time.sleep(0.3)
        enveloppe = centre([place("A propos")], (224, 168, 41, 25))
        # a short press is nothing
        xdo("mousemove", str(enveloppe[0]), str(enveloppe[1]))
        xdo("click", "1")
        time.sleep(1)
        if fenetres(premier.pid, ENSEIGNANT):
            raise Echec("a click on the envelope's place opened the teacher's window")
        xdo("mousedown", "1")
        time.sleep(3.5)
        xdo("mouseup", "1")
        attendre(lambda: fenetres(premier.pid, ENSEIGNANT), delai, quoi="the teacher's window after the hold")
        time.sleep(0.5)
        # the class's name has the focus; the list, a new series and its operations by their access letters
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "40", "CE1 B")
        touches("alt+p", "ctrl+a")
        for nom in ("Noé", "Zoé"):
            xdo("type", "--delay", "40", nom)
            touches("Return")
        touches("alt+a")
        xdo("type", "--delay", "40", "Jeudi")
        touches("Tab")
        xdo("type", "--delay", "40", "12 + 30")
        touches("Tab")
        xdo("type", "--delay", "40", "45 - 17")
        touches("alt+e")
        classe = os.path.join(dossier, "classe.colonnix")

        def ecrite():
            with open(classe, encoding="utf-8") as f:
                return "[série Jeudi]\n12 + 30\n45 - 17\n" in f.read()
        attendre(ecrite, delai, quoi="the class file written by the teacher's window")
        with open(classe, encoding="utf-8") as f:
            texte = f.read()
        if "classe = CE1 B\n" not in texte or "[prénoms]\nNoé\nZoé\n" not in texte or "couleur" in texte:
            raise Echec("unexpected class file:\n" + texte)
        # the teacher's "quitter" is there, and ends the program
        touches("alt+q")
        try:
            premier.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            raise Echec("the teacher's quitter did not end the program")

        # the next start has the new series, played from its button
        with open(erreurs, "w") as sortie:
            premier = subprocess.Popen(lancer, env=env, stderr=sortie)
        attendre(lambda: fenetres(premier.pid), delai, quoi="the main window again")
        time.sleep(2 if windows else 0.5)
        attendre(lambda: pixel(SERIE3_HAUT) == SABLE, delai, quoi="the third series' button")
        cliquer(SERIE3)
        touches("2", "4")
        touches("Return")
        touches("Return")
        touches("8", "2")
        touches("Return")
        cliquer(IMAGE13)
        cliquer(ENREGISTRER)
        attendre(lambda: any(f.startswith("Jeudi ") and f.endswith(".bmp") for f in os.listdir(resultats)), delai,
                 quoi="the sheet of the teacher's new series")
        # Ctrl+Shift+E opens the teacher's window too
        touches("p")
        attendre(lambda: fenetres(premier.pid, "A propos"), delai, quoi="the about window")
        time.sleep(0.3)
        touches("ctrl+shift+e")
        attendre(lambda: fenetres(premier.pid, ENSEIGNANT), delai, quoi="the teacher's window by Ctrl+Shift+E")
        time.sleep(0.3)
        touches("alt+q")
        try:
            premier.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            raise Echec("the teacher's quitter did not end the program the second time")
        print("class end-to-end passed")
        return 0
    except (Echec, subprocess.TimeoutExpired) as e:
        serveur_x.garder_ecran(env, "classe")
        print("class end-to-end FAILED: %s" % e)
        return 1
    finally:
        serveur_x.fermer(premier, xvfb, tmp)


def grille(programme, windows):
    installe = installer(programme, "colonnix-grille-", CLASSE_LISTE, "name grid end-to-end")
    if installe is None:
        return 1
    tmp, env, dossier, lancer, xvfb = installe
    premier = None
    ecoute = None
    try:
        if windows:
            preparer_wine(env, tmp)
        else:
            ecoute = lecteur.Lecteur(tmp)
            env.pop("AT_SPI_BUS_ADDRESS", None)
            env.update(ecoute.environnement())
        pilote = serveur_x.Pilote(env)
        fenetres, touches, cliquer, pixel = pilote.fenetres, pilote.touches, pilote.cliquer, pilote.pixel
        delai = 60 if windows else 10
        premier = subprocess.Popen(lancer, env=env, stderr=subprocess.DEVNULL)
        attendre(lambda: fenetres(premier.pid), delai, quoi="the main window")
        time.sleep(2 if windows else 0.5)

        def ouverte():
            return pixel(FOND_GRILLE) == BLEU_GRILLE

        def lu(focus):
            """What a screen reader finds on the grid: every name, the focus on this one."""
            if ecoute is None:
                return
            vu = [None]

            def lit():
                vu[0] = ecoute.boutons(premier.pid, LEGENDE_GRILLE)
                return vu[0] == (PRENOMS + ["fermer"], focus) or vu[0] == (["fermer"] + PRENOMS, focus)
            try:
                attendre(lit, delai, quoi="the grid read with the focus on %r" % focus)
            except Echec:
                raise Echec("the screen reader found on the grid %r, not the names with the focus on %r"
                            % (vu[0], focus))

        # the person picture opens the grid; a reader lists the names; Escape closes it alone
        if ouverte():
            raise Echec("the grid shows at start")
        cliquer(IMAGE28)
        attendre(ouverte, delai, quoi="the grid opened by the person picture")
        lu("Léa")
        touches("Right")
        lu("Noé")
        touches("Escape")
        attendre(lambda: not ouverte(), delai, quoi="the grid closed by Escape")
        time.sleep(0.3)
        if premier.poll() is not None:
            raise Echec("Escape on the grid ended the program")

        resultats = os.path.join(dossier, "RESULTATS")

        def enregistrer(n):
            cliquer(IMAGE13)
            cliquer(ENREGISTRER)
            attendre(lambda: len([f for f in os.listdir(resultats) if f.endswith(".bmp")]) == n, delai,
                     quoi="sheet %d saved" % n)
            cliquer(BTANNUL)

        # the first child: the series opens the grid, she picks her name by the keys
        cliquer(BUTTON2)
        attendre(ouverte, delai, quoi="the grid opened as the series starts")
        touches("Right", "Right")
        lu("Inès")
        touches("Return")
        attendre(lambda: not ouverte(), delai, quoi="the grid closed by Enter")
        enregistrer(1)
        cliquer(BUTTON6)
        # the next child, by a click
        cliquer(BUTTON2)
        attendre(ouverte, delai, quoi="the grid opened as the second series starts")
        cliquer(prenom(0))
        attendre(lambda: not ouverte(), delai, quoi="the grid closed by a click on a name")
        enregistrer(2)

        fichiers = sorted(f for f in os.listdir(resultats) if f.endswith(".bmp"))
        if len(fichiers) != 2 or not fichiers[0].startswith("Inès ") or not fichiers[1].startswith("Léa "):
            raise Echec("the two children's sheets are not under their names: %r" % fichiers)
        with open(os.path.join(resultats, "journal.csv"), "rb") as f:
            lignes = list(csv.reader(io.StringIO(f.read().decode("utf-8-sig"), newline=""), delimiter=";"))
        if [l[1] for l in lignes[1:]] != ["Inès", "Léa"]:
            raise Echec("unexpected journal: %r" % lignes)

        touches("Escape")
        try:
            premier.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            raise Echec("Escape, the grid closed, did not end the program")
        print("name grid end-to-end passed")
        return 0
    except (Echec, lecteur.Echec, subprocess.TimeoutExpired) as e:
        serveur_x.garder_ecran(env, "grille")
        print("name grid end-to-end FAILED: %s" % e)
        return 1
    finally:
        serveur_x.fermer(premier, xvfb, tmp, ecoute)


def main():
    programme = os.path.abspath(sys.argv[1])
    windows = programme.lower().endswith(".exe")
    return seriesetkiosque(programme, windows) or grille(programme, windows)


if __name__ == "__main__":
    sys.exit(main())
