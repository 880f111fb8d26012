#!/usr/bin/env python3
"""End-to-end with the real voice: the built program in an Xvfb of its own,
with a class file saying "voix = oui", heard through a PulseAudio server of
the walk's own whose null sink's monitor is recorded (tests/serveur_son.py).

A series started by its button is heard within a bounded wait; the series
cancelled while its sentence is said, the sound stops soon after; the voice
turned off by holding the speaker one second, a new series is silent; a touch
on the speaker turns the voice on again and says that series' sentence.

    tests/voix_bout_en_bout.py <path of the built colonnix>

Ends with status 77 (told skipped) where pulseaudio or parec is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveur_son  # noqa: E402
import serveur_x  # noqa: E402
from bout_en_bout import PANEL1, Echec, attendre, centre  # noqa: E402
from classe_bout_en_bout import BUTTON2, BUTTON6, installer  # noqa: E402

SAUTE = 77
CLASSE_VOIX = "version = 2\nvoix = oui\n"
IMAGEVOIX = centre([PANEL1], (548, 156, 32, 32))
# the cut is heard within a piece and the server's hold; the rest is the recorder's own latency
APRES_COUPURE = 0.4
SILENCE = 1.5


def main():
    pourquoi = serveur_son.manque()
    if pourquoi:
        print("voice end-to-end skipped: " + pourquoi)
        return SAUTE
    programme = os.path.abspath(sys.argv[1])
    installe = installer(programme, "colonnix-voix-", CLASSE_VOIX, "voice end-to-end")
    if installe is None:
        return 1
    tmp, env, dossier, lancer, xvfb = installe
    son = None
    premier = None
    try:
        try:
            son = serveur_son.ServeurSon(os.path.join(tmp, "son"))
        except RuntimeError as e:
            raise Echec("no sound server: %s" % e)
        env["PULSE_SERVER"] = son.adresse
        pilote = serveur_x.Pilote(env)
        xdo, fenetres = pilote.xdo, pilote.fenetres

        def cliquer(point):
            # then away: a control the pointer rests on says its name, which is not what is listened for
            pilote.cliquer(point)
            xdo("mousemove", "1", "1")
        erreurs = os.path.join(tmp, "stderr")
        with open(erreurs, "w") as sortie:
            premier = subprocess.Popen(lancer, env=env, stderr=sortie)
        attendre(lambda: fenetres(premier.pid), 10, quoi="the main window")
        time.sleep(0.5)

        def entendu(depuis, quoi, delai=5.0):
            vu = [None]

            def sonne():
                vu[0] = son.sonore(depuis)
                return vu[0] is not None
            attendre(sonne, delai, quoi=quoi)
            return vu[0]

        def muet(depuis, duree, quoi):
            son.attendre(depuis + int(duree * serveur_son.PARSECONDE) - son.octets())
            bruit = son.sonore(depuis, depuis + int(duree * serveur_son.PARSECONDE))
            if bruit is not None:
                raise Echec("%s: sound %.2f s after it should have stopped"
                            % (quoi, (bruit - depuis) / serveur_son.PARSECONDE))

        # a series from its button: its name and operation are heard
        avant = son.octets()
        cliquer(BUTTON2)
        premierson = entendu(avant, "the series' sentence on the sound server")
        # cancelled while its sentence is said (the name and the operation last
        # well over a second): the sound stops soon after
        cliquer(BUTTON6)
        coupe = son.octets()
        # still speaking as it was cancelled, not already done
        if son.sonore(max(premierson, coupe - int(0.6 * serveur_son.PARSECONDE)), coupe) is None:
            raise Echec("the sentence had ended before the cancel: no cut to hear")
        muet(coupe + int(APRES_COUPURE * serveur_son.PARSECONDE), SILENCE, "the series cancelled")

        # the speaker held one second turns the voice off: a new series says nothing
        xdo("mousemove", str(IMAGEVOIX[0]), str(IMAGEVOIX[1]))
        time.sleep(0.05)
        xdo("mousedown", "1")
        time.sleep(1.4)
        xdo("mouseup", "1")
        time.sleep(0.3)
        avant = son.octets()
        cliquer(BUTTON2)
        muet(avant, 3.0, "a series with the voice turned off")
        # a touch turns it on again, and says the series' sentence: the silence was the voice's
        avant = son.octets()
        cliquer(IMAGEVOIX)
        entendu(avant, "the sentence said again as the speaker turns the voice on")

        with open(erreurs, encoding="utf-8", errors="replace") as f:
            if "pas de voix" in f.read():
                raise Echec("the program found no voice with a sound server there")
        xdo("key", "Escape")
        try:
            premier.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Echec("Escape did not end the program")
        print("voice end-to-end passed")
        return 0
    except (Echec, subprocess.TimeoutExpired) as e:
        serveur_x.garder_ecran(env, "voix")
        print("voice end-to-end FAILED: %s" % e)
        return 1
    finally:
        serveur_x.fermer(premier, xvfb, tmp, son)


if __name__ == "__main__":
    sys.exit(main())
