"""A PulseAudio server of one's own for the walks that hear the program: a
private runtime folder and socket, one null sink, its monitor recorded by
parec into a file; the program reaches it through PULSE_SERVER. Both are
stopped by arreter()."""

import os
import shutil
import subprocess
import time

FREQUENCE = 22050  # mono, 16 bits: the voice's own format
PARSECONDE = FREQUENCE * 2  # bytes of recording a second
SEUIL = 64  # louder than this is sound; the synthesiser's silence stays under it


def manque():
    """Why no server can run here, or None."""
    if not shutil.which("pulseaudio") or not shutil.which("parec"):
        return "pulseaudio or parec missing (pulseaudio, pulseaudio-utils)"
    return None


class ServeurSon:
    def __init__(self, dossier, delai=10.0):
        os.makedirs(dossier, mode=0o700, exist_ok=True)
        self.dossier = dossier
        self.socket = os.path.join(dossier, "native")
        self.adresse = "unix:" + self.socket
        self.enregistrement = os.path.join(dossier, "voix.raw")
        self.parec = None
        env = dict(os.environ)
        for v in ("XDG_RUNTIME_DIR", "HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"):
            env[v] = dossier
        env.pop("PULSE_SERVER", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.serveur = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             "--log-level=error", "-L", "module-null-sink sink_name=colonnix",
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket],
            env=env, stdout=subprocess.DEVNULL)
        try:
            fin = time.monotonic() + delai
            while not os.path.exists(self.socket):
                if self.serveur.poll() is not None:
                    raise RuntimeError("pulseaudio ended (status %d)" % self.serveur.returncode)
                if time.monotonic() > fin:
                    raise RuntimeError("pulseaudio made no socket after %d s" % delai)
                time.sleep(0.02)
            # Recording has begun once the file grows: the monitor gives silence while nothing plays.
            self.parec = subprocess.Popen(
                ["parec", "--server=" + self.adresse, "--device=colonnix.monitor", "--format=s16le",
                 "--rate=%d" % FREQUENCE, "--channels=1", "--latency-msec=10", "--raw", self.enregistrement],
                stdout=subprocess.DEVNULL)
            while self.octets() == 0:
                if self.parec.poll() is not None or time.monotonic() > fin:
                    raise RuntimeError("parec records nothing from the null sink")
                time.sleep(0.01)
        except BaseException:
            self.arreter()
            raise

    def octets(self):
        try:
            return os.path.getsize(self.enregistrement)
        except OSError:
            return 0

    def sonore(self, depuis, jusque=None):
        """The first byte offset of sound in the recording between these offsets
        (to its end when jusque is None), or None."""
        with open(self.enregistrement, "rb") as f:
            f.seek(depuis - depuis % 2)
            donnees = f.read() if jusque is None else f.read(max(0, jusque - depuis))
        for i in range(0, len(donnees) - 1, 2):
            if abs(int.from_bytes(donnees[i:i + 2], "little", signed=True)) > SEUIL:
                return depuis - depuis % 2 + i
        return None

    def attendre(self, deplus, delai=10.0):
        """Until the recording holds this many more bytes."""
        cible = self.octets() + deplus
        fin = time.monotonic() + delai
        while self.octets() < cible and time.monotonic() < fin:
            time.sleep(0.01)

    def arreter(self):
        for p in (self.parec, self.serveur):
            if p is None or p.poll() is not None:
                continue
            p.terminate()
            try:
                p.wait(timeout=3)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
