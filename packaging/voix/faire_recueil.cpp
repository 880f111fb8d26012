// Makes voix-fr.recueil, the voice that comes with the program, on the build
// machine: every piece of arecord() said by espeak-ng's French voice, its
// silences trimmed, resampled and coded into the pack.
//
//   faire_recueil liste <file>            the pieces, one a line; the file is
//                                         left alone when they did not change
//   faire_recueil rendre <liste> <pack>   the pack of these pieces
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "voice/arecord.h"
#include "voice/recueil.h"

using namespace colonnix;

namespace {

// 16 kHz keeps the voice's sibilants; with 4 bits a sample the pack stays
// near the size the browser can download at once.
constexpr int frequencerecueil = 16000;
// What is quieter than this at a piece's ends is the synthesiser's silence.
constexpr int seuilsilence = 300;
constexpr int margems = 15;

std::vector<short> recu;

int morceau(short* echantillons, int nombre, espeak_EVENT*) {
    if (echantillons) recu.insert(recu.end(), echantillons, echantillons + nombre);
    return 0;
}

std::string lirefichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void rogner(std::vector<short>& s, int frequence) {
    const auto fort = [](short e) { return std::abs(int{e}) >= seuilsilence; };
    const auto debut = std::find_if(s.begin(), s.end(), fort);
    if (debut == s.end()) {
        s.clear();
        return;
    }
    const auto fin = std::find_if(s.rbegin(), s.rend(), fort).base();
    const std::ptrdiff_t marge = frequence * margems / 1000;
    const std::ptrdiff_t d = std::max<std::ptrdiff_t>(0, debut - s.begin() - marge);
    const std::ptrdiff_t f = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(s.size()), fin - s.begin() + marge);
    s = std::vector<short>(s.begin() + d, s.begin() + f);
}

// Windowed-sinc resampling, its cut-off below the lower of the two Nyquist
// frequencies so that nothing folds back.
std::vector<std::int16_t> reechantillonner(const std::vector<short>& x, int de, int vers) {
    constexpr int demi = 24;
    const double pas = static_cast<double>(de) / vers;
    const double coupure = 0.92 * std::min(1.0, static_cast<double>(vers) / de);
    const auto n = static_cast<std::size_t>(static_cast<double>(x.size()) / pas);
    std::vector<std::int16_t> y(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * pas;
        const auto centre = static_cast<long>(t);
        double somme = 0;
        for (long k = centre - demi + 1; k <= centre + demi; ++k) {
            if (k < 0 || k >= static_cast<long>(x.size())) continue;
            const double d = t - static_cast<double>(k);
            const double a = M_PI * d * coupure;
            const double sinc = d == 0 ? 1 : std::sin(a) / a;
            const double fenetre = 0.5 + 0.5 * std::cos(M_PI * d / demi);
            somme += x[static_cast<std::size_t>(k)] * coupure * sinc * fenetre;
        }
        y[i] = static_cast<std::int16_t>(std::clamp(std::lround(somme), -32768L, 32767L));
    }
    return y;
}

int liste(const std::string& chemin) {
    std::string texte;
    for (const std::string& p : arecord()) texte += p + "\n";
    if (lirefichier(chemin) == texte) return 0;
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << texte;
    return f.good() ? 0 : 1;
}

int rendre(const std::string& cheminliste, const std::string& sortie) {
    const int frequence = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (frequence <= 0) {
        std::cerr << "faire_recueil: espeak-ng does not start\n";
        return 1;
    }
    if (espeak_SetVoiceByName("fr") != EE_OK) {
        std::cerr << "faire_recueil: espeak-ng has no French voice (espeak-ng-data)\n";
        return 1;
    }
    espeak_SetSynthCallback(&morceau);
    std::vector<Recueil::Piece> pieces;
    std::istringstream lignes(lirefichier(cheminliste));
    double secondes = 0;
    for (std::string ligne; std::getline(lignes, ligne);) {
        if (ligne.empty()) continue;
        recu.clear();
        if (espeak_Synth(ligne.c_str(), ligne.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) !=
            EE_OK) {
            std::cerr << "faire_recueil: espeak-ng could not say: " << ligne << "\n";
            return 1;
        }
        rogner(recu, frequence);
        if (recu.empty()) {
            std::cerr << "faire_recueil: nothing heard for: " << ligne << "\n";
            return 1;
        }
        pieces.push_back({ligne, reechantillonner(recu, frequence, frequencerecueil)});
        secondes += static_cast<double>(pieces.back().son.size()) / frequencerecueil;
    }
    espeak_Terminate();
    const std::string octets = Recueil::ecrire(frequencerecueil, pieces);
    if (!Recueil::lire(octets)) {
        std::cerr << "faire_recueil: the pack written does not read back\n";
        return 1;
    }
    std::ofstream f(sortie, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!f.good()) return 1;
    std::printf("faire_recueil: %zu pieces, %.1f s of speech, %zu bytes\n", pieces.size(), secondes, octets.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 2 && a[0] == "liste") return liste(a[1]);
    if (a.size() == 3 && a[0] == "rendre") return rendre(a[1], a[2]);
    std::cerr << "usage: faire_recueil liste <file> | faire_recueil rendre <liste> <pack>\n";
    return 2;
}
