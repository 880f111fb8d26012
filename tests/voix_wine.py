#!/usr/bin/env python3
"""The Windows build's voice under Wine: the real waveOut output, through
Wine's winepulse driver, into a PulseAudio server of the test's own whose null
sink parec records. The recorded voice is heard, and stops when cut; without
its file the voice stays silent and says why. Skipped (77) where pulseaudio
or Wine's PulseAudio driver is missing.

    voix_wine.py EMULATOR... JOUEUR RECUEIL
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serveur_son  # noqa: E402

SAUTE = 77
# Wine's output reaches the null sink this long after waveOutWrite at most.
LATENCE = 0.5


def sauter(raison):
    print("skipped: " + raison)
    sys.exit(SAUTE)


def pilote_pulse():
    for d in ("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows", "/usr/lib/wine/x86_64-windows"):
        if os.path.exists(os.path.join(d, "winepulse.drv")):
            return True
    return False


def lancer(serveur, commande, env, dossier, mode):
    """The player's lines, each with the recording's size when it came."""
    p = subprocess.Popen(commande + [dossier, mode], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True)
    lignes = []
    for l in p.stdout:
        lignes.append((l.rstrip("\n"), serveur.octets()))
    erreurs = p.stderr.read()
    if p.wait(timeout=120) != 0:
        raise SystemExit("the player failed (%d): %s" % (p.returncode, erreurs))
    return lignes


def trouver(lignes, debut):
    for texte, octets in lignes:
        if texte.startswith(debut):
            return texte, octets
    raise SystemExit("the player never said %r: %r" % (debut, lignes))


def main():
    *emulateur, joueur, recueil = sys.argv[1:]
    raison = serveur_son.manque()
    if raison:
        sauter(raison)
    if not pilote_pulse():
        sauter("Wine's PulseAudio driver winepulse.drv is missing")
    with tempfile.TemporaryDirectory(prefix="colonnix-voix-wine-") as tmp:
        serveur = serveur_son.ServeurSon(os.path.join(tmp, "son"))
        try:
            env = dict(os.environ)
            env["PULSE_SERVER"] = serveur.adresse
            env["PULSE_RUNTIME_PATH"] = serveur.dossier
            dossier = os.path.join(tmp, "programme")
            os.makedirs(dossier)
            shutil.copy(recueil, dossier)
            commande = emulateur + [joueur]
            dossierwine = "Z:" + dossier.replace("/", "\\")

            lignes = lancer(serveur, commande, env, dossierwine, "dire")
            moteur, debut = trouver(lignes, "moteur ")
            print(moteur)
            if moteur != "moteur enregistre":
                # A Wine with a French SAPI voice speaks through it: not the path tried here.
                sauter("Wine gave a French SAPI voice (%s): the recorded voice is not what plays" % moteur)
            trouver(lignes, "dit")
            _, coupe = trouver(lignes, "coupe")
            silence, fin = trouver(lignes, "silence")
            if silence != "silence ":
                if "aucune sortie de son" in silence:
                    sauter("Wine's waveOut reached no sound server here: " + silence)
                raise SystemExit("the voice says it is silent: " + silence)
            premier = serveur.sonore(debut, coupe + int(LATENCE * serveur_son.PARSECONDE))
            if premier is None:
                raise SystemExit("no sound recorded for the sentence")
            print("sound heard %.0f ms after the engine was ready" % ((premier - debut) * 1000 / serveur_son.PARSECONDE))
            # The sentence lasts about three seconds: cut at 700 ms, nothing after.
            apres = coupe + int(LATENCE * serveur_son.PARSECONDE)
            if apres >= fin:
                raise SystemExit("the recording did not run on past the cut (%d, %d)" % (apres, fin))
            reste = serveur.sonore(apres, fin)
            if reste is not None:
                raise SystemExit("sound %.0f ms after the cut" % ((reste - coupe) * 1000 / serveur_son.PARSECONDE))
            print("silent after the cut")

            # The time to the first samples, over the real output.
            for texte, _ in lancer(serveur, commande, env, dossierwine, "premier"):
                if texte.startswith("premier "):
                    print(texte)

            # Without its file: silent, and the teacher is told why.
            vide = os.path.join(tmp, "sansvoix")
            os.makedirs(vide)
            avant = serveur.octets()
            lignes = lancer(serveur, commande, env, "Z:" + vide.replace("/", "\\"), "dire")
            silence, fin = trouver(lignes, "silence")
            if silence != "silence Pas de voix : le fichier de la voix manque.":
                raise SystemExit("without its file: " + silence)
            if serveur.sonore(avant, fin) is not None:
                raise SystemExit("sound without the voice's file")
            print("without its file: " + silence[len("silence "):])
        finally:
            serveur.arreter()


if __name__ == "__main__":
    main()
