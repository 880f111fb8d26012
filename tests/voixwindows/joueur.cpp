// The Windows voice driven from outside (tests/voix_wine.py): it says what it
// does on its standard output, one line a step, so that the walk can match
// the sound it records to the steps.
//
//   joueur_voix FOLDER dire      the engine chosen; a long sentence said,
//                                cut after 700 ms, then 1.5 s of silence
//   joueur_voix FOLDER premier   the time from dire to the samples handed to
//                                the output, for each of a few sentences
// FOLDER holds voix-fr.recueil (or not: the voice then tells why it is silent).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/voixwindows_qt.h"
#include "base/paroles.h"

using namespace colonnix;

namespace {

const char* nommoteur(VoixWindows::Moteur m) {
    switch (m) {
    case VoixWindows::Moteur::aucun: return "aucun";
    case VoixWindows::Moteur::sapi: return "sapi";
    case VoixWindows::Moteur::enregistre: return "enregistre";
    }
    return "?";
}

void ligne(const std::string& s) {
    std::printf("%s\n", s.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: joueur_voix FOLDER dire|premier\n");
        return 2;
    }
    const std::string mode = argv[2];
    // The SAPI voice where Wine has one; the recorded one is what "premier" measures.
    VoixWindows voix(argv[1], mode == "dire");
    voix.preparer();
    ligne(std::string("moteur ") + nommoteur(voix.moteur()));
    if (mode == "dire") {
        voix.dire(paroles::coupe);
        ligne("dit");
        Sleep(700);
        voix.taire();
        ligne("coupe");
        Sleep(1500);
        ligne("silence " + paroles::pasdevoix(voix.silence()));
        return 0;
    }
    for (const std::string& phrase : {std::string(paroles::juste), std::string(paroles::coupe),
                                      paroles::operation({1204, 378}, true, false), paroles::resultat(99999)}) {
        const auto debut = std::chrono::steady_clock::now();
        voix.dire(phrase);
        const auto duree = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut);
        ligne("premier " + std::to_string(duree.count()) + " ms " + phrase);
        Sleep(100);
    }
    voix.taire();
    ligne("silence " + paroles::pasdevoix(voix.silence()));
    return 0;
}
