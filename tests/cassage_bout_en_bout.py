#!/usr/bin/env python3
"""End-to-end with a class that subtracts by decomposition: the built program
in an Xvfb of its own, worked from outside with xdotool, at 1366 x 768 and
again at 1920 x 1080.

"402-137" is typed in "mes opérations"; the 4 is clicked (it is crossed, a
green 3 above it, a small 1 before the 0), then the 0, now 10 (crossed, a red
9 above it, a small 1 before the 2): the pointer reaches the digits through
the marks already drawn. After each click the board is compared with a
drawing this test makes from the design layout at the screen's scale: the
strokes, the small digits' boxes and the small 1s, where ink of the column's
colour must be, and where nothing may have changed. The answer is typed on
the keyboard at the first size and on the on-screen pad at the second, and
checked; the sheet is saved, and the saved BMP's first thumbnail shows the
small digits above the crossed ones.

The drawing and the sheet's reading are shared with the browser's walk
(tests/web/cassage_web.py).

    tests/cassage_bout_en_bout.py <path of the built colonnix or colonnix.exe>

WINEPREFIX names the Wine prefix to use for colonnix.exe; it is made on first use.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveur_x  # noqa: E402
from bout_en_bout import DPI, PAVE, Echec, attendre, muldiv, preparer, preparer_wine  # noqa: E402

CLASSE = "version = 2\nsoustraction = cassage\n"
TAILLES = ((1366, 768), (1920, 1080))


class Disposition:
    """The design layout's places on a screen of this size (wider in
    proportion than the design's 632 x 490: the height sets the scale)."""

    def __init__(self, largeur, hauteur, dpi=DPI):
        self.largeur, self.hauteur, self.dpi = largeur, hauteur, dpi
        self.panel1 = ((largeur - self.echelle(632)) // 2, 0)

    def echelle(self, v):
        return muldiv(muldiv(v, self.dpi, 96), self.hauteur * 96, self.dpi * 490)

    def rect(self, parent, place):
        """A design place inside a parent (screen pixels): left, top, width, height, edges scaled."""
        gauche, haut, larg, haute = place
        return (parent[0] + self.echelle(gauche), parent[1] + self.echelle(haut),
                self.echelle(gauche + larg) - self.echelle(gauche), self.echelle(haut + haute) - self.echelle(haut))

    def centre(self, parent, place):
        x, y, l, h = self.rect(parent, place)
        return (x + l // 2, y + h // 2)

    def point(self, x, y):
        """A design point of Panel1 on the screen."""
        return (self.panel1[0] + self.echelle(x), self.panel1[1] + self.echelle(y))

    def operationsperso(self):
        return self.centre((self.panel1[0] + self.echelle(112), self.echelle(9)), (203, 61, 197, 19))

    def image13(self):
        return self.centre(self.panel1, (544, 108, 41, 41))

    def imageclavier(self):
        return self.centre(self.panel1, (62, 150, 32, 32))

    def touche(self, nom):
        return self.centre((self.panel1[0] + self.echelle(27), self.echelle(187)), PAVE[nom])

    def enregistrer(self):
        fiche = (self.largeur - self.echelle(377)) // 2
        return self.centre((fiche, 0), (65, 444, 91, 25))

    def cellule(self, gauche):
        """A top-row digit of the board, by its column's design left edge."""
        return self.rect(self.panel1, (gauche, 206, 25, 35))


# 402 - 137: the top row's hundreds (green), tens (red) and units (red), by
# their cells' design left edges; the small 1 before a column's digit, where
# the compensation labels are, in that label's colour.
CENTAINES, DIZAINES, UNITES = 435, 460, 485
UN_AVANT = {DIZAINES: ((458, 206, 12, 12), "vert"), UNITES: ((482, 206, 12, 12), "rouge")}
COULEUR = {CENTAINES: "vert", DIZAINES: "rouge", UNITES: "rouge"}
COLONNES = (CENTAINES, DIZAINES, UNITES)


def de_couleur(p, couleur):
    r, g, b = p
    if couleur == "vert":
        return g > r + 60 and g > b + 60
    return r > g + 100 and r > b + 100


def fonce(p):
    return sum(p) < 500


class Ecran:
    """A screenshot: RGB bytes, rows from the top."""

    def __init__(self, largeur, hauteur, rgb):
        self.largeur, self.hauteur, self.rgb = largeur, hauteur, rgb

    def __call__(self, x, y):
        k = 3 * (y * self.largeur + x)
        return tuple(self.rgb[k:k + 3])


def dessin(d, pretes):
    """What the marks of the lending columns pretes look like on the board:
    the strokes (ends and width), the small digits' boxes and the small 1s'
    boxes, each with its colour, in screen pixels."""
    traits, boites = [], []
    epaisseur = max(1, d.echelle(2))
    for g in pretes:
        couleur = COULEUR[g]
        # from the digit's lower left to its upper right, across its ink
        traits.append((d.point(g + 5, 206 + 26), d.point(g + 20, 206 + 4), epaisseur, couleur))
        boites.append((d.rect(d.panel1, (g + 6, 194, 13, 12)), couleur))
        voisin = COLONNES[COLONNES.index(g) + 1]
        boites.append((d.rect(d.panel1, UN_AVANT[voisin][0]), UN_AVANT[voisin][1]))
    return traits, boites


def distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def verifier_marques(d, avant, apres, pretes, quand):
    """The board after the clicks that made the columns pretes lend, against
    the board before any: every change lies on a mark of the drawing, and
    every mark of the drawing is there in its column's colour."""
    traits, boites = dessin(d, pretes)
    marge = max(2, d.echelle(1))  # the edges the letters' and lines' smoothing may reach
    # the top row and the band above it, over the three columns and the 1 before the hundreds
    x0, y0 = d.point(405, 180)
    x1, y1 = d.point(515, 241)
    for y in range(y0, y1):
        for x in range(x0, x1):
            a, b = avant(x, y), apres(x, y)
            if max(abs(a[i] - b[i]) for i in range(3)) <= 40:
                continue
            if any(distance((x, y), p, q) <= e / 2 + marge for p, q, e, _ in traits):
                continue
            if any(r[0] - marge <= x < r[0] + r[2] + marge and r[1] - marge <= y < r[1] + r[3] + marge
                   for r, _ in boites):
                continue
            raise Echec(f"{quand}: the board changed at ({x}, {y}), where no mark is drawn")
    for p, q, e, couleur in traits:
        # along the stroke, away from its rounded ends: ink of the colour within its width
        for k in range(1, 10):
            cx = round(p[0] + (q[0] - p[0]) * k / 10)
            cy = round(p[1] + (q[1] - p[1]) * k / 10)
            r = max(1, e // 2)
            if not any(de_couleur(apres(cx + i, cy + j), couleur) for i in range(-r, r + 1) for j in range(-r, r + 1)):
                raise Echec(f"{quand}: no {couleur} stroke at ({cx}, {cy}), between {p} and {q}")
    for r, couleur in boites:
        nouveaux = [(x, y) for y in range(r[1] - marge, r[1] + r[3] + marge)
                    for x in range(r[0] - marge, r[0] + r[2] + marge)
                    if de_couleur(apres(x, y), couleur) and not de_couleur(avant(x, y), couleur)]
        # a "1" may be a stroke one pixel wide, half the box high
        if len(nouveaux) < max(4, r[3] // 2):
            raise Echec(f"{quand}: no {couleur} small digit in its box {r} ({len(nouveaux)} pixels)")
        # the digit centred in its box: its ink's middle near the box's; up or
        # down a little more, where the font's ascent and descent put the ink of
        # a line, which Windows reads from other fields of the font than Linux
        ecart = (sum(x for x, _ in nouveaux) / len(nouveaux) - (r[0] + r[2] / 2),
                 sum(y for _, y in nouveaux) / len(nouveaux) - (r[1] + r[3] / 2))
        if abs(ecart[0]) > d.echelle(3) / 2 or abs(ecart[1]) > d.echelle(5) / 2:
            raise Echec(f"{quand}: the {couleur} small digit is off its box {r} by {ecart}")


def lire_bmp(octets):
    """An 8-bit BMP's pixels as rows of (r, g, b), top row first."""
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


def verifier_fiche(d, octets):
    """The sheet's first thumbnail shows the small digits above the crossed
    hundreds and tens, and nothing above the units."""
    fiche = lire_bmp(octets)
    # Imapr1 at (37, 26), 85 x 97 on the sheet, the board stretched into it.
    boite = d.rect((0, 0), (37, 26, 85, 97))
    plateau = (d.echelle(170), d.echelle(212) - 10)
    sx, sy = boite[2] / plateau[0], boite[3] / plateau[1]

    def danslafiche(place):
        x, y, l, h = d.rect((0, 0), place)
        x, y = x - d.echelle(352), y - d.echelle(145)  # from the board's top left
        return [fiche[boite[1] + int(yy * sy)][boite[0] + int(xx * sx)]
                for yy in range(y, y + h) for xx in range(x, x + l)]

    for g in (CENTAINES, DIZAINES):
        if sum(map(fonce, danslafiche((g + 6, 194, 13, 12)))) < 3:
            raise Echec("the saved sheet's thumbnail does not show the small digit above %d" % g)
    if any(map(fonce, danslafiche((UNITES + 6, 194, 13, 12)))):
        raise Echec("the saved sheet's thumbnail shows a mark above the units")


def marche(programme, largeur, hauteur, pave):
    """One walk at one screen size; the answer on the pad if pave."""
    windows = programme.lower().endswith(".exe")
    d = Disposition(largeur, hauteur)
    tmp = tempfile.mkdtemp(prefix="colonnix-cassage-")
    env, dossier, lancer = preparer(programme, tmp)
    env["XDG_CONFIG_DIRS"] = os.path.join(tmp, "etc-xdg")
    with open(os.path.join(dossier, "classe.colonnix"), "w", encoding="utf-8") as f:
        f.write(CLASSE)
    xvfb, env["DISPLAY"] = serveur_x.demarrer_xvfb(env, largeur, hauteur, DPI)
    processus = None

    def ecran():
        rgb = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=env,
                             capture_output=True, check=True).stdout
        return Ecran(largeur, hauteur, rgb)

    def ecranquand(condition):
        """The screen once condition holds (a loaded machine draws late), or the last one seen."""
        fin = time.monotonic() + delai
        while True:
            e = ecran()
            if condition(e) or time.monotonic() > fin:
                return e
            time.sleep(0.1)

    def encre(g):  # something drawn above the top-row digit of that column
        return lambda e: any(fonce(e(x, y)) for x, y in boite_points(d.rect(d.panel1, (g + 6, 194, 13, 12))))

    delai = 60 if windows else 10
    try:
        if windows:
            preparer_wine(env, tmp)
        pilote = serveur_x.Pilote(env)
        processus = subprocess.Popen(lancer, env=env, stderr=subprocess.DEVNULL)
        attendre(lambda: pilote.fenetres(processus.pid), delai, quoi="the main window")
        time.sleep(2 if windows else 0.5)

        if pave:
            pilote.cliquer(d.imageclavier())
        pilote.cliquer(d.operationsperso())
        pilote.touches("4", "0", "2", "minus", "1", "3", "7", "Return")
        # the operation laid out: the units' 2 drawn
        avant = ecranquand(lambda e: e(*d.centre(d.panel1, (UNITES, 206 + 17, 1, 1))) != (255, 255, 255))
        if any(encre(g)(avant) for g in COLONNES):
            raise Echec("something is drawn above the top row before any click")

        milieu = lambda r: (r[0] + r[2] // 2, r[1] + r[3] // 2)  # noqa: E731
        pilote.cliquer(milieu(d.cellule(CENTAINES)))  # the 4 lends
        verifier_marques(d, avant, ecranquand(encre(CENTAINES)), [CENTAINES], "the 4 clicked")
        pilote.cliquer(milieu(d.cellule(DIZAINES)))  # the 0, now 10, lends: through the marks drawn over it
        verifier_marques(d, avant, ecranquand(encre(DIZAINES)), [CENTAINES, DIZAINES], "then the 0 clicked")

        if pave:  # 265 from the right, then "valider" checks
            for nom in ("5", "6", "2", "valider"):
                pilote.cliquer(d.touche(nom))
        else:
            pilote.touches("5", "6", "2", "Return")
        if not juste(d, ecranquand(lambda e: juste(d, e))):
            raise Echec("265 was not checked right")
        pilote.cliquer(d.image13())
        pilote.cliquer(d.enregistrer())
        resultats = os.path.join(dossier, "RESULTATS")
        attendre(lambda: os.path.isdir(resultats) and any(f.endswith(".bmp") for f in os.listdir(resultats)),
                 delai, quoi="the saved sheet")
        time.sleep(0.3)
        fichier = [f for f in os.listdir(resultats) if f.endswith(".bmp")][0]
        with open(os.path.join(resultats, fichier), "rb") as f:
            verifier_fiche(d, f.read())
    except (Echec, subprocess.TimeoutExpired, subprocess.CalledProcessError) as e:
        serveur_x.garder_ecran(env, "cassage-%dx%d" % (largeur, hauteur))
        raise Echec("%dx%d: %s" % (largeur, hauteur, e))
    finally:
        if windows:
            # this prefix's Wine ends with the walk: one left running keeps the
            # size of this screen for the next walk's program
            subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        serveur_x.fermer(processus, xvfb, tmp)


def juste(d, ecran):
    """The strip's first place shows a right answer's yellow face (a picture
    of its own size, not the layout's: looked for in the place)."""
    jaunes = [p for p in map(lambda xy: ecran(*xy), boite_points(d.rect(d.panel1, (147, 109, 30, 30))))
              if p[0] > 150 and p[1] > 100 and p[2] < 100]
    return len(jaunes) >= 20


def boite_points(r):
    return [(x, y) for y in range(r[1], r[1] + r[3]) for x in range(r[0], r[0] + r[2])]


def main():
    programme = os.path.abspath(sys.argv[1])
    try:
        for k, (largeur, hauteur) in enumerate(TAILLES):
            marche(programme, largeur, hauteur, pave=k == 1)
    except (Echec, RuntimeError) as e:
        print("decomposition end-to-end FAILED: %s" % e)
        return 1
    print("decomposition end-to-end passed at %s, the answer typed and then on the pad"
          % " and ".join("%dx%d" % t for t in TAILLES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
