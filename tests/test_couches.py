#!/usr/bin/env python3
"""couches.py on a small tree built here: a bottom, two subsystems, a
composition and two window folders, with files that cross the layers by
include, by call, by a function's address and by a variable; a class built
across them through its inline code (the include check's alone) and an object
built from outside src/.

    test_couches.py [--cxx COMPILER] [--nm NM]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import couches  # noqa: E402

CXX = "c++"
NM = "nm"

FICHIERS = {
    "bas/bas.h": "void bas();\n",
    "bas/bas.cpp": '#include "bas/bas.h"\nvoid bas() {}\n',
    # a subsystem's class built with its inline constructor: its vtable, weak
    # where the class's first virtual function lies, is used here
    "bas/enligne.cpp": '#include "s2/s2.h"\nForme* nouvelle() { return new Forme; }\n',
    # the layout table's way: a handler's address, from the bottom up
    "bas/table.cpp": '#include "s1/s1.h"\nvoid (*rangee)() = &s1;\n',
    "s1/s1.h": "void s1();\n",
    "s1/s1.cpp": '#include "bas/bas.h"\n#include "s1/s1.h"\nvoid genere();\nvoid s1() { bas(); genere(); }\n',
    # against the order of the subsystems: a call and a variable
    "s1/retour.cpp": '#include "s2/s2.h"\nvoid retour() { s2(); ++compteur; }\n',
    "s2/s2.h": "void s2();\nextern int compteur;\nstruct Forme { virtual ~Forme(); int cote = 2; };\n",
    "s2/s2.cpp": '#include "s1/s1.h"\n#include "s2/s2.h"\nint compteur;\nvoid s2() { s1(); }\n'
                 "Forme::~Forme() {}\n",
    "s2/monte.cpp": '#include "compo/compo.h"\nvoid monte() { compo(); }\n',
    "compo/compo.h": "void compo();\n",
    "compo/compo.cpp": '#include "compo/compo.h"\n#include "s1/s1.h"\n#include "s2/s2.h"\n'
                       "void compo() { s1(); s2(); }\n",
    "w1/w1_qt.h": "void w1();\n",
    "w1/w1_qt.cpp": '#include "bas/bas.h"\n#include "compo/compo.h"\n#include "w1/w1_qt.h"\n'
                    "void w1() { compo(); bas(); }\n",
    "w1/monte_qt.cpp": '#include "w2/w2_qt.h"\nvoid monte1() { w2(); }\n',
    "w2/w2_qt.h": "void w2();\n",
    "w2/w2_qt.cpp": '#include "w1/w1_qt.h"\n#include "w2/w2_qt.h"\nvoid w2() { w1(); }\n',
}
# Each crossing, as (file, what it includes or uses), whatever the subsystems' order.
TOUJOURS_INCLUS = {("bas/enligne.cpp", "s2/s2.h"), ("bas/table.cpp", "s1/s1.h"), ("s1/retour.cpp", "s2/s2.h"),
                   ("s2/monte.cpp", "compo/compo.h"), ("w1/monte_qt.cpp", "w2/w2_qt.h")}
TOUJOURS_APPELE = {("bas/table.cpp", "s1()"), ("s1/retour.cpp", "s2()"), ("s1/retour.cpp", "compteur"),
                   ("s2/monte.cpp", "compo()"), ("w1/monte_qt.cpp", "w2()")}
# ...and those that only the chained order allows.
CHAINE_INCLUS = {("s2/s2.cpp", "s1/s1.h")}
CHAINE_APPELE = {("s2/s2.cpp", "s1()")}

INCLUS = re.compile(r'^(\S+):\d+ includes "([^"]+)"')
UTILISE = re.compile(r"^(\S+) uses (.+) of \S+: ")


def ordre(enchaines, composition="compo"):
    return couches.Ordre("bas", ["s1", "s2"], ["w1", "w2"], enchaines, composition)


class Couches(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="couches-")
        cls.src = os.path.join(cls.tmp, "src")
        cls.objets = []
        dehors = os.path.join(cls.tmp, "genere.cpp")
        with open(dehors, "w") as f:
            f.write("void genere() {}\n")
        sources = [(os.path.join(cls.src, nom), os.path.join(cls.tmp, "obj", "src", nom + ".o"))
                   for nom in FICHIERS if nom.endswith(".cpp")]
        sources.append((dehors, os.path.join(cls.tmp, "obj", "autogen", "genere.cpp.o")))
        for nom, texte in FICHIERS.items():
            os.makedirs(os.path.dirname(os.path.join(cls.src, nom)), exist_ok=True)
            with open(os.path.join(cls.src, nom), "w") as f:
                f.write(texte)
        for source, objet in sources:
            os.makedirs(os.path.dirname(objet), exist_ok=True)
            subprocess.run([CXX, "-std=c++20", "-O2", "-I", cls.src, "-c", source, "-o", objet], check=True)
            cls.objets.append(objet)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def lues(self, motif, fautes):
        trouvees = set()
        for faute in fautes:
            m = motif.match(faute)
            self.assertTrue(m, faute)
            trouvees.add(m.groups())
        return trouvees

    def test_les_includes_et_les_appels_tiennent_au_meme_ordre(self):
        for enchaines, inclus, appeles in [
            (False, TOUJOURS_INCLUS | CHAINE_INCLUS, TOUJOURS_APPELE | CHAINE_APPELE),
            (True, TOUJOURS_INCLUS, TOUJOURS_APPELE),
        ]:
            with self.subTest(enchaines=enchaines):
                self.assertEqual(self.lues(INCLUS, couches.fautes_includes(self.src, ordre(enchaines))), inclus)
                self.assertEqual(self.lues(UTILISE, couches.fautes_appels(self.objets, ordre(enchaines), NM)),
                                 appeles)

    def test_un_dossier_hors_des_couches(self):
        sans = ordre(True, composition=None)
        self.assertIn("src/compo belongs to no layer", list(couches.fautes_includes(self.src, sans)))
        self.assertTrue(any(f.endswith("compo/compo.cpp.o: an object of a folder that belongs to no layer")
                            for f in couches.fautes_appels(self.objets, sans, NM)))

    def commande(self, objets, enchaines=True):
        return subprocess.run(
            [sys.executable, couches.__file__, self.src, "--bas", "bas", "--soussystemes", "s1", "s2",
             "--composition", "compo", "--fenetres", "w1", "w2", "--nm", NM]
            + (["--enchaines"] if enchaines else []) + ["--objets", ";".join(objets)],
            capture_output=True, text=True)

    def test_la_commande_comme_cmake_la_donne(self):
        fautif = self.commande(self.objets)
        self.assertEqual(fautif.returncode, 1, fautif.stdout)
        self.assertIn("%d objects read, %d uses against the layers" % (len(self.objets), len(TOUJOURS_APPELE)),
                      fautif.stdout)
        # the same tree without the crossing files keeps both checks
        for nom in {f for f, _ in TOUJOURS_INCLUS}:
            os.rename(os.path.join(self.src, nom), os.path.join(self.tmp, os.path.basename(nom)))
        try:
            propres = [o for o in self.objets if not any(o.endswith(f + ".o") for f, _ in TOUJOURS_INCLUS)]
            propre = self.commande(propres)
            self.assertEqual(propre.returncode, 0, propre.stdout)
            self.assertIn("layers kept by the includes and the calls", propre.stdout)
            self.assertEqual(self.commande(propres, enchaines=False).returncode, 1)
            self.assertEqual(self.commande([]).returncode, 1)
            # objects not built: skipped, unless the includes already fail
            absent = propres + [os.path.join(self.tmp, "obj", "src", "s1", "absent.cpp.o")]
            self.assertEqual(self.commande(absent).returncode, couches.SAUTE)
            self.assertEqual(self.commande(absent, enchaines=False).returncode, 1)
        finally:
            for nom in {f for f, _ in TOUJOURS_INCLUS}:
                os.rename(os.path.join(self.tmp, os.path.basename(nom)), os.path.join(self.src, nom))


if __name__ == "__main__":
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--cxx", default=CXX)
    arguments.add_argument("--nm", default=NM)
    a, reste = arguments.parse_known_args()
    CXX, NM = a.cxx, a.nm
    unittest.main(argv=[sys.argv[0]] + reste)
