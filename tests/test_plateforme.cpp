// A learning platform's child: named by the platform, each saved sheet told
// to it within the run-time's field limits.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "results/plateforme.h"

using namespace colonnix;

TEST(Plateforme, TheFirstNameIsWhatFollowsTheFirstCommaTrimmed) {
    const struct {
        const char* nom;
        const char* prenom;
    } cas[] = {
        {"Martin, Léa", "Léa"},
        {"Martin,Léa  ", "Léa"},
        {"de la Tour, Marie Anne", "Marie Anne"},
        {"Martin, Léa, CE1", "Léa, CE1"},
        {"  Noé\t", "Noé"},                        // no comma: the whole name
        {"Martin,\u00a0In\u00e8s\u00a0", "Inès"},  // no-break spaces
        {"Martin, ", ""},
        {"", ""},
    };
    for (const auto& c : cas) EXPECT_EQ(prenomdelaplateforme(c.nom), c.prenom) << c.nom;
}

TEST(Plateforme, EachOperationIsTheChildsWrittenAnswerWithTheRightOne) {
    FicheJournal f;
    f.prenom = "Léa";
    f.serie = "mes opérations";
    f.note = "2 / 4";
    f.justes = 2;
    f.faites = 4;
    f.fichier = "Léa lundi.bmp";
    // The journal's forms: right, wrong, corrected (with its first answer, and
    // an older line without it), corrected and still wrong.
    f.operations = {"64+77=141", "[F] 52-27=35 (25)", "[C] 7-7=0 (d'abord 1)", "[C] [F] 12+34+1=48 (47) (d'abord 49)",
                    "[C] 8-3=5"};
    const RapportFiche r = rapportfiche(f);
    EXPECT_EQ(r.justes, 2);
    EXPECT_FALSE(r.finie);
    EXPECT_EQ(r.fichier, "Léa lundi.bmp");
    const struct {
        const char* reponse;
        const char* attendue;
        bool juste;
    } attendu[] = {
        {"64+77=141", "64+77=141", true},
        {"52-27=35", "52-27=25", false},
        {"7-7=0 (corrigée)", "7-7=0", true},
        {"12+34+1=48 (corrigée)", "12+34+1=47", false},
        {"8-3=5 (corrigée)", "8-3=5", true},
    };
    ASSERT_EQ(r.interactions.size(), std::size(attendu));
    for (std::size_t i = 0; i < std::size(attendu); ++i) {
        EXPECT_EQ(r.interactions[i].reponse, attendu[i].reponse) << i;
        EXPECT_EQ(r.interactions[i].attendue, attendu[i].attendue) << i;
        EXPECT_EQ(r.interactions[i].juste, attendu[i].juste) << i;
    }
    // The journal's own line, on one line.
    EXPECT_EQ(r.ligne + "\r\n", lignejournal(f));

    f.faites = 10;
    EXPECT_TRUE(rapportfiche(f).finie);
    f.serie = "deux\nlignes";  // a teacher's series name, however it came
    EXPECT_EQ(rapportfiche(f).ligne.find_first_of("\r\n"), std::string::npos);
}

TEST(Plateforme, AnAnswerOverTheFieldIsCutBeforeItsMarkAtACharacter) {
    FicheJournal f;
    const std::string long_ = std::string(300, '9') + "+1=" + std::string(300, '9');
    f.operations = {"[C] " + long_, "[F] " + std::string(254, '1') + "é+1=2 (3)"};
    const RapportFiche r = rapportfiche(f);
    const std::string& corrigee = r.interactions[0].reponse;
    EXPECT_LE(corrigee.size(), longueurreponsemax);
    EXPECT_EQ(corrigee.substr(corrigee.size() - std::string(marquecorrigee).size()), marquecorrigee);
    EXPECT_EQ(corrigee.substr(0, 10), std::string(10, '9'));
    EXPECT_LE(r.interactions[0].attendue.size(), longueurreponsemax);
    // 254 digits and a two-byte "é": the "é" does not fit whole, and goes.
    EXPECT_EQ(r.interactions[1].reponse, std::string(254, '1'));
}

TEST(Plateforme, TheKeptDataDropsTheOldestSheetsToStayWithinItsField) {
    EXPECT_EQ(suspendavec("", "a"), "a");
    EXPECT_EQ(suspendavec("a", "b"), "a\nb");
    std::string kept;
    for (int i = 0; i < 60; ++i) {
        const std::string ligne = std::to_string(i) + ";" + std::string(150, 'x');
        kept = suspendavec(kept, ligne);
        ASSERT_LE(kept.size(), longueursuspendmax) << i;
        ASSERT_EQ(kept.substr(kept.size() - ligne.size()), ligne) << i;
    }
    EXPECT_EQ(("\n" + kept).find("\n0;"), std::string::npos);  // the first sheets went
    // Only whole lines stay: each starts with its number.
    std::size_t debut = 0;
    while (debut < kept.size()) {
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(kept[debut]))) << debut;
        const std::size_t fin = kept.find('\n', debut);
        if (fin == std::string::npos) break;
        debut = fin + 1;
    }
    // A line longer than the whole field leaves the kept data as it was.
    EXPECT_EQ(suspendavec("a\nb", std::string(longueursuspendmax + 1, 'y')), "a\nb");
}

namespace {

std::string enregistrer(Banc& b) {
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    b.ex.clic(Ctl::btannul);
    return b.bureau.enregistrements.empty() ? std::string{} : b.bureau.enregistrements.back();
}

}  // namespace

TEST(Plateforme, ThePlatformsNameHeadsEverySheetAndNoPanelAsksForAnother) {
    Banc b;
    Classe k;
    k.prenoms = {"Noé", "Inès"};
    k.prenomachaqueserie = true;
    b.ex.appliquerclasse(k);
    b.ex.prenomplateforme("Léa");
    EXPECT_FALSE(b.ex.montre(Ctl::Image28));
    b.ex.clic(Ctl::Image28);
    b.ex.Image28Click();
    EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelidentification));

    // A new series with "prénom à chaque série" keeps it and asks nothing.
    poser(b.ex, "64+77");
    EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Léa");
    taperreponse(b.ex, "141");
    b.ex.clic(Ctl::verif);
    EXPECT_EQ(enregistrer(b).rfind("Léa ", 0), 0u);

    // No name from the platform: everything as before.
    Banc sans;
    sans.ex.prenomplateforme("");
    EXPECT_TRUE(sans.ex.montre(Ctl::Image28));
    sans.ex.clic(Ctl::Image28);
    EXPECT_TRUE(sans.ex.montre(Ctl::Panelidentification));
}

TEST(Plateforme, EverySavedSheetIsToldWithItsOperationsAndAFailedOneIsNot) {
    Banc b;
    b.ex.prenomplateforme("Léa");
    poser(b.ex, "64+77");
    repondre(b.ex, "141");
    poser(b.ex, "52-27");
    repondre(b.ex, "35");
    enregistrer(b);
    ASSERT_EQ(b.bureau.rapports.size(), 1u);
    const RapportFiche r = b.bureau.rapports[0];  // a copy: the next save grows the list
    EXPECT_EQ(r.justes, 1);
    EXPECT_FALSE(r.finie);
    EXPECT_EQ(r.fichier, b.bureau.enregistrements.back());
    ASSERT_EQ(r.interactions.size(), 2u);
    EXPECT_EQ(r.interactions[0].reponse, "64+77=141");
    EXPECT_EQ(r.interactions[1].reponse, "52-27=35");
    EXPECT_EQ(r.interactions[1].attendue, "52-27=25");
    EXPECT_NE(r.ligne.find("Léa"), std::string::npos);

    // Saved again, told again, as the same sheet.
    enregistrer(b);
    ASSERT_EQ(b.bureau.rapports.size(), 2u);
    EXPECT_EQ(b.bureau.rapports[1].fichier, r.fichier);

    b.bureau.pannes.push_back(Enregistrement::disqueplein);
    enregistrer(b);
    EXPECT_EQ(b.bureau.rapports.size(), 2u);
}
