#!/usr/bin/env python3
"""End-to-end with a class that subtracts by decomposition: the built program
in an Xvfb of its own, worked from outside with xdotool.

"402-137" is typed in "mes opérations"; the 4 is clicked (it is crossed, a
green 3 above it, a small 1 before the 0), then the 0, now 10 (crossed, a red
9 above it, a small 1 before the 2): the pointer reaches the digits through
the marks already drawn. The places looked at are computed here from the
design layout. The answer is checked, the sheet saved, and the saved BMP's
first thumbnail shows the small digits above the crossed ones.

    tests/cassage_bout_en_bout.py <path of the built colonnix or colonnix.exe>

WINEPREFIX names the Wine prefix to use for colonnix.exe; it is made on first use.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveur_x  # noqa: E402
from bout_en_bout import (DPI, ENREGISTRER, HAUTEUR, IMAGE13, LARGEUR, OPERATIONSPERSO, PANEL1, Echec,  # noqa: E402
                          attendre, echelle, preparer, preparer_wine)

CLASSE = "version = 2\nsoustraction = cassage\n"


def ecran(parent, place):
    """A design place inside a parent at the screen's scale: left, top, width, height."""
    gauche, haut, larg, haute = place
    x, y = parent
    return (x + echelle(gauche), y + echelle(haut),
            echelle(gauche + larg) - echelle(gauche), echelle(haut + haute) - echelle(haut))


def cellule(gauche):
    """A top-row digit of the board, by its column's design left edge."""
    return ecran(PANEL1, (gauche, 206, 25, 35))


def dessus(gauche):
    """The small digit above a crossed top-row digit."""
    return ecran(PANEL1, (gauche + 6, 194, 13, 12))


def milieu(r):
    return (r[0] + r[2] // 2, r[1] + r[3] // 2)


def zone(env, r):
    """The screen's pixels in a rectangle, as (r, g, b) rows."""
    sortie = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (r[2], r[3], r[0], r[1]),
                             "-depth", "8", "rgb:-"], env=env, capture_output=True, check=True).stdout
    return [tuple(sortie[i:i + 3]) for i in range(0, len(sortie) - 2, 3)]


def verts(pixels):
    return sum(1 for r, g, b in pixels if g > r + 60 and g > b + 60)


def rouges(pixels):
    return sum(1 for r, g, b in pixels if r > g + 100 and r > b + 100)


def foncés(pixels):
    return sum(1 for r, g, b in pixels if r + g + b < 500)


def lire_bmp(chemin):
    """An 8-bit BMP's pixels as rows of (r, g, b), top row first."""
    with open(chemin, "rb") as f:
        octets = f.read()
    if octets[:2] != b"BM" or octets[28] != 8:
        raise Echec("the saved sheet is not an 8-bit BMP")
    debut = int.from_bytes(octets[10:14], "little")
    taille = int.from_bytes(octets[14:18], "little")
    largeur = int.from_bytes(octets[18:22], "little", signed=True)
    hauteur = int.from_bytes(octets[22:26], "little", signed=True)
    couleurs = int.from_bytes(octets[46:50], "little") or 256
    palette = [tuple(octets[14 + taille + 4 * i:14 + taille + 4 * i + 3][::-1]) for i in range(couleurs)]
    pas = (largeur + 3) // 4 * 4
    lignes = [[palette[octets[debut + y * pas + x]] for x in range(largeur)] for y in range(abs(hauteur))]
    return lignes[::-1] if hauteur > 0 else lignes


def main():
    programme = os.path.abspath(sys.argv[1])
    windows = programme.lower().endswith(".exe")
    tmp = tempfile.mkdtemp(prefix="colonnix-cassage-")
    env, dossier, lancer = preparer(programme, tmp)
    env["XDG_CONFIG_DIRS"] = os.path.join(tmp, "etc-xdg")
    with open(os.path.join(dossier, "classe.colonnix"), "w", encoding="utf-8") as f:
        f.write(CLASSE)
    try:
        xvfb, env["DISPLAY"] = serveur_x.demarrer_xvfb(env, LARGEUR, HAUTEUR, DPI)
    except RuntimeError as e:
        print("decomposition end-to-end FAILED: %s" % e)
        shutil.rmtree(tmp, ignore_errors=True)
        return 1
    programme = None
    try:
        if windows:
            preparer_wine(env, tmp)
        delai = 60 if windows else 10
        pilote = serveur_x.Pilote(env)
        programme = subprocess.Popen(lancer, env=env, stderr=subprocess.DEVNULL)
        attendre(lambda: pilote.fenetres(programme.pid), delai, quoi="the main window")
        time.sleep(2 if windows else 0.5)

        pilote.cliquer(OPERATIONSPERSO)
        pilote.touches("4", "0", "2", "minus", "1", "3", "7", "Return")
        c2, d2, u2 = cellule(435), cellule(460), cellule(485)
        avant = [zone(env, dessus(g)) for g in (435, 460, 485)]
        if any(foncés(z) for z in avant):
            raise Echec("something is drawn above the top row before any click")

        pilote.cliquer(milieu(c2))  # the 4 lends
        pilote.cliquer(milieu(d2))  # the 0, now 10, lends: through the marks drawn over the board
        time.sleep(0.3)
        if verts(zone(env, dessus(435))) < 5:
            raise Echec("no green 3 above the crossed 4")
        if rouges(zone(env, dessus(460))) < 5:
            raise Echec("no red 9 above the crossed 0")
        if foncés(zone(env, dessus(485))):
            raise Echec("the units lent nothing, yet something is drawn above them")
        # the strokes: across the middle of each crossed digit, in its colour
        if verts(zone(env, ecran(PANEL1, (435 + 10, 206 + 12, 5, 10)))) < 3:
            raise Echec("the 4 is not crossed in green")
        if rouges(zone(env, ecran(PANEL1, (460 + 10, 206 + 12, 5, 10)))) < 3:
            raise Echec("the 0 is not crossed in red")
        if rouges(zone(env, ecran(PANEL1, (482, 206, 12, 12)))) < 3:
            raise Echec("no red 1 before the 2")
        subprocess.run(["import", "-window", "root", os.path.join(tmp, "plateau.png")], env=env)

        pilote.touches("5", "6", "2", "Return")  # 265, checked right
        pilote.cliquer(IMAGE13)
        pilote.cliquer(ENREGISTRER)
        resultats = os.path.join(dossier, "RESULTATS")
        attendre(lambda: any(f.endswith(".bmp") for f in os.listdir(resultats)), delai, quoi="the saved sheet")
        time.sleep(0.3)
        fichier = [f for f in os.listdir(resultats) if f.endswith(".bmp")][0]
        fiche = lire_bmp(os.path.join(resultats, fichier))
        # Imapr1 at (37, 26), 85 x 97 on the sheet, the board's 170 x 202 stretched into it.
        boite = ecran((0, 0), (37, 26, 85, 97))
        plateau = (echelle(170), echelle(212) - 10)
        sx, sy = boite[2] / plateau[0], boite[3] / plateau[1]

        def danslafiche(place):
            x, y, l, h = ecran((0, 0), place)
            x, y = x - echelle(352), y - echelle(145)  # from the board's top left
            return [fiche[boite[1] + int(yy * sy)][boite[0] + int(xx * sx)]
                    for yy in range(y, y + h) for xx in range(x, x + l)]
        if foncés(danslafiche((435 + 6, 194, 13, 12))) < 3 or foncés(danslafiche((460 + 6, 194, 13, 12))) < 3:
            raise Echec("the saved sheet's thumbnail does not show the small digits")
        if foncés(danslafiche((485 + 6, 194, 13, 12))):
            raise Echec("the saved sheet's thumbnail shows a mark above the units")
        if os.environ.get("COLONNIX_GARDER"):
            shutil.copy(os.path.join(tmp, "plateau.png"), os.environ["COLONNIX_GARDER"])
            shutil.copy(os.path.join(resultats, fichier), os.environ["COLONNIX_GARDER"])
        print("decomposition end-to-end passed")
        return 0
    except (Echec, subprocess.TimeoutExpired, subprocess.CalledProcessError) as e:
        subprocess.run(["import", "-window", "root", os.path.join(tempfile.gettempdir(), "colonnix-cassage-echec.png")],
                       env=env)
        print("decomposition end-to-end FAILED: %s" % e)
        return 1
    finally:
        if programme and programme.poll() is None:
            programme.kill()
            programme.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
