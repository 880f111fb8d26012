#!/usr/bin/python3
"""End-to-end in the browser: the web build served on loopback, in Debian's
headless Chromium, worked through the DevTools protocol as a child would.

The main screen is compared with the native program's at the same size (the
two differ only on the edges of letters, which the browser smooths
otherwise). Then a whole own-operation series is played: the pad shown by a
touch, the first operation typed and answered on the pad, the others typed on
an AZERTY keyboard (the main-row digits arrive as "é", "è", "à"... with the
physical key in the DOM event's code), one answer wrong and corrected; the
trophy; a first name; the sheet saved (the download is a BMP of the sheet's
size), printed (the browser's print dialog gets the sheet alone); the class
journal downloaded with Alt+F9, and again after a reload of the page; a
second tab refused; "quitter" leaves the closed page, whose button starts the
program again.

    tests/web/bout_en_bout_web.py <served folder> [--natif <native colonnix>]
"""
import argparse
import csv
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.dirname(ICI))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(ICI)), "packaging"))
import cdp  # noqa: E402
import serveur_x  # noqa: E402
import bout_en_bout as bureau  # noqa: E402  (the desktop walk: the same places at 1366 x 768)
import icones  # noqa: E402  (packaging/icones.py: its PNG reader)
from service import servir  # noqa: E402

LARGEUR, HAUTEUR = bureau.LARGEUR, bureau.HAUTEUR
IMPRIMER = bureau.centre([(bureau.FICHE_GAUCHE, 0)], (176, 444, 91, 25))
QUITTER = bureau.centre([bureau.PANEL1], (519, 420, 50, 20))
# A pixel differs when a channel differs by more than this; the screens match
# when at most this share of their pixels differ. Measured: the browser smooths
# the letters' edges otherwise, 0.03 % of the screen at 1366 x 768, all on
# text, where a control drawn out of place or in another colour changes whole
# areas of the screen.
ECART_CANAL = 64
PART_MAX = 0.005

# The page shows the program's canvas once it runs.
CANVAS_MONTRE = "document.getElementById('qtcanvas').style.display === 'block'"

# An AZERTY keyboard's main row without Shift: the character typed, and the key.
AZERTY = {"1": "&", "2": "é", "3": '"', "4": "'", "5": "(", "6": "-", "7": "è", "8": "_", "9": "ç", "0": "à"}


# An own-operation series and its answers; the fourth is first answered wrong.
OPERATIONS = [("25+13", "38"), ("52-7", "45"), ("12+34+1", "47"), ("7-7", "0"), ("40+7", "47"),
              ("63-21", "42"), ("105+207", "312"), ("9-4", "5"), ("21+30+45", "96"), ("86-35", "51")]


class Echec(Exception):
    pass


def lire_png(donnees):
    """(width, height, bytes of RGB rows) of a screenshot."""
    lignes = icones.lire_octets_png(donnees, "screenshot")
    return len(lignes[0]), len(lignes), bytes(v for ligne in lignes for p in ligne for v in p)


def ecran_natif(programme):
    """The native program's first screen at the same size, from Xvfb, as RGB bytes."""
    tmp = tempfile.mkdtemp(prefix="colonnix-web-natif-")
    env = dict(os.environ, HOME=os.path.join(tmp, "home"), XDG_RUNTIME_DIR=os.path.join(tmp, "run"))
    env.pop("QT_QPA_PLATFORM", None)
    os.makedirs(env["HOME"])
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    dossier = os.path.join(tmp, "programme")
    os.makedirs(dossier)
    shutil.copy(programme, dossier)
    try:
        xvfb, env["DISPLAY"] = serveur_x.demarrer_xvfb(env, LARGEUR, HAUTEUR)
    except RuntimeError as e:
        shutil.rmtree(tmp, ignore_errors=True)
        raise Echec(str(e))
    p = None
    try:
        p = subprocess.Popen([os.path.join(dossier, "colonnix")], env=env)
        fin = time.monotonic() + 15
        while not subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)], env=env,
                                 capture_output=True, text=True).stdout.split():
            if time.monotonic() > fin:
                raise Echec("the native program showed no window")
            time.sleep(0.05)
        time.sleep(1)
        return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=env,
                              capture_output=True, check=True).stdout
    finally:
        if p:
            p.kill()
        xvfb.terminate()
        shutil.rmtree(tmp, ignore_errors=True)


def comparer(natif, web, lignes=HAUTEUR):
    """The share of pixels that differ, over the first lignes rows."""
    differents = 0
    for k in range(0, 3 * LARGEUR * lignes, 3):
        if max(abs(natif[k] - web[k]), abs(natif[k + 1] - web[k + 1]), abs(natif[k + 2] - web[k + 2])) > ECART_CANAL:
            differents += 1
    return differents / (LARGEUR * lignes)


def pixel(rgb, point):
    k = 3 * (point[1] * LARGEUR + point[0])
    return tuple(rgb[k:k + 3])


def lire_bmp(donnees):
    if donnees[:2] != b"BM":
        raise Echec("the downloaded sheet is not a BMP")
    largeur, hauteur = struct.unpack_from("<ii", donnees, 18)
    return largeur, abs(hauteur), struct.unpack_from("<H", donnees, 28)[0]


class Marche:
    def __init__(self, nav, adresse):
        self.nav, self.adresse = nav, adresse

    def demarrer(self):
        self.nav.aller(self.adresse)
        if not self.nav.attendre(CANVAS_MONTRE):
            raise Echec("the program did not start: " + str(self.nav.evaluer(
                "document.getElementById('texte').textContent")))
        time.sleep(0.5)

    def ecran(self):
        largeur, hauteur, rgb = lire_png(self.nav.capture())
        if (largeur, hauteur) != (LARGEUR, HAUTEUR):
            raise Echec(f"screenshot of {largeur}x{hauteur}")
        return rgb

    def ecranquand(self, condition, delai=10):
        """The screen once condition holds for it (a loaded machine draws late),
        or the last one seen."""
        fin = time.monotonic() + delai
        while True:
            rgb = self.ecran()
            if condition(rgb) or time.monotonic() > fin:
                return rgb
            time.sleep(0.1)

    def cliquer(self, point):
        self.nav.clic(*point)
        time.sleep(0.05)

    def pave(self, *noms):
        for nom in noms:
            self.cliquer(bureau.touche_du_pave(nom))

    def premiere_au_pave(self):
        """An own-operation series started, its first operation typed and
        answered on the pad (one digit typed wrong and cleared)."""
        self.cliquer(bureau.OPERATIONSPERSO)
        self.pave("2", "5", "+", "1", "4", "effacer", "3", "valider")
        self.pave(*reversed(OPERATIONS[0][1]))
        self.pave("valider", "valider")

    def chiffre_azerty(self, c):
        self.nav.touche(AZERTY[c], f"Digit{c}", AZERTY[c], 48 + int(c))

    def caractere(self, c):
        """A character of the entry line, typed on the numeric keypad or its own key."""
        if c.isdigit():
            self.nav.touche(c, f"Numpad{c}", c, 96 + int(c), location=3)
        elif c == "+":
            self.nav.touche("+", "NumpadAdd", "+", 107, location=3)
        elif c == "-":
            self.nav.touche("-", "NumpadSubtract", "-", 109, location=3)
        else:
            self.nav.touche(c, "", c)

    def entree(self):
        self.nav.touche("Enter", "Enter", "\r", 13)
        time.sleep(0.03)

    def telechargement(self, nom_attendu=None, delai=15):
        debut = self.nav.attendre_evenement("Browser.downloadWillBegin", delai)
        nom = debut["suggestedFilename"]
        if nom_attendu and not nom_attendu(nom):
            raise Echec(f"unexpected download {nom!r}")
        self.nav.attendre_evenement("Browser.downloadProgress", delai,
                                    lambda p: p.get("guid") == debut["guid"] and p.get("state") == "completed")
        chemin = os.path.join(self.nav.telechargements, debut["guid"])
        if not os.path.exists(chemin):
            chemin = os.path.join(self.nav.telechargements, nom)
        with open(chemin, "rb") as f:
            donnees = f.read()
        os.remove(chemin)
        return nom, donnees

    def journal(self):
        # Alt+F9: the journal, downloaded
        self.nav.touche("F9", "F9", None, 120, modificateurs=1)
        nom, donnees = self.telechargement(lambda n: n == "journal.csv")
        return list(csv.reader(io.StringIO(donnees.decode("utf-8-sig"), newline=""), delimiter=";"))


def garder_ecran(nav, chemin):
    """The screen of a failed walk into chemin; nothing when the browser is gone."""
    try:
        with open(chemin, "wb") as f:
            f.write(nav.capture())
    except Exception:
        pass


# The page as over an http:// address, where a browser gives no Web Locks.
SANSVERROUS = "Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});"


def deuxieme_onglet(nav, adresse):
    """What a second tab of the same browser shows."""
    return nav.evaluer(f"""new Promise(r => {{
        const w = window.open({adresse!r}, '_blank');
        setTimeout(() => r(w.document.getElementById('texte').textContent), 3000); }})""")


def stockage_refuse(adresse):
    """A browser that keeps nothing (IndexedDB refused): the first save says so,
    once, and the sheet is downloaded all the same. It has no Web Locks either
    (as over http://): a second tab is kept away all the same."""
    with cdp.Navigateur(LARGEUR, HAUTEUR) as nav:
        nav.commande("Page.addScriptToEvaluateOnNewDocument",
                     source="Object.defineProperty(window, 'indexedDB', {value: undefined});" + SANSVERROUS)
        m = Marche(nav, adresse)
        m.demarrer()
        m.cliquer(bureau.IMAGE13)
        blanc = (bureau.FICHE_GAUCHE + 5, HAUTEUR // 2)  # on the sheet; the log's colour without it
        fiche = m.ecranquand(lambda e: pixel(e, blanc) == (255, 255, 255))
        m.cliquer(bureau.ENREGISTRER)
        m.telechargement(lambda n: n.endswith(".bmp"))
        time.sleep(0.3)
        # above the notice of the save, which shows below the sheet's buttons
        haut = bureau.echelle(470)
        if comparer(fiche, m.ecranquand(lambda e: comparer(fiche, e, haut) >= 0.01), haut) < 0.01:
            raise Echec("the first save in a browser that keeps nothing said nothing")
        m.entree()  # closes the message
        if comparer(fiche, m.ecranquand(lambda e: comparer(fiche, e, haut) <= 0.001), haut) > 0.001:
            raise Echec("the message did not close on Enter")
        m.cliquer(bureau.ENREGISTRER)
        m.telechargement(lambda n: n.endswith(".bmp"))
        time.sleep(1)  # a message would be up by now
        if comparer(fiche, m.ecran(), haut) > 0.001:
            raise Echec("the refused storage was told twice")
        # a second tab, without Web Locks too
        nav.ouvrir_onglet(nouveau=True)
        nav.commande("Page.addScriptToEvaluateOnNewDocument", source=SANSVERROUS)
        nav.aller(adresse)
        time.sleep(2)
        if "déjà ouvert" not in nav.evaluer("document.getElementById('texte').textContent"):
            raise Echec("without Web Locks, a second tab started")


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("dossier")
    arguments.add_argument("--natif")
    a = arguments.parse_args()
    serveur, adresse = servir(os.path.abspath(a.dossier))
    echec_png = os.path.join(tempfile.gettempdir(), "colonnix-web-echec.png")
    nav = cdp.Navigateur(LARGEUR, HAUTEUR)
    try:
        # Printing is recorded instead of opening a dialog: which frame asked,
        # and the size of the picture it held.
        nav.commande("Page.addScriptToEvaluateOnNewDocument", source="""
            window.print = function () {
              var img = document.querySelector('img');
              (window.top.__impressions = window.top.__impressions || []).push({
                cadre: window !== window.top, images: document.images.length,
                largeur: img ? img.naturalWidth : 0, hauteur: img ? img.naturalHeight : 0});
            };""")
        m = Marche(nav, adresse)
        m.demarrer()

        rapport = []
        if a.natif:
            part = comparer(ecran_natif(a.natif), m.ecran())
            if part > PART_MAX:
                raise Echec(f"the main screen differs from the native one on {part:.2%} of its pixels")
            rapport.append(f"main screen as the native one but for {part:.2%} of its pixels")

        # a touch shows the pad, as on the desktop; the first gesture asks for full screen
        if pixel(m.ecran(), bureau.haut_de_touche("5")) == bureau.SABLE:
            raise Echec("the pad is shown before it was asked for")
        nav.toucher(bureau.echelle(20), HAUTEUR // 2)
        sable = lambda e: pixel(e, bureau.haut_de_touche("5")) == bureau.SABLE  # noqa: E731
        if not sable(m.ecranquand(sable)):
            raise Echec("a touch did not show the pad")

        m.premiere_au_pave()
        for i, (texte, reponse) in enumerate(OPERATIONS[1:], start=1):
            for c in texte:
                m.caractere(c)
            m.entree()
            if i == 3:
                m.chiffre_azerty("1")
                m.entree()  # wrong: "corriger" takes the focus
                m.entree()  # corrects
            for c in reversed(reponse):
                m.chiffre_azerty(c)
            m.entree()
            m.entree()
        coupe = bureau.centre([bureau.PANEL1], (283, 195, 1, 1))
        ecran = m.ecranquand(lambda e: pixel(e, coupe) == (255, 128, 64))
        for k, gauche in enumerate(bureau.STRIP_LEFTS):
            p = pixel(ecran, bureau.centre([bureau.PANEL1], (gauche + 10, 109 + 8, 1, 1)))
            if not (p[0] > 150 and p[1] > 100 and p[2] < 100):
                raise Echec(f"strip place {k + 1} is not a right answer: {p}")
        if pixel(ecran, coupe) != (255, 128, 64):
            raise Echec("the trophy is not shown")
        rapport.append("a series of ten played (AZERTY digits, the pad, one correction), the trophy shown")

        # a first name, then the sheet saved: downloaded, the same BMP as on the desktop
        m.cliquer(bureau.IMAGE28)
        for c in "Léa":
            nav.touche(c, "", c)
        m.entree()
        m.cliquer(bureau.IMAGE13)
        m.cliquer(bureau.ENREGISTRER)
        nom, bmp = m.telechargement(lambda n: n.startswith("Léa ") and n.endswith(".bmp"))
        attendu = (bureau.FICHE_LARGEUR - 2, bureau.echelle(444) - 2, 8)
        if lire_bmp(bmp) != attendu:
            raise Echec(f"downloaded sheet {lire_bmp(bmp)}, expected {attendu}")
        rapport.append(f"sheet downloaded as {nom} ({attendu[0]}x{attendu[1]}, 8 bits)")

        # printed: the browser's print dialog, from a frame holding the sheet alone
        m.cliquer(IMPRIMER)
        if not nav.attendre("(window.__impressions || []).length", 10):
            raise Echec("printing opened no print dialog")
        impressions = nav.evaluer("window.__impressions")
        if impressions != [{"cadre": True, "images": 1, "largeur": attendu[0], "hauteur": attendu[1]}]:
            raise Echec(f"unexpected print: {impressions}")
        rapport.append("printed from a frame with the sheet alone")

        lignes = m.journal()
        if len(lignes) != 2 or lignes[1][1] != "Léa" or lignes[1][4] != nom or lignes[1][3] != "10 / 10":
            raise Echec(f"unexpected journal: {lignes}")

        stockage_refuse(adresse)
        rapport.append("a browser that keeps nothing told so at the first save only, and without Web Locks "
                       "kept a second tab away")

        # without the server, the page starts again from the service worker's
        # cache, and the journal is still there: it is in the browser's storage
        time.sleep(0.5)
        serveur.shutdown()
        serveur.server_close()
        m.demarrer()
        if m.journal() != lignes:
            raise Echec("the journal changed over a reload")
        rapport.append("journal downloaded with Alt+F9, the same after a reload with no server (offline)")

        # a second tab of the same browser is kept away
        second = deuxieme_onglet(nav, adresse)
        if "déjà ouvert" not in second:
            raise Echec(f"a second tab started: {second!r}")

        # "quitter": the closed page, whose button starts the program again
        m.cliquer(QUITTER)
        time.sleep(0.3)
        texte = nav.evaluer("document.getElementById('message').style.display + '|' + "
                            "document.getElementById('texte').textContent")
        if texte != "block|Colonnix est fermé.":
            raise Echec(f"after quitter: {texte!r}")
        nav.evaluer("document.getElementById('recommencer').click()", attendre=False)
        nav.attendre_evenement("Page.loadEventFired")
        if not nav.attendre(CANVAS_MONTRE):
            raise Echec("the program did not start again")
        rapport.append("a second tab refused, quitter closed the page, its button started it again")

        print("end-to-end in Chromium: " + "; ".join(rapport))
        return 0
    except (Echec, TimeoutError, RuntimeError) as e:
        garder_ecran(nav, echec_png)
        print(f"end-to-end in Chromium FAILED: {e} (screen in {echec_png})")
        return 1
    finally:
        nav.fermer()
        serveur.shutdown()
        serveur.server_close()


if __name__ == "__main__":
    sys.exit(main())
