// The results sheet: opening, the first name, closing, and the names of the
// saved files, unsafe first names included.
#include <gtest/gtest.h>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "results/nomfichier.h"

using namespace colonnix;

namespace {

const std::string prenomvide = " prénom : _________________";

// The name panel used as a child uses it: open, type, confirm.
void donnerprenom(Banc& b, const std::string& prenom) {
    b.ex.clic(Ctl::Image28);
    b.ex.textemodifie(Ctl::Editidentification, prenom);
    b.ex.clic(Ctl::btokidentification);
}

// The name of the file one click on "enregistrer" saves.
std::string enregistrer(Banc& b) {
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    return b.bureau.enregistrements.empty() ? std::string{} : b.bureau.enregistrements.back();
}

bool utf8valide(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

TEST(Fiche, OpeningCentresTheSheetAndShowsDateAndEmptyName) {
    Banc b;
    b.ex.clic(Ctl::Image13);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));
    EXPECT_EQ(b.ex.fiche().placefiche().gauche, 127);  // (632 - 377) / 2, toward zero
    EXPECT_EQ(b.ex.fiche().placefiche().haut, 0);
    EXPECT_EQ(b.ex.fiche().Labeldatenometnote(), "lundi 21 décembre 2026");
    EXPECT_EQ(b.ex.fiche().Labelprenom(), prenomvide);

    // the date is that of the day of each opening
    b.ex.clic(Ctl::btannul);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelimpression));
    b.bureau.heure = Horodatage{2027, 3, 2, 2, 9, 0};
    b.ex.clic(Ctl::Image13);
    EXPECT_EQ(b.ex.fiche().Labeldatenometnote(), "mardi 2 mars 2027");
}

TEST(Fiche, OpeningOnAScaledScreenCentresOnTheWindow) {
    Banc b(1, MiseAEchelle::pour(1366, 768, 96), 1366, 768);
    const int largeur = b.ex.fiche().placefiche().largeur;
    ASSERT_GT(largeur, 377);
    b.ex.clic(Ctl::Image13);
    EXPECT_EQ(b.ex.fiche().placefiche().gauche, (1366 - largeur) / 2);
}

TEST(Fiche, NamePanelTakesTheNameAsTypedAndKeepsItWhenLeftEmpty) {
    Banc b;
    b.ex.clic(Ctl::Image28);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.fiche().Editidentification(), "");
    EXPECT_EQ(b.ex.focus(), Ctl::Editidentification);

    // confirmed empty before any name: the empty name is shown
    b.ex.clic(Ctl::btokidentification);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), prenomvide);

    donnerprenom(b, "  Léa Marie ");
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "  Léa Marie ");  // no trimming

    // opened again, the line starts empty, not with the name typed before
    ASSERT_EQ(b.ex.fiche().Editidentification(), "  Léa Marie ");
    b.ex.clic(Ctl::Image28);
    EXPECT_EQ(b.ex.fiche().Editidentification(), "");

    donnerprenom(b, "");
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "  Léa Marie ");

    // a series start does not clear it
    b.ex.clic(Ctl::Button2);
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "  Léa Marie ");
}

// Whatever is pasted, the first name stays on one line, and within 30
// characters counted as characters whatever their bytes.
TEST(Fiche, ThePastedFirstNameStaysOnOneLineWithin30Characters) {
    const auto fois = [](const std::string& motif, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += motif;
        return r;
    };
    struct Cas {
        std::string colle, garde;
    };
    const Cas cas[] = {
        {"Léa\nMartin", "Léa Martin"},
        {"Léa\r\nMartin\n", "Léa Martin "},
        {"Léa\rMartin", "Léa Martin"},
        {"Léa\tMartin", "Léa Martin"},
        {"Zo\x01\xc3\xa9\x1b\x7f", "Zoé"},
        {"Léa\xc2\x85Martin\xe2\x80\xa8Zoé\xc2\x9b", "Léa Martin Zoé"},  // NEL, line separator, a C1 control
        {"  Noël  ", "  Noël  "},
        {fois("a", 31), fois("a", 30)},
        {fois("é", 30), fois("é", 30)},
        {fois("é", 200), fois("é", 30)},
        {fois("a", 29) + "€b", fois("a", 29) + "€"},
        {fois("a", 20) + "\r\n" + fois("b", 20), fois("a", 20) + " " + fois("b", 9)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colle);
        Banc b;
        donnerprenom(b, c.colle);
        EXPECT_EQ(b.ex.fiche().Labelprenom(), c.garde);
    }
}

TEST(Fiche, EnterConfirmsTheNameUnlessTheNextButtonTakesIt) {
    Banc b;
    b.ex.clic(Ctl::Image28);
    b.ex.textemodifie(Ctl::Editidentification, "Tom");
    b.appuyer(Banc::code(CodeTouche::entree));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Tom");

    // an operation checked: ">" takes Enter, the panel stays
    amener(b.ex, EtatFenetre::verifiee);
    b.ex.clic(Ctl::Image28);
    b.ex.textemodifie(Ctl::Editidentification, "Zoé");
    ASSERT_TRUE(b.ex.montre(Ctl::Button1));
    b.appuyer(Banc::code(CodeTouche::entree));
    EXPECT_TRUE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Tom");
}

TEST(Fiche, SavingCapturesAFreshPictureAndLeavesTheSheetOpen) {
    Banc b;
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    b.ex.clic(Ctl::Btenregistrerresultat);
    EXPECT_EQ(b.ex.etat().modeenregistrer, 1);
    EXPECT_EQ(b.bureau.captures, 2);
    EXPECT_TRUE(b.ex.fiche().imageresultat());
    ASSERT_EQ(b.bureau.enregistrements.size(), 2u);
    EXPECT_EQ(b.bureau.enregistrements[0], b.bureau.enregistrements[1]);  // the second replaces the first
    EXPECT_EQ(b.bureau.impressions, 0);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));
}

// Printed, the sheet closes; with no printer, or a job that failed, the child
// is told so and the sheet stays open with its button.
TEST(Fiche, PrintingCapturesThenClosesTheSheetOrSaysWhyNot) {
    struct Cas {
        Impression issue;
        const char* message;
    };
    const Cas cas[] = {
        {Impression::imprimee, nullptr},
        {Impression::sansimprimante, "Aucune imprimante n'est installée sur cet ordinateur."},
        {Impression::echec, "La fiche n'a pas pu être imprimée."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.issue));
        Banc b;
        b.bureau.impression = c.issue;
        b.ex.clic(Ctl::Image13);
        b.ex.clic(Ctl::Btenregistrerresultat);
        b.ex.clic(Ctl::btimprimer);  // the click gives it the focus
        EXPECT_EQ(b.ex.etat().modeenregistrer, 0);
        EXPECT_EQ(b.bureau.captures, 2);
        EXPECT_EQ(b.bureau.impressions, 1);
        EXPECT_EQ(b.bureau.enregistrements.size(), 1u);
        if (c.message) {
            EXPECT_EQ(b.bureau.messages, std::vector<std::string>{c.message});
            EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));
            EXPECT_EQ(b.ex.focus(), Ctl::btimprimer);
        } else {
            EXPECT_TRUE(b.bureau.messages.empty());
            EXPECT_FALSE(b.ex.montre(Ctl::Panelimpression));
            EXPECT_EQ(b.ex.focus(), Ctl::aucun);
        }
    }
}

TEST(Fiche, FileNamesFromNameAndCaption) {
    {
        // before any series: the window's initial caption
        Banc b;
        EXPECT_EQ(enregistrer(b), "Colonnix 4- - opérations posées.bmp");
    }
    {
        Banc b;
        b.bureau.heure = Horodatage{2026, 12, 21, 1, 10, 25};
        b.ex.clic(Ctl::Button2);
        EXPECT_EQ(enregistrer(b), "lundi 21 décembre 2026  10 h 25.bmp");
        donnerprenom(b, "Léa");
        EXPECT_EQ(enregistrer(b), "Léa lundi 21 décembre 2026  10 h 25.bmp");
        donnerprenom(b, " Léa  Marie ");
        // blanks starting the name would be dropped by a spreadsheet reading the journal
        EXPECT_EQ(enregistrer(b), "Léa  Marie  lundi 21 décembre 2026  10 h 25.bmp");
    }
    {
        // downloaded: no two spaces between date and hour, in the journal too
        Banc b;
        b.bureau.navigateur = true;
        b.bureau.heure = Horodatage{2026, 12, 21, 1, 10, 25};
        b.ex.clic(Ctl::Button2);
        donnerprenom(b, "Léa");
        EXPECT_EQ(enregistrer(b), "Léa lundi 21 décembre 2026 à 10 h 25.bmp");
        ASSERT_FALSE(b.bureau.journal.empty());
        EXPECT_NE(b.bureau.journal.back().find(";Léa lundi 21 décembre 2026 à 10 h 25.bmp;"), std::string::npos)
            << b.bureau.journal.back();
    }
}

TEST(Fiche, UnsafeFirstNamesStayOnTheSheetButNotInTheFileName) {
    struct Cas {
        std::string prenom, fichier;
    };
    const std::string fin = " Colonnix 4- - opérations posées.bmp";
    const Cas cas[] = {
        {"../../x", ".._.._x" + fin},
        {"/etc/passwd", "_etc_passwd" + fin},
        {"..\\..\\Windows", ".._.._Windows" + fin},
        {"Zoé <3 : \"moi\" | toi? *", "Zoé _3 _ _moi_ _ toi_ _" + fin},
        {"..", ".." + fin},  // a name, not the parent folder
    };
    for (const Cas& c : cas) {
        Banc b;
        donnerprenom(b, c.prenom);
        const std::string nom = enregistrer(b);
        EXPECT_EQ(b.ex.fiche().Labelprenom(), c.prenom);
        EXPECT_EQ(nom, c.fichier) << c.prenom;
        EXPECT_EQ(nom.find('/'), std::string::npos);
    }
}

TEST(Fiche, TheLongestFirstNameNamesTheFileWhole) {
    Banc b;
    std::string prenom;
    for (int i = 0; i < 200; ++i) prenom += "é";  // 400 bytes, typed or pasted
    donnerprenom(b, prenom);
    const std::string garde = prenom.substr(0, 60);  // its first 30 characters
    ASSERT_EQ(b.ex.fiche().Labelprenom(), garde);
    const std::string nom = enregistrer(b);
    EXPECT_EQ(nom, garde + " Colonnix 4- - opérations posées.bmp");
    // with the number of the last name tried, still within what a replacement needs
    const std::string numerote = b.ex.nomfichierfiche(999);
    EXPECT_EQ(numerote, garde + " Colonnix 4- - opérations posées (999).bmp");
    EXPECT_LE(numerote.size(), longueurnommax - 7);
    EXPECT_TRUE(utf8valide(numerote));
}

// The names each click on "enregistrer" asked the desk for, in order, with
// "+" where the file may be replaced.
std::vector<std::string> demandes(Banc& b) {
    std::vector<std::string> r;
    for (const auto& [nom, remplacer] : b.bureau.tentatives) r.push_back((remplacer ? "+" : "") + nom);
    b.bureau.tentatives.clear();
    return r;
}

TEST(Fiche, ASeriesReplacesOnlyItsOwnFilesAndAnotherSeriesTakesANumber) {
    Banc b;
    b.bureau.heure = Horodatage{2026, 12, 24, 4, 7, 14};
    const std::string lea = "Léa jeudi 24 décembre 2026  07 h 14";
    donnerprenom(b, "Léa");
    b.ex.clic(Ctl::Button2);
    // without a collision, the name as ever
    EXPECT_EQ(enregistrer(b), lea + ".bmp");
    EXPECT_EQ(demandes(b), std::vector<std::string>{lea + ".bmp"});
    // saved again: its own file replaced
    enregistrer(b);
    EXPECT_EQ(demandes(b), std::vector<std::string>{"+" + lea + ".bmp"});

    // Cancelled and started again in the same minute: the same caption, but
    // the earlier sheet is not this series' to replace.
    b.ex.clic(Ctl::Button6);
    b.ex.clic(Ctl::Button2);
    EXPECT_EQ(enregistrer(b), lea + " (2).bmp");
    EXPECT_EQ(demandes(b), (std::vector<std::string>{lea + ".bmp", lea + " (2).bmp"}));
    enregistrer(b);
    EXPECT_EQ(demandes(b), std::vector<std::string>{"+" + lea + " (2).bmp"});

    // Another name, then back to Léa: each of its own files is replaced.
    donnerprenom(b, "Tom");
    EXPECT_EQ(enregistrer(b), "Tom jeudi 24 décembre 2026  07 h 14.bmp");
    donnerprenom(b, "Léa");
    enregistrer(b);
    EXPECT_EQ(demandes(b).back(), "+" + lea + " (2).bmp");

    // Two names that make one file name are two sheets: the second keeps the
    // first one's file and takes a number.
    donnerprenom(b, "Zoé/");
    const std::string zoe = "Zoé_ jeudi 24 décembre 2026  07 h 14";
    EXPECT_EQ(enregistrer(b), zoe + ".bmp");
    donnerprenom(b, "Zoé:");
    EXPECT_EQ(enregistrer(b), zoe + " (2).bmp");
    EXPECT_EQ(demandes(b), (std::vector<std::string>{zoe + ".bmp", zoe + ".bmp", zoe + " (2).bmp"}));
    donnerprenom(b, "Léa");

    // Its own file turned into a link meanwhile: left alone, the next free number.
    b.bureau.bloques.insert(lea + " (2).bmp");
    b.bureau.fichiers.insert(lea + " (3).bmp");
    EXPECT_EQ(enregistrer(b), lea + " (4).bmp");
    EXPECT_EQ(demandes(b), (std::vector<std::string>{"+" + lea + " (2).bmp", lea + ".bmp", lea + " (3).bmp",
                                                     lea + " (4).bmp"}));
    enregistrer(b);
    EXPECT_EQ(demandes(b), std::vector<std::string>{"+" + lea + " (4).bmp"});

    // A third series, started with a series button once this one is over.
    b.ex.clic(Ctl::btannul);
    for (int i = 0; i < 10; ++i) {
        if (i > 0) b.ex.clic(Ctl::Button1);
        taperjuste(b.ex);
        b.ex.clic(Ctl::verif);
    }
    ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
    b.ex.clic(Ctl::Button3);
    ASSERT_EQ(b.ex.serie().titre(), "jeudi 24 décembre 2026  07 h 14");
    EXPECT_EQ(enregistrer(b), lea + " (5).bmp");
    EXPECT_TRUE(b.bureau.messages.empty());
}

TEST(Fiche, AFailedSaveIsToldAndTheSheetStaysOpen) {
    struct Cas {
        Enregistrement cause;
        std::string message;
    };
    const Cas cas[] = {
        {Enregistrement::disqueplein, "La fiche n'a pas pu être enregistrée : le disque est plein."},
        {Enregistrement::dossierprotege,
         "La fiche n'a pas pu être enregistrée : on ne peut pas écrire dans le dossier RESULTATS."},
        {Enregistrement::dossierabsent,
         "La fiche n'a pas pu être enregistrée : le dossier RESULTATS n'existe pas et ne peut pas être créé."},
        {Enregistrement::echec, "La fiche n'a pas pu être enregistrée."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        Banc b;
        b.ex.clic(Ctl::Button2);
        enregistrer(b);  // a first save that went well
        const std::string nom = b.bureau.enregistrements.at(0);
        b.bureau.tentatives.clear();
        b.bureau.pannes = {c.cause};
        b.ex.clic(Ctl::Btenregistrerresultat);
        EXPECT_EQ(b.bureau.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));
        EXPECT_EQ(demandes(b), std::vector<std::string>{"+" + nom}) << "a failure is not a collision";
        // Tried again once the cause is gone: still its own file.
        b.ex.clic(Ctl::Btenregistrerresultat);
        EXPECT_EQ(demandes(b), std::vector<std::string>{"+" + nom});
        EXPECT_EQ(b.bureau.messages.size(), 1u);
    }

    // A first save that failed leaves nothing of the series': the next one
    // asks for the plain name again, without replacing.
    Banc b;
    b.ex.clic(Ctl::Button2);
    b.bureau.pannes = {Enregistrement::disqueplein};
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    b.ex.clic(Ctl::Btenregistrerresultat);
    const std::string nom = "lundi 21 décembre 2026  14 h 05.bmp";
    EXPECT_EQ(demandes(b), (std::vector<std::string>{nom, nom}));
    EXPECT_EQ(b.bureau.enregistrements, std::vector<std::string>{nom});
}

TEST(Fiche, EveryNumberTakenIsToldToo) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    b.bureau.fichiers.insert(b.ex.nomfichierfiche());
    for (int n = 2; n <= 999; ++n) b.bureau.fichiers.insert(b.ex.nomfichierfiche(n));
    enregistrer(b);
    EXPECT_EQ(b.bureau.tentatives.size(), 999u);
    EXPECT_TRUE(b.bureau.enregistrements.empty());
    EXPECT_EQ(b.bureau.messages, std::vector<std::string>{
                                     "La fiche n'a pas pu être enregistrée : d'autres fichiers portent déjà tous "
                                     "les noms possibles."});
    EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));
}

TEST(NomFichierSur, ReplacesWhatAFileSystemRefuses) {
    struct Cas {
        std::string entree, sortie;
    };
    const Cas cas[] = {
        {"Léa lundi.bmp", "Léa lundi.bmp"},
        {"  Léa  .bmp", "Léa  .bmp"},
        // never a name that a spreadsheet trims or reads as a formula
        {"=1+1 x.bmp", "_1+1 x.bmp"},
        {" \xc2\xa0\xe2\x80\x8b=1.bmp", "_1.bmp"},  // space, no-break and zero-width spaces
        {"\xef\xbc\x9d" "1.bmp", "_1.bmp"},            // full-width "="
        {"+33 x.bmp", "_33 x.bmp"},
        {"-a.bmp", "_a.bmp"},
        {"@a.bmp", "_a.bmp"},
        {"a=1.bmp", "a=1.bmp"},
        {".", "_"},
        {"..", "__"},
        {"", "_"},
        {"fin. .", "fin___"},
        {"a/b\\c.bmp", "a_b_c.bmp"},
        {std::string("nul\0x.bmp", 9), "nul_x.bmp"},
        {"\xff\xfe.bmp", "__.bmp"},                // not UTF-8
        {"\xc0\xaf.bmp", "__.bmp"},                // overlong "/"
        {"\xed\xa0\x80.bmp", "___.bmp"},           // a lone surrogate
        {"a\xc2\x85z.bmp", "a_z.bmp"},             // C1 control
        {"\xe2\x82\xac \xf0\x9f\x98\x80.bmp", "\xe2\x82\xac \xf0\x9f\x98\x80.bmp"},  // euro sign, emoji
    };
    for (const Cas& c : cas) EXPECT_EQ(nomfichiersur(c.entree), c.sortie) << c.entree;
}

// A download's name must survive a browser that makes one space of two.
TEST(TitreTelechargement, NoTwoSpacesLeft) {
    EXPECT_EQ(titretelechargement("lundi 21 décembre 2026  10 h 25"), "lundi 21 décembre 2026 à 10 h 25");
    EXPECT_EQ(titretelechargement("a   b  "), "a à b à ");
    EXPECT_EQ(titretelechargement("Colonnix 4- - opérations posées"), "Colonnix 4- - opérations posées");
}

TEST(NomFichierSur, CutsAtACharacterBoundaryKeepingTheExtension) {
    // 254 bytes of "a", then a 2-byte character across the limit: it goes whole.
    EXPECT_EQ(nomfichiersur(std::string(254, 'a') + "é"), std::string(254, 'a'));

    const std::string r = nomfichiersur(std::string(249, 'a') + "ééé" + ".BMP");
    EXPECT_EQ(r, std::string(249, 'a') + "é" + ".BMP");

    const std::string juste = std::string(251, 'a') + ".bmp";
    EXPECT_EQ(nomfichiersur(juste), juste);
}

// A save that succeeds says so below the sheet's buttons, out of its picture;
// the notice goes with the sheet or after its time, and the sheet is its own
// size again.
TEST(Fiche, ASaveThatSucceedsShowsItsNoticeBelowTheButtons) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    b.ex.clic(Ctl::Image13);
    const Rect fiche = b.ex.fiche().placefiche();
    EXPECT_FALSE(b.ex.montre(Ctl::Panelenregistree));
    b.ex.clic(Ctl::Btenregistrerresultat);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelenregistree));
    EXPECT_TRUE(b.ex.effectif(Ctl::btouvrirdossier));
    EXPECT_EQ(b.ex.fiche().avisenregistrement(), 1);
    EXPECT_EQ(b.ex.fiche().placefiche().hauteur, 490) << "down to the foot of the window";
    const Rect avis = controle(Ctl::Panelenregistree).place, fermer = controle(Ctl::btannul).place;
    EXPECT_GE(avis.haut, fermer.haut + fermer.hauteur);
    EXPECT_LE(avis.haut + avis.hauteur, b.ex.fiche().placefiche().hauteur);
    EXPECT_EQ(b.bureau.captures, 1);
    EXPECT_TRUE(b.bureau.messages.empty());

    b.ex.clic(Ctl::Btenregistrerresultat);  // a second save counts anew
    EXPECT_EQ(b.ex.fiche().avisenregistrement(), 2);
    b.ex.finavisenregistrement();
    EXPECT_FALSE(b.ex.montre(Ctl::Panelenregistree));
    EXPECT_EQ(b.ex.fiche().placefiche(), fiche);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));

    b.ex.clic(Ctl::Btenregistrerresultat);
    b.ex.clic(Ctl::btannul);  // closing the sheet takes its notice along
    EXPECT_FALSE(b.ex.montre(Ctl::Panelenregistree));
    EXPECT_EQ(b.ex.fiche().placefiche().hauteur, fiche.hauteur);
    b.ex.clic(Ctl::Image13);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelenregistree));

    // A save that failed, or a print, shows no notice.
    b.bureau.pannes = {Enregistrement::disqueplein};
    b.ex.clic(Ctl::Btenregistrerresultat);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelenregistree));
    EXPECT_EQ(b.ex.fiche().avisenregistrement(), 3);
    b.bureau.impression = Impression::sansimprimante;
    b.ex.clic(Ctl::btimprimer);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelenregistree));
}

// "ouvrir le dossier" opens the folder as Alt+F9 does; when nothing on the
// computer opens it, the child is told where the sheets are.
TEST(Fiche, TheFolderOpensFromTheNoticeOrIsNamedWhenNothingOpensIt) {
    Banc b;
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    b.ex.clic(Ctl::btouvrirdossier);
    EXPECT_EQ(b.bureau.dossiersouverts, 1);
    EXPECT_TRUE(b.bureau.messages.empty());

    b.bureau.dossierouvrable = false;
    b.ex.clic(Ctl::btouvrirdossier);
    Touche altf9 = Banc::code(CodeTouche::f9);
    altf9.alt = true;
    b.livrer(altf9);
    EXPECT_EQ(b.bureau.dossiersouverts, 3);
    const std::string message = "Le dossier des fiches n'a pas pu être ouvert : aucun gestionnaire de fichiers ne "
                                "l'ouvre sur cet ordinateur.\nLes fiches sont enregistrées dans le dossier\n"
                                "/ecole/colonnix/RESULTATS";
    EXPECT_EQ(b.bureau.messages, (std::vector<std::string>{message, message}));
    EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));

    // Hidden with the sheet, the button opens nothing.
    b.ex.clic(Ctl::btannul);
    b.ex.clic(Ctl::btouvrirdossier);
    EXPECT_EQ(b.bureau.dossiersouverts, 3);
}
