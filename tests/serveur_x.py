"""An Xvfb of one's own for the scripts that work the real program: the end-to-end
walks, the screenshots of the README."""

import os
import shutil
import subprocess
import tempfile
import time


def demarrer_xvfb(env, largeur, hauteur, dpi=96, delai=120.0):
    """Starts Xvfb on a display it picks itself and returns (process, ":N") once
    the server answers there; raises RuntimeError, the server ended, otherwise.

    -displayfd: the server names its number once it listens, so two servers
    started at once on a busy machine never meet on one number. -noreset: without
    it the server starts afresh whenever its last client leaves, and may refuse
    the next program that comes meanwhile."""
    lecture, ecriture = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-noreset", "-screen", "0",
                             "%dx%dx24" % (largeur, hauteur), "-dpi", str(dpi), "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(ecriture,))
    os.close(ecriture)
    with os.fdopen(lecture) as f:
        numero = f.readline().strip()
    try:
        if not numero:
            raise RuntimeError("Xvfb did not start (status %s)" % xvfb.wait(timeout=10))
        affichage = ":" + numero
        # A loaded machine may take its time between listening and answering.
        fin = time.monotonic() + delai
        while subprocess.run(["xdpyinfo", "-display", affichage], env=env, capture_output=True).returncode != 0:
            if xvfb.poll() is not None:
                raise RuntimeError("Xvfb ended (status %d) after naming display %s" % (xvfb.returncode, affichage))
            if time.monotonic() > fin:
                raise RuntimeError("Xvfb does not answer on display %s after %d s" % (affichage, delai))
            time.sleep(0.05)
    except BaseException:
        if xvfb.poll() is None:
            xvfb.kill()
            xvfb.wait()
        raise
    return xvfb, affichage


class Pilote:
    """Keys, clicks and looks at the screen of the display env names, through
    xdotool and ImageMagick, as the walks give them."""

    def __init__(self, env):
        self.env = env

    def xdo(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True)

    def fenetres(self, pid, nom=None):
        # the pattern comes last, and every condition must hold
        r = self.xdo("search", "--all", "--onlyvisible", "--pid", str(pid), *(["--name", nom] if nom else []))
        return r.stdout.split()

    def touches(self, *noms):
        self.xdo("key", "--delay", "40", *noms)
        time.sleep(0.15)

    def cliquer(self, point):
        self.xdo("mousemove", str(point[0]), str(point[1]))
        time.sleep(0.05)
        self.xdo("click", "1")
        time.sleep(0.25)

    def pixel(self, point):
        sortie = subprocess.run(["import", "-window", "root", "-crop", "1x1+%d+%d" % point,
                                 "-depth", "8", "rgb:-"], env=self.env, capture_output=True).stdout
        return tuple(sortie[:3])


def garder_ecran(env, nom):
    """The screen as a failed walk left it, kept for its reader; its path."""
    chemin = os.path.join(tempfile.gettempdir(), "colonnix-%s-echec.png" % nom)
    subprocess.run(["import", "-window", "root", chemin], env=env, capture_output=True)
    return chemin


def fermer(processus, xvfb, tmp, *services):
    """What a walk started, stopped whatever happened: the program, the
    services it was given (each with arreter(), None for one not started),
    the X server, the walk's folder."""
    if processus and processus.poll() is None:
        processus.kill()
        processus.wait()
    for service in services:
        if service:
            service.arreter()
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(tmp, ignore_errors=True)
