#!/usr/bin/env python3
"""Draws the desktop icons of Colonnix from the window icon picture.

Reads pictures/icone.bmp (an 8-bit BMP) and writes packaging/icons/<n>x<n>/colonnix.png
for each size of the hicolor theme we install, and packaging/windows/colonnix.ico, the
Windows program's icon: the same pictures at 16, 24, 32 and 48 px (32-bit, as every
Windows reads them) and at 256 px (PNG, as Windows wants that size). Standard library only.

    packaging/icones.py             writes the PNG files and the ICO file again
    packaging/icones.py --verifier  checks that they show what the picture
                                    gives now (exit status 1 if not)
"""

import math
import struct
import sys
import zlib
from pathlib import Path

ICI = Path(__file__).resolve().parent
SOURCE = ICI.parent / "pictures" / "icone.bmp"
DOSSIER = ICI / "icons"
TAILLES = (16, 22, 24, 32, 48, 64, 128, 256)
ICO = ICI / "windows" / "colonnix.ico"
TAILLES_ICO = (16, 24, 32, 48, 256)


class ErreurImage(Exception):
    pass


# ---------------------------------------------------------------- reading the picture


def lire_bmp8(chemin):
    """Returns (width, height, rows of (r, g, b)) of an uncompressed 8-bit BMP, top row first."""
    d = Path(chemin).read_bytes()
    if len(d) < 54 or d[:2] != b"BM":
        raise ErreurImage(f"{chemin}: not a BMP file")
    debut, = struct.unpack_from("<I", d, 10)
    entete, largeur, hauteur, plans, bits, compression = struct.unpack_from("<IiiHHI", d, 14)
    if entete < 40 or plans != 1 or bits != 8 or compression != 0:
        raise ErreurImage(f"{chemin}: an uncompressed BMP of 8 bits per pixel is expected")
    couleurs, = struct.unpack_from("<I", d, 46)
    couleurs = couleurs or 256
    if largeur <= 0 or hauteur == 0 or couleurs > 256:
        raise ErreurImage(f"{chemin}: bad size or palette")
    pal = 14 + entete
    if pal + 4 * couleurs > debut:
        raise ErreurImage(f"{chemin}: the palette overlaps the pixels")
    palette = [(d[pal + 4 * k + 2], d[pal + 4 * k + 1], d[pal + 4 * k]) for k in range(couleurs)]
    haut_en_bas = hauteur < 0
    hauteur = abs(hauteur)
    pas = (largeur + 3) & ~3  # rows are padded to 4 bytes
    if debut + pas * hauteur > len(d):
        raise ErreurImage(f"{chemin}: cut short")
    lignes = []
    for j in range(hauteur):
        ligne = d[debut + pas * j: debut + pas * j + largeur]
        if max(ligne) >= couleurs:
            raise ErreurImage(f"{chemin}: a pixel names a colour outside the palette")
        lignes.append([palette[k] for k in ligne])
    if not haut_en_bas:
        lignes.reverse()  # stored bottom row first
    return largeur, hauteur, lignes


# ---------------------------------------------------------------- scaling


def catmull_rom(x):
    """Bicubic kernel with a = -0.5: keeps edges crisper than a linear filter
    and leaves the picture untouched at its own size."""
    a = -0.5
    x = abs(x)
    if x < 1.0:
        return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0
    if x < 2.0:
        return (((x - 5.0) * x + 8.0) * x - 4.0) * a
    return 0.0


def poids(source, cible):
    """For each target column, the (source column, weight) pairs. When
    shrinking, the kernel is widened by the ratio so that every source pixel
    counts (no aliasing of the thin strokes)."""
    rapport = source / cible
    etendue = max(rapport, 1.0)
    resultat = []
    for i in range(cible):
        centre = (i + 0.5) * rapport
        premier = max(0, math.floor(centre - 2.0 * etendue))
        dernier = min(source - 1, math.ceil(centre + 2.0 * etendue))
        paires = [(j, catmull_rom((j + 0.5 - centre) / etendue)) for j in range(premier, dernier + 1)]
        paires = [(j, w) for j, w in paires if w != 0.0]
        total = sum(w for _, w in paires)  # less than 1 at the edges: weights taken back to 1
        resultat.append([(j, w / total) for j, w in paires])
    return resultat


def mettre_a_taille(largeur, hauteur, lignes, taille):
    """Scales to taille x taille, rows then columns, in floating point; the
    result is rounded and held to 0..255 (the bicubic kernel overshoots at
    hard edges)."""
    px = poids(largeur, taille)
    py = poids(hauteur, taille)
    # horizontal pass
    demi = [[tuple(sum(ligne[j][c] * w for j, w in px[i]) for c in range(3)) for i in range(taille)]
            for ligne in lignes]
    # vertical pass
    sortie = []
    for i in range(taille):
        ligne = []
        for x in range(taille):
            ligne.append(tuple(max(0, min(255, round(sum(demi[j][x][c] * w for j, w in py[i]))))
                               for c in range(3)))
        sortie.append(ligne)
    return sortie


# ---------------------------------------------------------------- PNG


def morceau(genre, donnees):
    return (struct.pack(">I", len(donnees)) + genre + donnees
            + struct.pack(">I", zlib.crc32(genre + donnees) & 0xFFFFFFFF))


def png(lignes):
    """An 8-bit RGB PNG, no filtering, no time stamp: the same picture always
    gives the same file with a given zlib."""
    hauteur, largeur = len(lignes), len(lignes[0])
    brut = b"".join(b"\x00" + bytes(c for p in ligne for c in p) for ligne in lignes)
    return (b"\x89PNG\r\n\x1a\n"
            + morceau(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 2, 0, 0, 0))
            + morceau(b"IDAT", zlib.compress(brut, 9))
            + morceau(b"IEND", b""))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def lire_png(chemin):
    """Rows of (r, g, b) of an 8-bit RGB or RGBA PNG without interlacing (what
    this script writes, or the same file after a PNG optimiser)."""
    return lire_octets_png(Path(chemin).read_bytes(), chemin)


def lire_octets_png(d, chemin="PNG"):
    """The same from the bytes of the file; chemin names it in the errors."""
    if d[:8] != b"\x89PNG\r\n\x1a\n":
        raise ErreurImage(f"{chemin}: not a PNG file")
    pos, idat, entete = 8, b"", None
    while pos + 8 <= len(d):
        n, genre = struct.unpack_from(">I4s", d, pos)
        donnees = d[pos + 8: pos + 8 + n]
        if genre == b"IHDR":
            entete = struct.unpack(">IIBBBBB", donnees)
        elif genre == b"IDAT":
            idat += donnees
        elif genre == b"IEND":
            break
        pos += 12 + n
    if entete is None:
        raise ErreurImage(f"{chemin}: no IHDR")
    largeur, hauteur, bits, genre, _, _, entrelace = entete
    if bits != 8 or genre not in (2, 6) or entrelace:
        raise ErreurImage(f"{chemin}: an 8-bit RGB PNG without interlacing is expected")
    bpp = 3 if genre == 2 else 4
    brut = zlib.decompress(idat)
    pas = largeur * bpp
    prec = bytearray(pas)
    lignes = []
    for j in range(hauteur):
        filtre = brut[j * (pas + 1)]
        cour = bytearray(brut[j * (pas + 1) + 1: (j + 1) * (pas + 1)])
        for i in range(pas):
            a = cour[i - bpp] if i >= bpp else 0
            b = prec[i]
            c = prec[i - bpp] if i >= bpp else 0
            cour[i] = (cour[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[filtre]) & 0xFF
        if genre == 6 and any(cour[i + 3] != 255 for i in range(0, pas, 4)):
            raise ErreurImage(f"{chemin}: the icon has lost its opaque background")
        lignes.append([tuple(cour[i:i + 3]) for i in range(0, pas, bpp)])
        prec = cour
    return lignes


# ---------------------------------------------------------------- ICO


def dib32(lignes):
    """An icon image as a 32-bit BGRA DIB, opaque, bottom row first, with its
    AND mask (all clear: every pixel shows)."""
    n = len(lignes)
    entete = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(c for (r, g, b) in ligne for c in (b, g, r, 255)) for ligne in reversed(lignes))
    masque = bytes(((n + 31) // 32) * 4 * n)
    return entete + pixels + masque


def ico(images):
    """An ICO file holding the images given ({size: rows}), smallest first."""
    tailles = sorted(images)
    donnees = [png(images[n]) if n >= 256 else dib32(images[n]) for n in tailles]
    sortie = struct.pack("<HHH", 0, 1, len(tailles))
    decalage = 6 + 16 * len(tailles)
    for n, d in zip(tailles, donnees):
        cote = n % 256  # 0 stands for 256
        sortie += struct.pack("<BBBBHHII", cote, cote, 0, 0, 1, 32, len(d), decalage)
        decalage += len(d)
    return sortie + b"".join(donnees)


# ---------------------------------------------------------------- main


def icones():
    largeur, hauteur, lignes = lire_bmp8(SOURCE)
    return {n: mettre_a_taille(largeur, hauteur, lignes, n) for n in TAILLES}


def chemin_icone(n):
    return DOSSIER / f"{n}x{n}" / "colonnix.png"


def main(args):
    if args not in ([], ["--verifier"]):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        attendues = icones()
        if not args:
            for n, image in attendues.items():
                chemin_icone(n).parent.mkdir(parents=True, exist_ok=True)
                chemin_icone(n).write_bytes(png(image))
                print(chemin_icone(n).relative_to(ICI.parent))
            ICO.write_bytes(ico({n: attendues[n] for n in TAILLES_ICO}))
            print(ICO.relative_to(ICI.parent))
            return 0
        perimees = []
        for n, image in attendues.items():
            try:
                if lire_png(chemin_icone(n)) != image:
                    perimees.append(f"{chemin_icone(n)}: differs from what {SOURCE.name} gives")
            except (OSError, ErreurImage, zlib.error) as e:
                perimees.append(str(e))
        try:
            if ICO.read_bytes() != ico({n: attendues[n] for n in TAILLES_ICO}):
                perimees.append(f"{ICO}: differs from what {SOURCE.name} gives")
        except OSError as e:
            perimees.append(str(e))
        for p in perimees:
            print(p, file=sys.stderr)
        if perimees:
            print("run packaging/icones.py to draw them again", file=sys.stderr)
        return 1 if perimees else 0
    except (OSError, ErreurImage) as e:
        print(e, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
