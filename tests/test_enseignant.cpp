// What the class file changes for the child: the kinds offered, the
// teacher's series played as own operations are but never typed, a series of
// fewer than ten operations, the kiosk's "quitter", the pad from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "results/bilan.h"
#include "results/journal.h"

using namespace colonnix;

namespace {

Classe avecseries(std::vector<SerieEnseignant> series) {
    Classe k;
    k.series = std::move(series);
    return k;
}

std::string visibles(const Exercice& ex) {
    std::string s;
    for (int i = 0; i < nombrecontroles; ++i) s += ex.montre(static_cast<Ctl>(i)) ? '1' : '0';
    return s;
}

// The operation on the board as its two or three operand texts.
std::string aubord(const Exercice& ex) {
    const Operation& op = ex.generateur().operation();
    std::string s = op.nblignes == 3 ? op.ca1 + (op.soustraction ? "-" : "+") : "";
    return s + op.ca2 + (op.soustraction ? "-" : "+") + op.ca3;
}

}  // namespace

TEST(Enseignant, DefaultClassChangesNothingAndLeftOutKindsLoseOnlyTheirButtons) {
    Banc sans, defaut;
    defaut.ex.appliquerclasse(Classe{});
    EXPECT_EQ(visibles(defaut.ex), visibles(sans.ex));
    EXPECT_TRUE(defaut.ex.seriesenseignant().empty());

    Banc b;
    Classe k;
    k.sortes = {Sorte::add2r, Sorte::sub1};
    b.ex.appliquerclasse(k);
    for (const SorteSerie& r : sortes()) {
        SCOPED_TRACE(r.mot);
        const bool offerte = r.sorte == Sorte::add2r || r.sorte == Sorte::sub1;
        EXPECT_EQ(b.ex.montre(r.bouton), offerte);
    }
    // Nothing else of the screen moves or goes.
    std::string attendu = visibles(sans.ex);
    for (const SorteSerie& r : sortes())
        if (r.sorte != Sorte::add2r && r.sorte != Sorte::sub1) attendu[static_cast<std::size_t>(r.bouton)] = '0';
    EXPECT_EQ(visibles(b.ex), attendu);

    // A hidden button starts nothing; an offered one starts its series.
    b.ex.clic(Ctl::Button2);
    b.ex.clic(Ctl::operationsperso);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::sansserie);
    b.ex.clic(Ctl::Button8);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse);
    EXPECT_EQ(b.ex.serie().sorte(), Sorte::sub1);
}

TEST(Enseignant, TeachersSeriesPlaysItsOperationsToItsEndAndIsFiledUnderItsName) {
    Banc b;
    b.ex.appliquerclasse(
        avecseries({{"Autre", {"1+1"}}, {"Lundi 12 : retenues", {"25 + 17", "64 - 38", "12 + 30 + 45"}}}));
    b.ex.serieenseignantClick(1);
    // Laid out at once: the child's entry line never opens.
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse);
    EXPECT_FALSE(b.ex.montre(Ctl::Panel3));
    EXPECT_NE(b.ex.focus(), Ctl::saisieoperation);
    EXPECT_EQ(aubord(b.ex), "25+17");
    EXPECT_EQ(b.ex.serie().Label2(), "Lundi 12 : retenues");
    EXPECT_EQ(b.ex.serie().titre(), "Lundi 12 : retenues  lundi 21 décembre 2026  14 h 05");
    taperjuste(b.ex);
    b.ex.clic(Ctl::verif);

    // The second one, a borrow: wrong, then corrected.
    b.ex.clic(Ctl::Button1);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse);
    EXPECT_EQ(aubord(b.ex), "64-38");
    EXPECT_EQ(b.ex.etat().soustraction, 1);
    EXPECT_EQ(b.ex.etat().retenuemoinsok, 1);
    repondre(b.ex, "36");
    EXPECT_EQ(b.ex.focus(), Ctl::correction);
    b.ex.clic(Ctl::correction);
    taperjuste(b.ex);
    b.ex.clic(Ctl::verif);

    b.ex.clic(Ctl::Button1);
    EXPECT_EQ(aubord(b.ex), "12+30+45");
    EXPECT_EQ(b.ex.etat().nblignes, 3);
    taperjuste(b.ex);
    b.ex.clic(Ctl::verif);

    // Three operations make the series: it ends after the third.
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "3 / 3");
    EXPECT_TRUE(b.ex.montre(Ctl::Panel4));  // every operation of it right
    EXPECT_FALSE(b.ex.montre(Ctl::Button1));
    const auto& bande = b.ex.serie().bande();
    EXPECT_EQ(std::count(bande.begin(), bande.end(), Marque::juste), 3);
    EXPECT_EQ(std::count(bande.begin(), bande.end(), Marque::faux), 0);  // the others unused
    EXPECT_EQ(b.ex.verification().listeoperations().size(), 3u);

    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    ASSERT_EQ(b.bureau.enregistrements.size(), 1u);
    const std::string& fichier = b.bureau.enregistrements[0];
    EXPECT_EQ(fichier, b.ex.nomfichierfiche());
    EXPECT_TRUE(fichier.starts_with("Lundi 12 ")) << fichier;
    EXPECT_EQ(fichier.find(':'), std::string::npos) << fichier;
    EXPECT_TRUE(fichier.ends_with("14 h 05.bmp")) << fichier;
    ASSERT_EQ(b.bureau.journal.size(), 1u);
    const std::string& ligne = b.bureau.journal[0];
    EXPECT_NE(ligne.find(";Lundi 12 : retenues;3 / 3;"), std::string::npos) << ligne;
    EXPECT_NE(ligne.find(";25+17=42;[C] 64-38=26 (d'abord 36);12+30+45=87;"), std::string::npos) << ligne;
    EXPECT_TRUE(ligne.ends_with(";3;3;classe\r\n")) << ligne;
    // The class summary counts the sheet, under the series' name.
    Bilan bilan;
    bilan.ajouter("journal.csv", debutjournal() + ligne);
    EXPECT_EQ(bilan.fiches(), 1u);
    EXPECT_NE(bilan.html(b.bureau.maintenant()).find("Lundi 12 : retenues"), std::string::npos);

    // A generated series after it is a series of ten again.
    b.ex.clic(Ctl::btannul);
    b.ex.clic(Ctl::Button2);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse);
    EXPECT_FALSE(b.ex.serie().enseignant());
    EXPECT_EQ(b.ex.serie().longueur(), 10);
    EXPECT_EQ(b.ex.serie().titre(), "lundi 21 décembre 2026  14 h 05");
    EXPECT_FALSE(b.ex.montre(Ctl::Panel4));
}

TEST(Enseignant, OneOperationSeriesReopenedForCorrectionStartsNoOtherSeries) {
    Banc b;
    b.ex.appliquerclasse(avecseries({{"Un", {"5+5"}}, {"Deux", {"7+8", "9-3"}}}));
    b.ex.serieenseignantClick(0);
    repondre(b.ex, "11");
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "0 / 1");
    b.ex.clic(Ctl::correction);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::correction);
    // As while the tenth of ten is corrected: neither kind of button starts a series.
    b.ex.serieenseignantClick(1);
    b.ex.clic(Ctl::Button2);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::correction);
    EXPECT_EQ(aubord(b.ex), "5+5");
    taperjuste(b.ex);
    b.ex.clic(Ctl::verif);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "1 / 1");
    // A right last answer closes the board, as a right tenth one does.
    EXPECT_TRUE(b.ex.serie().dernierjuste());

    // While a series runs, a teacher's series button changes nothing.
    b.ex.serieenseignantClick(1);
    EXPECT_EQ(aubord(b.ex), "7+8");
    b.ex.serieenseignantClick(0);
    EXPECT_EQ(aubord(b.ex), "7+8");
    EXPECT_EQ(b.ex.serie().Label2(), "Deux");
    b.ex.serieenseignantClick(7);  // no such series
    EXPECT_EQ(b.ex.serie().Label2(), "Deux");
}

TEST(Enseignant, KioskKeepsQuitterForTheTeacher) {
    const Touche echap = Banc::code(CodeTouche::echap);
    Touche q;
    q.code = CodeTouche::lettre;
    q.valeur = 'Q';
    q.caractere = 'q';
    Touche altq = q;
    altq.alt = true;
    for (bool reserve : {false, true}) {
        SCOPED_TRACE(reserve ? "reserved" : "free");
        for (const Touche& t : {echap, q, altq}) {
            Banc b;
            Classe k;
            k.quitterreserve = reserve;
            b.ex.appliquerclasse(k);
            EXPECT_EQ(b.ex.montre(Ctl::XiButton2), !reserve);
            b.ex.clic(Ctl::Button2);  // in a series, the focus on no entry line
            b.appuyer(t);
            EXPECT_EQ(b.bureau.quittes, reserve ? 0 : 1);
        }
    }
    Banc b;
    Classe k;
    k.quitterreserve = true;
    b.ex.appliquerclasse(k);
    b.ex.clic(Ctl::XiButton2);
    EXPECT_EQ(b.bureau.quittes, 0);
    b.ex.quitterenseignant();
    EXPECT_EQ(b.bureau.quittes, 1);
}

TEST(Enseignant, PadFromTheStartIsTheFirstTouchsPad) {
    Banc b, touche;
    Classe k;
    k.pavedemarrage = true;
    b.ex.appliquerclasse(k);
    touche.ex.toucherecran(Ctl::aucun);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelclavier));
    EXPECT_TRUE(b.ex.pave().imageslegendees());
    EXPECT_EQ(visibles(b.ex), visibles(touche.ex));
    // and it types into a teacher-less series as any pad does
    b.ex.clic(Ctl::Button2);
    b.ex.clic(Ctl::btclavier7);
    EXPECT_EQ(b.ex.cel(Cel::ut).texte, "7");
}
