/*
 * Packs recorded sounds into one string of bytes, reads such a pack back, and strings its pieces
 * together to say a sentence. ecrire, lire and decouper all put their texts through mots, so they
 * agree on what a word is; if mots changes, a pack whose texts now come out differently is
 * refused. Etat holds the sound coding that ecrire and decoder share. The checks made in lire are
 * what lets decoder read octets_ without testing bounds.
 */
#include "voice/recueil.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/nombres.h"

namespace colonnix {

namespace {

constexpr std::string_view magique = "CXVR";
constexpr std::size_t entete = 16, parpiece = 16, entetepiece = 4;
constexpr std::uint32_t textemax = 1024, piecesmax = 65535;
constexpr int secondesmax = 60;
// Between two pieces, as between two words said with care.
constexpr int pausems = 60;

// The IMA ADPCM tables.
constexpr std::array<std::int16_t, 89> pas{
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the code without its sign bit: small differences move one place down the step table,
// large ones up to eight places up.
constexpr std::array<int, 8> ajustements{-1, -1, -1, -1, 2, 4, 6, 8};

struct Etat {
    int predit = 0, index = 0;
    // One 4-bit code decoded, the state moved on: the same step for the
    // encoder and the decoder, so that both stay together.
    std::int16_t avancer(unsigned code) {
        // index stays within 0 to 88: it is clamped below, and lire refuses a larger starting
        // value.
        const int p = pas[static_cast<std::size_t>(index)];
        // From predictor 0 and step 7, code 6 gives 0 + 7 + 3 = 10 and moves index from 0 to 6.
        int diff = p >> 3;
        if (code & 4) diff += p;
        if (code & 2) diff += p >> 1;
        if (code & 1) diff += p >> 2;
        predit = std::clamp(code & 8 ? predit - diff : predit + diff, -32768, 32767);
        index = std::clamp(index + ajustements[code & 7], 0, 88);
        return static_cast<std::int16_t>(predit);
    }
    // Takes the step, its half and its quarter off the difference in turn, one bit for each. It
    // then runs avancer, so that predit is what the decoder will have and not the true sample: the
    // next code corrects the rounding instead of adding to it. From 0 at step 7, a sample of 10
    // leaves 3, then 0, which is code 6.
    unsigned coder(std::int16_t echantillon) {
        const int p = pas[static_cast<std::size_t>(index)];
        int diff = echantillon - predit;
        unsigned code = 0;
        if (diff < 0) {
            code = 8;
            diff = -diff;
        }
        if (diff >= p) code |= 4, diff -= p;
        if (diff >= p >> 1) code |= 2, diff -= p >> 1;
        if (diff >= p >> 2) code |= 1;
        avancer(code);
        return code;
    }
};

// Each byte goes through unsigned char, or one above 0x7F could spread its sign over the others.
// The length is not tested here or in lire16: the caller must have done it.
std::uint32_t lire32(std::string_view o, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(o[i])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(o[i + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(o[i + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(o[i + 3])) << 24;
}
std::uint16_t lire16(std::string_view o, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(o[i]) | static_cast<unsigned char>(o[i + 1]) << 8);
}
void ecrire32(std::string& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o += static_cast<char>(v >> (8 * i) & 0xFF);
}
void ecrire16(std::string& o, std::uint16_t v) {
    o += static_cast<char>(v & 0xFF);
    o += static_cast<char>(v >> 8);
}

// An odd last sample takes a whole byte: 5 samples need 4 + 3 = 7 bytes.
std::size_t octetsson(std::uint32_t echantillons) { return entetepiece + (std::size_t{echantillons} + 1) / 2; }

std::string joindre(const std::vector<std::string>& mots, std::size_t debut, std::size_t fin) {
    std::string s;
    for (std::size_t i = debut; i < fin; ++i) s += (i > debut ? " " : "") + mots[i];
    return s;
}

}  // namespace

std::vector<std::string> Recueil::mots(std::string_view phrase) {
    std::vector<std::string> mots;
    std::string mot;
    const auto finir = [&] {
        // An apostrophe opening or closing a word is a quotation mark.
        while (!mot.empty() && mot.back() == '\'') mot.pop_back();
        std::size_t debut = 0;
        while (debut < mot.size() && mot[debut] == '\'') ++debut;
        mot.erase(0, debut);
        if (mot.empty()) return;
        if (std::all_of(mot.begin(), mot.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // Leading zeros do not count towards the limit: "007" is read as 7, and zeros alone as
            // 0. Fifteen figures fit in 64 bits, so stoull cannot overflow.
            const std::size_t chiffres = mot.find_first_not_of('0');
            // Said as the screen shows it; past what a child reads, figure by figure.
            if (chiffres == std::string::npos || mot.size() - chiffres <= 15) {
                const std::uint64_t n = chiffres == std::string::npos ? 0 : std::stoull(mot.substr(chiffres));
                // Cut again, because a number's text may hold spaces or hyphens. This ends only if
                // nombreenlettres answers without figures. The qualified name is needed, as the
                // local vector hides the method.
                const std::vector<std::string> enlettres = Recueil::mots(nombreenlettres(n));
                mots.insert(mots.end(), enlettres.begin(), enlettres.end());
            } else {
                for (const char c : mot) mots.push_back(nombreenlettres(static_cast<std::uint64_t>(c - '0')));
            }
        } else {
            mots.push_back(mot);
        }
        mot.clear();
    };
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const auto c = static_cast<unsigned char>(phrase[i]);
        // Zero at the end of the phrase matches none of the tests on a second byte, so a letter
        // cut short is not read past the end.
        const auto suivant = i + 1 < phrase.size() ? static_cast<unsigned char>(phrase[i + 1]) : 0u;
        if (c >= 'A' && c <= 'Z') {
            mot += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'') {
            mot += static_cast<char>(c);
        } else if (c == 0xE2 && suivant == 0x80 && i + 2 < phrase.size() &&
                   static_cast<unsigned char>(phrase[i + 2]) == 0x99) {
            mot += '\'';  // the typographic apostrophe
            i += 2;
        } else if (c == 0xC3 && suivant >= 0x80 && suivant <= 0xBF) {
            // The accented letters of Latin-1, the capitals made small (not ×).
            const bool capitale = suivant <= 0x9E && suivant != 0x97;
            // In UTF-8 the small letter's second byte is 0x20 above the capital's: É is C3 89, é
            // is C3 A9.
            mot += static_cast<char>(c);
            mot += static_cast<char>(capitale ? suivant + 0x20 : suivant);
            ++i;
        } else if (c == 0xC5 && (suivant == 0x92 || suivant == 0x93)) {
            mot += "\xC5\x93";  // œ
            ++i;
        } else if (c == 0xC2 || c < 0x80) {
            // Spaces, hyphens, punctuation; the no-break space and « ».
            finir();
            // The second byte belongs to the separator and must not begin the next word.
            if (c == 0xC2) ++i;
        } else {
            // Any other letter of another alphabet, kept as written.
            mot += static_cast<char>(c);
        }
    }
    finir();
    return mots;
}

std::optional<Recueil> Recueil::lire(std::string_view o) {
    if (o.size() < entete || o.substr(0, 4) != magique || lire16(o, 4) != 1 || lire16(o, 6) != 1) return std::nullopt;
    Recueil r;
    const std::uint32_t frequence = lire32(o, 8), n = lire32(o, 12);
    if (frequence < 8000 || frequence > 48000 || n == 0 || n > piecesmax) return std::nullopt;
    // Dividing the room left avoids a product that could overflow, and it bounds the reserve below
    // by the real size of the pack.
    if ((o.size() - entete) / parpiece < n) return std::nullopt;
    r.frequence_ = static_cast<int>(frequence);
    r.pieces_.reserve(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::size_t i = entete + std::size_t{k} * parpiece;
        const std::uint32_t texte = lire32(o, i), longueur = lire32(o, i + 4), son = lire32(o, i + 8),
                            echantillons = lire32(o, i + 12);
        // Each offset is compared with the size before it is subtracted, since an unsigned
        // difference would wrap round. A text ending exactly at the last byte passes.
        if (longueur == 0 || longueur > textemax || texte > o.size() || longueur > o.size() - texte)
            return std::nullopt;
        // One sample or more means at least five bytes, so the two header bytes read next lie
        // inside the pack. The product is at most 48000 * 60 = 2,880,000 and fits in 32 bits.
        if (echantillons == 0 || echantillons > frequence * secondesmax || son > o.size() ||
            octetsson(echantillons) > o.size() - son)
            return std::nullopt;
        if (static_cast<unsigned char>(o[son + 2]) > 88 || o[son + 3] != 0) return std::nullopt;
        std::string t(o.substr(texte, longueur));
        // Looked up as mots() cuts a sentence, in order: any other text could
        // never be found, and two alike would be one too many.
        const std::vector<std::string> m = mots(t);
        if (joindre(m, 0, m.size()) != t) return std::nullopt;
        if (!r.pieces_.empty() && !(r.pieces_.back().texte < t)) return std::nullopt;
        r.motsmax_ = std::max(r.motsmax_, m.size());
        r.pieces_.push_back({std::move(t), son, echantillons});
    }
    // A copy of the bytes, so that the sound offsets in pieces_ stay good after the caller's view
    // is gone.
    r.octets_ = std::string(o);
    return r;
}

std::string Recueil::ecrire(int frequence, std::vector<Piece> pieces) {
    // The map's order is the ascending one lire demands, and emplace leaves the first of two equal
    // keys in place. The pointers look into pieces, which lives until the return.
    std::map<std::string, const Piece*> tries;
    for (const Piece& p : pieces) {
        const std::vector<std::string> m = mots(p.texte);
        if (m.empty() || p.son.empty()) continue;
        tries.emplace(joindre(m, 0, m.size()), &p);
    }
    std::string index, textes, sons;
    const std::size_t debut = entete + tries.size() * parpiece;
    // Sounds follow all the texts, so the texts' total length is needed before any sound offset is
    // written. Two texts of 4 and 3 bytes start at 16 + 2 * 16 = 48, and the sounds at 55.
    std::size_t textesfin = debut;
    for (const auto& [texte, p] : tries) textesfin += texte.size();
    for (const auto& [texte, p] : tries) {
        ecrire32(index, static_cast<std::uint32_t>(debut + textes.size()));
        ecrire32(index, static_cast<std::uint32_t>(texte.size()));
        ecrire32(index, static_cast<std::uint32_t>(textesfin + sons.size()));
        ecrire32(index, static_cast<std::uint32_t>(p->son.size()));
        textes += texte;
        // The first sample is the predictor itself: the decoder starts on it.
        Etat e;
        e.predit = p->son.front();
        ecrire16(sons, static_cast<std::uint16_t>(e.predit));
        // Step index 0, where a new Etat starts, then the zero byte that lire requires.
        sons += '\0';
        sons += '\0';
        unsigned octet = 0;
        for (std::size_t i = 0; i < p->son.size(); ++i) {
            // The first sample is coded as well: its difference is 0, and code 0 at step 7 adds 7
            // >> 3 = 0, so it comes back exact.
            const unsigned code = e.coder(p->son[i]);
            if (i % 2 == 0) {
                octet = code;
            } else {
                sons += static_cast<char>(octet | code << 4);
            }
        }
        if (p->son.size() % 2) sons += static_cast<char>(octet);
    }
    std::string o(magique);
    ecrire16(o, 1);
    ecrire16(o, 1);
    ecrire32(o, static_cast<std::uint32_t>(frequence));
    ecrire32(o, static_cast<std::uint32_t>(tries.size()));
    return o + index + textes + sons;
}

// A phrase without words gives no pieces and counts as complete.
std::pair<std::vector<std::size_t>, bool> Recueil::decouper(const std::string& phrase) const {
    const std::vector<std::string> m = mots(phrase);
    std::vector<std::size_t> suite;
    bool complet = true;
    for (std::size_t i = 0; i < m.size();) {
        std::size_t pris = 0;
        // Longest first: with "un", "deux" and "un deux" held, "un deux" is taken as one piece.
        // The bisection relies on the order checked in lire.
        for (std::size_t n = std::min(motsmax_, m.size() - i); n > 0 && pris == 0; --n) {
            const std::string cle = joindre(m, i, i + n);
            const auto t = std::lower_bound(pieces_.begin(), pieces_.end(), cle,
                                            [](const Entree& e, const std::string& c) { return e.texte < c; });
            if (t != pieces_.end() && t->texte == cle) {
                suite.push_back(static_cast<std::size_t>(t - pieces_.begin()));
                pris = n;
            }
        }
        if (pris == 0) {
            // Only this word is skipped, so the search resumes at the next one and the loop always
            // moves on.
            complet = false;
            pris = 1;
        }
        i += pris;
    }
    return {suite, complet};
}

void Recueil::decoder(const Entree& e, std::vector<std::int16_t>& sortie) const {
    Etat etat;
    // The signed type matters: the bytes FF FF mean -1, not 65535.
    etat.predit = static_cast<std::int16_t>(lire16(octets_, e.son));
    etat.index = static_cast<unsigned char>(octets_[e.son + 2]);
    const char* codes = octets_.data() + e.son + entetepiece;
    for (std::uint32_t i = 0; i < e.echantillons; ++i) {
        const auto octet = static_cast<unsigned char>(codes[i / 2]);
        sortie.push_back(etat.avancer(i % 2 ? octet >> 4 : octet & 0x0F));
    }
}

std::vector<std::int16_t> Recueil::dire(const std::string& phrase) const {
    std::vector<std::int16_t> sortie;
    // At 8000 samples a second this is 8000 * 60 / 1000 = 480 samples.
    const std::size_t pause = static_cast<std::size_t>(frequence_) * pausems / 1000;
    for (const std::size_t k : decouper(phrase).first) {
        if (!sortie.empty()) sortie.insert(sortie.end(), pause, 0);
        decoder(pieces_[k], sortie);
    }
    return sortie;
}

bool Recueil::complet(const std::string& phrase) const { return decouper(phrase).second; }

}  // namespace colonnix
