// Checking the typed answer: the mark for the thumbnail, the colours, the
// score, the correction tokens, the progress strip and the log line.
#include "exercise/exercice.h"

#include "exercise/bureau.h"

namespace colonnix {

void Exercice::verifClick() {
    focus = Ctl::aucun;
    if (e.veri != 1) return;
    cacher(Ctl::Panelimpression);
    for (Cel c : cellulesresultat) cel(c).fond = Couleur::blanc;
    cel(Cel::dt).police = Couleur::rouge;
    if (vide(Cel::ut)) return;

    // The result cells hold one digit each at most: 1 to 5 digits.
    std::int32_t saisi = 0;
    for (Cel c : cellulesresultat)
        if (!vide(c)) saisi = saisi * 10 + (cel(c).texte[0] - '0');
    e.resultatsaisi = saisi;
    const bool juste = e.resultatsaisi == e.resultatattendu;

    // The mark shows only in the thumbnail, taken while it is on screen. The
    // score counts this check.
    montrer(Ctl::Labeljustefaux);
    montrer(Ctl::Shapejustefaux);
    labeljustefauxpolice = juste ? Couleur::bleu : Couleur::rouge;
    labeljustefauxtexte = juste ? "J" : "F";
    Labelnote = std::to_string(e.nbjustes + (juste ? 1 : 0)) + " / " + std::to_string(e.nbop + 1);
    bureau.repeindre();
    vignetteoperation();
    cacher(Ctl::Labeljustefaux);
    cacher(Ctl::Shapejustefaux);

    if (juste) {
        for (Cel c : cellulesresultat)
            if (!vide(c)) cel(c).fond = Couleur::aqua;
        cacher(Ctl::verif);
        ++e.nbjustes;
        montrer(Ctl::Button1);
        focus = Ctl::Button1;
        e.justefige = 1;
    } else {
        for (Cel c : cellulesresultat)
            if (!vide(c)) cel(c).fond = Couleur::rouge;
        // the red tens digit would vanish on red
        if (!vide(Cel::dt)) cel(Cel::dt).police = Couleur::blanc;
        cacher(Ctl::verif);
        montrer(Ctl::Button1);
        if (montre(Ctl::Shapecorriger1))
            cacher(Ctl::Shapecorriger1);
        else
            cacher(Ctl::Shapecorriger2);
        cacher(Ctl::correction);
        if (montre(Ctl::Shapecorriger2)) {
            montrer(Ctl::correction);
            focus = Ctl::correction;
        } else {
            focus = Ctl::aucun;
        }
        e.justefige = 0;
    }
    e.veri = 0;
    marqueprogression();
    e.gogo = 1;
    e.suite = 1;

    if (listeoperations.size() <= 9) {
        // What the child typed, which is the expected result when right.
        std::string ligne = juste ? "     " : "[F] ";
        if (e.soustraction == 1)
            ligne += ca2 + "-" + ca3;
        else if (e.nblignes == 3)
            ligne += ca1 + "+" + ca2 + "+" + ca3;
        else
            ligne += ca2 + "+" + ca3;
        ligne += "=" + std::to_string(e.resultatsaisi);
        listeoperations.push_back(ligne);
        std::string propre = ligne.substr(juste ? 5 : 4);
        if (!juste) propre = "[F] " + propre + " (" + std::to_string(e.resultatattendu) + ")";
        if (encorrection) propre = "[C] " + propre;
        operationsjournal.push_back(propre);
        encorrection = false;
        if (e.nbop >= 10) {
            // the series is over: a new one may start
            e.gogo = 0;
            e.choixserie = 1;
            if (e.nbjustes == 10) montrer(Ctl::Panel4);
            cacher(Ctl::Button1);
        }
    }
}

}  // namespace colonnix
