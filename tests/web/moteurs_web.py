#!/usr/bin/python3
"""The browser build walked in each engine: Chromium, Firefox, WebKitGTK.

The served page carries a probe of the test's own, first in its head, so
that every engine reports the same things: errors (console.error, uncaught
errors and promise rejections), what the page asked of the browser (storage
persistence, full screen), the name and bytes of every download, the frame
that asked to print.

In each engine: the main screen compared with the native program's; a touch
(where the driver gives touch, else a click) shows the pad and asks for full
screen, a refused request asked again at the next gesture; an own-operation
series played on the pad and on the keyboard, one answer wrong and corrected;
a first name; the sheet saved (downloaded under the same name as in every
engine, a BMP of the sheet's size); no storage prompt before that first save;
printed from a frame holding the sheet alone; the journal downloaded, the
same after a reload; no error in the console; and, where WebGL is off, a
French message.

    tests/web/moteurs_web.py <served folder> [--natif <native colonnix>] [--moteur NAME]...

An engine not installed is skipped, saying why; exit status 0 when every
engine present passed.
"""
import argparse
import base64
import csv
import functools
import http.server
import io
import os
import re
import sys
import tempfile
import threading
import time

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.dirname(ICI))
import bout_en_bout as bureau  # noqa: E402
import bout_en_bout_web as web  # noqa: E402
import moteurs  # noqa: E402
from moteurs import ALT, ENTREE, F9, PAVE_NUMERIQUE  # noqa: E402
from service import Service  # noqa: E402

LARGEUR, HAUTEUR = bureau.LARGEUR, bureau.HAUTEUR

# The sheet's name as downloaded: the first name, the series' date, " à ", its hour.
NOMFICHE = re.compile(r"^Léa [a-z]+ \d{1,2} \S+ \d{4} à \d\d h \d\d\.bmp$")

SONDE = r"""<script>
(function () {
  var s = window.__sonde = {erreurs: [], persistances: 0, pleinecran: 0, telechargements: [],
                            impressions: []};
  var dire = function (quoi) { s.erreurs.push(String(quoi)); };
  var erreur = console.error;
  console.error = function () { dire([].slice.call(arguments).join(" ")); return erreur.apply(console, arguments); };
  addEventListener("error", function (e) { dire("uncaught: " + e.message); }, true);
  addEventListener("unhandledrejection", function (e) { dire("unhandled rejection: " + e.reason); });
  if (navigator.storage && navigator.storage.persist) {
    var persister = navigator.storage.persist;
    navigator.storage.persist = function () { s.persistances++; return persister.apply(this, arguments); };
  }
  // The first full-screen request is refused, as Firefox refuses the click
  // that focuses its window; the next is granted, without the viewport
  // growing to the whole display under the screenshots.
  if (Element.prototype.requestFullscreen) Element.prototype.requestFullscreen = function () {
    s.pleinecran++;
    return s.pleinecran === 1 ? Promise.reject(new TypeError("refused by the test")) : Promise.resolve();
  };
  // A download: its name and bytes, whatever the engine then does with it.
  var cliquer = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download) {
      var d = {nom: this.download, octets: null};
      s.telechargements.push(d);
      fetch(this.href).then(function (r) { return r.arrayBuffer(); }).then(function (b) {
        var o = new Uint8Array(b), t = "";
        for (var k = 0; k < o.length; k += 8192) t += String.fromCharCode.apply(null, o.subarray(k, k + 8192));
        d.octets = btoa(t);
      });
    }
    return cliquer.apply(this, arguments);
  };
  // Printing is recorded instead of opening a dialog. (A frame's load
  // passes through the document, not the window.)
  document.addEventListener("load", function (e) {
    var cadre = e.target;
    if (!cadre || cadre.tagName !== "IFRAME") return;
    cadre.contentWindow.print = function () {
      var doc = cadre.contentDocument, img = doc.querySelector("img");
      s.impressions.push({images: doc.images.length, largeur: img ? img.naturalWidth : 0,
                          hauteur: img ? img.naturalHeight : 0});
    };
  }, true);
  SANSWEBGL
})();
</script>"""

SANSWEBGL = """var contexte = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (genre) {
    return /webgl/.test(genre) ? null : contexte.apply(this, arguments);
  };"""


class Sonde(Service):
    """The served folder, its pages with the probe first in their head."""
    sonde = ""

    def send_head(self):
        chemin = self.path.split("?")[0]
        if chemin == "/":
            chemin = "/index.html"
        if not chemin.endswith(".html") or "/" in chemin[1:]:
            return super().send_head()
        try:
            with open(os.path.join(self.directory, chemin[1:]), encoding="utf-8") as f:
                page = f.read().replace("<head>", "<head>\n" + self.sonde, 1).encode("utf-8")
        except OSError:
            return super().send_head()
        Service.envoyes += len(page)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return io.BytesIO(page)


def servir(dossier, sonde, comprime=False):
    """(server, address) of dossier with sonde first in its pages; the .gz
    copies sent where the browser takes them if comprime."""
    genre = type("SondeDe", (Sonde,), {"sonde": sonde, "comprime": comprime})
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(genre, directory=dossier))
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    return serveur, f"http://127.0.0.1:{serveur.server_address[1]}/"


Echec = web.Echec  # the screen helpers borrowed from the Chromium walk raise it too


class Marche(web.Marche):
    """The Chromium walk's screen and pointer helpers, on any engine (an
    engine has capture and clic as cdp.Navigateur has)."""

    def __init__(self, m, adresse):
        super().__init__(m, adresse)
        self.m = m

    def attendre(self, expression, delai=30):
        fin = time.monotonic() + delai
        while not self.m.evaluer(expression):
            if time.monotonic() > fin:
                return False
            time.sleep(0.1)
        return True

    def demarrer(self):
        self.m.aller(self.adresse)
        if not self.attendre(web.CANVAS_MONTRE, 60):
            raise Echec("the program did not start: " + str(self.m.evaluer(
                "document.getElementById('texte').textContent")))
        time.sleep(0.5)

    def sonde(self, quoi):
        return self.m.evaluer(f"window.__sonde.{quoi}")

    def telechargement(self, delai=20):
        """(name, bytes) of the next download, as the page gave it and as the
        engine saved it, where it saves into a folder of ours: the same name."""
        n = 0  # the list is emptied after each
        if not self.attendre(f"window.__sonde.telechargements.length > {n} && "
                             f"window.__sonde.telechargements[{n}].octets !== null", delai):
            raise Echec("no download")
        d = self.sonde(f"telechargements[{n}]")
        self.m.evaluer("window.__sonde.telechargements.length = 0, true")
        octets = base64.b64decode(d["octets"])
        if self.m.telechargements is not None:
            nom, donnees = self.m.telecharge(delai)
            if nom != d["nom"] or donnees != octets:
                raise Echec(f"the page downloaded {d['nom']!r}, the browser saved {nom!r}"
                            + ("" if donnees == octets else " with other bytes"))
        return d["nom"], octets

    def journal(self):
        self.m.touches([ALT, F9])
        nom, donnees = self.telechargement()
        if nom != "journal.csv":
            raise Echec(f"unexpected download {nom!r}")
        return list(csv.reader(io.StringIO(donnees.decode("utf-8-sig"), newline=""), delimiter=";"))

    def erreurs(self, ou):
        vues = self.sonde("erreurs") + self.m.erreurs()
        self.m.evaluer("window.__sonde.erreurs.length = 0, true")
        if vues:
            raise Echec(f"errors in the console {ou}: {vues}")


def marche(m, adresse, natif, rapport):
    w = Marche(m, adresse)
    w.demarrer()
    w.erreurs("at start")
    if w.sonde("persistances"):
        raise Echec("storage persistence asked at start, where the browser prompts for it")

    if natif is not None:
        part = web.comparer(natif, w.ecran())
        if part > web.PART_MAX:
            raise Echec(f"the main screen differs from the native one on {part:.2%} of its pixels")
        rapport.append(f"main screen as the native one but for {part:.2%} of its pixels")

    # a touch shows the pad (a click where the driver has no touch)
    sable = lambda e: web.pixel(e, bureau.haut_de_touche("5")) == bureau.SABLE  # noqa: E731
    if sable(w.ecran()):
        raise Echec("the pad is shown before it was asked for")
    m.toucher(bureau.echelle(20), HAUTEUR // 2)
    if not sable(w.ecranquand(sable)):
        m.clic(*bureau.IMAGECLAVIER)
        if not sable(w.ecranquand(sable)):
            raise Echec("neither a touch nor the pad's picture showed the pad")
        rapport.append("the pad shown by a click (the driver's touch reached no touch event)")
    else:
        rapport.append("the pad shown by a touch")
    # the first request refused by the probe: the next gesture asks again,
    # and once granted, no other does
    w.cliquer((bureau.echelle(20), HAUTEUR // 2))
    w.cliquer((bureau.echelle(20), HAUTEUR // 2))
    if w.sonde("pleinecran") != 2:
        raise Echec(f"full screen, refused once then granted, was asked {w.sonde('pleinecran')} time(s)")

    w.premiere_au_pave()
    for i, (texte, reponse) in enumerate(web.OPERATIONS[1:], start=1):
        touches = [PAVE_NUMERIQUE[c] for c in texte] + [ENTREE]
        if i == 3:
            touches += ["1", ENTREE, ENTREE]  # wrong, then "corriger"
        m.touches(touches + list(reversed(reponse)) + [ENTREE, ENTREE])
        time.sleep(0.1)
    coupe = bureau.centre([bureau.PANEL1], (283, 195, 1, 1))
    ecran = w.ecranquand(lambda e: web.pixel(e, coupe) == (255, 128, 64))
    for k, gauche in enumerate(bureau.STRIP_LEFTS):
        p = web.pixel(ecran, bureau.centre([bureau.PANEL1], (gauche + 10, 109 + 8, 1, 1)))
        if not (p[0] > 150 and p[1] > 100 and p[2] < 100):
            raise Echec(f"strip place {k + 1} is not a right answer: {p}")
    if web.pixel(ecran, coupe) != (255, 128, 64):
        raise Echec("the trophy is not shown")
    rapport.append("a series of ten played (the pad, the keys, one correction)")
    if w.sonde("persistances"):
        raise Echec("storage persistence asked before anything was saved")

    # a first name, the sheet saved
    w.cliquer(bureau.IMAGE28)
    m.touches(list("Léa") + [ENTREE])
    w.cliquer(bureau.IMAGE13)
    w.cliquer(bureau.ENREGISTRER)
    nom, bmp = w.telechargement()
    if not NOMFICHE.match(nom):
        raise Echec(f"the sheet downloaded as {nom!r}")
    attendu = (bureau.FICHE_LARGEUR - 2, bureau.echelle(444) - 2, 8)
    if web.lire_bmp(bmp) != attendu:
        raise Echec(f"downloaded sheet {web.lire_bmp(bmp)}, expected {attendu}")
    if m.evaluer("!!(navigator.storage && navigator.storage.persist)"):
        if w.sonde("persistances") != 1:
            raise Echec(f"the first save asked for persistence {w.sonde('persistances')} times")
        bandeau = m.evaluer("document.getElementById('stockage').hidden")
        rapport.append(f"sheet downloaded as {nom}; persistence asked at that save"
                       + ("" if bandeau else ", the page saying why while the browser asks"))
    else:
        rapport.append(f"sheet downloaded as {nom}; the engine has no persistent storage to ask for")

    w.cliquer(web.IMPRIMER)
    if not w.attendre("window.__sonde.impressions.length", 10):
        raise Echec("printing opened no print dialog")
    impressions = w.sonde("impressions")
    if impressions != [{"images": 1, "largeur": attendu[0], "hauteur": attendu[1]}]:
        raise Echec(f"unexpected print: {impressions}")

    lignes = w.journal()
    if len(lignes) != 2 or lignes[1][1] != "Léa" or lignes[1][4] != nom or lignes[1][3] != "10 / 10":
        raise Echec(f"unexpected journal: {lignes}")
    w.erreurs("during the series")
    time.sleep(1)  # the write-back to the browser's storage
    w.demarrer()
    if w.journal() != lignes:
        raise Echec("the journal changed over a reload")
    w.erreurs("after the reload")
    rapport.append("printed from a frame with the sheet alone; the journal kept over a reload; no console error")


def sans_webgl(m, adresse, rapport):
    m.aller(adresse)
    w = Marche(m, adresse)
    if not w.attendre("document.getElementById('recommencer').hidden === false", 30):
        raise Echec("without WebGL, the page showed no message")
    texte = m.evaluer("document.getElementById('texte').textContent")
    if "WebGL" not in texte or not texte.startswith("Colonnix ne peut pas dessiner") or "Error" in texte:
        raise Echec(f"without WebGL the page says {texte!r}")
    rapport.append("without WebGL, a French message")


def un_moteur(nom, dossier, natif):
    rapport = []
    try:
        m = moteurs.moteur(nom, LARGEUR, HAUTEUR)
    except moteurs.Absent as e:
        print(f"walk in {nom}: SKIPPED, {e}")
        return True
    echec_png = os.path.join(tempfile.gettempdir(), f"colonnix-{nom}-echec.png")
    serveurs = []
    try:
        serveur, adresse = servir(dossier, SONDE.replace("SANSWEBGL", ""))
        serveurs.append(serveur)
        marche(m, adresse, natif, rapport)
        # another origin: a new storage, a new service worker
        serveur, adresse = servir(dossier, SONDE.replace("SANSWEBGL", SANSWEBGL))
        serveurs.append(serveur)
        sans_webgl(m, adresse, rapport)
        print(f"walk in {m.nom}: " + "; ".join(rapport))
        return True
    except (Echec, TimeoutError, RuntimeError) as e:
        try:
            with open(echec_png, "wb") as f:
                f.write(m.capture())
        except Exception:
            pass
        print(f"walk in {m.nom} FAILED: {e} (screen in {echec_png}; so far: {'; '.join(rapport)})")
        return False
    finally:
        m.fermer()
        for s in serveurs:
            s.shutdown()
            s.server_close()


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("dossier")
    arguments.add_argument("--natif")
    arguments.add_argument("--moteur", action="append", choices=moteurs.MOTEURS)
    a = arguments.parse_args()
    natif = web.ecran_natif(a.natif) if a.natif else None
    resultats = [un_moteur(nom, os.path.abspath(a.dossier), natif) for nom in a.moteur or moteurs.MOTEURS]
    return 0 if all(resultats) else 1


if __name__ == "__main__":
    sys.exit(main())
