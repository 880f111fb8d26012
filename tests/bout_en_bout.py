#!/usr/bin/env python3
"""End-to-end: the built program in a real X server (Xvfb), worked from outside
with xdotool as a child would.

A second start is refused; the window's title is the program's caption alone;
a whole own-operation series of ten is played, the first operation typed and
answered by clicks on the on-screen pad, the others by keys, one answer given
wrong and corrected; an operation the program refuses opens its message, which
a click on its large OK closes; the first name is typed; the results sheet is
opened (the pad gives way to it) and saved, which its notice says; the saved
BMP is found in RESULTATS and read back, and so is its line in the class
journal; on Linux, "ouvrir le dossier" of the notice, where nothing opens a
folder, says so in a message that names it; Escape ends the program.

On Linux the program speaks to a screen reader on buses of this run
(tests/lecteur.py): each message the walk meets is an alert of the program's
accessible tree whose text is the message's, announced as it shows.

Given colonnix.exe, the same walk is made on the Windows program, under Wine,
from a copy of its portable folder: the host's fonts are hidden from Wine,
which keeps only its own, so that the letters come from the fonts folder
beside the program (checked: the screen differs without that folder); Alt+F9
opens RESULTATS in Wine's Explorer.

    tests/bout_en_bout.py <path of the built colonnix or colonnix.exe>

WINEPREFIX names the Wine prefix to use for colonnix.exe; it is made on first use.
"""
import csv
import io
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lecteur  # noqa: E402
import serveur_x  # noqa: E402

LARGEUR, HAUTEUR, DPI = 1366, 768, 96


def muldiv(a, b, c):
    """a * b / c rounded, halves away from zero: the window's own rounding."""
    p = a * b
    q = (2 * abs(p) + abs(c)) // (2 * abs(c))
    return -q if (p < 0) != (c < 0) else q


def echelle(v):
    return muldiv(muldiv(v, DPI, 96), HAUTEUR * 96, DPI * 490)


def centre(parents, place):
    """Screen centre of a control given by its design place inside nested
    parents (design places relative to their own parent)."""
    x, y = 0, 0
    for gauche, haut in parents:
        x += gauche
        y += haut
    gauche, haut, larg, haute = place
    return (x + echelle(gauche) + (echelle(gauche + larg) - echelle(gauche)) // 2,
            y + echelle(haut) + (echelle(haut + haute) - echelle(haut)) // 2)


PANEL1_GAUCHE = (LARGEUR - echelle(632)) // 2
PANEL1 = (PANEL1_GAUCHE, 0)
PANEL2 = (PANEL1_GAUCHE + echelle(112), echelle(9))


def panel2(place):
    return centre([PANEL1, (echelle(112), echelle(9))], place)


OPERATIONSPERSO = panel2((203, 61, 197, 19))
IMAGE13 = centre([PANEL1], (544, 108, 41, 41))
# the name picture where it lies once the pad has been shown, with its caption
IMAGE28 = centre([PANEL1], (62, 95, 32, 32))
FICHE_LARGEUR = echelle(377)
FICHE_GAUCHE = (LARGEUR - FICHE_LARGEUR) // 2
ENREGISTRER = centre([(FICHE_GAUCHE, 0)], (65, 444, 91, 25))
AVIS = (FICHE_GAUCHE + echelle(1), echelle(472))  # the notice of a save, inside the sheet
OUVRIRDOSSIER = centre([AVIS], (242, 1, 131, 15))
STRIP_LEFTS = [147, 181, 214, 246, 282, 317, 351, 386, 420, 453]
PANEL4 = centre([PANEL1], (279, 192, 74, 89))
IMAGECLAVIER = centre([PANEL1], (62, 150, 32, 32))
PANELCLAVIER = (echelle(27), echelle(187))  # inside Panel1
PAVE = {c: (1 + 28 * (k % 3), 1 + 32 * (k // 3), 27, 31) for k, c in enumerate("123456789+0-")}
PAVE["effacer"] = (1, 129, 83, 31)
PAVE["valider"] = (1, 161, 83, 31)
SABLE = (255, 236, 198)  # the top row of a push button's face


def touche_du_pave(nom):
    return centre([PANEL1, PANELCLAVIER], PAVE[nom])


def haut_de_touche(nom):
    """A point of the top row of a pad key's face."""
    gauche, haut = PAVE[nom][:2]
    return (PANEL1_GAUCHE + PANELCLAVIER[0] + echelle(gauche) + 4, PANELCLAVIER[1] + echelle(haut) + 2)


class Echec(Exception):
    pass


def attendre(condition, delai=10.0, quoi="condition"):
    fin = time.time() + delai
    while time.time() < fin:
        if condition():
            return
        time.sleep(0.05)
    raise Echec("timed out waiting for " + quoi)


def preparer_wine(env, tmp):
    """Wine as a Windows machine without the Liberation fonts: only Wine's own
    fonts are seen, a temporary folder of this run holds the program's lock,
    and the prefix is made when missing."""
    if not env.get("WINEPREFIX"):
        raise Echec("WINEPREFIX is not set")
    conf = os.path.join(tmp, "fonts.conf")
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                "<fontconfig><dir>/usr/share/wine/fonts</dir><cachedir>%s</cachedir></fontconfig>\n"
                % os.path.join(tmp, "fontconfig"))
    env["FONTCONFIG_FILE"] = conf
    # The prefix links its user folders into the home folder: one that lasts.
    env["HOME"] = env["WINEPREFIX"].rstrip("/") + "-maison"
    os.makedirs(env["HOME"], exist_ok=True)
    # Wine hands WINETEMP and WINETMP to the program as TEMP and TMP.
    temp = os.path.join(tmp, "temp")
    os.makedirs(temp)
    env["WINETEMP"] = env["WINETMP"] = "Z:" + temp.replace("/", "\\")
    # The Windows build's own Wine settings, and its way to make a prefix.
    wine = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "packaging", "windows", "wine.sh")
    reglages = subprocess.run([wine, "reglages"], env=env, capture_output=True, text=True, check=True).stdout
    env.update(ligne.split("=", 1) for ligne in reglages.splitlines())
    if subprocess.run([wine, "prefixe", env["WINEPREFIX"]], env=env, timeout=600).returncode != 0:
        raise Echec("the Wine prefix %s cannot be made" % env["WINEPREFIX"])


def lire_bilan(chemin):
    """The summary's children (the heading of each) and its footer's text; the
    page is written as well-formed XML, so a parser of the standard library reads it."""
    racine = ET.parse(chemin).getroot()
    enfants = ["".join(h.itertext()) for h in racine.iter("h3")]
    pied = "".join(next(racine.iter("footer")).itertext())
    return enfants, pied


def bilan_ligne_de_commande(programme, env, tmp, resultats, premier, xdo):
    """colonnix --bilan while the program runs: no window, not kept away by
    its lock; the user's own summary, then the journals of two machines
    merged; the inputs unchanged; the page's look in headless Chromium at A4
    width."""
    journal = os.path.join(resultats, "journal.csv")
    with open(journal, "rb") as f:
        octets = f.read()
    visibles = set(xdo("search", "--onlyvisible", "--name", "").stdout.split())
    r = subprocess.run([programme, "--bilan"], env=env, timeout=30, capture_output=True, text=True)
    if r.returncode != 0:
        raise Echec("colonnix --bilan returned %d: %s" % (r.returncode, r.stderr))
    page = os.path.join(resultats, "bilan.html")
    if not os.path.isfile(page):
        raise Echec("colonnix --bilan wrote no %s" % page)
    if set(xdo("search", "--onlyvisible", "--name", "").stdout.split()) != visibles:
        raise Echec("colonnix --bilan showed a window")
    if premier.poll() is not None:
        raise Echec("the program ended when --bilan ran")

    def appels():
        with open(os.path.join(tmp, "xdg-open.appels")) as f:
            return f.read().split("\n")
    attendre(lambda: "file://" + page in appels(), quoi="xdg-open asked for the summary")
    enfants, pied = lire_bilan(page)
    if enfants != ["Lea"] or "journal.csv" not in pied:
        raise Echec("unexpected summary of the own journal: %r, %r" % (enfants, pied))

    # A USB stick with the RESULTATS of two machines: the second a copy of the
    # first plus Tom's sheet; and a file that is no journal.
    cle = os.path.join(tmp, "cle")
    os.makedirs(os.path.join(cle, "poste 1", "RESULTATS"))
    os.makedirs(os.path.join(cle, "poste 2", "RESULTATS"))
    tom = (open(journal, encoding="utf-8-sig", newline="").read().split("\r\n")[1].split(";"))
    tom[0], tom[1], tom[3], tom[4] = "2026-12-22 09:30", "Tom", "0 / 10", "Tom.bmp"
    tom[5:15] = ["[F] 52-27=35 (25)"] + [""] * 9
    tom[15:] = ["0", "10", "perso"]
    entrees = {os.path.join(cle, "poste 1", "RESULTATS", "journal.csv"): octets,
               os.path.join(cle, "poste 2", "RESULTATS", "journal.csv"): octets + (";".join(tom) + "\r\n").encode(),
               os.path.join(tmp, "notes.csv"): b"Nom;Note\nLea;12\n"}
    for chemin, contenu in entrees.items():
        with open(chemin, "wb") as f:
            f.write(contenu)
    sortie = os.path.join(tmp, "classe")
    os.makedirs(sortie)
    r = subprocess.run([programme, "--bilan", cle, os.path.join(tmp, "notes.csv")], env=env, cwd=sortie,
                       timeout=30, capture_output=True, text=True)
    fusion = os.path.join(sortie, "bilan.html")
    if r.returncode != 0 or not os.path.isfile(fusion):
        raise Echec("colonnix --bilan FOLDER FILE returned %d: %s" % (r.returncode, r.stderr))
    for chemin, contenu in entrees.items():
        with open(chemin, "rb") as f:
            if f.read() != contenu:
                raise Echec("--bilan changed %s" % chemin)
    enfants, pied = lire_bilan(fusion)
    if (enfants != ["Lea", "Tom"] or "1 ligne déjà lue" not in pied or "notes.csv, lignes 1, 2" not in pied):
        raise Echec("unexpected merged summary: %r, %r" % (enfants, pied))

    # Its look at A4 width, as a teacher's browser shows it before printing.
    navigateur = shutil.which("chromium")
    if not navigateur:
        raise Echec("chromium is not installed (tools/installer installs it)")
    capture = os.path.join(tmp, "bilan.png")
    commande = [navigateur, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp(dir=tmp),
                "--screenshot=" + capture, "--window-size=794,1123", "file://" + fusion]
    if os.geteuid() == 0:
        commande.insert(1, "--no-sandbox")
    subprocess.run(commande, env=env, timeout=180, capture_output=True)
    taille = subprocess.run(["identify", "-format", "%wx%h", capture], capture_output=True, text=True).stdout
    if taille != "794x1123":
        raise Echec("no screenshot of the summary at A4 width: %r" % taille)
    rgb = subprocess.run(["convert", capture, "-depth", "8", "rgb:-"], capture_output=True).stdout
    pixels = [rgb[i:i + 3] for i in range(0, len(rgb) - 2, 3)]
    verts = sum(1 for p in pixels if p[1] > p[0] + 50 and p[1] > p[2] + 50)   # Lea's 10 / 10
    rouges = sum(1 for p in pixels if p[0] > 200 and p[0] > p[1] + 50 and p[0] > p[2] + 50)  # Tom's 0 / 10
    sombres = sum(1 for p in pixels if sum(p) < 200)                          # the text
    if verts < 200 or rouges < 200 or sombres < 2000:
        raise Echec("the summary's screenshot lacks its colours or its text: %d green, %d red, %d dark pixels"
                    % (verts, rouges, sombres))
    garde = os.path.join(tempfile.gettempdir(), "colonnix-e2e-bilan.png")
    shutil.copy(capture, garde)


def preparer(programme, tmp):
    """A home and a runtime folder of this run, and a copy of the program in a
    folder of its own (the program writes beside itself): the environment,
    the copy's folder and the command that starts it."""
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["HOME"] = os.path.join(tmp, "home")
    env["XDG_RUNTIME_DIR"] = os.path.join(tmp, "run")
    os.makedirs(env["HOME"])
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    dossier = os.path.join(tmp, "programme")
    if programme.lower().endswith(".exe"):
        shutil.copytree(os.path.dirname(programme), dossier)
        return env, dossier, ["wine", os.path.join(dossier, os.path.basename(programme))]
    os.makedirs(dossier)
    shutil.copy(programme, dossier)
    return env, dossier, [os.path.join(dossier, "colonnix")]


def main():
    programme = os.path.abspath(sys.argv[1])
    windows = programme.lower().endswith(".exe")
    tmp = tempfile.mkdtemp(prefix="colonnix-e2e-")
    env, dossier, lancer = preparer(programme, tmp)
    programme = lancer[-1]
    if not windows:
        # xdg-open as it ends where nothing opens a folder, whatever this machine has
        outils = os.path.join(tmp, "outils")
        os.makedirs(outils)
        with open(os.path.join(outils, "xdg-open"), "w") as f:
            f.write("#!/bin/sh\necho \"$1\" >> '%s'\nexit 3\n" % os.path.join(tmp, "xdg-open.appels"))
        os.chmod(os.path.join(outils, "xdg-open"), 0o755)
        env["PATH"] = outils + os.pathsep + env.get("PATH", "/usr/bin:/bin")

    try:
        xvfb, env["DISPLAY"] = serveur_x.demarrer_xvfb(env, LARGEUR, HAUTEUR, DPI)
    except RuntimeError as e:
        print("end-to-end FAILED: %s" % e)
        shutil.rmtree(tmp, ignore_errors=True)
        return 1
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
        xdo, fenetres, touches, cliquer, pixel = pilote.xdo, pilote.fenetres, pilote.touches, pilote.cliquer, pilote.pixel

        def ecran():
            return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                  env=env, capture_output=True).stdout

        delai = 60 if windows else 10
        if windows:
            # Without the fonts folder the first screen is drawn otherwise.
            polices = os.path.join(dossier, "fonts")
            os.rename(polices, polices + ".ote")
            essai = subprocess.Popen(lancer, env=env)
            attendre(lambda: fenetres(essai.pid), delai, quoi="the main window without the fonts folder")
            time.sleep(2)
            sans_polices = ecran()
            touches("Escape")
            essai.wait(timeout=20)
            os.rename(polices + ".ote", polices)

        premier = subprocess.Popen(lancer, env=env)
        attendre(lambda: fenetres(premier.pid), delai, quoi="the main window")
        time.sleep(2 if windows else 0.5)
        if windows and ecran() == sans_polices:
            raise Echec("the screen is the same without the fonts folder: its fonts are not used")

        # a second start ends at once, silently, with status 0, and shows nothing
        second = subprocess.run(lancer, env=env, timeout=20 if not windows else 60, capture_output=True)
        if second.returncode != 0:
            raise Echec("second start returned %d" % second.returncode)
        if premier.poll() is not None:
            raise Echec("the first instance ended when the second started")

        # the title is the caption the program sets, with nothing added (X11's
        # own check: Wine's windows are titled by Windows' rules)
        titre = xdo("getwindowname", fenetres(premier.pid)[0]).stdout.strip()
        if not windows and titre != "Colonnix 4- - opérations posées":
            raise Echec("window title %r" % titre)

        def boites():
            """The program's windows other than the main one: its message boxes."""
            return [w for w in fenetres(premier.pid) if w != fenetres(premier.pid)[0]
                    and xdo("getwindowname", w).stdout.strip() == "Colonnix 4"]

        def fermer_boite(quoi, message):
            """The box is there, read aloud with its message, at least as large
            as its text needs, and a click on its OK (centred at its foot)
            closes it."""
            attendre(lambda: boites(), delai, quoi=quoi)
            if ecoute:
                ecoute.lire(premier.pid, message, delai)
            geometrie = dict(l.strip().split(": ", 1) for l in xdo("getwindowgeometry", boites()[0]).stdout.splitlines()[1:])
            x, y = (int(v) for v in geometrie["Position"].split(" ")[0].split(","))
            larg, haut = (int(v) for v in geometrie["Geometry"].split("x"))
            cliquer((x + larg // 2, y + haut - echelle(12) - echelle(31) // 2))
            attendre(lambda: not boites(), delai, quoi="the box to close at a click on its OK")

        # the child's own operations, each answered from the right
        operations = [("25+13", "38"), ("52-7", "45"), ("12+34+1", "47"), ("7-7", "0"), ("40+7", "47"),
                      ("63-21", "42"), ("105+207", "312"), ("9-4", "5"), ("21+30+45", "96"), ("86-35", "51")]
        nomtouche = {"+": "plus", "-": "minus", "=": "equal"}

        def pave(*noms):
            for nom in noms:
                cliquer(touche_du_pave(nom))

        # the pad shows at a click on its picture
        if pixel(haut_de_touche("5")) == SABLE:
            raise Echec("the pad is shown before it was asked for")
        cliquer(IMAGECLAVIER)
        if pixel(haut_de_touche("5")) != SABLE:
            raise Echec("the pad did not show: %r" % (pixel(haut_de_touche("5")),))
        cliquer(OPERATIONSPERSO)
        for i, (texte, reponse) in enumerate(operations):
            if i == 0:
                # typed, mended and answered on the pad alone: a slip erased, then
                # "valider" validates, checks and moves on as Enter does
                pave("2", "5", "+", "1", "4", "effacer", "3", "valider")
                pave(*reversed(reponse))
                pave("valider", "valider")
                continue
            if i == 1 and not windows:
                # refused first: the first number must be the larger; a click on OK closes the message
                touches("2", "minus", "7", "Return")
                fermer_boite("the refusal of 2-7", "Le premier nombre doit être supérieur au deuxième.")
                touches("BackSpace", "BackSpace", "BackSpace")
            touches(*[nomtouche.get(c, c) for c in texte])
            touches("Return")  # validates the entry line
            if i == 3:
                # a wrong answer first ("1"), corrected with Enter on "corriger"
                touches("1")
                touches("Return")  # checks: wrong, "corriger" takes the focus
                touches("Return")  # corrects
            # from the right; 105+207 carries into a column of zeros, which
            # gets no carry cell, so its answer is typed straight too
            for c in reversed(reponse):
                touches(c)
            touches("Return")  # checks
            touches("Return")  # ">" moves on (the entry line comes back)

        # all ten places of the strip show the yellow face, and the trophy is shown
        for k, gauche in enumerate(STRIP_LEFTS):
            p = pixel(centre([PANEL1], (gauche + 10, 109 + 8, 1, 1)))
            if not (p[0] > 150 and p[1] > 100 and p[2] < 100):
                raise Echec("strip place %d is not a right answer: %r" % (k + 1, p))
        p = pixel(centre([PANEL1], (283, 195, 1, 1)))
        if p != (255, 128, 64):
            raise Echec("the reward panel is not shown: %r" % (p,))

        # first name, then the sheet, saved
        cliquer(IMAGE28)
        touches("L", "e", "a")
        touches("Return")
        cliquer(IMAGE13)
        if pixel(haut_de_touche("5")) == SABLE:
            raise Echec("the pad is still shown beside the results sheet")
        if pixel((AVIS[0] + 2, AVIS[1] + 2)) == (200, 251, 237):
            raise Echec("the notice of a save is shown before the save")
        cliquer(ENREGISTRER)
        if pixel((AVIS[0] + 2, AVIS[1] + 2)) != (200, 251, 237):
            raise Echec("no notice of the save: %r" % (pixel((AVIS[0] + 2, AVIS[1] + 2)),))
        resultats = os.path.join(dossier, "RESULTATS")
        attendre(lambda: any(f.endswith(".bmp") for f in os.listdir(resultats)), quoi="the saved sheet")
        fichiers = [f for f in os.listdir(resultats) if f.endswith(".bmp")]
        if len(fichiers) != 1 or not fichiers[0].startswith("Lea "):
            raise Echec("unexpected files in RESULTATS: %r" % fichiers)
        with open(os.path.join(resultats, fichiers[0]), "rb") as f:
            donnees = f.read()
        if donnees[:2] != b"BM":
            raise Echec("the saved sheet is not a BMP")
        largeur, hauteur = struct.unpack_from("<ii", donnees, 18)
        bits = struct.unpack_from("<H", donnees, 28)[0]
        attendu = (FICHE_LARGEUR - 2, echelle(444) - 2)
        if bits != 8 or (largeur, abs(hauteur)) != attendu:
            raise Echec("saved sheet: %d bits, %dx%d, expected 8 bits, %dx%d" % (bits, largeur, abs(hauteur), *attendu))

        # the class journal: its header and one line for this sheet, as a spreadsheet reads it
        with open(os.path.join(resultats, "journal.csv"), "rb") as f:
            journal = f.read()
        if not journal.startswith(b"\xef\xbb\xbf"):
            raise Echec("the journal has no byte order mark")
        lignes = list(csv.reader(io.StringIO(journal.decode("utf-8-sig"), newline=""), delimiter=";"))
        # the line goes on past the header's 18 columns: an empty method's and the machine's name
        if len(lignes) != 2 or len(lignes[0]) != 18 or len(lignes[1]) != 20:
            raise Echec("the journal is not a header of 18 columns and one line of 20: %r" % lignes)
        # the fourth was answered wrong first, then corrected
        attendues = [("[C] " if i == 3 else "") + "%s=%s" % (t, r) + (" (d'abord 1)" if i == 3 else "")
                     for i, (t, r) in enumerate(operations)]
        if (lignes[0][:5] != ["Date et heure", "Prénom", "Série", "Note", "Fiche"]
                or lignes[0][15:] != ["Justes", "Opérations faites", "Sorte de série"]
                or lignes[1][1:5] != ["Lea", "mes opérations", "10 / 10", fichiers[0]]
                or lignes[1][5:15] != attendues or lignes[1][15:18] != ["10", "10", "perso"]
                or lignes[1][18] != "" or lignes[1][19].lower().split(".")[0] != socket.gethostname().lower().split(".")[0]):
            raise Echec("unexpected journal: %r" % lignes)

        # read back: every thumbnail of the ten holds the dark digits of its board
        decalage = struct.unpack_from("<I", donnees, 10)[0]
        palette = [tuple(donnees[54 + 4 * k: 54 + 4 * k + 3][::-1]) for k in range(256)]
        pas = (largeur + 3) & ~3

        def couleur(x, y):
            ligne = abs(hauteur) - 1 - y if hauteur > 0 else y
            return palette[donnees[decalage + ligne * pas + x]]

        grille = [(37, 26), (141, 26), (248, 26), (37, 126), (141, 126), (248, 126),
                  (37, 227), (141, 227), (248, 227), (37, 327)]
        for k, (gauche, haut) in enumerate(grille):
            x0, y0 = echelle(gauche), echelle(haut)
            x1, y1 = echelle(gauche + 85), echelle(haut + 97)
            sombres = sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2) if sum(couleur(x, y)) < 200)
            if sombres == 0:
                raise Echec("thumbnail %d of the saved sheet is empty" % (k + 1))

        if not windows:
            # the notice's button, where nothing opens a folder: a message names it
            cliquer(OUVRIRDOSSIER)
            fermer_boite("the message that the folder cannot be opened",
                         "Le dossier des fiches n'a pas pu être ouvert : aucun gestionnaire de fichiers ne l'ouvre "
                         "sur cet ordinateur.\nLes fiches sont enregistrées dans le dossier\n" + resultats)
            with open(os.path.join(tmp, "xdg-open.appels")) as f:
                if f.read().split("\n")[0] != resultats:
                    raise Echec("xdg-open was not asked for RESULTATS")

            bilan_ligne_de_commande(programme, env, tmp, resultats, premier, xdo)

        if windows:
            # Alt+F9 opens RESULTATS in Explorer, and the program goes on.
            xdo("key", "alt+F9")
            def explorateur():
                for w in xdo("search", "--onlyvisible", "--name", "^RESULTATS$").stdout.split():
                    pid = xdo("getwindowpid", w).stdout.strip()
                    if pid and int(pid) != premier.pid:
                        return int(pid)
                return None
            attendre(explorateur, delai, quoi="Explorer showing RESULTATS")
            os.kill(explorateur(), 9)
            time.sleep(0.5)
            if premier.poll() is not None:
                raise Echec("the program ended when Explorer opened")
            # the keyboard back to the program: a click on the bare background
            cliquer((echelle(20), HAUTEUR // 2))

        # Escape ends the program
        touches("Escape")
        premier.wait(timeout=10)
        print("end-to-end%s: second start refused, title as set, series of ten played (the first on the pad) with "
              "one correction and one refusal closed by a click on OK%s, sheet saved as %s (%dx%d, 8 bits) with its "
              "notice and its journal line, %sEscape ended the program"
              % (" under Wine" if windows else "", ", the messages read as alerts" if ecoute else "", fichiers[0], largeur, abs(hauteur),
                 "Alt+F9 opened RESULTATS, " if windows else "the folder named when nothing opens it, "))
        return 0
    except (Echec, lecteur.Echec, subprocess.TimeoutExpired) as e:
        subprocess.run(["import", "-window", "root", os.path.join(tempfile.gettempdir(), "colonnix-e2e-echec.png")],
                       env=env, capture_output=True)
        print("end-to-end FAILED: %s (screen in %s)" % (e, os.path.join(tempfile.gettempdir(), "colonnix-e2e-echec.png")))
        return 1
    finally:
        if premier and premier.poll() is None:
            premier.kill()
        if windows:
            subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        if ecoute:
            ecoute.arreter()
        xvfb.terminate()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
