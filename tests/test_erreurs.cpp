// Reading a child's wrong answer: the mistakes of real children, each
// operation and answer written as the child wrote it, and what the teacher
// is told; two readings are both said, never one picked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/erreurs.h"

using namespace colonnix;

namespace {

// "64+77=131" into its terms, its sign and the answer.
struct Ecrite {
    std::vector<long> termes;
    bool soustraction = false;
    long reponse = 0;
};

Ecrite lire(const std::string& t) {
    Ecrite e;
    e.soustraction = t.find('-') != std::string::npos;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = t.find_first_of("+-=", debut);
        e.termes.push_back(std::stol(t.substr(debut, fin - debut)));
        debut = fin + 1;
        if (t[fin] == '=') break;
    }
    e.reponse = std::stol(t.substr(debut));
    return e;
}

std::string lu(const std::string& ecrite, Methode m = Methode::compensation, std::vector<int> retenues = {}) {
    const Ecrite e = lire(ecrite);
    return motserreur(lireerreur(e.termes, e.soustraction, m, e.reponse, retenues));
}

}  // namespace

TEST(Erreurs, ChildrensMistakes) {
    struct Cas {
        const char* ecrite;
        Methode methode;
        const char* attendu;
    };
    constexpr Methode comp = Methode::compensation, cass = Methode::cassage;
    const Cas cas[] = {
        // The carry left out of the tens, and of two columns at once: the
        // digits alone do not tell a carry forgotten from one written above
        // the column and not added.
        {"64+77=131", comp, "retenue oubliée ou retenue écrite mais pas ajoutée"},
        {"48+35=73", comp, "retenue oubliée ou retenue écrite mais pas ajoutée"},
        {"456+378=724", comp, "retenue oubliée ou retenue écrite mais pas ajoutée"},
        {"25+36+17=68", comp, "retenue oubliée ou retenue écrite mais pas ajoutée"},
        // The last carry has no cell: left out, it was forgotten; the same
        // digits are the right answer with a column missing.
        {"64+77=41", comp, "retenue oubliée ou colonne sautée"},
        {"5+7=2", comp, "retenue oubliée ou colonne sautée"},
        {"345+123=48", comp, "colonne sautée"},
        {"3408+1251=469", comp, "colonne sautée"},
        // 7 + 5 taken for 13, its carry right.
        {"27+15=43", comp, "erreur de calcul dans une colonne"},
        {"34+25=69", comp, "erreur de calcul dans une colonne"},
        // Every column's sum written whole: 8+7 = 15, then 3+4 = 7.
        {"38+47=715", comp, "autre erreur"},
        {"38+47=12", comp, "autre erreur"},

        // 2 - 7 cannot be done: 7 - 2 instead, or the ten added on top and
        // the one below never added. 52 - 27 gives 35 both ways.
        {"52-27=35", comp, "petit chiffre ôté du grand ou dizaine empruntée non rendue"},
        {"61-27=46", comp, "petit chiffre ôté du grand"},
        {"61-27=44", comp, "dizaine empruntée non rendue"},
        {"61-27=44", cass, "dizaine prise sans être cassée"},
        {"52-27=35", cass, "petit chiffre ôté du grand ou dizaine prise sans être cassée"},
        {"402-237=235", comp, "petit chiffre ôté du grand"},
        {"402-237=275", comp, "dizaine empruntée non rendue"},
        {"9-4=6", comp, "erreur de calcul dans une colonne"},
        {"83-46=36", comp, "erreur de calcul dans une colonne"},
        {"705-348=463", cass, "petit chiffre ôté du grand et dizaine prise sans être cassée"},
        {"83-46=73", comp, "autre erreur"},
    };
    for (const Cas& c : cas) EXPECT_EQ(lu(c.ecrite, c.methode), c.attendu) << c.ecrite;
}

TEST(Erreurs, TheCarryCellsTellAForgottenCarryFromOneNotAdded) {
    // 64 + 77 answered 131: a 1 over the tens was written and not added; a 0
    // there, or a 3 (the tens digit typed into the lit carry cell), is a
    // carry forgotten.
    EXPECT_EQ(lu("64+77=131", Methode::compensation, {1}), "retenue écrite mais pas ajoutée");
    EXPECT_EQ(lu("64+77=131", Methode::compensation, {0}), "retenue oubliée");
    EXPECT_EQ(lu("64+77=131", Methode::compensation, {3}), "retenue oubliée");
    // Two carries left out, one written: both mistakes, in one explanation.
    EXPECT_EQ(lu("456+378=724", Methode::compensation, {1, 0}), "retenue oubliée et retenue écrite mais pas ajoutée");
}

TEST(Erreurs, NoReadingForARightAnswerOrAnOperationTheBoardCannotHold) {
    for (const char* juste : {"64+77=141", "52-27=25", "25+36+17=78", "0+0=0"})
        EXPECT_EQ(lireerreur(lire(juste).termes, lire(juste).soustraction, Methode::compensation, lire(juste).reponse)
                      .explications(),
                  0u)
            << juste;
    const std::vector<long> trois{9, 5, 1}, negatif{3, 8};
    EXPECT_EQ(lireerreur(trois, true, Methode::compensation, 3).explications(), 0u);
    EXPECT_EQ(lireerreur(negatif, true, Methode::compensation, 5).explications(), 0u);
    EXPECT_EQ(lireerreur(std::vector<long>{-5, 3}, false, Methode::compensation, 2).explications(), 0u);
    EXPECT_EQ(lireerreur(std::vector<long>{5, 3}, false, Methode::compensation, -8).explications(), 0u);
}

TEST(Erreurs, ASimplerReadingDropsOneThatHoldsIt) {
    Lecture l;
    l.ajouter(0b0101);
    l.ajouter(0b0001);  // holds less: it replaces the first
    l.ajouter(0b0011);  // holds the one there: dropped
    l.ajouter(0b1000);
    ASSERT_EQ(l.explications(), 2u);
    EXPECT_EQ(l.explication(0), 0b0001);
    EXPECT_EQ(l.explication(1), 0b1000);
    EXPECT_TRUE(l.contient(Erreur::retenueoubliee));
    EXPECT_FALSE(l.contient(Erreur::petitdugrand));
    Lecture m;
    m.ajouter(0b1000);
    m.ajouter(0b0001);
    EXPECT_EQ(m, l) << "the same readings in any order";
}
