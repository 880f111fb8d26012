// The voice that comes with the program: sounds made once, when the program is
// built, from its own list of what it says, and played where the platform has
// no French voice. A sentence it holds whole is said whole; any other is said
// by its longest held phrases and single words, left to right.
//
// The file voix-fr.recueil, little-endian:
//   0   4  "CXVR"
//   4   2  version, 1
//   6   2  coding, 1: IMA ADPCM, 4 bits a sample, mono
//   8   4  samples a second, 8000 to 48000
//   12  4  pieces, 1 to 65535
//   16  16 a piece: text offset, text length (1 to 1024), sound offset and
//          sample count (1 to 60 s), each on 4 bytes, from the file's start
// A piece's text is its words as mots() gives them, joined by one space; the
// texts are in strictly ascending byte order. Its sound is the first predictor
// (2 bytes, signed), the first step index (1 byte, 0 to 88), a zero byte,
// then the samples two a byte, the first in the low four bits.
// Everything is checked on reading: the file is one on disk, and a short or
// damaged one is refused whole rather than read past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace colonnix {

class Recueil {
public:
    struct Piece {
        std::string texte;  // as mots() gives it, joined by spaces
        std::vector<std::int16_t> son;
    };

    // Nothing when the bytes are no whole, sound pack.
    static std::optional<Recueil> lire(std::string_view octets);
    // The pack of these pieces (texts taken through mots(); the first of two
    // with the same words kept; pieces with no word or no sound left out):
    // the same bytes for the same pieces, in any order.
    static std::string ecrire(int frequence, std::vector<Piece> pieces);

    // The words a sentence is looked up by: lower case, split at spaces,
    // hyphens and punctuation, the apostrophe kept inside a word ("n'est"),
    // a number in figures turned into its words.
    static std::vector<std::string> mots(std::string_view phrase);

    int frequence() const { return frequence_; }
    std::size_t pieces() const { return pieces_.size(); }
    // The mono samples that say the sentence, with a short pause between
    // pieces; the words it does not hold are left out.
    std::vector<std::int16_t> dire(const std::string& phrase) const;
    // Every word of the sentence is held.
    bool complet(const std::string& phrase) const;

private:
    struct Entree {
        std::string texte;
        std::size_t son;  // offset of the piece's sound in octets_
        std::uint32_t echantillons;
    };
    // The pieces that say the sentence, in order; false when a word was left out.
    std::pair<std::vector<std::size_t>, bool> decouper(const std::string& phrase) const;
    void decoder(const Entree& e, std::vector<std::int16_t>& sortie) const;

    int frequence_ = 0;
    std::size_t motsmax_ = 0;  // the most words one piece holds
    std::string octets_;
    std::vector<Entree> pieces_;  // in the order of their texts
};

}  // namespace colonnix
