#!/usr/bin/python3
"""The voice in the browser, in Debian's headless Chromium, the served folder
on a loopback server of this test's own with a class file saying "voix = oui"
beside index.html (the program then speaks from the start).

- Without the class file and nothing touched but a series button: nothing
  said, no audio context made, the voice's pack not fetched.
- A French voice of the browser's own (a fake speechSynthesis put in the page
  before it loads, whose list of voices comes late, as Chrome's does): a
  series started says its name and its operation with the device's French
  voice, in French; cancelling the series cuts it; the speaker held one
  second turns the voice off and a new series says nothing; the pack is
  never fetched.
- No voice in the browser: the pack is fetched beside index.html and played
  through Web Audio (the buffers started, their samples not silent, their
  lengths those of a spoken sentence), a cancel stops the one playing; the
  page loaded again with the server stopped plays it from the service
  worker's copy.
- The pack missing on the server, or an audio context the browser refuses:
  silent, the reason told once on the console, the series goes on.

Prints the first sound's delay from the click that asks for it, for both
voices (the README's figure; the goal is 150 ms).

    tests/web/voix_web.py <served folder>
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
sys.path.insert(0, os.path.dirname(ICI))
import cdp  # noqa: E402
import bout_en_bout as bureau  # noqa: E402  (the places at 1366 x 768)
from classe_bout_en_bout import BUTTON2, BUTTON6  # noqa: E402
from bout_en_bout_web import Echec, Marche, comparer  # noqa: E402
from classe_web import attendre_console  # noqa: E402
from service import servir  # noqa: E402

LARGEUR, HAUTEUR = bureau.LARGEUR, bureau.HAUTEUR
CLASSE_VOIX = "version = 2\nvoix = oui\n"
IMAGEVOIX = bureau.centre([bureau.PANEL1], (548, 156, 32, 32))
PAQUET = "voix-fr.recueil"
SERIE = "nombres à  2 chiffres sans retenue. "

# In every page: the time of the last click, the audio contexts made, and
# each buffer the page plays (when, how long, how loud, when stopped).
SONDES = """
(() => {
  window.__clic = null;
  window.addEventListener("pointerdown", () => { window.__clic = performance.now(); }, true);
  window.__contextes = 0;
  window.__sons = [];
  const Contexte = window.AudioContext;
  if (Contexte) {
    window.AudioContext = function (...a) { window.__contextes++; return new Contexte(...a); };
    window.AudioContext.prototype = Contexte.prototype;
    const source = AudioBufferSourceNode.prototype, start = source.start, stop = source.stop;
    source.start = function (...a) {
      const d = this.buffer.getChannelData(0);
      let crete = 0;
      for (let k = 0; k < d.length; ++k) crete = Math.max(crete, Math.abs(d[k]));
      this.__n = window.__sons.length;
      window.__sons.push({t: performance.now(), duree: this.buffer.duration, crete: crete, arrete: null,
                          latence: this.context.outputLatency || this.context.baseLatency || 0});
      return start.apply(this, a);
    };
    source.stop = function (...a) {
      const s = window.__sons[this.__n];
      if (s && s.arrete === null) s.arrete = performance.now();
      return stop.apply(this, a);
    };
  }
})();
"""

# The browser's speech replaced by a recording one. francaise: whether its
# list (given late) holds French voices.
def synthese(francaise):
    return """
(() => {
  const appels = window.__paroles = [];
  const toutes = [
    {name: "English", lang: "en-US", localService: true, default: true, voiceURI: "en"},
    %s
  ];
  let donnee = false;
  const evenements = new EventTarget();
  const synthese = {
    speaking: false, pending: false, paused: false,
    getVoices() { return donnee ? toutes.slice() : []; },
    speak(u) {
      appels.push({quoi: "speak", texte: u.text, lang: u.lang, voix: u.voice ? u.voice.name : null,
                   t: performance.now()});
      setTimeout(() => { if (u.onstart) u.onstart({}); }, 0);
    },
    cancel() { appels.push({quoi: "cancel", t: performance.now()}); },
    addEventListener(...a) { evenements.addEventListener(...a); },
    removeEventListener(...a) { evenements.removeEventListener(...a); },
  };
  Object.defineProperty(window, "speechSynthesis", {value: synthese, configurable: true});
  window.SpeechSynthesisUtterance = function (texte) { this.text = texte; this.lang = ""; this.voice = null; };
  setTimeout(() => { donnee = true; evenements.dispatchEvent(new Event("voiceschanged")); }, 300);
})();
""" % ("""{name: "Distante", lang: "fr-FR", localService: false, default: false, voiceURI: "fr-d"},
    {name: "Locale", lang: "fr-CA", localService: true, default: false, voiceURI: "fr-l"},
    {name: "Locale France", lang: "fr-FR", localService: true, default: false, voiceURI: "fr-lf"},"""
       if francaise else "")

SANS_AUDIO = """
window.AudioContext = function () { throw new Error("refusé"); };
window.webkitAudioContext = undefined;
"""


def ailleurs(nav):
    """The pointer off every control: one it rests on says its name."""
    nav.commande("Input.dispatchMouseEvent", type="mouseMoved", x=1, y=1)


def cliquer(m, point):
    m.cliquer(point)
    ailleurs(m.nav)


def tenir(nav, point, duree=1.3):
    nav.commande("Input.dispatchMouseEvent", type="mouseMoved", x=point[0], y=point[1])
    nav.commande("Input.dispatchMouseEvent", type="mousePressed", x=point[0], y=point[1], button="left", clickCount=1)
    time.sleep(duree)
    nav.commande("Input.dispatchMouseEvent", type="mouseReleased", x=point[0], y=point[1], button="left", clickCount=1)
    ailleurs(nav)


def ouvrir(adresse, *scripts):
    """A fresh browser with these scripts run in every page before its own."""
    nav = cdp.Navigateur(LARGEUR, HAUTEUR)
    for s in (SONDES,) + scripts:
        nav.commande("Page.addScriptToEvaluateOnNewDocument", source=s)
    m = Marche(nav, adresse)
    m.demarrer()
    return nav, m


def attendre(nav, expression, quoi, delai=10):
    if not nav.attendre(expression, delai):
        raise Echec(quoi)
    return nav.evaluer(expression)


def serie_commencee(m):
    """A series started from its button: the board shows its operation."""
    avant = m.ecran()
    cliquer(m, BUTTON2)
    m.ecranquand(lambda e: comparer(avant, e) > 0.001)


def demandes(serveur):
    return [p for p in serveur.demandes if p.split("?")[0] == "/" + PAQUET]


def sans_voix_allumee(adresse, serveur):
    nav, m = ouvrir(adresse, synthese(True))
    try:
        serie_commencee(m)
        time.sleep(1.5)
        if nav.evaluer("window.__paroles.length") or nav.evaluer("window.__contextes"):
            raise Echec("the voice spoke or made sound while nobody turned it on: "
                        + str(nav.evaluer("JSON.stringify(window.__paroles)")))
        if demandes(serveur):
            raise Echec("the voice's pack was fetched on a visit without the voice")
    finally:
        nav.fermer()


def voix_du_navigateur(adresse, serveur):
    nav, m = ouvrir(adresse, synthese(True))
    try:
        serie_commencee(m)
        dit = "window.__paroles.filter(p => p.quoi === 'speak').length"
        attendre(nav, dit, "the browser's voice said nothing for the series")
        appels = nav.evaluer("window.__paroles")
        parole = [a for a in appels if a["quoi"] == "speak"][-1]
        if not (parole["texte"].startswith(SERIE) and " plus " in parole["texte"] and parole["texte"].endswith(".")):
            raise Echec(f"the series said {parole['texte']!r}")
        if (parole["lang"], parole["voix"]) != ("fr-FR", "Locale France"):
            raise Echec(f"said with {parole['voix']!r} in {parole['lang']!r}, not the device's voice of France")
        # a new sentence cuts the last: cancel() just before each speak()
        if appels[appels.index(parole) - 1]["quoi"] != "cancel":
            raise Echec(f"speak() without a cancel() before it: {appels}")
        delai = parole["t"] - nav.evaluer("window.__clic")

        n = len(nav.evaluer("window.__paroles"))
        cliquer(m, BUTTON6)
        attendre(nav, f"window.__paroles.slice({n}).some(p => p.quoi === 'cancel')",
                 "the cancel did not cut the browser's voice")
        tenir(nav, IMAGEVOIX)
        n = len(nav.evaluer("window.__paroles"))
        serie_commencee(m)
        time.sleep(1.5)
        apres = [a for a in nav.evaluer("window.__paroles")[n:] if a["quoi"] == "speak"]
        if apres:
            raise Echec(f"the voice turned off still said {apres}")
        if demandes(serveur) or nav.evaluer("window.__contextes"):
            raise Echec("the pack was fetched, or sound made, while the browser had its own French voice")
        return delai
    finally:
        nav.fermer()


def voix_enregistree(adresse, serveur):
    nav, m = ouvrir(adresse, synthese(False))
    delais = []
    try:
        # asked for once the browser's list of voices stayed without French
        fin = time.monotonic() + 10
        while not demandes(serveur):
            if time.monotonic() > fin:
                raise Echec("the pack was not fetched with no French voice in the browser")
            time.sleep(0.1)
        time.sleep(0.5)

        def une_serie(quoi):
            n = nav.evaluer("window.__sons.length")
            serie_commencee(m)
            son = attendre(nav, f"window.__sons[{n}]", f"{quoi}: nothing played")
            if son["crete"] < 0.05:
                raise Echec(f"{quoi}: a silent buffer (peak {son['crete']:.3f})")
            # the series' name and a two-number operation, spoken
            if not 1.5 <= son["duree"] <= 15:
                raise Echec(f"{quoi}: a buffer of {son['duree']:.2f} s for the series' sentence")
            delais.append(son["t"] - nav.evaluer("window.__clic") + 1000 * son["latence"])
            # cancelled while it plays: that buffer is stopped, nothing else starts
            cliquer(m, BUTTON6)
            attendre(nav, f"window.__sons[{n}].arrete !== null", f"{quoi}: the cancel did not stop the sound")
            time.sleep(0.5)
            if nav.evaluer("window.__sons.length") != n + 1:
                raise Echec(f"{quoi}: sound started after the cancel")
            return son

        for k in range(3):
            une_serie(f"the recorded voice, series {k + 1}")
        if len(demandes(serveur)) != 1:
            raise Echec(f"the pack was fetched {len(demandes(serveur))} times")

        # offline, the service worker's copy
        serveur.shutdown()
        serveur.server_close()
        nav.aller(adresse)
        if not nav.attendre("document.getElementById('qtcanvas').style.display === 'block'"):
            raise Echec("the page did not start again offline")
        time.sleep(1.5)
        une_serie("offline")
        return delais
    finally:
        nav.fermer()


def premiers_sons(adresse, serveur, francaise, fois):
    """The delays from a series' click to its first sound, fois series: the
    browser's speak() call, or the recorded voice's buffer started plus the
    output latency the browser reports (the pack fetched before)."""
    nav, m = ouvrir(adresse, synthese(francaise))
    sons = "window.__paroles.filter(p => p.quoi === 'speak')" if francaise else "window.__sons"
    try:
        fin = time.monotonic() + 10
        while not francaise and not demandes(serveur):
            if time.monotonic() > fin:
                raise Echec("the pack was not fetched")
            time.sleep(0.1)
        time.sleep(1)
        delais = []
        for _ in range(fois):
            n = nav.evaluer(sons + ".length")
            serie_commencee(m)
            son = attendre(nav, f"{sons}[{n}]", "nothing said")
            delais.append(son["t"] - nav.evaluer("window.__clic") + 1000 * son.get("latence", 0))
            cliquer(m, BUTTON6)
            time.sleep(0.3)
        return delais
    finally:
        nav.fermer()


def dossier_avec_voix(dossier, tmp):
    """A copy of the served folder with a class file that turns the voice on."""
    avec = os.path.join(tmp, "avec")
    shutil.copytree(os.path.abspath(dossier), avec)
    with open(os.path.join(avec, "classe.colonnix"), "w", encoding="utf-8") as f:
        f.write(CLASSE_VOIX)
    return avec


def silencieuse(adresse, scripts, raison, quoi):
    nav, m = ouvrir(adresse, *scripts)
    try:
        serie_commencee(m)
        attendre_console(nav, "colonnix : Pas de voix : " + raison)
        if nav.evaluer("window.__sons.length"):
            raise Echec(f"{quoi}: sound played")
        # the program goes on: the next operation comes
        cliquer(m, BUTTON6)
        serie_commencee(m)
    finally:
        nav.fermer()


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("dossier")
    a = arguments.parse_args()
    tmp = tempfile.mkdtemp(prefix="colonnix-voix-web-")
    sans = os.path.join(tmp, "sans")
    shutil.copytree(os.path.abspath(a.dossier), sans)
    if not os.path.isfile(os.path.join(sans, PAQUET)):
        print(f"voice in Chromium FAILED: no {PAQUET} in the served folder")
        return 1
    avec = dossier_avec_voix(sans, tmp)
    serveurs = []

    def servir_ici(dossier, **options):
        serveur, adresse = servir(dossier, comprime=True, **options)
        serveurs.append(serveur)
        return serveur, adresse

    try:
        serveur, adresse = servir_ici(sans)
        sans_voix_allumee(adresse, serveur)

        serveur, adresse = servir_ici(avec)
        propre = voix_du_navigateur(adresse, serveur)

        serveur, adresse = servir_ici(avec)
        enregistree = voix_enregistree(adresse, serveur)

        os.remove(os.path.join(avec, PAQUET))
        os.remove(os.path.join(avec, PAQUET + ".gz"))
        _, adresse = servir_ici(avec)
        silencieuse(adresse, [synthese(False)], "le fichier de la voix n'a pas pu être téléchargé.",
                    "the pack missing")
        for nom in (PAQUET, PAQUET + ".gz"):
            shutil.copyfile(os.path.join(sans, nom), os.path.join(avec, nom))
        _, adresse = servir_ici(avec)
        silencieuse(adresse, [synthese(False), SANS_AUDIO], "aucune sortie de son ne répond.",
                    "the audio context refused")

        print("voice in Chromium passed: first sound after the click %.0f ms with the browser's voice (its "
              "speak() call), %s ms with the recorded voice (median %.0f ms, its buffer started, plus the "
              "output latency the browser reports)"
              % (propre, " / ".join("%.0f" % d for d in enregistree), statistics.median(enregistree)))
        return 0
    except (Echec, TimeoutError, RuntimeError) as e:
        print(f"voice in Chromium FAILED: {e}")
        return 1
    finally:
        for s in serveurs:
            s.liberer()
            s.shutdown()
            s.server_close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
