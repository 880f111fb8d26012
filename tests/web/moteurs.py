"""The browser engines the web build is tried in, behind one small interface:
Chromium through its DevTools protocol (cdp.py), Firefox through WebDriver
BiDi over a websocket, WebKitGTK through plain WebDriver over HTTP. Firefox
and WebKit draw on an Xvfb of their own.

Every engine gives: aller (a page, loaded), evaluer (an expression, promises
awaited), capture (the viewport as PNG), clic and toucher (at a CSS pixel of
the viewport), touches (W3C key values, as WebDriver sends them, modifiers
held through the sequence), telechargements (the folder downloads land in, or
None where the engine keeps them nowhere a test can read) and erreurs (what
the browser itself logged as errors, where its protocol tells).

    moteur(nom, largeur, hauteur) -> an engine, or raises Absent (with why)
"""
import base64
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(ICI))
import cdp  # noqa: E402
import serveur_x  # noqa: E402
import websocket  # noqa: E402

MOTEURS = ("chromium", "firefox", "webkit")

# W3C key values the walks use.
ENTREE, ALT, RETOUR, F9 = "\ue007", "\ue00a", "\ue003", "\ue039"
PAVE_NUMERIQUE = {**{str(k): chr(0xE01A + k) for k in range(10)}, "+": "\ue025", "-": "\ue027"}


# A file the page asks for and that may well not be there: its 404 is no fault.
SANSCLASSE = "classe.colonnix"


class Absent(Exception):
    """The engine is not installed here."""


def attendre(condition, delai, quoi):
    fin = time.monotonic() + delai
    while True:
        r = condition()
        if r:
            return r
        if time.monotonic() > fin:
            raise TimeoutError(f"no {quoi} within {delai} s")
        time.sleep(0.05)


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def actions_touches(touches):
    """W3C key actions: each key down and up, modifiers released at the end."""
    actions, tenues = [], []
    for t in touches:
        if t == ALT:
            actions.append({"type": "keyDown", "value": t})
            tenues.append(t)
            continue
        actions += [{"type": "keyDown", "value": t}, {"type": "keyUp", "value": t}]
    actions += [{"type": "keyUp", "value": t} for t in reversed(tenues)]
    return [{"type": "key", "id": "clavier", "actions": actions}]


def actions_pointeur(x, y, genre):
    return [{"type": "pointer", "id": genre, "parameters": {"pointerType": genre},
             "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "duration": 0},
                         {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]


class Chromium:
    nom = "Chromium"

    def __init__(self, largeur, hauteur):
        try:
            cdp.chromium()
        except RuntimeError as e:
            raise Absent(str(e))
        self.nav = cdp.Navigateur(largeur, hauteur)
        self.telechargements = self.nav.telechargements
        self.journal = []
        self.nav.commande("Log.enable")

    def aller(self, adresse):
        self.nav.aller(adresse)

    def evaluer(self, expression):
        return self.nav.evaluer(expression)

    def capture(self):
        return self.nav.capture()

    def clic(self, x, y):
        self.nav.clic(x, y)

    def toucher(self, x, y):
        self.nav.toucher(x, y)
        return True

    def touches(self, touches):
        alt = 0
        for t in touches:
            if t == ALT:
                alt = 1
            elif t == ENTREE:
                self.nav.touche("Enter", "Enter", "\r", 13, modificateurs=alt)
            elif t == RETOUR:
                self.nav.touche("Backspace", "Backspace", None, 8, modificateurs=alt)
            elif t == F9:
                self.nav.touche("F9", "F9", None, 120, modificateurs=alt)
            elif t in PAVE_NUMERIQUE.values():
                c = next(k for k, v in PAVE_NUMERIQUE.items() if v == t)
                code = {"+": ("NumpadAdd", 107), "-": ("NumpadSubtract", 109)}.get(c) or (f"Numpad{c}", 96 + int(c))
                self.nav.touche(c, code[0], c, code[1], location=3, modificateurs=alt)
            elif t.isdigit():
                self.nav.touche(t, f"Digit{t}", t, 48 + int(t), modificateurs=alt)
            else:
                self.nav.touche(t, "", t, modificateurs=alt)

    def erreurs(self):
        self.nav.evaluer("0")  # the events sent so far are read
        vus = []
        for m in list(self.nav.evenements):
            p = m.get("params", {})
            entree = p.get("entry", {})
            if m.get("method") == "Log.entryAdded" and entree.get("level") == "error":
                # the class file is looked for beside the page, and is seldom there
                if entree.get("source") == "network" and entree.get("url", "").endswith("/" + SANSCLASSE):
                    continue
                vus.append(entree.get("text", "") + " " + entree.get("url", ""))
            elif m.get("method") == "Runtime.exceptionThrown":
                d = p.get("exceptionDetails", {})
                vus.append(d.get("text", "") + " " + d.get("exception", {}).get("description", ""))
            elif m.get("method") == "Runtime.consoleAPICalled" and p.get("type") == "error":
                vus.append(" ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", [])))
        # the walk's own download and load events are the only others kept
        self.nav.evenements = [m for m in self.nav.evenements
                               if m.get("method") not in ("Log.entryAdded", "Runtime.consoleAPICalled",
                                                          "Runtime.exceptionThrown")]
        return vus

    def telecharge(self, delai):
        """(name, bytes) of the next download completed."""
        debut = self.nav.attendre_evenement("Browser.downloadWillBegin", delai)
        self.nav.attendre_evenement("Browser.downloadProgress", delai,
                                    lambda p: p.get("guid") == debut["guid"] and p.get("state") == "completed")
        chemin = os.path.join(self.telechargements, debut["guid"])
        if not os.path.exists(chemin):
            chemin = os.path.join(self.telechargements, debut["suggestedFilename"])
        with open(chemin, "rb") as f:
            donnees = f.read()
        os.remove(chemin)
        return debut["suggestedFilename"], donnees

    def fermer(self):
        self.nav.fermer()


class Dossier:
    """Downloads of an engine that saves them into a folder of ours."""

    def telecharge(self, delai):
        def fini():
            noms = [n for n in os.listdir(self.telechargements)
                    if not n.endswith((".part", ".download")) and not n.startswith(".")
                    and os.path.isfile(os.path.join(self.telechargements, n))]
            if not noms:
                return None
            chemin = os.path.join(self.telechargements, noms[0])
            taille = os.path.getsize(chemin)
            time.sleep(0.2)  # written whole: its size holds
            return noms[0] if os.path.getsize(chemin) == taille and taille > 0 else None
        nom = attendre(fini, delai, "download")
        chemin = os.path.join(self.telechargements, nom)
        with open(chemin, "rb") as f:
            donnees = f.read()
        os.remove(chemin)
        return nom, donnees


class Xvfb:
    def demarrer_x(self, largeur, hauteur):
        self.tmp = tempfile.mkdtemp(prefix=f"colonnix-{self.nom.lower()}-")
        self.env = dict(os.environ, HOME=os.path.join(self.tmp, "home"),
                        XDG_RUNTIME_DIR=os.path.join(self.tmp, "run"))
        os.makedirs(self.env["HOME"])
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.telechargements = os.path.join(self.tmp, "telechargements")
        os.makedirs(self.telechargements)
        self.env["XDG_DOWNLOAD_DIR"] = self.telechargements
        self.xvfb, self.env["DISPLAY"] = serveur_x.demarrer_xvfb(self.env, largeur + 200, hauteur + 200)

    def arreter_x(self, processus):
        try:
            if processus and processus.poll() is None:
                processus.terminate()
                try:
                    processus.wait(10)
                except subprocess.TimeoutExpired:
                    processus.kill()
                    processus.wait()
        finally:
            self.xvfb.terminate()
            self.xvfb.wait()
            shutil.rmtree(self.tmp, ignore_errors=True)


# Firefox's profile: downloads into our folder without asking, and nothing
# fetched from the network that the walk does not ask for.
PREFERENCES_FIREFOX = {
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": True,
    "browser.download.always_ask_before_handling_new_types": False,
    "browser.download.start_downloads_in_tmp_dir": False,
    "browser.download.alwaysOpenPanel": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.disabledForTesting": True,
    "browser.fullscreen.autohide": False,
}


class Firefox(Xvfb, Dossier):
    nom = "Firefox"

    def __init__(self, largeur, hauteur):
        binaire = os.environ.get("COLONNIX_FIREFOX") or shutil.which("firefox-esr") or shutil.which("firefox")
        if not binaire:
            raise Absent("firefox-esr not found (Debian's firefox-esr, or set COLONNIX_FIREFOX)")
        self.demarrer_x(largeur, hauteur)
        self.processus = None
        try:
            profil = os.path.join(self.tmp, "profil")
            os.makedirs(profil)
            prefs = dict(PREFERENCES_FIREFOX, **{"browser.download.dir": self.telechargements})
            with open(os.path.join(profil, "user.js"), "w") as f:
                for cle, valeur in prefs.items():
                    f.write(f"user_pref({json.dumps(cle)}, {json.dumps(valeur)});\n")
            sortie = os.path.join(self.tmp, "firefox.log")
            with open(sortie, "w") as s:
                self.processus = subprocess.Popen(
                    [binaire, "--remote-debugging-port=0", "--no-remote", "--profile", profil,
                     "--width", str(largeur), "--height", str(hauteur + 200), "about:blank"],
                    env=self.env, stdout=s, stderr=s)

            def adresse():
                if self.processus.poll() is not None:
                    raise RuntimeError("firefox stopped at start")
                with open(sortie) as f:
                    m = re.search(r"WebDriver BiDi listening on (ws://\S+)", f.read())
                return m and m.group(1)
            self.ws = websocket.create_connection(attendre(adresse, 60, "BiDi address") + "/session",
                                                  suppress_origin=True, timeout=60)
            self.suivant, self.evenements = 0, []
            self.commande("session.new", capabilities={"alwaysMatch": {"unhandledPromptBehavior": "ignore"}})
            self.contexte = self.commande("browsingContext.getTree")["contexts"][0]["context"]
            self.commande("browsingContext.setViewport", context=self.contexte,
                          viewport={"width": largeur, "height": hauteur})
            self.commande("session.subscribe", events=["log.entryAdded"])
        except BaseException:
            self.arreter_x(self.processus)
            raise

    def commande(self, methode, **params):
        self.suivant += 1
        n = self.suivant
        self.ws.send(json.dumps({"id": n, "method": methode, "params": params}))
        while True:
            m = json.loads(self.ws.recv())
            if m.get("id") == n:
                if m.get("type") == "error":
                    raise RuntimeError(f"{methode}: {m.get('error')}: {m.get('message')}")
                return m.get("result", {})
            if m.get("type") == "event":
                self.evenements.append(m)

    def aller(self, adresse):
        self.commande("browsingContext.navigate", context=self.contexte, url=adresse, wait="complete")

    def evaluer(self, expression):
        r = self.commande("script.evaluate", expression=expression, target={"context": self.contexte},
                          awaitPromise=True, resultOwnership="none",
                          serializationOptions={"maxObjectDepth": 10})
        if r.get("type") == "exception":
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('text')}")
        return deserialiser(r["result"])

    def capture(self):
        return base64.b64decode(self.commande("browsingContext.captureScreenshot", context=self.contexte)["data"])

    def clic(self, x, y):
        self.commande("input.performActions", context=self.contexte, actions=actions_pointeur(x, y, "mouse"))

    def toucher(self, x, y):
        self.commande("input.performActions", context=self.contexte, actions=actions_pointeur(x, y, "touch"))
        return True

    def touches(self, touches):
        self.commande("input.performActions", context=self.contexte, actions=actions_touches(touches))

    def erreurs(self):
        self.commande("session.status")  # the events sent so far are read
        vus = [m["params"].get("text", "") for m in self.evenements
               if m.get("method") == "log.entryAdded" and m["params"].get("level") == "error"]
        self.evenements = []
        return vus

    def fermer(self):
        try:
            self.commande("session.end")
            self.ws.close()
        except Exception:
            pass
        self.arreter_x(self.processus)


def deserialiser(v):
    """A BiDi remote value as Python."""
    genre = v.get("type")
    if genre in ("undefined", "null"):
        return None
    if genre in ("string", "boolean"):
        return v["value"]
    if genre == "number":
        n = v["value"]
        return n if isinstance(n, (int, float)) else float(n.replace("Infinity", "inf")) if "Inf" in n else None
    if genre == "array":
        return [deserialiser(e) for e in v.get("value", [])]
    if genre == "object":
        return {k if isinstance(k, str) else deserialiser(k): deserialiser(e) for k, e in v.get("value", [])}
    return v.get("value")


# WebKit's MiniBrowser, as Debian's libwebkit2gtk-4.1-0 installs it.
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class WebKit(Xvfb, Dossier):
    nom = "WebKit"

    def __init__(self, largeur, hauteur):
        pilote = shutil.which("WebKitWebDriver")
        navigateur = os.environ.get("COLONNIX_MINIBROWSER", MINIBROWSER)
        if not pilote or not os.access(navigateur, os.X_OK):
            raise Absent("WebKitWebDriver or MiniBrowser not found (Debian's webkit2gtk-driver)")
        self.demarrer_x(largeur, hauteur)
        self.processus = None
        try:
            self.port = port_libre()
            self.processus = subprocess.Popen([pilote, f"--port={self.port}"], env=self.env,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

            def session():
                try:
                    return self.requete("POST", "/session", {"capabilities": {"alwaysMatch": {
                        "webkitgtk:browserOptions": {"binary": navigateur, "args": ["--automation"]}}}}, base="")
                except (OSError, urllib.error.URLError):
                    return None
            self.session = "/session/" + attendre(session, 60, "WebDriver session")["sessionId"]
            # WebKitGTK saves downloads in the user's folder, with no
            # XDG_DOWNLOAD_DIR set in its configuration: our empty HOME
            self.telechargements = self.env["HOME"]
            self.largeur, self.hauteur = largeur, hauteur
            self.requete("POST", "/window/rect", {"width": largeur, "height": hauteur})
            self.ajuster()
        except BaseException:
            self.arreter_x(self.processus)
            raise

    def ajuster(self):
        """The window sized for the viewport asked for, whatever bars it shows
        (its toolbar; a bar for each download, which takes height)."""
        l, h = self.evaluer("[innerWidth, innerHeight]")
        if (l, h) == (self.largeur, self.hauteur):
            return
        rect = self.requete("GET", "/window/rect")
        self.requete("POST", "/window/rect", {"width": rect["width"] + self.largeur - l,
                                              "height": rect["height"] + self.hauteur - h})
        attendre(lambda: self.evaluer("[innerWidth, innerHeight]") == [self.largeur, self.hauteur], 10,
                 "viewport of the size asked")
        time.sleep(0.5)  # the program lays itself out again

    def telecharge(self, delai):
        r = Dossier.telecharge(self, delai)
        self.ajuster()
        return r

    def requete(self, methode, chemin, corps=None, base=None):
        adresse = f"http://127.0.0.1:{self.port}{self.session if base is None else base}{chemin}"
        r = urllib.request.Request(adresse, method=methode, data=None if corps is None else json.dumps(corps).encode(),
                                   headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(r, timeout=120) as f:
                return json.load(f)["value"]
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"{methode} {chemin}: {e.read()[:300]!r}")

    def aller(self, adresse):
        self.requete("POST", "/url", {"url": adresse})

    def evaluer(self, expression):
        r = self.requete("POST", "/execute/async", {
            "script": "const fini = arguments[arguments.length - 1];"
                      f"Promise.resolve().then(() => ({expression})).then(fini, e => fini({{__erreur: String(e)}}));",
            "args": []})
        if isinstance(r, dict) and "__erreur" in r:
            raise RuntimeError(f"{expression}: {r['__erreur']}")
        return r

    def capture(self):
        return base64.b64decode(self.requete("GET", "/screenshot"))

    def clic(self, x, y):
        self.requete("POST", "/actions", {"actions": actions_pointeur(x, y, "mouse")})

    def toucher(self, x, y):
        self.requete("POST", "/actions", {"actions": actions_pointeur(x, y, "touch")})
        return True

    def touches(self, touches):
        self.requete("POST", "/actions", {"actions": actions_touches(touches)})

    def erreurs(self):
        return []  # plain WebDriver reads no console: the page's own probe does

    def fermer(self):
        try:
            self.requete("DELETE", "")
        except Exception:
            pass
        self.arreter_x(self.processus)


def moteur(nom, largeur, hauteur):
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[nom](largeur, hauteur)
