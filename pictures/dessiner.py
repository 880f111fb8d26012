#!/usr/bin/env python3
"""Draws Colonnix's built-in pictures and writes them beside this script.

Run it with plain Python 3 (standard library only): `python3 dessiner.py`.
Every picture is drawn from shapes given as signed distance functions,
sampled several times per pixel, then reduced to the colour depth the
program needs and written as BMP or ICO bytes by hand. The output is the
same at every run (the texture uses a fixed seed).
"""

import math
import os
import random
import struct
import sys

ICI = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- shapes
# A shape is a function (x, y) -> signed distance in pixels: negative inside.
# Coordinates are continuous: pixel (i, j) covers [i, i+1) x [j, j+1).


def cercle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    m = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * m


def boite(x0, y0, x1, y1, rayon=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - rayon, (y1 - y0) / 2 - rayon

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        dehors = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return dehors + min(max(qx, qy), 0.0) - rayon
    return d


def _segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / l2))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def trait(points, epaisseur):
    """A stroke along a polyline, with round ends."""
    segs = list(zip(points, points[1:]))
    demi = epaisseur / 2

    def d(x, y):
        return min(_segment(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - demi
    return d


def polygone(points):
    n = len(points)

    def d(x, y):
        dist = min(_segment(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
        dedans = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                dedans = not dedans
            j = i
        return -dist if dedans else dist
    return d


def arc(cx, cy, rx, ry, debut, fin, pas=28):
    """Points of an elliptic arc; angles in degrees, 90 pointing down."""
    return [(cx + rx * math.cos(math.radians(debut + (fin - debut) * k / pas)),
             cy + ry * math.sin(math.radians(debut + (fin - debut) * k / pas))) for k in range(pas + 1)]


def union(*formes):
    return lambda x, y: min(f(x, y) for f in formes)


def inter(*formes):
    return lambda x, y: max(f(x, y) for f in formes)


def moins(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def bord(forme, epaisseur):
    """The band of the given width just inside the shape's edge."""
    return lambda x, y: max(forme(x, y), -forme(x, y) - epaisseur)


def gonfle(forme, d):
    return lambda x, y: forme(x, y) - d


# ---------------------------------------------------------------- drawing


def melange(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rendre(largeur, hauteur, couches, fond=None, sur=4):
    """Draws the layers (shape, colour), bottom first; a colour may be a
    function (x, y) -> rgb. Returns rows of (r, g, b, coverage). Where no layer
    covers a sample the background shows; with no background the pixel keeps
    the average colour of its covered samples and their share as coverage, so
    that edges against transparency stay hard and clean."""
    lignes = []
    pas = 1.0 / sur
    for j in range(hauteur):
        ligne = []
        for i in range(largeur):
            r = g = b = 0.0
            n = 0
            for sj in range(sur):
                y = j + (sj + 0.5) * pas
                for si in range(sur):
                    x = i + (si + 0.5) * pas
                    c = None
                    for forme, couleur in reversed(couches):
                        if forme(x, y) < 0:
                            c = couleur(x, y) if callable(couleur) else couleur
                            break
                    if c is None:
                        c = fond
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        n += 1
            if n:
                ligne.append((r / n, g / n, b / n, n / (sur * sur)))
            else:
                ligne.append((0.0, 0.0, 0.0, 0.0))
        lignes.append(ligne)
    return lignes


# ---------------------------------------------------------------- colours


def proche(palette, c, cache):
    cle = (int(round(c[0])), int(round(c[1])), int(round(c[2])))
    k = cache.get(cle)
    if k is None:
        best = None
        for idx, p in enumerate(palette):
            d = 2 * (p[0] - cle[0]) ** 2 + 4 * (p[1] - cle[1]) ** 2 + 3 * (p[2] - cle[2]) ** 2
            if best is None or d < best:
                best, k = d, idx
        cache[cle] = k
    return k


def coupe_mediane(couleurs, nombre):
    """Median cut: at most `nombre` representative colours of a list."""
    if not couleurs:
        return []
    boites = [couleurs]
    while len(boites) < nombre:
        meilleure, axe, etendue = None, 0, -1
        for n, bx in enumerate(boites):
            if len(bx) < 2:
                continue
            for a in range(3):
                valeurs = [c[a] for c in bx]
                e = max(valeurs) - min(valeurs)
                if e > etendue:
                    meilleure, axe, etendue = n, a, e
        if meilleure is None or etendue <= 0:
            break
        bx = sorted(boites.pop(meilleure), key=lambda c: c[axe])
        m = len(bx) // 2
        boites += [bx[:m], bx[m:]]
    return [tuple(int(round(sum(c[a] for c in bx) / len(bx))) for a in range(3)) for bx in boites]


def indexer(pixels, reservees=(), nombre=256):
    """Palette of `nombre` colours for opaque rows of rgb pixels, the reserved
    colours first and exact; returns (palette, rows of indices)."""
    plats = [tuple(int(round(v)) for v in p[:3]) for ligne in pixels for p in ligne]
    autres = [c for c in plats if c not in reservees]
    uniques = sorted(set(autres))
    place = nombre - len(reservees)
    palette = list(reservees) + (uniques if len(uniques) <= place else coupe_mediane(autres, place))
    cache = {c: i for i, c in enumerate(reservees)}
    indices = [[proche(palette, p[:3], cache) for p in ligne] for ligne in pixels]
    palette += [(0, 0, 0)] * (nombre - len(palette))
    return palette, indices


def aplatir(pixels, cle):
    """Coverage of at least one half is opaque; the rest takes the key colour."""
    return [[p[:3] if p[3] >= 0.5 else cle for p in ligne] for ligne in pixels]


# ---------------------------------------------------------------- files


def ecrire_bmp8(nom, palette, indices):
    hauteur, largeur = len(indices), len(indices[0])
    pas = (largeur + 3) & ~3
    rangs = b"".join(bytes(ligne) + b"\0" * (pas - largeur) for ligne in reversed(indices))
    debut = 14 + 40 + 4 * 256
    octets = (struct.pack("<2sIHHI", b"BM", debut + len(rangs), 0, 0, debut)
              + struct.pack("<IiiHHIIiiII", 40, largeur, hauteur, 1, 8, 0, len(rangs), 3780, 3780, 256, 0)
              + b"".join(struct.pack("BBBB", c[2], c[1], c[0], 0) for c in palette)
              + rangs)
    with open(os.path.join(ICI, nom), "wb") as f:
        f.write(octets)


def ecrire_ico(nom, palette, indices, masque, bits):
    """One picture of 4 or 8 bits per pixel with its AND mask (1 = transparent).
    Transparent pixels hold index 0, which must be black."""
    hauteur, largeur = len(indices), len(indices[0])
    assert palette[0] == (0, 0, 0)
    pasx = ((largeur * bits + 31) // 32) * 4
    pasm = ((largeur + 31) // 32) * 4
    xor = bytearray()
    et = bytearray()
    for j in reversed(range(hauteur)):
        ligne = bytearray(pasx)
        lm = bytearray(pasm)
        for i in range(largeur):
            k = 0 if masque[j][i] else indices[j][i]
            if bits == 4:
                ligne[i // 2] |= k << (4 if i % 2 == 0 else 0)
            else:
                ligne[i] = k
            if masque[j][i]:
                lm[i // 8] |= 0x80 >> (i % 8)
        xor += ligne
        et += lm
    couleurs = 1 << bits
    entete = struct.pack("<IiiHHIIiiII", 40, largeur, 2 * hauteur, 1, bits, 0, len(xor) + len(et), 0, 0, 0, 0)
    pal = b"".join(struct.pack("BBBB", c[2], c[1], c[0], 0) for c in palette[:couleurs])
    image = entete + pal + bytes(xor) + bytes(et)
    octets = (struct.pack("<HHH", 0, 1, 1)
              + struct.pack("<BBBBHHII", largeur % 256, hauteur % 256, couleurs if couleurs < 256 else 0, 0,
                            1, bits, len(image), 22)
              + image)
    with open(os.path.join(ICI, nom), "wb") as f:
        f.write(octets)


def icone16(nom, pixels, palette):
    """A 16-colour 32 x 32 icon from rendered pixels and its fixed palette."""
    assert len(palette) == 16
    cache = {}
    masque = [[p[3] < 0.5 for p in ligne] for ligne in pixels]
    # index 0 is the black of transparent pixels: opaque pixels pick among the others
    indices = [[0 if m else 1 + proche(palette[1:], p[:3], cache) for p, m in zip(ligne, lm)]
               for ligne, lm in zip(pixels, masque)]
    ecrire_ico(nom, palette, indices, masque, 4)


# ---------------------------------------------------------------- mark faces

# Both faces lie within columns 5..28 and rows 1..20.
VISAGE = ellipse(17.0, 11.0, 12.0, 10.0)


def visage(teinte_claire, teinte, teinte_sombre, contour):
    def peau(x, y):
        # light from the upper left
        d = math.hypot((x - 13.5) / 13.0, (y - 7.5) / 11.0)
        if d < 0.55:
            return melange(teinte_claire, teinte, d / 0.55)
        return melange(teinte, teinte_sombre, min(1.0, (d - 0.55) / 0.6))
    return [
        (VISAGE, contour),
        (gonfle(VISAGE, -1.3), peau),
    ]


def yeux(couleur):
    return [
        (ellipse(13.0, 8.2, 1.7, 2.6), couleur),
        (ellipse(21.0, 8.2, 1.7, 2.6), couleur),
        (cercle(12.6, 7.3, 0.7), (255, 255, 255)),
        (cercle(20.6, 7.3, 0.7), (255, 255, 255)),
    ]


def dessiner_faces():
    # right answer: a yellow smiling face
    palette_juste = [
        (0, 0, 0), (70, 40, 0), (150, 90, 0), (205, 140, 0), (235, 180, 0), (250, 210, 20),
        (255, 232, 70), (255, 246, 150), (255, 255, 255), (120, 70, 0), (250, 165, 70),
        (180, 115, 0), (255, 222, 40), (40, 25, 0), (175, 140, 60), (100, 60, 0),
    ]
    sourire = trait(arc(17.0, 11.0, 6.5, 5.6, 25, 155), 1.8)
    joues = [(ellipse(9.5, 13.0, 1.8, 1.2), (250, 165, 70)), (ellipse(24.5, 13.0, 1.8, 1.2), (250, 165, 70))]
    couches = visage((255, 250, 170), (255, 220, 30), (215, 150, 0), (90, 55, 0)) + joues + yeux((40, 25, 0)) + [
        (sourire, (70, 40, 0)),
    ]
    icone16("just1.ico", rendre(32, 32, couches), palette_juste)

    # wrong answer: a red frowning face
    palette_faux = [
        (0, 0, 0), (70, 0, 0), (120, 0, 0), (165, 10, 10), (200, 25, 20), (230, 45, 35),
        (250, 80, 60), (255, 130, 110), (255, 185, 170), (255, 255, 255), (40, 0, 0),
        (215, 35, 28), (185, 18, 15), (140, 5, 5), (245, 62, 48), (95, 0, 0),
    ]
    moue = trait(arc(17.0, 19.5, 6.0, 4.6, 212, 328), 1.8)
    sourcils = [
        (trait([(10.0, 5.2), (14.8, 4.0)], 1.3), (50, 0, 0)),
        (trait([(24.0, 5.2), (19.2, 4.0)], 1.3), (50, 0, 0)),
    ]
    couches = visage((255, 150, 130), (235, 50, 38), (160, 10, 10), (70, 0, 0)) + yeux((40, 0, 0)) + sourcils + [
        (moue, (50, 0, 0)),
    ]
    icone16("faux1.ico", rendre(32, 32, couches), palette_faux)

    # place not yet used: every pixel transparent
    icone16("vide.ico", [[(0, 0, 0, 0.0)] * 32 for _ in range(32)], PALETTE_VGA)


# The 16 standard colours, for the icons that need no palette of their own.
PALETTE_VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


# ---------------------------------------------------------------- person


def dessiner_personne():
    tete = cercle(16.0, 9.5, 6.3)
    epaules = inter(ellipse(16.0, 30.5, 12.5, 10.5), boite(0, 0, 32, 31.0))
    contour = (75, 75, 80)

    def gris(x, y):
        d = math.hypot((x - 13.0) / 16.0, (y - 6.0) / 26.0)
        return melange((235, 235, 238), (150, 150, 156), min(1.0, d))
    couches = [
        (epaules, contour),
        (gonfle(epaules, -1.4), gris),
        (gonfle(tete, 1.4), contour),
        (tete, gris),
    ]
    palette = [
        (0, 0, 0), (60, 60, 64), (75, 75, 80), (95, 95, 100), (115, 115, 120), (135, 135, 140),
        (150, 150, 156), (165, 165, 170), (180, 180, 185), (195, 195, 200), (208, 208, 212),
        (220, 220, 224), (230, 230, 233), (240, 240, 242), (250, 250, 250), (255, 255, 255),
    ]
    icone16("personne.ico", rendre(32, 32, couches), palette)


# ---------------------------------------------------------------- worksheet

MAGENTA = (255, 0, 255)


def dessiner_fiche():
    # The box that shows it is 41 x 41 and cuts the picture: everything lies
    # in the top-left 41 x 41, the rest is transparent magenta.
    x0, y0, x1, y1 = 7.0, 3.0, 35.0, 39.0
    coin = 7.0
    feuille = polygone([(x0, y0), (x1 - coin, y0), (x1, y0 + coin), (x1, y1), (x0, y1)])
    ombre = polygone([(x0 + 2, y0 + 2), (x1 + 2 - coin, y0 + 2), (x1 + 2, y0 + 2 + coin), (x1 + 2, y1 + 2),
                      (x0 + 2, y1 + 2)])
    rabat = polygone([(x1 - coin, y0), (x1 - coin, y0 + coin), (x1, y0 + coin)])
    couches = [
        (ombre, (38, 58, 78)),
        (feuille, (70, 70, 80)),
        (gonfle(feuille, -1.0), (255, 255, 255)),
        (rabat, (70, 70, 80)),
        (gonfle(rabat, -0.9), (205, 215, 230)),
    ]
    # ruled lines and the red margin
    for k in range(7):
        y = 11.0 + 4.0 * k
        couches.append((boite(x0 + 1, y, x1 - 1, y + 1), (120, 170, 235)))
    couches.append((boite(x0 + 5, y0 + 1, x0 + 6, y1 - 1), (235, 70, 70)))
    # a title and a few written words, each just above its line
    couches.append((boite(x0 + 8.0, 6.0, x0 + 19.0, 8.0), (30, 30, 110)))
    mots = [[4, 3, 5], [6, 4], [3, 5, 4], [7, 2], [5, 4, 3], [4, 6]]
    for k, ligne in enumerate(mots):
        y = 10.0 + 4.0 * k
        x = x0 + 8.0
        for longueur in ligne:
            couches.append((boite(x, y - 1.0, x + longueur, y), (45, 45, 130)))
            x += longueur + 1
    # a pencil lying on the sheet
    crayon = [(37.5, 15.0), (40.5, 18.0), (25.0, 33.5), (22.0, 30.5)]
    couches += [
        (polygone(crayon), (200, 130, 0)),
        (polygone([(38.0, 15.5), (40.0, 17.5), (25.5, 32.0), (23.5, 30.0)]), (255, 200, 40)),
        (polygone([(37.5, 15.0), (40.5, 18.0), (41.0, 17.5), (38.0, 14.5)]), (120, 120, 130)),
        (polygone([(38.0, 14.5), (41.0, 17.5), (41.0, 14.0), (40.0, 13.0)]), (240, 120, 140)),
        (polygone([(22.0, 30.5), (25.0, 33.5), (19.5, 36.0)]), (240, 205, 160)),
        (polygone([(20.7, 33.2), (22.2, 34.7), (19.5, 36.0)]), (40, 40, 40)),
    ]
    pixels = aplatir(rendre(48, 48, couches), MAGENTA)
    palette, indices = indexer(pixels, reservees=(MAGENTA,))
    ecrire_bmp8("fiche.bmp", palette, indices)


# ---------------------------------------------------------------- texture


def bruit_valeur(largeur, hauteur, cellule, hasard):
    """Smooth value noise, wrapping at the edges."""
    nx, ny = max(1, round(largeur / cellule)), max(1, round(hauteur / cellule))
    grille = [[hasard.random() for _ in range(nx)] for _ in range(ny)]

    def lisse(t):
        return t * t * (3 - 2 * t)
    sortie = []
    for j in range(hauteur):
        fy = j * ny / hauteur
        y0 = int(fy)
        ty = lisse(fy - y0)
        ligne = []
        for i in range(largeur):
            fx = i * nx / largeur
            x0 = int(fx)
            tx = lisse(fx - x0)
            a = grille[y0 % ny][x0 % nx]
            b = grille[y0 % ny][(x0 + 1) % nx]
            c = grille[(y0 + 1) % ny][x0 % nx]
            d = grille[(y0 + 1) % ny][(x0 + 1) % nx]
            ligne.append((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty)
        sortie.append(ligne)
    return sortie


def dessiner_fond():
    largeur, hauteur = 179, 140
    hasard = random.Random(1949)
    octaves = [(36, 0.45), (18, 0.28), (9, 0.16), (4.5, 0.08), (2.2, 0.03)]
    champs = [(bruit_valeur(largeur, hauteur, c, hasard), p) for c, p in octaves]
    valeurs = [[sum(ch[j][i] * p for ch, p in champs) for i in range(largeur)] for j in range(hauteur)]
    # a little grain, for the mottled look
    valeurs = [[v + (hasard.random() - 0.5) * 0.06 for v in ligne] for ligne in valeurs]
    bas = min(min(l) for l in valeurs)
    haut = max(max(l) for l in valeurs)
    niveaux = [[min(255, max(0, int((v - bas) / (haut - bas) * 255.999))) for v in ligne] for ligne in valeurs]
    moyenne_niveau = sum(map(sum, niveaux)) / (largeur * hauteur)
    cible = (64.0, 100.0, 129.0)
    etendue = (80.0, 104.0, 118.0)  # from the darkest to the lightest entry

    def rampe(decalage):
        return [tuple(min(255, max(0, int(round(cible[a] + decalage[a] + (k - moyenne_niveau) / 255 * etendue[a]))))
                      for a in range(3)) for k in range(256)]
    # The ramp is linear, so its mean over the picture is the target; rounding
    # and clipping are corrected by one shift.
    decalage = [0.0, 0.0, 0.0]
    for _ in range(3):
        palette = rampe(decalage)
        for a in range(3):
            m = sum(palette[k][a] for ligne in niveaux for k in ligne) / (largeur * hauteur)
            decalage[a] += cible[a] - m
    palette = rampe(decalage)
    ecrire_bmp8("fond.bmp", palette, niveaux)
    return [sum(palette[k][a] for ligne in niveaux for k in ligne) / (largeur * hauteur) for a in range(3)]


# ---------------------------------------------------------------- trophy

JAUNE_PALE = (255, 255, 102)


def or_cylindre(cx, demi):
    """Gold lit from the left, shaded as a cylinder around x = cx."""
    teintes = [(120, 72, 0), (190, 130, 10), (240, 190, 40), (255, 236, 140), (250, 205, 60), (200, 140, 15),
               (135, 85, 0)]

    def c(x, y):
        t = max(0.0, min(1.0, (x - cx + demi) / (2 * demi)))
        # highlight a little left of the middle
        pos = t * (len(teintes) - 1)
        k = min(len(teintes) - 2, int(pos))
        return melange(teintes[k], teintes[k + 1], pos - k)
    return c


def dessiner_coupe():
    largeur, hauteur = 63, 86
    cx = 31.5
    contour = (110, 65, 0)
    # the bowl: a rim on top of a U
    bol = union(inter(ellipse(cx, 10.0, 21.0, 35.0), boite(0, 10.0, largeur, 44.0)),
                ellipse(cx, 10.0, 21.0, 4.0))
    interieur = ellipse(cx, 10.0, 18.5, 2.8)
    anses = [
        moins(ellipse(cx - 20.0, 21.0, 9.0, 11.0), ellipse(cx - 20.0, 21.0, 5.6, 7.6)),
        moins(ellipse(cx + 20.0, 21.0, 9.0, 11.0), ellipse(cx + 20.0, 21.0, 5.6, 7.6)),
    ]
    tige = polygone([(cx - 6.0, 42.0), (cx + 6.0, 42.0), (cx + 2.5, 50.0), (cx + 2.5, 57.0), (cx - 2.5, 57.0),
                     (cx - 2.5, 50.0)])
    noeud = ellipse(cx, 52.0, 5.5, 2.6)
    pied = polygone([(cx - 4.0, 56.0), (cx + 4.0, 56.0), (cx + 15.0, 65.0), (cx - 15.0, 65.0)])
    socle = boite(cx - 20.0, 65.0, cx + 20.0, 80.0, 1.5)
    plaque = boite(cx - 11.0, 69.0, cx + 11.0, 76.0, 1.0)
    etoile = polygone([(cx + 7.0 * math.cos(math.radians(-90 + 36 * k)) * (1.0 if k % 2 == 0 else 0.42),
                        24.0 + 7.0 * math.sin(math.radians(-90 + 36 * k)) * (1.0 if k % 2 == 0 else 0.42))
                       for k in range(10)])

    def bois(x, y):
        return melange((150, 75, 30), (85, 35, 10), (y - 65.0) / 15.0)
    couches = []
    for a, centre in zip(anses, (cx - 20.0, cx + 20.0)):
        couches += [(a, contour), (gonfle(a, -1.1), or_cylindre(centre, 9.0))]
    couches += [
        (socle, (60, 25, 5)),
        (gonfle(socle, -1.0), bois),
        (plaque, (120, 80, 10)),
        (gonfle(plaque, -0.8), or_cylindre(cx, 12.0)),
        (trait([(cx - 7.0, 72.5), (cx + 7.0, 72.5)], 1.0), (120, 80, 10)),
        (pied, contour),
        (gonfle(pied, -1.0), or_cylindre(cx, 15.0)),
        (tige, contour),
        (gonfle(tige, -1.0), or_cylindre(cx, 6.0)),
        (noeud, contour),
        (gonfle(noeud, -1.0), or_cylindre(cx, 5.5)),
        (bol, contour),
        (gonfle(bol, -1.2), or_cylindre(cx, 20.0)),
        (interieur, (150, 95, 5)),
        (gonfle(etoile, 0.8), (175, 110, 0)),
        (etoile, (255, 248, 190)),
    ]
    # a few sparkles around the cup
    for (sx, sy, r) in [(8.0, 6.0, 3.2), (55.0, 41.0, 2.6), (6.0, 48.0, 2.0)]:
        couches.append((union(trait([(sx - r, sy), (sx + r, sy)], 0.9), trait([(sx, sy - r), (sx, sy + r)], 0.9)),
                        (255, 255, 255)))
    pixels = rendre(largeur, hauteur, couches, fond=JAUNE_PALE)
    palette, indices = indexer(pixels, reservees=(JAUNE_PALE,))
    ecrire_bmp8("coupe.bmp", palette, indices)


# ---------------------------------------------------------------- envelope


def dessiner_enveloppe():
    largeur, hauteur = 50, 25
    fond = (123, 172, 183)  # the about window's panel
    corps = boite(1.0, 1.0, 49.0, 24.0, 1.2)
    timbre = boite(38.0, 3.0, 46.0, 12.0)
    dents = [cercle(38.0 + 2.0 * k, 3.0, 0.6) for k in range(5)] + \
            [cercle(38.0 + 2.0 * k, 12.0, 0.6) for k in range(5)] + \
            [cercle(38.0, 3.0 + 2.25 * k, 0.6) for k in range(5)] + \
            [cercle(46.0, 3.0 + 2.25 * k, 0.6) for k in range(5)]
    couches = [
        (corps, (150, 125, 60)),
        (gonfle(corps, -1.0), lambda x, y: melange((255, 250, 205), (250, 232, 160), y / 25.0)),
        # postmark: a ring and waves
        (bord(cercle(31.5, 7.5, 3.6), 0.8), (120, 120, 140)),
        (trait([(21.0, 6.0), (23.0, 5.0), (25.0, 6.0), (27.0, 5.0), (28.5, 5.8)], 1.0), (105, 105, 135)),
        (trait([(21.0, 9.0), (23.0, 8.0), (25.0, 9.0), (27.0, 8.0), (28.5, 8.8)], 1.0), (105, 105, 135)),
        (moins(timbre, union(*dents)), (255, 255, 255)),
        (boite(39.3, 4.3, 44.7, 10.7), (210, 50, 50)),
        (cercle(42.0, 7.5, 1.7), (255, 220, 80)),
        # sender and address lines
        (trait([(4.5, 4.5), (13.0, 4.5)], 1.0), (140, 130, 110)),
        (boite(16.0, 14.0, 36.0, 15.0), (50, 55, 120)),
        (boite(16.0, 17.0, 33.0, 18.0), (50, 55, 120)),
        (boite(16.0, 20.0, 29.0, 21.0), (50, 55, 120)),
    ]
    pixels = rendre(largeur, hauteur, couches, fond=fond)
    palette, indices = indexer(pixels, reservees=(fond,))
    ecrire_bmp8("enveloppe.bmp", palette, indices)


# ---------------------------------------------------------------- window icon

# Digits as strokes in a unit box (y downward).
CHIFFRES = {
    "1": [[(0.25, 0.22), (0.6, 0.0), (0.6, 1.0)], [(0.3, 1.0), (0.9, 1.0)]],
    "2": [arc(0.5, 0.3, 0.38, 0.3, 190, 380, 20) + [(0.08, 1.0), (0.95, 1.0)]],
    "3": [arc(0.48, 0.26, 0.34, 0.26, 200, 450, 20), arc(0.48, 0.73, 0.4, 0.27, 270, 520, 20)],
    "4": [[(0.72, 1.0), (0.72, 0.0), (0.05, 0.68), (0.98, 0.68)]],
    "5": [[(0.9, 0.0), (0.18, 0.0), (0.12, 0.44)], arc(0.5, 0.66, 0.4, 0.34, 225, 495, 24)],
    "9": [arc(0.5, 0.32, 0.4, 0.32, 0, 360, 28), [(0.9, 0.32), (0.9, 0.7)], arc(0.5, 0.7, 0.4, 0.3, 0, 150, 14)],
}


def chiffre(c, x0, y0, l, h, epaisseur):
    traits = [trait([(x0 + px * l, y0 + py * h) for px, py in t], epaisseur) for t in CHIFFRES[c]]
    return union(*traits)


def dessiner_icone():
    taille = 64
    def degrade(claire, sombre, haut):
        return lambda x, y: melange(claire, sombre, max(0.0, min(1.0, (y - haut) / 16.0)))
    bleu = (50, 110, 255)
    l, h, ep = 11.0, 14.0, 3.0
    gx, ux = 29.0, 46.0  # left of the tens and units columns
    lignes = [(3.0, "1", "4"), (22.0, "2", "5"), (47.0, "3", "9")]
    couches = [
        # the little block of the top left
        (boite(3.0, 3.0, 9.0, 9.0, 0.8), (40, 80, 255)),
        (boite(10.0, 3.0, 16.0, 9.0, 0.8), (30, 200, 60)),
        (boite(3.0, 10.0, 9.0, 16.0, 0.8), (255, 220, 20)),
        (boite(10.0, 10.0, 16.0, 16.0, 0.8), (40, 80, 255)),
        # the plus sign
        (union(trait([(7.0, 29.0), (21.0, 29.0)], 3.4), trait([(14.0, 22.0), (14.0, 36.0)], 3.4)), bleu),
        # the rule
        (boite(5.0, 40.5, 60.0, 43.0, 0.6), (225, 225, 225)),
    ]
    for y, dizaine, unite in lignes:
        couches.append((chiffre(dizaine, gx, y, l, h, ep), degrade((220, 130, 255), (140, 40, 205), y)))
        couches.append((chiffre(unite, ux, y, l, h, ep), degrade((150, 255, 130), (20, 175, 45), y)))
    pixels = rendre(taille, taille, couches, fond=(0, 0, 0))
    palette, indices = indexer(pixels, reservees=((0, 0, 0),))
    ecrire_bmp8("icone.bmp", palette, indices)
    ecrire_ico("colonnix.ico", palette, indices, [[False] * taille for _ in range(taille)], 8)


# ---------------------------------------------------------------- sheet buttons


def dessiner_disquette():
    """16 x 16 floppy disk for "enregistrer", magenta where transparent."""
    corps = polygone([(1.0, 1.0), (13.0, 1.0), (15.0, 3.0), (15.0, 15.0), (1.0, 15.0)])
    couches = [
        (corps, (20, 40, 110)),
        (gonfle(corps, -1.0), (60, 95, 190)),
        (boite(4.0, 1.0, 12.0, 6.0), (200, 205, 215)),
        (boite(9.0, 2.0, 11.0, 5.0), (20, 40, 110)),
        (boite(3.0, 9.0, 13.0, 15.0), (250, 250, 250)),
        (boite(4.5, 11.0, 11.5, 11.8), (120, 120, 140)),
        (boite(4.5, 13.0, 10.0, 13.8), (120, 120, 140)),
    ]
    pixels = aplatir(rendre(16, 16, couches), MAGENTA)
    palette, indices = indexer(pixels, reservees=(MAGENTA,))
    ecrire_bmp8("disquette.bmp", palette, indices)


def dessiner_imprimante():
    """16 x 16 printer for "imprimer", magenta where transparent."""
    couches = [
        (boite(4.0, 1.0, 12.0, 7.0), (90, 90, 100)),
        (boite(5.0, 2.0, 11.0, 7.0), (255, 255, 255)),
        (boite(1.0, 6.0, 15.0, 12.0, 1.0), (60, 60, 70)),
        (boite(2.0, 7.0, 14.0, 11.0, 0.8), (170, 175, 185)),
        (boite(11.5, 8.0, 13.0, 9.2), (40, 200, 60)),
        (boite(4.0, 10.0, 12.0, 15.0), (90, 90, 100)),
        (boite(5.0, 11.0, 11.0, 15.0), (255, 255, 255)),
        (boite(6.0, 12.5, 10.0, 13.2), (45, 45, 130)),
    ]
    pixels = aplatir(rendre(16, 16, couches), MAGENTA)
    palette, indices = indexer(pixels, reservees=(MAGENTA,))
    ecrire_bmp8("imprimante.bmp", palette, indices)


# ---------------------------------------------------------------- keypad


def dessiner_clavier():
    """32 x 32 icon in 16 colours of a small keypad, three keys a row, four
    rows, in the sand colours of the push buttons: the picture that shows and
    hides the on-screen pad."""
    corps = boite(2.0, 0.0, 30.0, 32.0, 3.0)

    def sable(haut):
        return lambda x, y: melange((255, 236, 198), (255, 190, 55), max(0.0, min(1.0, (y - haut) / 5.0)))
    couches = [
        (corps, (55, 60, 75)),
        (gonfle(corps, -1.2), (205, 210, 222)),
    ]
    for rang in range(4):
        haut = 3.0 + 7.0 * rang
        for colonne in range(3):
            gauche = 5.0 + 8.0 * colonne
            touche = boite(gauche, haut, gauche + 6.0, haut + 5.0, 1.0)
            couches += [(touche, (128, 86, 0)), (gonfle(touche, -0.9), sable(haut))]
    palette = [
        (0, 0, 0), (55, 60, 75), (95, 100, 115), (150, 155, 168), (205, 210, 222), (228, 231, 238),
        (128, 86, 0), (175, 120, 20), (232, 156, 0), (255, 190, 55), (255, 205, 105), (255, 220, 150),
        (255, 236, 198), (200, 170, 120), (160, 140, 120), (255, 255, 255),
    ]
    icone16("clavier.ico", rendre(32, 32, couches), palette)


# ---------------------------------------------------------------- speaker


def dessiner_hautparleur():
    """32 x 32 icons in 16 colours of a loudspeaker in the keypad's colours:
    with three sound waves while the voice is on, crossed out in red while it
    is off. The picture that turns the voice on and says the sentence again."""
    caisse = boite(3.0, 11.0, 11.0, 21.0, 1.5)
    pavillon = polygone([(10.0, 11.0), (19.0, 3.5), (19.0, 28.5), (10.0, 21.0)])
    corps = union(caisse, pavillon)

    def sable(x, y):
        return melange((255, 236, 198), (255, 190, 55), max(0.0, min(1.0, (y - 6.0) / 20.0)))
    base = [
        (gonfle(corps, 1.3), (55, 60, 75)),
        (corps, sable),
    ]
    ondes = []
    for rayon in (5.0, 8.5, 12.0):
        onde = inter(bord(cercle(18.0, 16.0, rayon), 1.0), boite(20.5, 0.0, 32.0, 32.0))
        ondes.append((onde, (55, 60, 75)))
    palette = [
        (0, 0, 0), (55, 60, 75), (95, 100, 115), (150, 155, 168), (205, 210, 222), (200, 0, 0),
        (128, 86, 0), (175, 120, 20), (232, 156, 0), (255, 190, 55), (255, 205, 105), (255, 220, 150),
        (255, 236, 198), (230, 60, 60), (160, 140, 120), (255, 255, 255),
    ]
    icone16("hautparleur.ico", rendre(32, 32, base + ondes), palette)
    croix = union(trait([(21.0, 10.0), (30.0, 22.0)], 2.6), trait([(30.0, 10.0), (21.0, 22.0)], 2.6))
    icone16("hautparleurmuet.ico", rendre(32, 32, base + [(croix, (200, 0, 0))]), palette)


DESSINS = {
    "faces": dessiner_faces,
    "personne": dessiner_personne,
    "fiche": dessiner_fiche,
    "fond": dessiner_fond,
    "coupe": dessiner_coupe,
    "enveloppe": dessiner_enveloppe,
    "icone": dessiner_icone,
    "disquette": dessiner_disquette,
    "imprimante": dessiner_imprimante,
    "clavier": dessiner_clavier,
    "hautparleur": dessiner_hautparleur,
}

if __name__ == "__main__":
    # With names (faces, fond, ...) only those pictures are drawn again.
    for nom in sys.argv[1:] or DESSINS:
        resultat = DESSINS[nom]()
        if nom == "fond":
            print("fond.bmp, average colour %.1f, %.1f, %.1f" % tuple(resultat))
