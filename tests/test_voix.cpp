// What the program says: numbers in words, the sentences of each event, and
// the voice's logic, through a recording engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/nombres.h"
#include "base/paroles.h"
#include "base/voix.h"
#include "fixtures/bureaufactice.h"

namespace colonnix {
namespace {

// Each row pins a rule of written French numbers. "et" joins 21 to 61 and 71, but not 81 or 91.
// "quatre-vingts" and "cents" lose their s before another number and before "mille" (80000 is
// "quatre-vingt mille"), yet keep it before "millions", which is a noun (80000000 is
// "quatre-vingts millions"). 1000 is a bare "mille", while 1000000 takes "un".
TEST(Nombres, SaidTheFrenchWay) {
    const std::vector<std::pair<std::uint64_t, const char*>> cas = {
        {0, "zéro"},
        {1, "un"},
        {16, "seize"},
        {17, "dix-sept"},
        {19, "dix-neuf"},
        {20, "vingt"},
        {21, "vingt et un"},
        {22, "vingt-deux"},
        {31, "trente et un"},
        {45, "quarante-cinq"},
        {51, "cinquante et un"},
        {61, "soixante et un"},
        {70, "soixante-dix"},
        {71, "soixante et onze"},
        {72, "soixante-douze"},
        {77, "soixante-dix-sept"},
        {79, "soixante-dix-neuf"},
        {80, "quatre-vingts"},
        {81, "quatre-vingt-un"},
        {82, "quatre-vingt-deux"},
        {90, "quatre-vingt-dix"},
        {91, "quatre-vingt-onze"},
        {97, "quatre-vingt-dix-sept"},
        {99, "quatre-vingt-dix-neuf"},
        {100, "cent"},
        {101, "cent un"},
        {180, "cent quatre-vingts"},
        {200, "deux cents"},
        {201, "deux cent un"},
        {280, "deux cent quatre-vingts"},
        {378, "trois cent soixante-dix-huit"},
        {999, "neuf cent quatre-vingt-dix-neuf"},
        {1000, "mille"},
        {1001, "mille un"},
        {1080, "mille quatre-vingts"},
        {1100, "mille cent"},
        {1204, "mille deux cent quatre"},
        {2000, "deux mille"},
        {21000, "vingt et un mille"},
        {71071, "soixante et onze mille soixante et onze"},
        {80000, "quatre-vingt mille"},
        {80080, "quatre-vingt mille quatre-vingts"},
        {89000, "quatre-vingt-neuf mille"},
        {99999, "quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},  // the board's largest
        {200000, "deux cent mille"},
        {200200, "deux cent mille deux cents"},
        {1000000, "un million"},
        {1000001, "un million un"},
        {2000000, "deux millions"},
        {80000000, "quatre-vingts millions"},
        {200000000, "deux cents millions"},
        {1200000, "un million deux cent mille"},
        {1000000000, "un milliard"},
    };
    // The number is streamed into the failure message, so one wrong row is named and the others
    // still run.
    for (const auto& [n, mots] : cas) EXPECT_EQ(nombreenlettres(n), mots) << n;
}

TEST(Paroles, TheSentencesOfEachEvent) {
    EXPECT_EQ(paroles::operation({45, 37}, false, false), "quarante-cinq plus trente-sept");
    // The first flag chooses "moins" over "plus"; the operands are read in the order given.
    EXPECT_EQ(paroles::operation({1204, 378}, true, false),
              "mille deux cent quatre moins trois cent soixante-dix-huit");
    EXPECT_EQ(paroles::operation({120, 34, 5}, false, false), "cent vingt plus trente-quatre plus cinq");
    // The second flag adds "égale" at the end, for an operation typed with its equals sign.
    EXPECT_EQ(paroles::operation({25, 13}, false, true), "vingt-cinq plus treize égale");
    EXPECT_EQ(paroles::resultat(82), "Le résultat est quatre-vingt-deux.");
    // The full stop after the exclamation mark is dropped, so the spoken text ends on a single
    // mark.
    EXPECT_EQ(paroles::message("l'opération n'est pas complète!."), "l'opération n'est pas complète!");
    EXPECT_EQ(paroles::nom(Ctl::opsoustracretenue), "soustraction avec retenue");
    EXPECT_EQ(paroles::nom(Ctl::operationsperso), "mes opérations");
    EXPECT_EQ(paroles::nom(Ctl::btclavier7), "sept");
    EXPECT_EQ(paroles::nom(Ctl::btclavier0), "zéro");
    EXPECT_EQ(paroles::nom(Ctl::btclaviereffacer), "effacer");
    EXPECT_EQ(paroles::nom(Ctl::XiButton2), "quitter");
    EXPECT_EQ(paroles::nom(Ctl::Image28), "j'écris mon nom");
    EXPECT_EQ(paroles::nom(Ctl::Imageclavier), "clavier à l'écran");
    EXPECT_EQ(paroles::nom(Ctl::Label2), "");  // a label says nothing
}

// Records what the engine was asked, in order: "dire:..." and "taire".
class VoixFactice : public Voix {
public:
    void preparer() override { ++preparations; }
    void dire(const std::string& t) override { dits.push_back("dire:" + t); }
    // Cuts go in the same list as sentences, so the last entry tells whether the voice was left
    // speaking or stopped, and an unchanged size proves the engine was not called at all.
    void taire() override { dits.push_back("taire"); }
    Silence silence() const override { return silencieuse; }
    std::vector<std::string> dits;
    // Tests change this after the exercise is built, to play an engine that falls silent or
    // recovers.
    Silence silencieuse = Silence::aucune;
    int preparations = 0;
};

// A whole exercise wired to the recording voice. The voice starts off and the constructor turns it
// on through the class settings; passing false leaves it as on a machine where nobody asked for
// it.
struct BancVoix {
    explicit BancVoix(bool voixallumee = true) : hasard(1), ex(bureau, hasard, &voix) {
        ex.FormCreate(MiseAEchelle::identite(), 632, 470);
        ex.FormActivate();
        if (voixallumee) {
            Classe k;
            k.voix = true;
            ex.appliquerclasse(k);
        }
    }
    // Empty when nothing was asked yet, since back() on an empty vector is undefined.
    std::string dernier() const { return voix.dits.empty() ? "" : voix.dits.back(); }
    // Keep these three before ex: members are built in declaration order and destroyed in reverse,
    // and ex is constructed with all of them.
    BureauFactice bureau;
    HasardScripte hasard;
    VoixFactice voix;
    Exercice ex;
};

// The answer the board expects, typed from the units up as the child types it.
std::string reponse(const Exercice& ex, int ajout = 0) {
    // An expected 82 gives "28", so the 2 is typed first; with ajout at 1 it gives "38", a wrong
    // answer one too high. The sum must not be negative, or the minus sign would be taken for a
    // key.
    std::string s = std::to_string(ex.etat().resultatattendu + ajout);
    return {s.rbegin(), s.rend()};
}

// The operation on the board as it should be read.
std::string lue(const EtatExercice& e) {
    std::vector<std::int32_t> operandes;
    // nombre1 counts only when the board has three lines; an operation of two numbers sits in
    // nombre2 and nombre3. The order matters for a subtraction.
    if (e.nblignes == 3) operandes.push_back(e.nombre1);
    operandes.push_back(e.nombre2);
    operandes.push_back(e.nombre3);
    return paroles::operation(operandes, e.soustraction, false);
}

void taperreponse(BancVoix& b, int ajout = 0) {
    // The answer is worked out once, before the first key is pressed, from the operation then on
    // the board.
    for (const char c : reponse(b.ex, ajout)) appuyer(b.ex, touchechiffre(c - '0'));
}

TEST(Voix, EachEventSaysItsSentence) {
    BancVoix b;
    b.ex.Button2Click(Ctl::Button2);
    // A copy, so that the expected result checked after the second mistake is still the one of
    // this operation.
    const EtatExercice e = b.ex.etat();
    // The two spaces after "à" belong to the expected sentence, which is compared character by
    // character.
    EXPECT_EQ(b.dernier(), "dire:nombres à  2 chiffres sans retenue. " + lue(e) + ".");

    // wrong, corrected, wrong again: the right result is told
    taperreponse(b, 1);
    b.ex.verifClick();
    EXPECT_EQ(b.dernier(), std::string("dire:") + paroles::fauxcorriger);
    b.ex.correctionClick();
    taperreponse(b, 1);
    b.ex.verifClick();
    EXPECT_EQ(b.dernier(), "dire:" + paroles::resultat(e.resultatattendu));

    // the next operation is read as it appears, then a right answer
    b.ex.Button1Click();
    // The state is read afresh here, because e still holds the previous operation.
    EXPECT_EQ(b.dernier(), "dire:" + lue(b.ex.etat()));
    taperreponse(b);
    b.ex.verifClick();
    EXPECT_EQ(b.dernier(), std::string("dire:") + paroles::juste);
}

TEST(Voix, TenRightAnswersSayTheTrophy) {
    BancVoix b;
    b.ex.Button2Click(Ctl::Button8);
    for (int i = 0; i < 10; ++i) {
        taperreponse(b);
        b.ex.verifClick();
        // The tenth right answer says the trophy in place of the usual praise, so neither the
        // check nor the request for a next operation applies to it. Button1Click runs nine times.
        if (i < 9) {
            EXPECT_EQ(b.dernier(), std::string("dire:") + paroles::juste);
            b.ex.Button1Click();
        }
    }
    ASSERT_TRUE(b.ex.montre(Ctl::Panel4));
    EXPECT_EQ(b.dernier(), std::string("dire:") + paroles::coupe);
}

TEST(Voix, OwnOperationsAskForTheLineAndSayTheMessagesShown) {
    BancVoix b;
    b.ex.Button2Click(Ctl::operationsperso);
    EXPECT_EQ(b.dernier(), "dire:mes opérations. écris ton opération.");
    saisir(b.ex, "25+\n");
    b.ex.btvalideoperationClick();
    // Stops the test here if no message was shown, as the next line reads messages[0]. That line
    // builds the expected speech from the message on screen, so the two must agree.
    ASSERT_EQ(b.bureau.messages.size(), 1u);
    EXPECT_EQ(b.dernier(), "dire:" + paroles::message(b.bureau.messages[0]));
    // Only the rest is typed: the "25+" refused above is still in the line, and the two together
    // are read as 25 + 13.
    saisir(b.ex, "13=");
    b.ex.btvalideoperationClick();
    EXPECT_EQ(b.dernier(), "dire:vingt-cinq plus treize égale");
}

TEST(Voix, ACancelCutsTheVoiceAndLeavesNothingToRepeat) {
    BancVoix b;
    b.ex.Button2Click(Ctl::Button7);
    b.ex.Button6Click();
    EXPECT_EQ(b.dernier(), "taire");
    b.ex.ImagevoixClick();  // nothing left of the cancelled series
    EXPECT_EQ(b.dernier(), "taire");
    b.ex.XiButton2Click();
    EXPECT_EQ(b.bureau.quittes, 1);
    EXPECT_EQ(b.dernier(), "taire");
}

TEST(Voix, OffSaysNothingAndTheSpeakerTurnsItOnAgain) {
    BancVoix b;
    b.ex.Imagevoixmaintenue();
    EXPECT_FALSE(b.ex.parole().active());
    EXPECT_EQ(b.dernier(), "taire");
    // Counted after the cut that switching off causes, so any later call to the engine, sentence
    // or cut, would change the size.
    const std::size_t avant = b.voix.dits.size();
    b.ex.Button2Click(Ctl::Button7);  // no carry to type
    taperreponse(b);
    b.ex.verifClick();
    b.ex.btclavierClick(Ctl::btclavier4);
    b.ex.survol(Ctl::Button2);
    EXPECT_EQ(b.voix.dits.size(), avant);

    // a touch turns it on and says again what was last said
    b.ex.ImagevoixClick();
    EXPECT_TRUE(b.ex.parole().active());
    // This answer was checked while the voice was off, so the last sentence is remembered even
    // when it is not spoken. The key pressed and the button pointed at afterwards did not replace
    // it.
    EXPECT_EQ(b.dernier(), std::string("dire:") + paroles::juste);
    b.ex.ImagevoixClick();
    // One sentence for each click: the first turns the voice on and repeats, the second finds it
    // already on and only repeats. Holding the speaker is what turns it off.
    EXPECT_EQ(b.voix.dits.size(), avant + 2);
    EXPECT_EQ(b.dernier(), std::string("dire:") + paroles::juste);
}

TEST(Voix, NamesAreSaidButTheSpeakerRepeatsTheLastSentence) {
    BancVoix b;
    b.ex.Button2Click(Ctl::Button4);
    // Kept to compare with what the speaker repeats after a name has been said in between.
    const std::string operation = b.dernier();
    b.ex.survol(Ctl::opsoustracretenue);
    EXPECT_EQ(b.dernier(), "dire:soustraction avec retenue");
    b.ex.survol(Ctl::btclavier3);  // the pad is not shown: its keys are not there to point at
    EXPECT_EQ(b.dernier(), "dire:soustraction avec retenue");
    b.ex.ImagevoixClick();
    EXPECT_EQ(b.dernier(), operation);
}

TEST(Voix, TheSpeakerShowsWithThePadsPicturesOrTheClassFile) {
    BancVoix sans(false);
    EXPECT_FALSE(sans.ex.montre(Ctl::Imagevoix));
    EXPECT_FALSE(sans.ex.parole().active());
    sans.ex.Button2Click(Ctl::Button2);
    EXPECT_TRUE(sans.voix.dits.empty());  // a keyboard-only machine: silent, as it always was
    sans.ex.ImagevoixClick();             // not shown: no click reaches it
    EXPECT_FALSE(sans.ex.parole().active());

    sans.ex.toucherecran(Ctl::aucun);
    EXPECT_TRUE(sans.ex.montre(Ctl::Imagevoix));
    EXPECT_TRUE(sans.ex.montre(Ctl::Labelimagevoix));
    EXPECT_FALSE(sans.ex.parole().active());  // shown, still off until touched

    BancVoix pave(false);
    pave.ex.ImageclavierClick();
    EXPECT_TRUE(pave.ex.montre(Ctl::Imagevoix));

    BancVoix classe;
    EXPECT_TRUE(classe.ex.montre(Ctl::Imagevoix));
    EXPECT_FALSE(classe.ex.montre(Ctl::Labelimagevoix));  // captioned with the others, once touched
    EXPECT_TRUE(classe.ex.parole().active());
    // Turning the voice on through the class settings prepares the engine, and does so once.
    EXPECT_EQ(classe.voix.preparations, 1);

    // a build without a voice never shows it
    Banc muet;
    Classe k;
    k.voix = true;
    muet.ex.appliquerclasse(k);
    // Both the class settings and a touch have now been tried, each of which shows the speaker
    // when there is an engine.
    muet.ex.toucherecran(Ctl::aucun);
    EXPECT_FALSE(muet.ex.montre(Ctl::Imagevoix));
}

TEST(Voix, TheTeacherIsToldWhyThereIsNoVoiceAndOnlyThen) {
    // An engine's state as the logic reads it, then what a build without one says.
    const struct {
        Silence moteur;
        const char* ligne;
    } cas[] = {
        {Silence::aucune, ""},
        {Silence::sansserveur, "Pas de voix : aucun serveur de son ne répond."},
        {Silence::sansvoixfrancaise, "Pas de voix : la voix française d'espeak-ng manque."},
        {Silence::sanssynthetiseur, "Pas de voix : espeak-ng manque ou ne démarre pas."},
        {Silence::sansgeste, "Pas de voix : le navigateur attend un toucher ou une touche pour parler."},
        {Silence::voixpastelechargee, "Pas de voix : le fichier de la voix n'a pas pu être téléchargé."},
    };
    for (const auto& c : cas) {
        BancVoix b;
        b.voix.silencieuse = c.moteur;
        // The state is set after the exercise was built, so the reason must come from the engine
        // when asked, not from a value kept at construction. An engine with nothing wrong gives an
        // empty line.
        EXPECT_EQ(paroles::pasdevoix(b.ex.parole().silence()), c.ligne) << c.ligne;
    }
    BancVoix revenue;  // a server that answers again: the reason goes
    revenue.voix.silencieuse = Silence::sansserveur;
    revenue.voix.silencieuse = Silence::aucune;
    EXPECT_TRUE(paroles::pasdevoix(revenue.ex.parole().silence()).empty());

    BureauFactice bureau;
    HasardScripte hasard(1);
    // A Linux build made without espeak-ng has no engine at all, and says so.
    Exercice sans(bureau, hasard, nullptr, Silence::sanssynthetiseur);
    EXPECT_FALSE(sans.parole().disponible());
    EXPECT_EQ(paroles::pasdevoix(sans.parole().silence()), "Pas de voix : espeak-ng manque ou ne démarre pas.");
}

}  // namespace
}  // namespace colonnix
