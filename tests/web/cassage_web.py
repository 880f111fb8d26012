#!/usr/bin/python3
"""Subtraction by decomposition in the browser: a class file saying
"soustraction = cassage" served beside index.html by a loopback server of
this test's own, in Debian's headless Chromium.

402-137 is typed in "mes opérations"; the 4 and then the 0 (now 10) are
touched with touch events, not clicked: after each touch the board is
compared with the drawing the desktop walk makes from the layout
(tests/cassage_bout_en_bout.py). The first touch shows the pad, whose keys
type the answer and check it; the sheet is downloaded and its first
thumbnail shows the small digits above the crossed ones.

    tests/web/cassage_web.py <served folder>
"""
import argparse
import os
import shutil
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.dirname(ICI))
import cdp  # noqa: E402
import bout_en_bout as bureau  # noqa: E402  (the places at 1366 x 768)
import cassage_bout_en_bout as cassage  # noqa: E402  (the marks' drawing, the sheet's reading)
from bout_en_bout_web import Echec, Marche, garder_ecran, pixel  # noqa: E402
from service import servir  # noqa: E402

LARGEUR, HAUTEUR = bureau.LARGEUR, bureau.HAUTEUR


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("dossier")
    a = arguments.parse_args()
    tmp = tempfile.mkdtemp(prefix="colonnix-cassage-web-")
    servi = os.path.join(tmp, "Colonnix")
    shutil.copytree(os.path.abspath(a.dossier), servi)
    with open(os.path.join(servi, "classe.colonnix"), "w", encoding="utf-8") as f:
        f.write(cassage.CLASSE)
    serveur, adresse = servir(servi)
    nav = cdp.Navigateur(LARGEUR, HAUTEUR)
    echec_png = os.path.join(tempfile.gettempdir(), "colonnix-cassage-web-echec.png")
    d = cassage.Disposition(LARGEUR, HAUTEUR)
    try:
        m = Marche(nav, adresse)
        m.demarrer()

        def ecran(condition=None):
            rgb = m.ecranquand(lambda e: condition(cassage.Ecran(LARGEUR, HAUTEUR, e))) if condition else m.ecran()
            return cassage.Ecran(LARGEUR, HAUTEUR, rgb)

        m.cliquer(bureau.OPERATIONSPERSO)
        for c in "402-137":
            m.caractere(c)
        m.entree()
        vide = lambda e: not any(cassage.fonce(e(x, y)) for x, y in cassage.boite_points(  # noqa: E731
            d.rect(d.panel1, (cassage.CENTAINES + 6, 194, 13, 12))))
        if pixel(m.ecran(), bureau.haut_de_touche("5")) == bureau.SABLE:
            raise Echec("the pad is shown before it was asked for")
        avant = ecran(lambda e: e(*d.centre(d.panel1, (cassage.UNITES, 206 + 17, 1, 1))) != (255, 255, 255))
        if not vide(avant):
            raise Echec("something is drawn above the top row before any touch")

        milieu = lambda r: (r[0] + r[2] // 2, r[1] + r[3] // 2)  # noqa: E731
        nav.toucher(*milieu(d.cellule(cassage.CENTAINES)))  # the 4 lends
        apres = ecran(lambda e: not vide(e))
        cassage.verifier_marques(d, avant, apres, [cassage.CENTAINES], "the 4 touched")
        if pixel(apres.rgb, bureau.haut_de_touche("5")) != bureau.SABLE:
            raise Echec("the touch did not show the pad")
        dizaines = lambda e: any(cassage.fonce(e(x, y)) for x, y in cassage.boite_points(  # noqa: E731
            d.rect(d.panel1, (cassage.DIZAINES + 6, 194, 13, 12))))
        nav.toucher(*milieu(d.cellule(cassage.DIZAINES)))  # the 0, now 10, lends
        cassage.verifier_marques(d, avant, ecran(dizaines), [cassage.CENTAINES, cassage.DIZAINES],
                                 "then the 0 touched")
        rapport = ["the 4 and then the 0 touched: crossed, the small digits and the 1s where the layout puts "
                   "them, the pad shown"]

        m.pave("5", "6", "2", "valider")  # 265 from the right, checked
        if not cassage.juste(d, ecran(lambda e: cassage.juste(d, e))):
            raise Echec("265 typed on the pad was not checked right")
        rapport.append("265 typed on the pad, checked right")

        m.cliquer(bureau.IMAGE13)
        m.cliquer(bureau.ENREGISTRER)
        nom, bmp = m.telechargement(lambda n: n.endswith(".bmp"))
        cassage.verifier_fiche(d, bmp)
        rapport.append(f"the sheet downloaded as {nom}, its thumbnail with the small digits")

        print("decomposition in Chromium: " + "; ".join(rapport))
        return 0
    except (Echec, cassage.Echec, TimeoutError, RuntimeError) as e:
        garder_ecran(nav, echec_png)
        print(f"decomposition in Chromium FAILED: {e} (screen in {echec_png})")
        return 1
    finally:
        nav.fermer()
        serveur.shutdown()
        serveur.server_close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
