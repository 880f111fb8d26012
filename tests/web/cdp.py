"""Debian's Chromium, headless, driven through its DevTools protocol.

A small client of the protocol over a websocket (Debian's python3-websocket):
start the browser on a fresh profile, open a page, send commands, wait for
events. Used by the browser's end-to-end walk and its benchmark.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


def chromium():
    """The browser: COLONNIX_CHROMIUM, else chromium on PATH."""
    chemin = os.environ.get("COLONNIX_CHROMIUM") or shutil.which("chromium")
    if not chemin:
        raise RuntimeError("chromium not found (install Debian's chromium, or set COLONNIX_CHROMIUM)")
    return chemin


class Navigateur:
    """One headless Chromium with its own empty profile, closed on exit."""

    def __init__(self, largeur=1366, hauteur=768, profil=None):
        self.profil_temporaire = profil is None
        self.profil = profil or tempfile.mkdtemp(prefix="colonnix-chromium-")
        self.telechargements = tempfile.mkdtemp(prefix="colonnix-telechargements-")
        options = [
            chromium(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--no-default-browser-check", "--disable-features=Translate,MediaRouter",
            "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--hide-scrollbars",
            f"--window-size={largeur},{hauteur}", "--remote-debugging-port=0",
            f"--user-data-dir={self.profil}", "about:blank",
        ]
        # Chromium will not start as root without it; the users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.insert(1, "--no-sandbox")
        self.processus = subprocess.Popen(options, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.port = self._port()
        self.largeur, self.hauteur = largeur, hauteur
        self.ws = None
        self.suivant = 0
        self.evenements = []
        self.ouvrir_onglet()

    def _port(self):
        fichier = os.path.join(self.profil, "DevToolsActivePort")
        fin = time.monotonic() + 30
        while time.monotonic() < fin:
            if self.processus.poll() is not None:
                raise RuntimeError("chromium stopped at start")
            try:
                with open(fichier) as f:
                    return int(f.readline())
            except (OSError, ValueError):
                time.sleep(0.05)
        raise RuntimeError("chromium gave no DevTools port")

    def ouvrir_onglet(self, nouveau=False):
        """Drives the first tab, or a new one opened now (the other is left open)."""
        if nouveau:
            demande = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
            with urllib.request.urlopen(demande) as r:
                page = json.load(r)
        else:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as r:
                page = [p for p in json.load(r) if p.get("type") == "page"][0]
        if self.ws:
            self.ws.close()
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True, timeout=60)
        self.evenements = []
        for domaine in ("Page", "Runtime"):
            self.commande(f"{domaine}.enable")
        self.commande("Emulation.setDeviceMetricsOverride", width=self.largeur, height=self.hauteur,
                      deviceScaleFactor=1, mobile=False)
        self.commande("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.telechargements,
                      eventsEnabled=True)

    def commande(self, methode, **params):
        self.suivant += 1
        n = self.suivant
        self.ws.send(json.dumps({"id": n, "method": methode, "params": params}))
        while True:
            m = json.loads(self.ws.recv())
            if m.get("id") == n:
                if "error" in m:
                    raise RuntimeError(f"{methode}: {m['error']}")
                return m.get("result", {})
            if "method" in m:
                self.evenements.append(m)

    def attendre_evenement(self, methode, delai=30, condition=lambda p: True):
        """The params of the first event of that name (seen or to come) that meets condition."""
        fin = time.monotonic() + delai
        while True:
            for i, m in enumerate(self.evenements):
                if m.get("method") == methode and condition(m.get("params", {})):
                    del self.evenements[i]
                    return m["params"]
            reste = fin - time.monotonic()
            if reste <= 0:
                raise TimeoutError(f"no {methode} within {delai} s")
            self.ws.settimeout(reste)
            try:
                m = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                continue
            finally:
                self.ws.settimeout(60)
            if "method" in m:
                self.evenements.append(m)

    def evaluer(self, expression, attendre=True):
        r = self.commande("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=attendre)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r.get("result", {}).get("value")

    def attendre(self, expression, delai=30, pas=0.05):
        """True once the page's expression is true; False after delai seconds."""
        fin = time.monotonic() + delai
        while not self.evaluer(expression):
            if time.monotonic() > fin:
                return False
            time.sleep(pas)
        return True

    def aller(self, adresse):
        self.commande("Page.navigate", url=adresse)
        self.attendre_evenement("Page.loadEventFired")

    def capture(self):
        """The page as PNG bytes."""
        return base64.b64decode(self.commande("Page.captureScreenshot", format="png")["data"])

    def clic(self, x, y):
        for genre in ("mousePressed", "mouseReleased"):
            self.commande("Input.dispatchMouseEvent", type=genre, x=x, y=y, button="left", clickCount=1)

    def toucher(self, x, y):
        for genre, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.commande("Input.dispatchTouchEvent", type=genre, touchPoints=points)

    def touche(self, key, code, texte=None, code_clavier=0, location=0, modificateurs=0):
        """One key pressed and released, as a keyboard sends it: the DOM key and code."""
        commun = {"key": key, "code": code, "windowsVirtualKeyCode": code_clavier, "location": location,
                  "modifiers": modificateurs}
        if texte is not None:
            self.commande("Input.dispatchKeyEvent", type="keyDown", text=texte, unmodifiedText=texte, **commun)
        else:
            self.commande("Input.dispatchKeyEvent", type="rawKeyDown", **commun)
        self.commande("Input.dispatchKeyEvent", type="keyUp", **commun)

    def fermer(self):
        try:
            if self.ws:
                self.ws.close()
        finally:
            self.processus.terminate()
            try:
                self.processus.wait(10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
            if self.profil_temporaire:
                shutil.rmtree(self.profil, ignore_errors=True)
            shutil.rmtree(self.telechargements, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.fermer()
