#!/usr/bin/env python3
"""A real print job: the built program in Xvfb prints its results sheet on a
private CUPS server whose default printer is a cups-pdf queue, and the PDF
that comes out is read back as a user would look at it.

The server is this test's own: its configuration, spool, logs and output in a
temporary folder, listening on a free port of the loopback, reached through
CUPS_SERVER alone. cups-pdf's backend reads /etc/cups/cups-pdf.conf; the
server runs in a mount namespace of its own where a private copy is bound over
that file, so the machine's CUPS setup is never touched. The server ends with
the test, however the test ends. The queue prints in grey unless a job asks
for colour.

A short own-operation series is played (one right answer, one wrong twice),
the sheet is saved (its BMP in RESULTATS is the sheet's own picture) and
printed, then printed again with the user's option "landscape", then once
more on a printer without colour made the default. Each PDF must be one A4
page holding, at the top-left corner of the printable area, the saved sheet
scaled to the page's width (portrait) or height (landscape) with its
proportions kept, in colour (in grey on the printer without colour).

    tests/impression_cups.py <path of the built colonnix>

Exits 77 (skipped) where no CUPS server can run here: cupsd or cups-pdf
missing, not root (cups-pdf's backend only runs as root), no mount namespace.
COLONNIX_GARDER_PDF=PREFIX keeps the PDFs (PREFIX-1.pdf to PREFIX-3.pdf) and
the temporary folder, with the server's logs.
"""
import ctypes
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveur_x  # noqa: E402
from bout_en_bout import (DPI, HAUTEUR, LARGEUR, OPERATIONSPERSO, IMAGE13, FICHE_GAUCHE, ENREGISTRER, Echec,  # noqa: E402
                          attendre, centre)

IMPRIMER = centre([(FICHE_GAUCHE, 0)], (176, 444, 91, 25))
FILE = "Colonnix-PDF"
GRIS = "Colonnix-Gris"  # a printer without colour
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
BACKEND = "/usr/lib/cups/backend/cups-pdf"
RESOLUTION = 400  # of the page read back, in dots per inch: past 4 times the sheet, poppler does not smooth it
A4 = (595, 842)  # points


class Sauter(Exception):
    pass


def ecrire(chemin, texte):
    with open(chemin, "w") as f:
        f.write(texte)


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def mourir_avec_le_parent():
    """A child started so gets SIGTERM when this test dies, even killed outright."""
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def serveur(tmp, env, serveurs):
    """Starts the private cupsd, added to serveurs for the caller to stop, and
    sets the environment that reaches it."""
    for outil in ("cupsd", "lpadmin", "lpstat", "unshare"):
        if not shutil.which(outil, path=env["PATH"] + ":/usr/sbin:/sbin"):
            raise Sauter("%s is not installed (tools/installer installs it)" % outil)
    if not os.path.exists(BACKEND) or not os.path.exists(PPD):
        raise Sauter("cups-pdf is not installed (tools/installer installs printer-driver-cups-pdf)")
    if os.geteuid() != 0:
        raise Sauter("cups-pdf's backend only runs under a server started as root")
    if subprocess.run(["unshare", "--mount", "--propagation", "private", "true"], capture_output=True).returncode:
        raise Sauter("no mount namespace can be made here, and cups-pdf only reads /etc/cups/cups-pdf.conf")

    conf = os.path.join(tmp, "cups")
    for d in ("cups", "cups/ppd", "cups/ssl", "spool", "spool/tmp", "cache", "etat", "journaux", "pdf", "pdfspool"):
        os.makedirs(os.path.join(tmp, d))
    # cupsd runs the filters as lp: they reach the spool through these folders.
    for d in ("", "spool", "spool/tmp", "cache", "etat", "pdfspool"):
        os.chmod(os.path.join(tmp, d), 0o755 if d == "" else 0o777)
    ecrire(os.path.join(conf, "cups-files.conf"), """\
ServerRoot {t}/cups
RequestRoot {t}/spool
TempDir {t}/spool/tmp
CacheDir {t}/cache
StateDir {t}/etat
ErrorLog {t}/journaux/error_log
AccessLog {t}/journaux/access_log
PageLog {t}/journaux/page_log
User lp
Group lp
SystemGroup root
""".format(t=tmp))
    # cups-pdf's settings, bound over the machine's file inside the server's namespace.
    ecrire(os.path.join(tmp, "cups-pdf.conf"), """\
Out {t}/pdf
AnonDirName {t}/pdf
Spool {t}/pdfspool
Log {t}/journaux
LogType 7
Grp root
UserUMask 0022
Label 0
""".format(t=tmp))

    lancer = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
              'mount --bind "$1" /etc/cups/cups-pdf.conf && exec cupsd -f -c "$2" -s "$3"', "sh",
              os.path.join(tmp, "cups-pdf.conf"), os.path.join(conf, "cupsd.conf"),
              os.path.join(conf, "cups-files.conf")]
    # The free port found may be taken before cupsd listens there: another try.
    for essai in range(3):
        port = port_libre()
        ecrire(os.path.join(conf, "cupsd.conf"), """\
LogLevel debug
Listen 127.0.0.1:%d
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""" % port)
        with open(os.path.join(tmp, "journaux", "cupsd.err"), "w") as erreurs:
            cupsd = subprocess.Popen(lancer, stdout=subprocess.DEVNULL, stderr=erreurs,
                                     preexec_fn=mourir_avec_le_parent)
        serveurs.append(cupsd)
        env["CUPS_SERVER"] = "127.0.0.1:%d" % port

        def repond():
            return cupsd.poll() is not None or subprocess.run(
                ["lpstat", "-r"], env=env, capture_output=True, text=True).stdout.startswith("scheduler is running")
        attendre(repond, delai=30.0, quoi="the private cupsd to answer")
        if cupsd.poll() is None:
            break
        if essai == 2:
            raise Echec("cupsd ended (status %d): %s" % (cupsd.returncode, journal(tmp)))

    # A printer that has no colour at all: cups-pdf's driver, told so.
    with open(PPD) as f:
        ppd = f.read()
    ppd = ppd.replace("*ColorDevice:\tTrue", "*ColorDevice:\tFalse").replace("*DefaultColorSpace: RGB",
                                                                            "*DefaultColorSpace: Gray")
    if "*ColorDevice:\tFalse" not in ppd:
        raise Echec("cups-pdf's PPD does not say it prints in colour as expected")
    ecrire(os.path.join(tmp, "gris.ppd"), ppd)
    # The cups-pdf queue is the server's default printer, grey unless a job
    # asks for colour (as some colour printers are set up, to save their ink).
    for commande in (["lpadmin", "-p", FILE, "-v", "cups-pdf:/", "-P", PPD, "-E",
                      "-o", "print-color-mode-default=monochrome"], ["lpadmin", "-d", FILE],
                     ["lpadmin", "-p", GRIS, "-v", "cups-pdf:/", "-P", os.path.join(tmp, "gris.ppd"), "-E"]):
        r = subprocess.run(commande, env=env, capture_output=True, text=True)
        if r.returncode:
            raise Echec("%s: %s" % (" ".join(commande), r.stderr.strip()))


def journal(tmp):
    """The server's last errors and job lines, or what cupsd said before it had a log."""
    chemin = os.path.join(tmp, "journaux", "error_log")
    if os.path.exists(chemin):
        with open(chemin, errors="replace") as f:
            return "".join(l for l in f.readlines()[-15:] if "[Job" in l or l.startswith("E"))
    with open(os.path.join(tmp, "journaux", "cupsd.err"), errors="replace") as f:
        return f.read()[-2000:]


def arreter(cupsd):
    if cupsd and cupsd.poll() is None:
        cupsd.terminate()
        try:
            cupsd.wait(timeout=10)
        except subprocess.TimeoutExpired:
            cupsd.kill()
            cupsd.wait()


def lire_bmp(chemin):
    """(width, height, rows of (r, g, b)) of an 8-bit BMP."""
    with open(chemin, "rb") as f:
        d = f.read()
    largeur, hauteur = struct.unpack_from("<ii", d, 18)
    if d[:2] != b"BM" or struct.unpack_from("<H", d, 28)[0] != 8:
        raise Echec("%s is not an 8-bit BMP" % chemin)
    decalage = struct.unpack_from("<I", d, 10)[0]
    entete = struct.unpack_from("<I", d, 14)[0]
    couleurs = struct.unpack_from("<I", d, 46)[0] or 256
    palette = [tuple(d[14 + entete + 4 * k: 14 + entete + 4 * k + 3][::-1]) for k in range(couleurs)]
    pas = (largeur + 3) & ~3
    h = abs(hauteur)
    lignes = []
    for y in range(h):
        ligne = h - 1 - y if hauteur > 0 else y
        lignes.append([palette[b] for b in d[decalage + ligne * pas: decalage + ligne * pas + largeur]])
    return largeur, h, lignes


def lire_page(pdf, tmp):
    """The PDF's first page rendered at RESOLUTION: (width, height, bytes RGB)."""
    base = os.path.join(tmp, "page")
    subprocess.run(["pdftoppm", "-r", str(RESOLUTION), "-f", "1", "-l", "1", "-singlefile", pdf, base],
                   check=True, capture_output=True)
    with open(base + ".ppm", "rb") as f:
        d = f.read()
    # P6, width, height, maximum, then the pixels
    champs, pos = [], 0
    while len(champs) < 4:
        while d[pos:pos + 1].isspace():
            pos += 1
        debut = pos
        while not d[pos:pos + 1].isspace():
            pos += 1
        champs.append(d[debut:pos])
    if champs[0] != b"P6":
        raise Echec("pdftoppm gave no P6 picture")
    return int(champs[1]), int(champs[2]), d[pos + 1:]


def proche(a, b, ecart=40):
    return all(abs(x - y) <= ecart for x, y in zip(a, b))


def blanc(p):
    return min(p) >= 235


def colore(p):
    return max(p) - min(p) >= 80


def gris(p):
    """The grey of an sRGB colour, as colour management gives it: its
    luminance, encoded as sRGB again."""
    def lineaire(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    y = 0.2126 * lineaire(p[0]) + 0.7152 * lineaire(p[1]) + 0.0722 * lineaire(p[2])
    return round(255 * (12.92 * y if y <= 0.0031308 else 1.055 * y ** (1 / 2.4) - 0.055))


def verifier_page(pdf, tmp, feuille, paysage, couleur=True):
    """One A4 page, the sheet at the top-left corner of its printable area
    fitted to its width or height, in colour (or in grey on a printer without
    colour), its pixels as they are."""
    infos = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    champs = dict(l.split(":", 1) for l in infos.splitlines() if ":" in l)
    if champs.get("Pages", "").strip() != "1":
        raise Echec("%s has %s pages, not one" % (pdf, champs.get("Pages", "?").strip()))
    # The sheet of paper goes in upright either way; a landscape page is
    # printed turned on it.
    taille = champs.get("Page size", "").split()
    if len(taille) < 3 or abs(float(taille[0]) - A4[0]) > 1 or abs(float(taille[2]) - A4[1]) > 1:
        raise Echec("the page is not A4: %s" % champs.get("Page size", "?").strip())
    images = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True).stdout.splitlines()[2:]
    if len(images) != 1 or images[0].split()[5] != ("rgb" if couleur else "gray"):
        raise Echec("the page should hold one picture, in %s: %r" % ("RGB" if couleur else "grey", images))

    W, H, sheet = feuille
    if not couleur:
        sheet = [[(gris(s),) * 3 for s in ligne] for ligne in sheet]
    L, Hp, px = lire_page(pdf, tmp)
    if paysage:
        # the paper turned a quarter clockwise: its bottom-left corner is the
        # top-left corner of the landscape page
        largeur, hauteur = Hp, L

        def page(x, y):
            i = ((Hp - 1 - x) * L + y) * 3
            return px[i], px[i + 1], px[i + 2]
    else:
        largeur, hauteur = L, Hp

        def page(x, y):
            i = (y * L + x) * 3
            return px[i], px[i + 1], px[i + 2]
    # The queue's printable area is the whole page (the imageable area of A4
    # in cups-pdf's PPD): the picture's corner is the page's.
    if W / H > largeur / hauteur:
        dl, dh = largeur, H * largeur / W
    else:
        dl, dh = W * hauteur / H, hauteur
    if paysage == (dh != hauteur):
        raise Echec("a %s page should have the sheet fitted to its %s" %
                    (("landscape", "height") if paysage else ("portrait", "width")))

    # Each pixel of the saved sheet against the centre of its place on the
    # page (rendered at more than four times the sheet, so not smoothed): its
    # strokes and colours must be found where the scale puts them. The saved
    # sheet has 256 colours, the printed one all of the screen's: a few edges
    # of letters may differ.
    encre = justes = colores = colores_justes = 0
    for y in range(H):
        py = int((y + 0.5) * dh / H)
        for x in range(W):
            s = sheet[y][x]
            p = page(int((x + 0.5) * dl / W), py)
            if blanc(s) and blanc(p):
                continue
            encre += 1
            justes += proche(s, p)
            if colore(s):
                colores += 1
                colores_justes += proche(s, p)
    if encre == 0 or justes < 0.97 * encre:
        raise Echec("the printed sheet does not match the saved one: %d of %d inked pixels alike" % (justes, encre))
    if couleur and (colores < 100 or colores_justes < 0.97 * colores):
        raise Echec("the sheet's colours are not printed as they are: %d of %d coloured pixels alike"
                    % (colores_justes, colores))
    # Beyond the picture the page is blank.
    hors = sum(1 for y in range(0, hauteur, 4) for x in range(0, largeur, 4)
               if (x >= dl + 2 or y >= dh + 2) and not blanc(page(x, y)))
    if hors:
        raise Echec("%d pixels are printed outside the sheet's place" % hors)
    return dl, dh, justes, encre


def main():
    programme = os.path.abspath(sys.argv[1])
    tmp = tempfile.mkdtemp(prefix="colonnix-cups-")
    os.chmod(tmp, 0o755)
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("PRINTER", None)
    env.pop("LPDEST", None)
    env["HOME"] = os.path.join(tmp, "home")
    env["XDG_RUNTIME_DIR"] = os.path.join(tmp, "run")
    os.makedirs(env["HOME"])
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    dossier = os.path.join(tmp, "programme")
    os.makedirs(dossier)
    shutil.copy(programme, dossier)
    programme = os.path.join(dossier, "colonnix")

    # CTest's timeout ends this test with SIGTERM: the cleanup below still runs.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    serveurs = []
    xvfb = colonnix = None
    try:
        serveur(tmp, env, serveurs)

        lecture, ecriture = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-noreset", "-screen", "0",
                                 "%dx%dx24" % (LARGEUR, HAUTEUR), "-dpi", str(DPI), "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(ecriture,),
                                preexec_fn=mourir_avec_le_parent)
        os.close(ecriture)
        with os.fdopen(lecture) as f:
            affichage = ":" + f.readline().strip()
        if affichage == ":":
            raise Echec("Xvfb did not start")
        env["DISPLAY"] = affichage
        attendre(lambda: subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0,
                 delai=120.0, quoi="Xvfb to answer on " + affichage)

        pilote = serveur_x.Pilote(env)
        xdo, touches, cliquer = pilote.xdo, pilote.touches, pilote.cliquer

        colonnix = subprocess.Popen([programme], env=env, preexec_fn=mourir_avec_le_parent)
        attendre(lambda: xdo("search", "--onlyvisible", "--pid", str(colonnix.pid)).stdout.split(),
                 quoi="the main window")
        time.sleep(0.5)

        # 25+13 answered right, 52-7 wrong twice: aqua and red on the sheet
        cliquer(OPERATIONSPERSO)
        touches("2", "5", "plus", "1", "3", "Return")
        touches("8", "3", "Return", "Return")
        touches("5", "2", "minus", "7", "Return")
        touches("1", "Return", "Return", "2", "Return")

        cliquer(IMAGE13)
        cliquer(ENREGISTRER)
        resultats = os.path.join(dossier, "RESULTATS")
        attendre(lambda: any(f.endswith(".bmp") for f in os.listdir(resultats)), quoi="the saved sheet")
        time.sleep(0.3)
        bmp = [f for f in os.listdir(resultats) if f.endswith(".bmp")][0]
        feuille = lire_bmp(os.path.join(resultats, bmp))

        sortie = os.path.join(tmp, "pdf")
        bilans = []
        # portrait on the server's default printer, set to grey; landscape by
        # the user's own option for it (lpoptions also makes it the user's
        # default); then a printer without colour as the user's default
        cas = [("portrait", False, True, None),
               ("landscape", True, True, ["lpoptions", "-p", FILE, "-o", "landscape"]),
               ("portrait on a printer without colour", False, False, ["lpoptions", "-d", GRIS])]
        for nom, paysage, couleur, reglage in cas:
            if reglage:
                subprocess.run(reglage, env=env, check=True, capture_output=True)
                cliquer(IMAGE13)
            avant = set(os.listdir(sortie))
            cliquer(IMPRIMER)

            def imprime():
                # the PDF is complete once the server has no job left
                nouveaux = set(os.listdir(sortie)) - avant
                en_cours = subprocess.run(["lpstat", "-o"], env=env, capture_output=True, text=True).stdout
                return nouveaux and not en_cours.strip()
            try:
                attendre(imprime, delai=60.0, quoi="the PDF of the print job (%s)" % nom)
            except Echec as e:
                raise Echec("%s; the server says: %s" % (e, journal(tmp)))
            pdf = os.path.join(sortie, sorted(set(os.listdir(sortie)) - avant)[0])
            if os.environ.get("COLONNIX_GARDER_PDF"):
                shutil.copy(pdf, "%s-%d.pdf" % (os.environ["COLONNIX_GARDER_PDF"], len(bilans) + 1))
            try:
                bilans.append((nom, paysage, verifier_page(pdf, tmp, feuille, paysage, couleur)))
            except Echec as e:
                raise Echec("%s: %s" % (nom, e))

        touches("Escape")
        colonnix.wait(timeout=10)
        print("real print job: each one A4 page, the saved sheet %dx%d alike at the top-left corner: %s" %
              (feuille[0], feuille[1],
               "; ".join("%s, fitted to the %s (%.0fx%.0f px at %d dpi, %d of %d inked pixels alike)"
                         % (nom, "height" if p else "width", dl, dh, RESOLUTION, j, e)
                         for nom, p, (dl, dh, j, e) in bilans)))
        return 0
    except Sauter as e:
        print("real print job SKIPPED: %s" % e)
        return 77
    except (Echec, subprocess.TimeoutExpired, subprocess.CalledProcessError) as e:
        print("real print job FAILED: %s" % e)
        return 1
    finally:
        if colonnix and colonnix.poll() is None:
            colonnix.kill()
        for cupsd in serveurs:
            arreter(cupsd)
        if xvfb:
            xvfb.terminate()
        if not os.environ.get("COLONNIX_GARDER_PDF"):
            shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
