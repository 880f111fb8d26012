// The class file's reader, line by line in the order of the file, and its
// writer.
#include "classroom/classe.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "base/chiffres.h"
#include "classroom/noms.h"
#include "ownops/saisieoperation.h"

namespace colonnix {

namespace {

// The settings' keys as the writer writes them; the reader compares by clemot.
enum class Cle : std::uint8_t { version, classe, sortes, pave, prenom, quitter, soustraction, voix, inconnue };
// Same order as Cle, since a key is turned into its text by its number: cles[1] is "classe" for
// Cle::classe. Cle::inconnue has no entry here and must never be used as an index.
constexpr std::array<const char*, 8> cles{"version",
                                          "classe",
                                          "sortes",
                                          "pavé au démarrage",
                                          "prénom à chaque série",
                                          "quitter réservé à l'enseignant",
                                          "soustraction",
                                          "voix"};

// The words of the subtraction methods, by their enum's order.
constexpr std::array<const char*, 2> methodes{"compensation", "cassage"};

// Both sides go through clemot, the table's keys once, on the first call. The index found is cast
// straight to Cle, so it depends on cles following the enum's order.
Cle cledereglage(std::string_view mot) {
    static const std::array<std::string, cles.size()> lues = [] {
        std::array<std::string, cles.size()> l;
        for (std::size_t i = 0; i < cles.size(); ++i) l[i] = clemot(cles[i]);
        return l;
    }();
    const std::string k = clemot(mot);
    for (std::size_t i = 0; i < lues.size(); ++i)
        if (k == lues[i]) return static_cast<Cle>(i);
    return Cle::inconnue;
}

// A piece of the file quoted back to the teacher, short enough for one line.
std::string cite(std::string_view t) {
    bool coupe = false;
    // Cut at 40; the "…" goes inside the quotes only when something was dropped.
    std::string c = nettoyernom(t, 40, &coupe);
    return "« " + c + (coupe ? "… »" : " »");
}

// Without c in the text, avant gives the whole text and apres gives nothing: "prénoms" split at a
// blank is "prénoms" and "". Blanks around the cut stay, so callers clean the pieces.
std::string_view avant(std::string_view t, char c) { return t.substr(0, t.find(c)); }

std::string_view apres(std::string_view t, char c) {
    const std::size_t i = t.find(c);
    return i == std::string_view::npos ? std::string_view{} : t.substr(i + 1);
}

// The settings part, `clé = valeur`, of a cleaned line: the key, or nullopt
// for a line without "=".
std::optional<Cle> reglage(std::string_view ligne) {
    if (ligne.find('=') == std::string_view::npos) return std::nullopt;
    return cledereglage(avant(ligne, '='));
}

std::string motssortes() {
    std::string s;
    for (const SorteSerie& r : sortes()) s += std::string(s.empty() ? "" : ", ") + r.mot;
    return s;
}

// Reads one text, once: the members gather state from line to line and are not reset. lire hands
// each line to lireligne, which sends it to the reader of the section in force. Problems are
// collected beside the record and do not stop the reading.
class Lecteur {
public:
    LectureClasse lire(std::string_view texte);

private:
    enum class Section : std::uint8_t { reglages, prenoms, serie, ignoree };

    void probleme(int ligne, std::string raison) { r.problemes.push_back({ligne, std::move(raison)}); }
    void lireligne(int n, std::string_view brute);
    void section(int n, std::string_view dedans);
    void lirereglage(int n, std::string_view ligne);
    void lireprenom(int n, std::string_view ligne);
    void lireoperationserie(int n, std::string_view ligne);
    void finirserie();
    // Reports a value that is neither word and returns nullopt, on which the caller leaves the
    // record's field as it was.
    std::optional<bool> ouinon(int n, Cle cle, std::string_view valeur);

    LectureClasse r;
    // Settings come before the first section, so reading starts there without any heading.
    Section ici = Section::reglages;
    // 0 means not given yet, which works because lines are numbered from 1.
    std::array<int, cles.size()> donne{};  // the line where each setting was given
    // From a name's comparison key to the line where it first stood, which the message about a
    // duplicate quotes.
    std::unordered_map<std::string, int> prenomsvus, seriesvues;
    std::optional<SerieEnseignant> serie;  // the teacher's series being read
    // The line of its heading, where a series that ends up empty is reported.
    int ligneserie = 0;
};

// The lines of the text, numbered from 1, whatever their ends.
template <typename F>
void parlignes(std::string_view t, F&& f) {
    // The UTF-8 byte order mark some editors put first; left in place it would be read as part of
    // the first line.
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    int n = 0;
    while (!t.empty()) {
        const std::size_t fin = t.find_first_of("\r\n");
        const std::string_view ligne = t.substr(0, fin);
        // A callback that returns false ends the walk early.
        if (!f(++n, ligne)) return;
        if (fin == std::string_view::npos) return;
        // "\r\n" is taken as one end, or every line of such a file would count twice and the
        // reported numbers would be wrong. A lone "\r" or "\n" also ends a line, and an end that
        // closes the text adds no empty line after it.
        t.remove_prefix(fin + (t.substr(fin, 2) == "\r\n" ? 2 : 1));
    }
}

// A file of a newer format is read not at all: what it means is not ours to guess.
std::optional<ProblemeClasse> plusrecente(std::string_view texte) {
    std::optional<ProblemeClasse> p;
    parlignes(texte, [&](int n, std::string_view brute) {
        const std::string ligne = nettoyernom(brute, std::string_view::npos);
        if (ligne.starts_with('[')) return false;
        // An empty optional differs from any key, so a line without "=" is passed over like
        // another setting.
        if (reglage(ligne) != Cle::version) return true;
        const std::string valeur = nettoyernom(apres(ligne, '='), std::string_view::npos);
        const bool nombre = !valeur.empty() && valeur.find_first_not_of("0123456789") == std::string::npos;
        // Only a value made wholly of digits can refuse the file here. One such as "2b", or an
        // empty one, is left for lirereglage to report.
        if (nombre && valeurchiffres(valeur, versionclasse + 1) > versionclasse)
            p = ProblemeClasse{n, "fichier écrit pour une version plus récente de Colonnix (format " + cite(valeur) +
                                      ", celle-ci lit jusqu'au format " + std::to_string(versionclasse) +
                                      ") : rien n'en est lu"};
        // The first version line settles the matter; lirereglage likewise ignores later ones.
        return false;
    });
    return p;
}

LectureClasse Lecteur::lire(std::string_view texte) {
    // This comes before any other reading, so a refused file leaves the record untouched and
    // yields this one problem.
    if (auto p = plusrecente(texte)) {
        r.problemes.push_back(*p);
        return r;
    }
    parlignes(texte, [&](int n, std::string_view brute) {
        lireligne(n, brute);
        return true;
    });
    // A series is otherwise closed by the next heading, and the last one has none after it.
    finirserie();
    // A child must have a series to pick.
    if (r.classe.sortes.empty() && r.classe.series.empty()) {
        // When no "sortes" line was given the number is 0, and texteprobleme then writes the
        // reason without a line.
        probleme(donne[static_cast<int>(Cle::sortes)],
                 "aucune sorte ni aucune série n'est proposée : toutes les sortes le sont");
        r.classe.sortes = toutessortes();
    }
    // The record takes the format its content needs, not the one the file declared: a file marked
    // 2 that uses compensation and no voice becomes 1.
    r.classe.version = versiondonnee(r.classe);
    return r;
}

void Lecteur::lireligne(int n, std::string_view brute) {
    if (!utf8valide(brute)) {
        probleme(n, "ligne qui n'est pas écrite en UTF-8 : elle est ignorée (enregistrer le fichier en UTF-8)");
        return;
    }
    const std::string ligne = nettoyernom(brute, std::string_view::npos);
    if (ligne.empty() || ligne.starts_with('#')) return;
    if (ligne.starts_with('[')) {
        // Any heading closes the series being read, even a heading that is itself malformed.
        finirserie();
        if (!ligne.ends_with(']')) {
            probleme(n,
                     "ligne incomprise : une section s'écrit « [prénoms] » ou « [série son nom] » ; "
                     "ses lignes sont ignorées");
            // Otherwise the lines below would be added to the section before.
            ici = Section::ignoree;
            return;
        }
        // The text starts with "[" and ends with "]", so it has at least two characters and the
        // subtraction cannot wrap.
        section(n, std::string_view(ligne).substr(1, ligne.size() - 2));
        return;
    }
    if (ici == Section::reglages) {
        lirereglage(n, ligne);
        return;
    }
    // No message here: the heading that caused it was already reported.
    if (ici == Section::ignoree) return;
    // A setting written after a section would be taken for a name or an operation.
    if (const auto c = reglage(ligne); c && *c != Cle::inconnue) {
        probleme(n, std::string("le réglage « ") + cles[static_cast<int>(*c)] +
                        " » se met avant la première section : cette ligne est ignorée");
        return;
    }
    if (ici == Section::prenoms)
        lireprenom(n, ligne);
    else
        lireoperationserie(n, ligne);
}

void Lecteur::section(int n, std::string_view dedans) {
    const std::string propre = nettoyernom(dedans, std::string_view::npos);
    // Cut at the first blank only: "série Lundi matin" gives the word "série" and the name "Lundi
    // matin".
    const std::string_view mot = avant(propre, ' ');
    const std::string_view reste = apres(propre, ' ');
    const std::string cle = clemot(mot);
    if (cle == "prenoms" && reste.empty()) {
        ici = Section::prenoms;  // several lists make one
        return;
    }
    // Set ahead of the checks, so that each early return below leaves the lines of a refused
    // section ignored.
    ici = Section::ignoree;
    if (cle != "serie") {
        probleme(n, "section inconnue : " + cite("[" + propre + "]") + " ; ses lignes sont ignorées");
        return;
    }
    bool coupe = false;
    std::string nom = nettoyernom(reste, longueurnomserie, &coupe);
    if (nom.empty()) {
        probleme(n, "série sans nom : ses opérations sont ignorées");
        return;
    }
    if (coupe)
        probleme(n, "nom de série trop long : gardé sur ses " + std::to_string(longueurnomserie) +
                        " premiers caractères, " + cite(nom));
    // Compared after the cut, so two long names alike in their kept part are duplicates. The name
    // stays taken even if its series turns out to have no operation.
    const auto [vue, nouvelle] = seriesvues.try_emplace(clenom(nom), n);
    if (!nouvelle) {
        probleme(n, "série en double : " + cite(nom) + " (déjà ligne " + std::to_string(vue->second) +
                        ") ; ses opérations sont ignorées");
        return;
    }
    // Section::serie and the optional are set together; lireoperationserie relies on this when it
    // uses serie without a test.
    ici = Section::serie;
    serie = SerieEnseignant{std::move(nom), {}};
    ligneserie = n;
}

void Lecteur::finirserie() {
    // Called at every heading and at the end of the text, often with no series open.
    if (!serie) return;
    if (serie->operations.empty())
        probleme(ligneserie, "la série " + cite(serie->nom) + " n'a aucune opération : elle n'est pas proposée");
    else
        r.classe.series.push_back(std::move(*serie));
    // Moving from the series leaves the optional engaged; without the reset the next call would
    // handle it again.
    serie.reset();
}

void Lecteur::lirereglage(int n, std::string_view ligne) {
    const std::optional<Cle> c = reglage(ligne);
    if (!c) {
        probleme(n, "ligne incomprise : un réglage s'écrit « clé = valeur », avant la première section");
        return;
    }
    const std::string cle = nettoyernom(avant(ligne, '='), std::string_view::npos);
    // Must come before donne is indexed, as the array has no place for an unknown key.
    if (*c == Cle::inconnue) {
        probleme(n, "réglage inconnu : " + cite(cle));
        return;
    }
    int& deja = donne[static_cast<int>(*c)];
    if (deja) {
        probleme(n,
                 "réglage " + cite(cle) + " déjà donné ligne " + std::to_string(deja) + " : cette ligne est ignorée");
        return;
    }
    // Noted before the value is judged: after a first line with a bad value, a second line for the
    // same setting is still refused as a repeat.
    deja = n;
    const std::string valeur = nettoyernom(apres(ligne, '='), std::string_view::npos);
    Classe& k = r.classe;
    switch (*c) {
    case Cle::version: {
        // Newer versions were refused whole before: 1 up to ours is read.
        const bool nombre = !valeur.empty() && valeur.find_first_not_of("0123456789") == std::string::npos;
        // A value that is not a number becomes 0, and so is reported together with a written 0.
        const auto v = nombre ? valeurchiffres(valeur, versionclasse + 1) : 0;
        if (v >= 1 && v <= versionclasse)
            k.version = static_cast<int>(v);
        else
            probleme(n, "version " + cite(valeur) + " incomprise : le fichier est lu comme la version " +
                            std::to_string(versionclasse));
        break;
    }
    case Cle::classe: {
        bool coupe = false;
        k.nomclasse = nettoyernom(valeur, longueurnom, &coupe);
        if (coupe)
            probleme(n, "nom de classe trop long : gardé sur ses " + std::to_string(longueurnom) +
                            " premiers caractères, " + cite(k.nomclasse));
        break;
    }
    case Cle::sortes: {
        // One flag per row of sortes(), so the kinds end up in the table's order, each once,
        // however the teacher ordered or repeated them.
        std::vector<bool> offerte(sortes().size());
        std::string_view reste = valeur;
        while (!reste.empty()) {
            const std::size_t fin = reste.find_first_of(" ,;");
            const std::string_view mot = reste.substr(0, fin);
            reste = fin == std::string_view::npos ? std::string_view{} : reste.substr(fin + 1);
            // ", " is two separators in a row and leaves an empty word between them.
            if (mot.empty()) continue;
            const std::string m = clemot(mot);
            bool connue = false;
            for (std::size_t i = 0; i < sortes().size(); ++i)
                if (m == sortes()[i].mot) offerte[i] = connue = true;
            if (!connue) probleme(n, "sorte inconnue : " + cite(mot) + " (les sortes : " + motssortes() + ")");
        }
        // The line replaces the list rather than adding to it. If no word was known the list stays
        // empty, and lire then offers every kind unless the file has a series.
        k.sortes.clear();
        for (std::size_t i = 0; i < sortes().size(); ++i)
            if (offerte[i]) k.sortes.push_back(sortes()[i].sorte);
        break;
    }
    case Cle::pave:
        if (const auto b = ouinon(n, *c, valeur)) k.pavedemarrage = *b;
        break;
    case Cle::prenom:
        if (const auto b = ouinon(n, *c, valeur)) k.prenomachaqueserie = *b;
        break;
    case Cle::quitter:
        if (const auto b = ouinon(n, *c, valeur)) k.quitterreserve = *b;
        break;
    case Cle::voix:
        if (const auto b = ouinon(n, *c, valeur)) k.voix = *b;
        break;
    case Cle::soustraction: {
        const std::string v = clemot(valeur);
        // The value is compared in clemot's form with the table's text as it stands, so the words
        // in methodes must already be in that form.
        if (v == methodes[1])
            k.methode = Methode::cassage;
        else if (v != methodes[0])
            probleme(n, "soustraction : « compensation » ou « cassage », et non " + cite(valeur) +
                            " ; « compensation » est gardé");
        break;
    }
    case Cle::inconnue: break;
    }
}

std::optional<bool> Lecteur::ouinon(int n, Cle cle, std::string_view valeur) {
    const std::string v = clemot(valeur);
    if (v == "oui") return true;
    if (v == "non") return false;
    probleme(n, std::string(cles[static_cast<int>(cle)]) + " : « oui » ou « non », et non " + cite(valeur) +
                    " ; « non » est gardé");
    return std::nullopt;
}

void Lecteur::lireprenom(int n, std::string_view ligne) {
    bool coupe = false;
    std::string prenom = nettoyerprenom(ligne, &coupe);
    if (coupe)
        probleme(n, "prénom trop long : gardé sur ses " + std::to_string(longueurnom) + " premiers caractères, " +
                        cite(prenom));
    // The key is taken from the cleaned and cut name; the first holder stays and later ones are
    // dropped.
    const auto [vu, nouveau] = prenomsvus.try_emplace(clenom(prenom), n);
    if (!nouveau) {
        probleme(n, "prénom en double : " + cite(prenom) + " (déjà ligne " + std::to_string(vu->second) + ")");
        return;
    }
    r.classe.prenoms.push_back(std::move(prenom));
}

void Lecteur::lireoperationserie(int n, std::string_view ligne) {
    // Tested before the operation is judged, so a line past the limit gets this one message,
    // whether or not it is well written.
    if (serie->operations.size() >= operationsparserie) {
        probleme(n, "la série " + cite(serie->nom) + " a déjà " + std::to_string(operationsparserie) +
                        " opérations : celle-ci est ignorée");
        return;
    }
    const std::string refus = refusoperation(ligne);
    if (!refus.empty()) {
        probleme(n, "opération " + cite(ligne) + " refusée : " + refus);
        return;
    }
    serie->operations.emplace_back(ligne);
}

}  // namespace

std::vector<Sorte> toutessortes() {
    std::vector<Sorte> v;
    for (const SorteSerie& r : sortes()) v.push_back(r.sorte);
    return v;
}

// Either cassage or the voice is enough to need format 2. The reader and the writer both take the
// number from here.
int versiondonnee(const Classe& k) { return k.methode == Methode::compensation && !k.voix ? 1 : 2; }

LectureClasse lireclasse(std::string_view texte) { return Lecteur().lire(texte); }

// An empty string means accepted; otherwise the reason, ready to follow "refusée : ".
std::string refusoperation(std::string_view operation) {
    // Only what the entry line takes: the teacher learns it here rather than
    // from a series that shows something else than was written.
    for (const char c : operation) {
        // The bytes of accented letters may be negative as plain char and would then pass for
        // control characters in the test below.
        const auto u = static_cast<unsigned char>(c);
        if (u < ' ' || !SaisieOperation::permis(u))
            return "une opération ne s'écrit qu'avec des chiffres, « + », « - », « = » et des espaces";
    }
    const LectureOperation l = lireoperationtapee(operation);
    // refus is null for an operation that can be read, and a std::string must not be built from a
    // null pointer.
    return l.refus ? l.refus : "";
}

std::string nettoyerprenom(std::string_view t, bool* coupe) {
    // A line so begun would be read back as a comment or a section.
    std::string prenom = nettoyernom(t, std::string_view::npos);
    // Drops the whole leading run: "#[ Léa" becomes "Léa". For a name made only of these
    // characters the search gives npos, which min brings back to the size, so the result is empty.
    prenom.erase(0, std::min(prenom.find_first_not_of("#[ "), prenom.size()));
    // The length limit is applied only now, so the dropped characters do not count against it.
    return nettoyernom(prenom, longueurnom, coupe);
}

std::string texteprobleme(const ProblemeClasse& p) {
    return p.ligne > 0 ? "ligne " + std::to_string(p.ligne) + " : " + p.raison : p.raison;
}

std::string ecrireclasse(const Classe& k) {
    const auto oui = [](bool b) { return b ? "oui" : "non"; };
    // An empty value leaves "classe =" with no blank at the end, which the reader takes as an
    // empty name.
    const auto reglage = [](Cle c, std::string_view valeur) {
        std::string s = cles[static_cast<int>(c)];
        s += " =";
        if (!valeur.empty()) s.append(" ").append(valeur);
        return s + "\n";
    };
    std::string s =
        "# Colonnix : la classe, le travail proposé et les réglages.\n"
        "# Les lignes qui commencent par « # » sont des commentaires, les lignes\n"
        "# vides ne comptent pas. Les réglages viennent avant la première section ;\n"
        "# une section « [série son nom] » donne jusqu'à dix opérations, une par ligne.\n";
    // The oldest format that holds the record, so that a program that knows
    // only it still reads a file that asks nothing new of it.
    s += reglage(Cle::version, std::to_string(versiondonnee(k)));
    // Names are cleaned again: none may break a line, whoever made the record.
    s += reglage(Cle::classe, nettoyernom(k.nomclasse, longueurnom));
    s += "# Les sortes proposées, parmi :\n";
    for (const SorteSerie& r : sortes()) {
        std::string mot = r.mot;
        // Pads the word so that the legends line up. This touches the comment lines only; the
        // setting below uses the table's word in full.
        mot.resize(8, ' ');
        s.append("#   ").append(mot).append(r.legende).append("\n");
    }
    std::string mots;
    for (const SorteSerie& r : sortes())
        for (const Sorte o : k.sortes)
            if (o == r.sorte) {
                mots += std::string(mots.empty() ? "" : " ") + r.mot;
                // A kind present twice in the record is written once.
                break;
            }
    s += reglage(Cle::sortes, mots);
    s += "# « oui » ou « non » :\n";
    s += reglage(Cle::pave, oui(k.pavedemarrage));
    s += reglage(Cle::prenom, oui(k.prenomachaqueserie));
    s += reglage(Cle::quitter, oui(k.quitterreserve));
    // Matches versiondonnee: a file marked as format 1 has neither this setting nor the voice.
    if (k.methode != Methode::compensation) {
        s += "# Les retenues des soustractions : « compensation » ou « cassage » :\n";
        s += reglage(Cle::soustraction, methodes[static_cast<int>(k.methode)]);
    }
    // Written only when set: a file that does not ask for the voice stays as it was.
    if (k.voix) {
        s += "# La voix lit les opérations et les messages dès le démarrage :\n";
        s += reglage(Cle::voix, oui(true));
    }
    s += "\n# La liste de la classe, un prénom par ligne.\n[prénoms]\n";
    for (const std::string& p : k.prenoms)
        if (const std::string propre = nettoyerprenom(p); !propre.empty()) s.append(propre).append("\n");
    for (const SerieEnseignant& serie : k.series) {
        s.append("\n[série ").append(nettoyernom(serie.nom, longueurnomserie)).append("]\n");
        // Written as they stand, unlike the names.
        for (const std::string& o : serie.operations) s.append(o).append("\n");
    }
    return s;
}

}  // namespace colonnix
