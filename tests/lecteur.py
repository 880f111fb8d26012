"""The screen reader's side of the end-to-end walk: a D-Bus session bus of its
own on a private socket, the accessibility bus and its registry (at-spi2-core)
on it, and the program's messages read through pyatspi as a screen reader
such as Orca reads them.

    lecteur = Lecteur(tmp)                     # the buses started
    env.update(lecteur.environnement())        # the program speaks on them
    ... the program started, a message opened ...
    lecteur.lire(pid, "the message's text")    # an alert of that text, announced
    lecteur.boutons(pid, "a panel's name")     # the buttons on it, and the focused one
    lecteur.arreter()                          # the buses stopped

Qt 6.4's bridge passes no event of its own for a box's Alert: what reaches
the reader when a box opens is the alert's "object:state-changed:showing"
and its window's "window:activate", which names the window by the alert's
name; both are what Orca speaks a new alert on.
"""
import importlib.util
import os
import signal
import subprocess
import sys
import time

LANCEUR = "/usr/libexec/at-spi-bus-launcher"
REGISTRE = "/usr/libexec/at-spi2-registryd"


class Echec(Exception):
    pass


def _attendre(condition, delai, quoi, pendant=lambda: None):
    fin = time.time() + delai
    while time.time() < fin:
        pendant()
        if condition():
            return
        time.sleep(0.05)
    raise Echec("timed out waiting for " + quoi)


class Lecteur:
    def __init__(self, tmp, delai=30.0):
        self._processus = []
        self._evenements = []
        self._pyatspi = None
        for chemin in (LANCEUR, REGISTRE):
            if not os.access(chemin, os.X_OK):
                raise Echec("%s is missing (tools/installer installs at-spi2-core)" % chemin)
        env = dict(os.environ)
        for v in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"):
            env.pop(v, None)
        try:
            # The session bus on a socket of this run, named once it listens.
            lecture, ecriture = os.pipe()
            self._lancer(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                          "--address=unix:path=" + os.path.join(tmp, "bus-session"),
                          "--print-address=%d" % ecriture], env, pass_fds=(ecriture,))
            os.close(ecriture)
            with os.fdopen(lecture) as f:
                self.session = f.readline().strip()
            if not self.session:
                raise Echec("the session bus did not start")
            env["DBUS_SESSION_BUS_ADDRESS"] = self.session
            # The accessibility bus, then its registry, each waited for on its
            # bus before anything asks for it: asked first, D-Bus would start
            # one of its own, out of this run's hands.
            try:
                from gi.repository import Gio, GLib
                if importlib.util.find_spec("pyatspi") is None:
                    raise ImportError("No module named 'pyatspi'")
            except ImportError as e:
                raise Echec("%s: %s has no accessibility bindings (tools/installer installs python3-pyatspi for "
                            "Debian's /usr/bin/python3)" % (e, sys.executable))
            session = Gio.DBusConnection.new_for_address_sync(
                self.session, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            self._lancer([LANCEUR, "--launch-immediately"], env)

            def possede(connexion, nom):
                r = connexion.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                        "NameHasOwner", GLib.Variant("(s)", (nom,)), None,
                                        Gio.DBusCallFlags.NONE, 5000, None)
                return r.unpack()[0]
            _attendre(lambda: possede(session, "org.a11y.Bus"), delai, "the accessibility bus")
            adresse = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                                        Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
            accessibilite = Gio.DBusConnection.new_for_address_sync(
                adresse, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            self._lancer([REGISTRE], env)
            _attendre(lambda: possede(accessibilite, "org.a11y.atspi.Registry"), delai, "the accessibility registry")
            session.close_sync(None)
            accessibilite.close_sync(None)

            # This process reads on the bus the session bus named, told to it
            # outright: libatspi would look on an X display before the session
            # bus, and the one this process may have is another desktop's.
            os.environ["AT_SPI_BUS_ADDRESS"] = adresse
            import pyatspi
            self._pyatspi = pyatspi
            self._contexte = GLib.MainContext.default()
            for sorte in ("object:state-changed:showing", "window:activate"):
                pyatspi.Registry.registerEventListener(self._entendre, sorte)
        except BaseException:
            self.arreter()
            raise

    def _lancer(self, commande, env, pass_fds=()):
        # A process group of its own: what it starts in turn (the launcher's
        # bus) is stopped with it.
        p = subprocess.Popen(commande, env=env, pass_fds=pass_fds, start_new_session=True,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._processus.append(p)
        return p

    def environnement(self):
        """What the program needs to speak on these buses, whatever the desktop's settings."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.session, "QT_ACCESSIBILITY": "1",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def _texte(self, objet):
        try:
            t = objet.queryText()
        except NotImplementedError:
            return None
        return t.getText(0, t.characterCount)

    def _entendre(self, evenement):
        # Read at once, as a reader does: the box may be gone by the next look.
        try:
            source = evenement.source
            role = source.getRoleName()
            texte = self._texte(source) if role == "alert" else None
            donnee = evenement.any_data if isinstance(evenement.any_data, str) else None
            self._evenements.append((evenement.type, evenement.detail1, role, texte, donnee))
        except Exception as e:  # an object already gone: kept as such
            self._evenements.append((evenement.type, None, None, None, repr(e)))

    def _pomper(self):
        while self._contexte.pending():
            self._contexte.iteration(False)

    def _application(self, pid):
        for application in self._pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid:
                return application
        return None

    def alertes(self, pid):
        """The texts of the alerts shown in the program's accessible tree."""
        textes = []

        def parcourir(objet, profondeur):
            if objet is None or profondeur > 30:
                return
            if objet.getRole() == self._pyatspi.ROLE_ALERT and objet.getState().contains(self._pyatspi.STATE_SHOWING):
                textes.append(self._texte(objet))
            for enfant in objet:
                parcourir(enfant, profondeur + 1)
        application = self._application(pid)
        if application is not None:
            for fenetre in application:
                parcourir(fenetre, 0)
        return textes

    def boutons(self, pid, nom):
        """The push buttons shown inside the program's shown object named nom
        (a panel, a group), as a reader lists them: their names in the tree's
        order, and the name of the one that has the focus (None if none has)."""
        pyatspi = self._pyatspi

        def montre(objet):
            return objet.getState().contains(pyatspi.STATE_SHOWING)

        def trouver(objet, profondeur):
            if objet is None or profondeur > 30:
                return None
            if objet.name == nom and montre(objet):
                return objet
            for enfant in objet:
                trouve = trouver(enfant, profondeur + 1)
                if trouve is not None:
                    return trouve
            return None

        noms, focus = [], None

        def parcourir(objet, profondeur):
            nonlocal focus
            if objet is None or profondeur > 30:
                return
            if objet.getRole() == pyatspi.ROLE_PUSH_BUTTON and montre(objet):
                noms.append(objet.name)
                if objet.getState().contains(pyatspi.STATE_FOCUSED):
                    focus = objet.name
            for enfant in objet:
                parcourir(enfant, profondeur + 1)
        application = self._application(pid)
        groupe = None
        for fenetre in application if application is not None else []:
            groupe = groupe or trouver(fenetre, 0)
        if groupe is None:
            return None, None
        parcourir(groupe, 0)
        return noms, focus

    def lire(self, pid, message, delai=10.0):
        """The program of pid shows an alert whose text is message, and the
        reader was told as it showed; the events heard so far are then spent."""
        def annonce():
            return (any(e[0] == "object:state-changed:showing" and e[1] == 1 and e[3] == message
                        for e in self._evenements)
                    and any(e[0] == "window:activate" and e[4] == message for e in self._evenements))
        try:
            _attendre(lambda: message in self.alertes(pid) and annonce(), delai,
                      "an alert reading %r" % message, self._pomper)
        except Echec:
            # What a reader heard of the program's windows.
            fenetres = [e for e in self._evenements if e[2] in ("alert", "dialog") or e[0].startswith("window:")]
            raise Echec("no alert reading %r was announced: alerts shown %r, events of windows heard %r"
                        % (message, self.alertes(pid), fenetres))
        self._evenements.clear()

    def arreter(self):
        if self._pyatspi is not None:
            for sorte in ("object:state-changed:showing", "window:activate"):
                self._pyatspi.Registry.deregisterEventListener(self._entendre, sorte)
        for p in reversed(self._processus):
            for sig in (signal.SIGTERM, signal.SIGKILL):
                if p.poll() is not None:
                    break
                os.killpg(p.pid, sig)
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass
        self._processus.clear()
