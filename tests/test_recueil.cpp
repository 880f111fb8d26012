// The recorded voice: its pack read back and refused when damaged, a sentence
// cut into the pieces it holds, and the voice through a recording output.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/nombres.h"
#include "base/paroles.h"
#include "voice/arecord.h"
#include "voice/recueil.h"
#include "voice/voixenregistree.h"

namespace colonnix {
namespace {

constexpr int frequence = 8000;
constexpr std::size_t pause = frequence * 60 / 1000;

// Each piece is a level of its own, held for a length of its own: a constant
// comes out of the coder unchanged, so what was said can be read back.
const std::vector<std::pair<const char*, std::int16_t>> connues = {
    {"Bravo !", 1000},   {"Ce n'est pas juste : tu peux corriger.", 2000},
    {"tu peux", 3000},   {"quatre", 4000},
    {"vingt", 5000},     {"dix", 6000},
    {"sept", 7000},      {"et", 8000},
    {"un", 9000},        {"plus", 10000},
    {"cent", 11000},     {"cents", 12000},
    {"mille", 13000},    {"deux", 14000},
    {"tu", 15000},       {"corriger", 16000},
    {"soixante", 17000}, {"zéro", 18000},
};

std::string fabriquer() {
    std::vector<Recueil::Piece> pieces;
    for (const auto& [texte, niveau] : connues)
        pieces.push_back({texte, std::vector<std::int16_t>(static_cast<std::size_t>(niveau / 100), niveau)});
    return Recueil::ecrire(frequence, pieces);
}

// The pieces heard, by their texts as given, the pauses between them checked.
std::vector<std::string> entendu(const std::vector<std::int16_t>& son) {
    std::map<std::int16_t, std::string> noms;
    for (const auto& [texte, niveau] : connues) noms[niveau] = texte;
    std::vector<std::string> dits;
    for (std::size_t i = 0; i < son.size();) {
        std::size_t j = i;
        while (j < son.size() && son[j] == son[i]) ++j;
        if (son[i] == 0) {
            EXPECT_EQ(j - i, pause) << "pause at " << i;
        } else {
            EXPECT_EQ(j - i, static_cast<std::size_t>(son[i] / 100)) << "piece at " << i;
            dits.push_back(noms.count(son[i]) ? noms[son[i]] : "?");
        }
        i = j;
    }
    return dits;
}

TEST(Recueil, ReadsBackWhatWasWritten) {
    const std::optional<Recueil> r = Recueil::lire(fabriquer());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frequence(), frequence);
    EXPECT_EQ(r->pieces(), connues.size());
    // In any order, the same bytes: the build writes the same file twice.
    std::vector<Recueil::Piece> pieces;
    for (auto k = connues.rbegin(); k != connues.rend(); ++k)
        pieces.push_back({k->first, std::vector<std::int16_t>(static_cast<std::size_t>(k->second / 100), k->second)});
    EXPECT_EQ(Recueil::ecrire(frequence, pieces), fabriquer());
}

TEST(Recueil, CodesSpeechCloseToTheSamples) {
    std::vector<std::int16_t> son;
    for (int i = 0; i < frequence / 2; ++i)
        son.push_back(static_cast<std::int16_t>(12000 * std::sin(i * 0.07) + 6000 * std::sin(i * 0.61)));
    const std::optional<Recueil> r = Recueil::lire(Recueil::ecrire(frequence, {{"la", son}}));
    ASSERT_TRUE(r);
    const std::vector<std::int16_t> relu = r->dire("la");
    ASSERT_EQ(relu.size(), son.size());
    double erreur = 0, signal = 0;
    for (std::size_t i = 0; i < son.size(); ++i) {
        erreur += std::pow(relu[i] - son[i], 2);
        signal += std::pow(son[i], 2);
    }
    EXPECT_GT(10 * std::log10(signal / erreur), 20.0) << "signal to noise, dB";
}

TEST(Recueil, RefusesADamagedPack) {
    const std::string bon = fabriquer();
    // Cut anywhere, it is refused whole.
    for (std::size_t n = 0; n < bon.size(); ++n) EXPECT_FALSE(Recueil::lire(bon.substr(0, n))) << n;
    // A field of the header or of the first or second piece's index changed.
    const auto place = [](std::size_t piece, std::size_t champ) { return 16 + piece * 16 + champ; };
    struct Cas {
        const char* quoi;
        std::size_t ou;
        std::uint32_t valeur;
    };
    const std::vector<Cas> cas = {
        {"magic", 0, 0x52565843 + 1},
        {"version", 4, 2},
        {"frequency 0", 8, 0},
        {"frequency too high", 8, 96000},
        {"no piece", 12, 0},
        {"more pieces than the index holds", 12, 4000},
        {"count past the largest", 12, 0x80000000},
        {"text past the end", place(0, 0), static_cast<std::uint32_t>(bon.size())},
        {"text length past the end", place(0, 4), static_cast<std::uint32_t>(bon.size())},
        {"text offset wrapping round", place(1, 0), 0xFFFFFFF0},
        {"empty text", place(0, 4), 0},
        {"sound past the end", place(0, 8), static_cast<std::uint32_t>(bon.size() - 3)},
        {"sound offset wrapping round", place(1, 8), 0xFFFFFFFF},
        {"samples past the end", place(0, 12), 0x00FFFFFF},
        {"no sample", place(0, 12), 0},
    };
    for (const Cas& c : cas) {
        std::string o = bon;
        const std::size_t taille = c.ou < 8 && c.ou != 0 ? 2 : 4;
        for (std::size_t i = 0; i < taille; ++i) o[c.ou + i] = static_cast<char>(c.valeur >> (8 * i) & 0xFF);
        EXPECT_FALSE(Recueil::lire(o)) << c.quoi;
    }
    // The second piece says the first's text: two alike, out of order.
    std::string o = bon;
    for (std::size_t i = 0; i < 8; ++i) o[place(1, i)] = bon[place(0, i)];
    EXPECT_FALSE(Recueil::lire(o)) << "texts out of order";
    // The first step index past the table's end; a text no sentence cuts to.
    const auto champ = [&bon](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bon[i])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bon[i + 1])) << 8;
    };
    o = bon;
    o[champ(place(0, 8)) + 2] = 89;
    EXPECT_FALSE(Recueil::lire(o)) << "step index";
    o = bon;
    o[champ(place(0, 0))] = 'B';
    EXPECT_FALSE(Recueil::lire(o)) << "capital letter in a text";
}

TEST(Recueil, SaysTheLongestPiecesLeftToRight) {
    const std::optional<Recueil> r = Recueil::lire(fabriquer());
    ASSERT_TRUE(r);
    struct Cas {
        std::string phrase;
        std::vector<std::string> pieces;
        bool complet;
    };
    const std::vector<Cas> cas = {
        // Held whole, whatever the marks and the capitals.
        {"Bravo !", {"Bravo !"}, true},
        {"bravo", {"Bravo !"}, true},
        {"Ce n'est pas juste : tu peux corriger.", {"Ce n'est pas juste : tu peux corriger."}, true},
        // Not whole: the longest phrase first, then single words.
        {"Tu peux corriger", {"tu peux", "corriger"}, true},
        {"tu corriger", {"tu", "corriger"}, true},
        // Numbers, by the words nombreenlettres gives them.
        {paroles::operation({97, 21}, false, false),
         {"quatre", "vingt", "dix", "sept", "plus", "vingt", "et", "un"},
         true},
        {"quatre-vingts", {"quatre"}, false},  // "vingts" is not held
        {"deux cents", {"deux", "cents"}, true},
        {"mille cent", {"mille", "cent"}, true},
        // Figures on the screen are said as words.
        {"1200", {"mille", "deux", "cents"}, true},
        {"70", {"soixante", "dix"}, true},
        {"0", {"zéro"}, true},
        // What it does not hold is left out: a first name, a path.
        {"Bravo Léonie !", {"Bravo !"}, false},
        {"C:\\Users\\Léonie tu peux", {"tu peux"}, false},
        {"", {}, true},
        {"Léonie", {}, false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(entendu(r->dire(c.phrase)), c.pieces) << c.phrase;
        EXPECT_EQ(r->complet(c.phrase), c.complet) << c.phrase;
    }
}

TEST(Recueil, CutsSentencesIntoWords) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cas = {
        {"Ce n'est pas juste : tu peux corriger.", {"ce", "n'est", "pas", "juste", "tu", "peux", "corriger"}},
        {"L’OPÉRATION « Œuvre »", {"l'opération", "œuvre"}},
        {"'là' - quatre-vingt-un", {"là", "quatre", "vingt", "un"}},
        {"1234567890123456",
         {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "zéro", "un", "deux", "trois",
          "quatre", "cinq", "six"}},
    };
    for (const auto& [phrase, mots] : cas) EXPECT_EQ(Recueil::mots(phrase), mots) << phrase;
}

// Records what the voice asked of the output: "jouer:<pieces>" and "arreter".
class SortieFactice : public Sortie {
public:
    struct Journal {
        std::vector<std::string> appels;
        bool repond = true;
        Silence raison = Silence::aucune;
    };
    explicit SortieFactice(Journal& j) : j_(j) {}
    bool jouer(std::vector<std::int16_t> son, int f) override {
        std::string s = "jouer:";
        for (const std::string& p : entendu(son)) s += p + "|";
        j_.appels.push_back(s + std::to_string(f));
        return j_.repond;
    }
    void arreter() override { j_.appels.push_back("arreter"); }
    Silence silence() const override { return j_.raison; }

private:
    Journal& j_;
};

TEST(VoixEnregistree, PlaysEachSentenceAndStops) {
    SortieFactice::Journal j;
    auto recueil = std::make_shared<const Recueil>(*Recueil::lire(fabriquer()));
    VoixEnregistree v(recueil, std::make_unique<SortieFactice>(j));
    v.preparer();
    v.dire("Bravo !");
    v.dire("tu peux corriger");  // the output cuts the first itself
    v.dire("Léonie");            // nothing held: the sentence before is cut all the same
    v.taire();
    EXPECT_EQ(j.appels,
              (std::vector<std::string>{"jouer:Bravo !|8000", "jouer:tu peux|corriger|8000", "arreter", "arreter"}));
    EXPECT_EQ(v.silence(), Silence::aucune);
}

TEST(VoixEnregistree, SaysWhyItIsSilent) {
    {
        SortieFactice::Journal j;
        VoixEnregistree v(nullptr, std::make_unique<SortieFactice>(j));
        v.preparer();  // turned on: the reason is known before anything is said
        EXPECT_EQ(v.silence(), Silence::sansrecueil);
        v.dire("Bravo !");
        v.taire();
        EXPECT_EQ(v.silence(), Silence::sansrecueil);
        EXPECT_EQ(j.appels, (std::vector<std::string>{"arreter"}));
    }
    auto recueil = std::make_shared<const Recueil>(*Recueil::lire(fabriquer()));
    for (const Silence raison : {Silence::aucune, Silence::sansserveur}) {
        SortieFactice::Journal j;
        j.repond = false;
        j.raison = raison;
        VoixEnregistree v(recueil, std::make_unique<SortieFactice>(j));
        v.dire("Bravo !");
        EXPECT_EQ(v.silence(), raison == Silence::aucune ? Silence::sanssortie : raison);
        // The output answers again: the reason goes.
        j.repond = true;
        v.dire("Bravo !");
        EXPECT_EQ(v.silence(), Silence::aucune);
    }
    EXPECT_EQ(paroles::pasdevoix(Silence::sansrecueil), "Pas de voix : le fichier de la voix manque.");
    EXPECT_EQ(paroles::pasdevoix(Silence::sanssortie), "Pas de voix : aucune sortie de son ne répond.");
}

#ifdef COLONNIX_RECUEIL_FICHIER
// The pack this build made with espeak-ng says all the program says, in words
// it holds, and says it aloud.
TEST(RecueilDuProgramme, HoldsEverySentenceAndNumber) {
    std::ifstream f(COLONNIX_RECUEIL_FICHIER, std::ios::binary);
    const std::optional<Recueil> r =
        Recueil::lire(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frequence(), 16000);
    std::vector<std::string> phrases = arecord();
    for (const std::int32_t n : {0, 1, 17, 21, 71, 80, 81, 97, 100, 180, 200, 999, 1204, 80080, 99999})
        phrases.push_back(paroles::operation({n, n}, n % 2 == 0, n % 3 == 0));
    phrases.push_back(paroles::resultat(82));
    for (const std::string& p : phrases) EXPECT_TRUE(r->complet(p)) << p;
    // Heard, not a silence: "Bravo !" lasts a word's time, loud enough.
    const std::vector<std::int16_t> bravo = r->dire(paroles::juste);
    EXPECT_GT(bravo.size(), 16000u / 4);
    EXPECT_LT(bravo.size(), 16000u * 2);
    double carre = 0;
    for (const std::int16_t e : bravo) carre += static_cast<double>(e) * e;
    EXPECT_GT(std::sqrt(carre / static_cast<double>(bravo.size())), 1000.0);
}
#endif

}  // namespace
}  // namespace colonnix
