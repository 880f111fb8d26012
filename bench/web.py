#!/usr/bin/python3
"""Benchmark of the browser build on loopback, in each engine: Chromium,
Firefox ESR and WebKitGTK (tests/web/moteurs.py; an engine not installed is
skipped, saying so).

    bench/web.py <served folder> [--fois N] [--moteur NAME]... [--vide <folder>]

Served as a web server that sends the folder's .gz copies (as nginx's
gzip_static does), on a fresh profile each time, it measures:

- what the page downloads on a first visit, compressed as it travels (the
  bytes the server sent, the service worker's fetches included);
- the first screen: from the start of navigation to the end of the program's
  first drawing into the page's canvas (its first WebGL draw call);
- a key to the board drawn again: from the key event given to the page to the
  end of the drawing that shows it (a digit typed on the board, then
  Backspace, over and over), the wait for the browser's next frame included.

With --vide, the folder of an empty Qt window built with the same Qt
(bench/web-vide, fenetre_vide.html), whose first screen is measured in the
same engines the same way: the engine's own cost, the program's ratio to it.

- the voice's first sound: from the click on a series button to the
  browser's speak() call (its own French voice, a recording stand-in put in
  the page, as in tests/web/voix_web.py) or to the recorded voice's buffer
  started plus the output latency the browser reports (no French voice),
  ten series each, in a copy of the folder whose class file turns the
  voice on.

Prints the medians (and the 95th percentile of the keys) over N visits.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ICI, "..", "tests", "web"))
sys.path.insert(0, os.path.join(ICI, "..", "tests"))
import bout_en_bout as bureau  # noqa: E402
import moteurs  # noqa: E402
import moteurs_web  # noqa: E402
from service import Service, servir  # noqa: E402
import voix_web  # noqa: E402

# The end of every draw call into a WebGL context, in the page's own clock
# (milliseconds since the navigation started).
SONDE = """
(() => {
  window.__dessins = [];
  const avant = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (genre, ...reste) {
    const c = avant.call(this, genre, ...reste);
    if (c && /webgl/.test(genre) && !c.__sonde) {
      c.__sonde = true;
      for (const nom of ["drawArrays", "drawElements"]) {
        const f = c[nom].bind(c);
        c[nom] = (...a) => { const r = f(...a); window.__dessins.push(performance.now()); return r; };
      }
    }
    return c;
  };
})();
"""

# One key given to the canvas, where the program listens; resolves with the
# time from the event to the end of the first drawing after it.
TOUCHE = """
(cle, code, clavier) => new Promise((fini) => {
  const canvas = document.getElementById("qtcanvas");
  const n = window.__dessins.length;
  const t0 = performance.now();
  for (const type of ["keydown", "keyup"])
    canvas.dispatchEvent(new KeyboardEvent(type, {key: cle, code: code, keyCode: clavier, which: clavier,
                                                  bubbles: true, cancelable: true}));
  const attendre = () => {
    if (window.__dessins.length > n) fini(window.__dessins[n] - t0);
    else if (performance.now() - t0 > 1000) fini(-1);
    else requestAnimationFrame(() => setTimeout(attendre, 0));
  };
  attendre();
})
"""


def visite(nom, adresse, touches_aussi=True):
    m = moteurs.moteur(nom, bureau.LARGEUR, bureau.HAUTEUR)
    try:
        Service.envoyes = 0
        m.aller(adresse)
        fin = time.monotonic() + 60
        while not m.evaluer("window.__dessins.length"):
            if time.monotonic() > fin:
                raise RuntimeError("nothing drawn")
            time.sleep(0.02)
        premier = m.evaluer("window.__dessins[0]")
        if not touches_aussi:
            return 0, premier, []
        time.sleep(2)  # the service worker fetches the rest
        octets = Service.envoyes

        # a series, the first result cell lit: a digit, Backspace, again and again
        m.clic(*bureau.panel2((4, 3, 197, 19)))  # "nombres à  2 chiffres sans retenue"
        time.sleep(0.3)
        touches = []
        for k in range(60):
            for cle, code, clavier in (("5", "Digit5", 53), ("Backspace", "Backspace", 8)):
                d = m.evaluer(f"({TOUCHE})({cle!r}, {code!r}, {clavier})")
                if d >= 0:
                    touches.append(d)
        return octets, premier, touches
    finally:
        m.fermer()


def mesurer(nom, dossier, fois, page="", touches_aussi=True):
    serveur, adresse = moteurs_web.servir(dossier, "<script>" + SONDE + "</script>", comprime=True)
    tailles, premiers, touches = [], [], []
    try:
        for _ in range(fois):
            o, p, t = visite(nom, adresse + page, touches_aussi)
            tailles.append(o)
            premiers.append(p)
            touches += t
    finally:
        serveur.shutdown()
        serveur.server_close()
    return tailles, premiers, sorted(touches)


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("dossier")
    arguments.add_argument("--fois", type=int, default=5)
    arguments.add_argument("--moteur", action="append", choices=moteurs.MOTEURS)
    arguments.add_argument("--vide")
    a = arguments.parse_args()
    for nom in a.moteur or moteurs.MOTEURS:
        try:
            tailles, premiers, touches = mesurer(nom, os.path.abspath(a.dossier), a.fois)
        except moteurs.Absent as e:
            print(f"{nom}: SKIPPED, {e}")
            continue
        print(f"{nom}: downloaded: {statistics.median(tailles) / 1e6:.2f} MB compressed")
        print(f"{nom}: first screen: {statistics.median(premiers):.0f} ms after navigation (median of {a.fois}, "
              f"{min(premiers):.0f} to {max(premiers):.0f})")
        if a.vide:
            _, vides, _ = mesurer(nom, os.path.abspath(a.vide), a.fois, "fenetre_vide.html", False)
            print(f"{nom}: first screen of an empty Qt window: {statistics.median(vides):.0f} ms "
                  f"({min(vides):.0f} to {max(vides):.0f}); the program's ratio to it: "
                  f"{statistics.median(premiers) / statistics.median(vides):.2f}")
        if touches:
            print(f"{nom}: key to the board drawn again: median {statistics.median(touches):.1f} ms, "
                  f"95th percentile {touches[int(0.95 * (len(touches) - 1))]:.1f} ms ({len(touches)} keys)")

    # The voice, in Chromium: its DevTools protocol puts the stand-in voice in the page.
    tmp = tempfile.mkdtemp(prefix="colonnix-bench-voix-")
    try:
        avec = voix_web.dossier_avec_voix(a.dossier, tmp)
        for francaise, quoi in ((True, "the browser's French voice"), (False, "the recorded voice")):
            serveur, adresse = servir(avec, comprime=True)
            try:
                d = voix_web.premiers_sons(adresse, serveur, francaise, 10)
            finally:
                serveur.shutdown()
                serveur.server_close()
            print(f"voice's first sound, {quoi}: median {statistics.median(d):.0f} ms after the click "
                  f"({min(d):.0f} to {max(d):.0f}, the first {d[0]:.0f})")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
