#!/usr/bin/python3
"""The class file in the browser: tests/fixtures/classe.colonnix (the file the
Linux and Windows walks read) served beside index.html by a loopback server of
this test's own, in Debian's headless Chromium.

With the file on the server: its bad line reaches the browser's console as it
reaches the desktop's terminal, the kinds left out have no button, the pad is
there, the first teacher's series is played from its button to its sheet
(downloaded under the series' name) and its journal line. The server stopped,
the page starts again from the service worker: the file is the copy kept
offline, the series' button still there, and the about window's file line is
all that differs from its first showing. A server without the file at the same
address: the eight buttons again, and again once offline (the kept copy went
with the file). A server that sends the file's address to another origin: the
program as without a file.

    tests/web/classe_web.py <served folder>
"""
import argparse
import csv
import io
import os
import shutil
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.dirname(ICI))
import cdp  # noqa: E402
import bout_en_bout as bureau  # noqa: E402  (the places at 1366 x 768)
import classe_bout_en_bout as classe  # noqa: E402  (the fixture and what it shows)
from bout_en_bout_web import Echec, Marche, comparer, garder_ecran, pixel  # noqa: E402
from service import servir  # noqa: E402

LARGEUR, HAUTEUR = bureau.LARGEUR, bureau.HAUTEUR


def console(nav):
    """The texts the page has written to the console so far."""
    textes = []
    for m in nav.evenements:
        if m.get("method") == "Runtime.consoleAPICalled":
            textes.append(" ".join(str(a.get("value", "")) for a in m["params"].get("args", [])))
    return textes


def attendre_console(nav, texte, delai=10):
    fin = time.monotonic() + delai
    while not any(texte in t for t in console(nav)):
        if time.monotonic() > fin:
            raise Echec(f"not told on the console: {texte!r} (told: {console(nav)})")
        nav.evaluer("1")  # lets the events in
        time.sleep(0.1)


def huit_boutons(m, quand):
    """The program as without a class file: the eight series buttons, no
    teacher's series, no pad before a touch."""
    ecran = m.ecran()
    if pixel(ecran, classe.BUTTON4_HAUT) != bureau.SABLE:
        raise Echec(f"{quand}: a kind is still left out")
    if pixel(ecran, classe.SERIE1_HAUT) == bureau.SABLE:
        raise Echec(f"{quand}: a teacher's series is still offered")
    if pixel(ecran, bureau.haut_de_touche("5")) == bureau.SABLE:
        raise Echec(f"{quand}: the pad is shown before it was asked for")


def apropos(m):
    """The screen with the about window open (P); the next start closes it."""
    avant = m.ecran()
    m.nav.touche("p", "KeyP", "p", 80)
    return m.ecranquand(lambda e: comparer(avant, e) > 0.05)


def lignes_differentes(a, b):
    a, b = memoryview(a), memoryview(b)
    return [y for y in range(HAUTEUR) if comparer(a[3 * LARGEUR * y:], b[3 * LARGEUR * y:], 1) > 0]


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("dossier")
    a = arguments.parse_args()
    tmp = tempfile.mkdtemp(prefix="colonnix-classe-web-")
    servi = os.path.join(tmp, "Colonnix")
    shutil.copytree(os.path.abspath(a.dossier), servi)
    shutil.copyfile(classe.CLASSE, os.path.join(servi, "classe.colonnix"))
    serveurs = []
    nav = cdp.Navigateur(LARGEUR, HAUTEUR)
    echec_png = os.path.join(tempfile.gettempdir(), "colonnix-classe-web-echec.png")

    def servir_ici(**options):
        serveur, adresse = servir(servi, **options)
        serveurs.append(serveur)
        return serveur, adresse

    def arreter(serveur):
        serveur.shutdown()
        serveur.server_close()

    rapport = []
    try:
        serveur, adresse = servir_ici()
        port = serveur.server_address[1]
        m = Marche(nav, adresse)
        m.demarrer()

        # the bad line on the console, named by the file's address
        attendre_console(nav, adresse + classe.LIGNE_REFUSEE)
        classe.ecran_de_la_classe(lambda p: pixel(m.ecran(), p))
        en_ligne = apropos(m)
        # the teacher's window (Ctrl+Shift+E from the about window): "enregistrer"
        # gives the file as a download, written again from what was read
        avant = m.ecran()
        m.nav.touche("E", "KeyE", None, 69, modificateurs=2 | 8)
        m.ecranquand(lambda e: comparer(avant, e) > 0.05)
        m.nav.touche("e", "KeyE", None, 69, modificateurs=1)
        _, fichier = m.telechargement(lambda n: n == "classe.colonnix")
        texte = fichier.decode("utf-8")
        for attendu in ("\nclasse = CE1 B\n", "\nsortes = add2 sub1\n", "\npavé au démarrage = oui\n",
                        "\n[série Lundi 12 : retenues]\n25 + 13\n64 - 38\n", "\n" + "\n".join(classe.PRENOMS) + "\n"):
            if attendu not in texte:
                raise Echec(f"the teacher's window's download lacks {attendu!r}: {texte!r}")
        if "couleur" in texte:
            raise Echec("the teacher's window's download kept the line it could not read")
        m.demarrer()
        rapport.append("the file beside index.html read: its bad line on the console, the kinds left out "
                       "hidden, the pad shown; the teacher's window gave it back as a download, its bad line gone")

        # the first teacher's series, to its sheet and its journal line
        m.cliquer(classe.SERIE1)
        for pas in classe.JEU_SERIE1:
            if pas == "entree":
                m.entree()
            else:
                m.caractere(pas)
        # the child picks her name from the grid the person picture opens
        grille = lambda rgb: pixel(rgb, classe.FOND_GRILLE) == classe.BLEU_GRILLE  # noqa: E731
        m.cliquer(bureau.IMAGE28)
        if not grille(m.ecranquand(grille)):
            raise Echec("the person picture did not open the grid of names")
        m.cliquer(classe.prenom(1))
        if grille(m.ecranquand(lambda rgb: not grille(rgb))):
            raise Echec("a click on a name did not close the grid")
        m.cliquer(bureau.IMAGE13)
        m.cliquer(bureau.ENREGISTRER)
        enfant = classe.PRENOMS[1]
        nom, _ = m.telechargement(lambda n: n.startswith(enfant + " Lundi 12 ") and n.endswith(".bmp"))
        classe.verifier_journal(m.journal(), nom, enfant, machine="")
        rapport.append(f"the teacher's series played, {enfant} picked from the grid, its sheet downloaded as "
                       f"{nom}, its journal line")

        # offline: the service worker's copy
        arreter(serveur)
        m.demarrer()
        classe.ecran_de_la_classe(lambda p: pixel(m.ecran(), p))
        hors_ligne = apropos(m)
        differentes = lignes_differentes(en_ligne, hors_ligne)
        if not differentes:
            raise Echec("the about window does not tell the copy kept offline from the server's file")
        if differentes[-1] - differentes[0] > bureau.echelle(24):
            raise Echec(f"the about window differs offline on rows {differentes[0]} to {differentes[-1]}")
        rapport.append("offline, the copy kept: the series' button still there, the about window's file "
                       "line alone changed")

        # a server that never answers for the file does not hold the program
        # back (the walk waits 30 s for it): the copy kept is used
        serveur, _ = servir_ici(port=port, muets=("/classe.colonnix",))
        m.demarrer()
        classe.ecran_de_la_classe(lambda p: pixel(m.ecran(), p))
        serveur.liberer()
        arreter(serveur)
        rapport.append("a server silent about the file: the copy kept")

        # the teacher took the file away: gone, online and then offline
        os.remove(os.path.join(servi, "classe.colonnix"))
        serveur, _ = servir_ici(port=port)
        m.demarrer()
        huit_boutons(m, "the file taken away")
        arreter(serveur)
        m.demarrer()
        huit_boutons(m, "the file taken away, then offline")
        rapport.append("the file taken away: eight buttons, and offline too")
        nav.fermer()

        # a redirection to another origin is not followed
        ailleurs = os.path.join(tmp, "ailleurs")
        os.makedirs(ailleurs)
        shutil.copyfile(classe.CLASSE, os.path.join(ailleurs, "classe.colonnix"))
        # the other origin lets any page read it: only the page's own rule keeps it out
        autre, adresse_autre = servir(ailleurs, partage=True)
        serveurs.append(autre)
        shutil.copyfile(classe.CLASSE, os.path.join(servi, "classe.colonnix"))
        _, adresse = servir_ici(renvois={"/classe.colonnix": adresse_autre + "classe.colonnix"})
        nav = cdp.Navigateur(LARGEUR, HAUTEUR)
        m = Marche(nav, adresse)
        m.demarrer()
        huit_boutons(m, "the file sent to another origin")
        rapport.append("a redirection to another origin refused")

        # nor, with no copy kept, does it hold the program back
        _, adresse = servir_ici(muets=("/classe.colonnix",))
        m = Marche(nav, adresse)
        m.demarrer()
        huit_boutons(m, "a server silent about the file, no copy kept")
        attendre_console(nav, "classe.colonnix n'est pas arrivé à temps")
        serveurs[-1].liberer()
        rapport.append("a server silent about the file, no copy kept: the program without it")

        # a file far larger than any class file: told, and the program as without one
        with open(os.path.join(servi, "classe.colonnix"), "w", encoding="utf-8") as f:
            f.write(("# " + "x" * 1021 + "\n") * 2048)
        _, adresse = servir_ici()
        m = Marche(nav, adresse)
        m.demarrer()
        attendre_console(nav, adresse + "classe.colonnix, fichier trop gros pour un fichier de classe")
        huit_boutons(m, "a file of 2 MiB")
        rapport.append("a file of 2 MiB told and left aside")

        print("class file in Chromium: " + "; ".join(rapport))
        return 0
    except (Echec, TimeoutError, RuntimeError) as e:
        garder_ecran(nav, echec_png)
        print(f"class file in Chromium FAILED: {e} (screen in {echec_png})")
        return 1
    finally:
        nav.fermer()
        for s in serveurs:
            s.liberer()
            s.shutdown()
            s.server_close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
