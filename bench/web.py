#!/usr/bin/python3
"""Benchmark of the browser build in headless Chromium on loopback.

    bench/web.py <served folder> [--fois N]

Served as a web server that sends the folder's .gz copies (as nginx's
gzip_static does), on a fresh profile each time, it measures:

- what the page downloads on a first visit, compressed as it travels (the
  bytes the server sent, the service worker's fetches included);
- the first screen: from the start of navigation to the end of the program's
  first drawing into the page's canvas (its first WebGL draw call);
- a key to the board drawn again: from the key event given to the page to the
  end of the drawing that shows it (a digit typed on the board, then
  Backspace, over and over), the wait for the browser's next frame included.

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
import cdp  # noqa: E402
import bout_en_bout as bureau  # noqa: E402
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


def visite(adresse):
    with cdp.Navigateur(bureau.LARGEUR, bureau.HAUTEUR) as nav:
        nav.commande("Page.addScriptToEvaluateOnNewDocument", source=SONDE)
        Service.envoyes = 0
        nav.aller(adresse)
        if not nav.attendre("window.__dessins.length", pas=0.02):
            raise RuntimeError("nothing drawn")
        premier = nav.evaluer("window.__dessins[0]")
        time.sleep(2)  # the service worker fetches the rest
        octets = Service.envoyes

        # a series, the first result cell lit: a digit, Backspace, again and again
        nav.clic(*bureau.panel2((4, 3, 197, 19)))  # "nombres à  2 chiffres sans retenue"
        time.sleep(0.3)
        touches = []
        for k in range(60):
            for cle, code, clavier in (("5", "Digit5", 53), ("Backspace", "Backspace", 8)):
                d = nav.evaluer(f"({TOUCHE})({cle!r}, {code!r}, {clavier})")
                if d >= 0:
                    touches.append(d)
        return octets, premier, touches


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("dossier")
    arguments.add_argument("--fois", type=int, default=5)
    a = arguments.parse_args()
    serveur, adresse = servir(os.path.abspath(a.dossier), comprime=True)
    tailles, premiers, touches = [], [], []
    try:
        for _ in range(a.fois):
            o, p, t = visite(adresse)
            tailles.append(o)
            premiers.append(p)
            touches += t
    finally:
        serveur.shutdown()
    touches.sort()
    print(f"downloaded: {statistics.median(tailles) / 1e6:.2f} MB compressed")
    print(f"first screen: {statistics.median(premiers):.0f} ms after navigation (median of {a.fois}, "
          f"{min(premiers):.0f} to {max(premiers):.0f})")
    print(f"key to the board drawn again: median {statistics.median(touches):.1f} ms, "
          f"95th percentile {touches[int(0.95 * (len(touches) - 1))]:.1f} ms ({len(touches)} keys)")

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
