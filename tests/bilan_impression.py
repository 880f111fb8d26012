#!/usr/bin/env python3
"""The class summary as a teacher prints it and reads it on a laptop.

A class of 24 children, every kind of series and three teacher's series, a
fortnight of sheets: `colonnix --bilan` writes the page, then headless
Chromium (through its DevTools protocol) shows it at 1366 px wide and prints
it to PDF on A4 (Page.printToPDF), and poppler's pdftoppm and pdftotext read
the PDF back. Nothing may run past the right edge: at 1366 px the page
scrolls no sideways and the class table ends inside the window; on paper no
ink lies in the right margin, the class table's right edge is the text
area's, and the whole table is on one page. Then each child starts a page
of their own, their name first.

Usage: bilan_impression.py COLONNIX   (COLONNIX_GARDER_PDF=path keeps the PDF)
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "web"))
try:
    import cdp  # noqa: E402
except ImportError as e:  # Debian's python3-websocket, which tools/installer installs
    cdp, SANS_CDP = None, e

# The page's @page rule: A4, 12 mm left and right, 14 mm top and bottom.
A4_MM = (210, 297)
MARGE_MM = 12
RESOLUTION = 100  # dots per inch of pdftoppm
PX_CSS_PAR_MM = 96 / 25.4

GENEREES = [("nombres à 2 chiffres sans retenue", "add2", "12+13=25"),
            ("grands nombres sans retenue", "grands", "1203+4512=5715"),
            ("nombres à 2 chiffres avec retenue", "add2r", "47+25=72"),
            ("grands nombres avec retenue", "grandsr", "4785+2516=7301"),
            ("soustraction nombres à 1 chiffre", "sub1", "9-4=5"),
            ("soustraction sans retenue", "sub", "58-23=35"),
            ("soustraction avec retenue", "subr", "52-27=25"),
            ("mes opérations", "perso", "402-237=165")]
ENSEIGNANT = ["Lundi 12 : les retenues", "Mardi 13 : révisions", "Jeudi 15 : grands nombres"]
PRENOMS = ["Léa", "Noé", "Zoé", "Tom", "Inès", "Malo", "Jade", "Louis", "Chloé", "Gabriel", "Emma", "Raphaël",
           "Alice", "Arthur", "Louise", "Jules", "Rose", "Maël", "Ambre", "Hugo", "Anna", "Marie-Charlotte",
           "Jean-Baptiste", "Maximilien"]


class Echec(Exception):
    pass


def journal():
    """The lines of a fortnight: each child every kind, some sheets partial."""
    lignes = ["\ufeffDate et heure;Prénom;Série;Note;Fiche" + "".join(";Opération %d" % i for i in range(1, 11))
              + ";Justes;Opérations faites;Sorte de série"]
    for n, prenom in enumerate(PRENOMS):
        for jour in (14, 15, 16, 17, 18, 21, 22):
            for k, (serie, mot, operation) in enumerate(GENEREES):
                if (n + k + jour) % 3:
                    continue
                faites = 10 if (n + jour) % 5 else 4
                justes = (n * 7 + k * 3 + jour) % (faites + 1)
                ops = ["[F] " + operation.replace("=", "=9") if i < faites - justes else operation
                       for i in range(faites)]
                ops += [""] * (10 - len(ops))
                lignes.append(";".join(["2026-12-%02d %02d:%02d" % (jour, 9 + k // 4, (n * 2 + k) % 60), prenom,
                                        serie, "%d / %d" % (justes, faites), "%s %d.bmp" % (prenom, k)] + ops
                                       + [str(justes), str(faites), mot]))
            for k, serie in enumerate(ENSEIGNANT):
                if (n + k + jour) % 4 == 0:
                    justes = (n + k + jour) % 4
                    lignes.append(";".join(["2026-12-%02d 14:%02d" % (jour, n), prenom, serie,
                                            "%d / 3" % justes, "%s.bmp" % prenom] + [""] * 10
                                           + [str(justes), "3", "classe"]))
    return "\r\n".join(lignes) + "\r\n"


def classe():
    texte = "version = 1\nclasse = CM1 des Tilleuls\n\n[prénoms]\n" + "\n".join(PRENOMS) + "\n"
    for serie in ENSEIGNANT:
        texte += "\n[série %s]\n25 + 17\n52 - 27\n402 - 237\n" % serie
    return texte


def ecrire_bilan(programme, tmp):
    cle = os.path.join(tmp, "cle", "poste 1", "RESULTATS")
    os.makedirs(cle)
    with open(os.path.join(cle, "journal.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(journal())
    with open(os.path.join(tmp, "cle", "classe.colonnix"), "w", encoding="utf-8") as f:
        f.write(classe())
    sortie = os.path.join(tmp, "sortie")
    os.makedirs(sortie)
    env = dict(os.environ, PATH="/nonexistent", HOME=tmp)  # no browser opened
    env.pop("DISPLAY", None)
    r = subprocess.run([programme, "--bilan", os.path.join(tmp, "cle")], cwd=sortie, env=env, timeout=60,
                       capture_output=True, text=True)
    page = os.path.join(sortie, "bilan.html")
    if r.returncode != 0 or not os.path.isfile(page):
        raise Echec("colonnix --bilan returned %d: %s" % (r.returncode, r.stderr))
    return page


def a_l_ecran(nav, page):
    """At 1366 px: no sideways scrolling, and the class table inside the window."""
    nav.aller("file://" + page)
    mesures = nav.evaluer("""(() => {
        const t = document.querySelector('table.classe').getBoundingClientRect();
        let droite = 0;
        for (const e of document.body.querySelectorAll('*')) droite = Math.max(droite, e.getBoundingClientRect().right);
        return {fenetre: document.documentElement.clientWidth, defile: document.documentElement.scrollWidth,
                table: t.right, corps: document.body.getBoundingClientRect().right, droite: droite};
    })()""")
    if mesures["defile"] > mesures["fenetre"] or mesures["droite"] > mesures["fenetre"]:
        raise Echec("at 1366 px the page scrolls sideways: %r" % mesures)
    if mesures["table"] > mesures["corps"] + 0.5:
        raise Echec("at 1366 px the class table runs past the page's body: %r" % mesures)


def en_impression(nav):
    """Laid out for print at the A4 text width: nothing wider than it, so
    that no browser has to shrink the page to fit or cut it."""
    largeur = round((A4_MM[0] - 2 * MARGE_MM) * PX_CSS_PAR_MM)
    nav.commande("Emulation.setEmulatedMedia", media="print")
    nav.commande("Emulation.setDeviceMetricsOverride", width=largeur, height=1000, deviceScaleFactor=1, mobile=False)
    mesures = nav.evaluer("""(() => {
        const t = document.querySelector('table.classe').getBoundingClientRect();
        return {largeur: document.documentElement.clientWidth, defile: document.documentElement.scrollWidth,
                table: t.right};
    })()""")
    nav.commande("Emulation.setEmulatedMedia", media="")
    if mesures["defile"] > mesures["largeur"] or mesures["table"] > mesures["largeur"] + 0.5:
        raise Echec("laid out for A4 the page is wider than the paper's text: %r" % mesures)


def imprimer(nav, tmp):
    pdf = os.path.join(tmp, "bilan.pdf")
    r = nav.commande("Page.printToPDF", preferCSSPageSize=True, printBackground=True, paperWidth=A4_MM[0] / 25.4,
                     paperHeight=A4_MM[1] / 25.4)
    with open(pdf, "wb") as f:
        f.write(base64.b64decode(r["data"]))
    if os.environ.get("COLONNIX_GARDER_PDF"):
        shutil.copy(pdf, os.environ["COLONNIX_GARDER_PDF"])
    return pdf


def pages_en_gris(pdf, tmp):
    """Each page as rows of grey bytes, from pdftoppm."""
    base = os.path.join(tmp, "page")
    subprocess.run(["pdftoppm", "-gray", "-r", str(RESOLUTION), pdf, base], check=True, timeout=120)
    pages = []
    for nom in sorted(f for f in os.listdir(tmp) if f.startswith("page") and f.endswith(".pgm")):
        with open(os.path.join(tmp, nom), "rb") as f:
            donnees = f.read()
        # binary PGM: P5, width, height, maximum, then the pixels
        champs, pos = [], 0
        while len(champs) < 4:
            while donnees[pos:pos + 1].isspace():
                pos += 1
            debut = pos
            while not donnees[pos:pos + 1].isspace():
                pos += 1
            champs.append(donnees[debut:pos])
        largeur, hauteur = int(champs[1]), int(champs[2])
        pixels = donnees[pos + 1:]
        pages.append((largeur, hauteur, [pixels[y * largeur:(y + 1) * largeur] for y in range(hauteur)]))
    return pages


def texte_page(pdf, n):
    return subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), pdf, "-"], capture_output=True,
                          text=True, check=True).stdout


def mots(texte):
    """The words of a text, a hyphen ending one: a cell may wrap a name there."""
    return texte.replace("-", "- ").split()


def sur_papier(pdf, tmp):
    pages = pages_en_gris(pdf, tmp)
    point = RESOLUTION / 25.4  # pixels a millimetre
    for n, (largeur, hauteur, lignes) in enumerate(pages, 1):
        if abs(largeur - A4_MM[0] * point) > 2 or abs(hauteur - A4_MM[1] * point) > 2:
            raise Echec("page %d is %dx%d pixels, not A4" % (n, largeur, hauteur))
        bord = int(largeur - (MARGE_MM - 1) * point)  # 1 mm of slack for the borders' width
        encre = [x for ligne in lignes for x in range(bord, largeur) if ligne[x] < 200]
        if encre:
            raise Echec("page %d has ink in its right margin, %d pixels from x = %d: something runs off the page"
                        % (n, len(encre), min(encre)))
    # The class table: on one page, from its head to its last row, and as
    # wide as the text area, its right edge the page's.
    ou = [n for n in range(1, len(pages) + 1) if "Prénom" in texte_page(pdf, n)]
    if len(ou) != 1:
        raise Echec("the class table's head is on pages %r" % ou)
    texte = texte_page(pdf, ou[0])
    lus = set(mots(texte))
    absents = [p for p in PRENOMS if not set(mots(p)) <= lus]
    if absents:
        raise Echec("the class table's page lacks %r: the table runs onto another page" % absents)
    # Every column's head whole, the last ones too: a table cut at the right
    # edge loses them (its heads may wrap, so word by word).
    coupes = [c for c in [g[0] for g in GENEREES] + ENSEIGNANT if not set(mots(c)) <= lus]
    if coupes:
        raise Echec("the class table's page lacks the heads of %r: columns are cut" % coupes)
    largeur, _, lignes = pages[ou[0] - 1]
    droite = max(max((x for x in range(largeur) if ligne[x] < 230), default=0) for ligne in lignes)
    attendu = largeur - MARGE_MM * point
    if abs(droite - attendu) > 1.5 * point:
        raise Echec("the class table's right edge is at %.1f mm, the text area's at %.1f mm"
                    % (droite / point, attendu / point))
    # One page per child, in the class list's order, each starting with the name.
    if len(pages) < ou[0] + len(PRENOMS):
        raise Echec("%d printed pages for a class and %d children" % (len(pages), len(PRENOMS)))
    premieres = []
    for n in range(ou[0] + 1, len(pages) + 1):
        lignes = [l.strip() for l in texte_page(pdf, n).splitlines() if l.strip()]
        premieres.append(lignes[0] if lignes else "")
    debuts = [l for l in premieres if l in PRENOMS]
    if debuts != PRENOMS:
        raise Echec("the children's pages do not each start with the child's name: %r" % premieres)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for outil in ("pdftoppm", "pdftotext"):
        if not shutil.which(outil):
            print("%s is missing (poppler-utils; tools/installer installs it)" % outil)
            return 77
    if cdp is None:
        print("no DevTools client: %s (python3-websocket; tools/installer installs it)" % SANS_CDP)
        return 77
    try:
        cdp.chromium()
    except RuntimeError as e:
        print(e)
        return 77
    tmp = tempfile.mkdtemp(prefix="colonnix-bilan-impression-")
    try:
        page = ecrire_bilan(os.path.abspath(sys.argv[1]), tmp)
        with cdp.Navigateur(1366, 768) as nav:
            a_l_ecran(nav, page)
            en_impression(nav)
            sur_papier(imprimer(nav, tmp), tmp)
    except Echec as e:
        print("FAILED:", e)
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("the summary fits a 1366 px screen and A4 paper, the class on one page, a page per child")
    return 0


if __name__ == "__main__":
    sys.exit(main())
