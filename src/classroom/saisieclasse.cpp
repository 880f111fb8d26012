// The teacher's window's fields turned into the class record, in the order
// of the window: the class's name, the list, the kinds, the series, the options.
#include "classroom/saisieclasse.h"

#include <algorithm>
#include <unordered_map>

#include "classroom/noms.h"

namespace colonnix {

namespace {

std::string cite(std::string_view t) { return "« " + std::string(t) + " »"; }

std::string ligne(int n) { return "ligne " + std::to_string(n) + " : "; }

// i counts from 0, the teacher from 1: serie(1) gives "série 2 : ".
std::string serie(std::size_t i) { return "série " + std::to_string(i + 1) + " : "; }

// The series' name as the file keeps it.
std::string nomserie(std::string_view nom, bool* coupe = nullptr) { return nettoyernom(nom, longueurnomserie, coupe); }

}  // namespace

// Each name ends with its own line feed, so lireprenoms finds one a line again. The version is not
// carried over, as classede works it out anew.
SaisieClasse saisiede(const Classe& k) {
    SaisieClasse s;
    s.nomclasse = k.nomclasse;
    for (const std::string& p : k.prenoms) s.prenoms.append(p).append("\n");
    s.sortes = k.sortes;
    for (const SerieEnseignant& e : k.series) s.series.push_back({e.nom, e.operations});
    s.pavedemarrage = k.pavedemarrage;
    s.prenomachaqueserie = k.prenomachaqueserie;
    s.quitterreserve = k.quitterreserve;
    s.voix = k.voix;
    s.methode = k.methode;
    return s;
}

std::vector<PrenomSaisi> lireprenoms(std::string_view texte) {
    std::vector<PrenomSaisi> v;
    int n = 0;
    while (!texte.empty()) {
        const std::size_t fin = texte.find_first_of("\r\n");
        std::string_view l = texte.substr(0, fin);
        ++n;
        // A spreadsheet's row comes with its cells between tabs, or
        // semicolons from a CSV file: each cell is one child.
        while (true) {
            const std::size_t cellule = l.find_first_of("\t;");
            bool coupe = false;
            std::string prenom = nettoyerprenom(l.substr(0, cellule), &coupe);
            if (!prenom.empty()) v.push_back({std::move(prenom), n, coupe});
            if (cellule == std::string_view::npos) break;
            l.remove_prefix(cellule + 1);
        }
        if (fin == std::string_view::npos) break;
        // CR LF goes as one line end; taken as two, it would add a blank line and shift every
        // later number.
        texte.remove_prefix(fin + (texte.substr(fin, 2) == "\r\n" ? 2 : 1));
    }
    return v;
}

// The other names are cleaned here too, since they come as typed. The number told is the place in
// autres, so the caller must pass the names in the window's order, with none skipped.
std::string refusnomserie(std::string_view nom, const std::vector<std::string>& autres) {
    bool coupe = false;
    const std::string propre = nomserie(nom, &coupe);
    if (propre.empty()) return "série sans nom";
    if (coupe) return "nom de série trop long : " + std::to_string(longueurnomserie) + " caractères au plus";
    const std::string cle = clenom(propre);
    for (std::size_t i = 0; i < autres.size(); ++i)
        if (clenom(nomserie(autres[i])) == cle)
            return "série en double : " + cite(propre) + " (déjà la série " + std::to_string(i + 1) + ")";
    return "";
}

// Goes through all the fields without stopping at the first problem, so the teacher gets every
// message at once. The record is filled in even when refus is not empty.
ClasseSaisie classede(const SaisieClasse& s) {
    ClasseSaisie r;
    Classe& k = r.classe;
    bool coupe = false;
    k.nomclasse = nettoyernom(s.nomclasse, longueurnom, &coupe);
    if (coupe)
        r.avertissements.push_back("nom de classe trop long : gardé sur ses " + std::to_string(longueurnom) +
                                   " premiers caractères, " + cite(k.nomclasse));

    std::unordered_map<std::string, int> vus;
    for (PrenomSaisi& p : lireprenoms(s.prenoms)) {
        if (p.coupe)
            r.avertissements.push_back(ligne(p.ligne) + "prénom trop long : gardé sur ses " +
                                       std::to_string(longueurnom) + " premiers caractères, " + cite(p.prenom));
        // try_emplace leaves an existing entry alone, so vu keeps the line of the first
        // occurrence. The key is taken from the name already cut: two long names that differ only
        // past the bound count as one child.
        const auto [vu, nouveau] = vus.try_emplace(clenom(p.prenom), p.ligne);
        if (!nouveau) {
            r.avertissements.push_back(ligne(p.ligne) + "prénom en double : " + cite(p.prenom) + " (déjà ligne " +
                                       std::to_string(vu->second) + ")");
            continue;
        }
        k.prenoms.push_back(std::move(p.prenom));
    }

    // In the order of their rows, as the reader gives them.
    k.sortes.clear();
    // Walking the rows rather than the ticked kinds sets the order and keeps a kind ticked twice
    // only once.
    for (const SorteSerie& row : sortes())
        if (std::find(s.sortes.begin(), s.sortes.end(), row.sorte) != s.sortes.end()) k.sortes.push_back(row.sorte);

    std::vector<std::string> noms;
    for (std::size_t i = 0; i < s.series.size(); ++i) {
        const SerieSaisie& e = s.series[i];
        // noms holds only the series above this one, so of two equal names the second is refused.
        // The name is added after the check, or it would match itself, and even when refused, to
        // keep the numbering.
        if (const std::string refus = refusnomserie(e.nom, noms); !refus.empty()) r.refus.push_back(serie(i) + refus);
        noms.push_back(e.nom);
        SerieEnseignant faite{nomserie(e.nom), {}};
        bool refusee = false;
        for (std::size_t j = 0; j < e.operations.size(); ++j) {
            // No bound here: an operation is cleaned but never cut, which could turn it into
            // another one.
            const std::string operation = nettoyernom(e.operations[j], std::string_view::npos);
            if (operation.empty()) continue;
            if (const std::string refus = refusoperation(operation); !refus.empty()) {
                r.refus.push_back(serie(i) + "opération " + cite(operation) + " refusée : " + refus);
                // Remembered so that a series whose lines were all refused is not also told that
                // it has no operation.
                refusee = true;
            } else {
                faite.operations.push_back(operation);
            }
        }
        // Only accepted operations count: ten accepted and one refused bring the refusal alone,
        // eleven accepted bring this message.
        if (faite.operations.size() > operationsparserie)
            r.refus.push_back(serie(i) + "plus de " + std::to_string(operationsparserie) + " opérations");
        else if (faite.operations.empty() && !refusee)
            r.refus.push_back(serie(i) + "la série " + cite(faite.nom) + " n'a aucune opération");
        k.series.push_back(std::move(faite));
    }
    // A child must have a series to pick.
    if (k.sortes.empty() && k.series.empty())
        r.refus.push_back(
            "aucune sorte ni aucune série n'est proposée : cochez au moins une sorte ou ajoutez une série");

    k.pavedemarrage = s.pavedemarrage;
    k.prenomachaqueserie = s.prenomachaqueserie;
    k.quitterreserve = s.quitterreserve;
    k.voix = s.voix;
    k.methode = s.methode;
    // Comes last, because the format depends on the fields set above.
    k.version = versiondonnee(k);
    return r;
}

void ajouterserie(std::vector<SerieSaisie>& series) {
    std::vector<std::string> noms;
    for (const SerieSaisie& e : series) noms.push_back(e.nom);
    // Starts past the current count and climbs until a name is free: with "Série 1" and "Série 3",
    // 3 is taken and the new one is "Série 4".
    for (std::size_t n = series.size() + 1;; ++n) {
        std::string nom = "Série " + std::to_string(n);
        if (refusnomserie(nom, noms).empty()) {
            series.push_back({std::move(nom), {}});
            return;
        }
    }
}

void retirerserie(std::vector<SerieSaisie>& series, std::size_t i) {
    if (i < series.size()) series.erase(series.begin() + static_cast<std::ptrdiff_t>(i));
}

void deplacerserie(std::vector<SerieSaisie>& series, std::size_t i, int sens) {
    if (i >= series.size() || sens == 0) return;
    // For i = 0 moving up, j wraps round to a huge value; the next test returns before it is used
    // as an index. Only the sign of sens matters.
    const std::size_t j = sens < 0 ? i - 1 : i + 1;
    if ((sens < 0 && i == 0) || j >= series.size()) return;
    std::swap(series[i], series[j]);
}

}  // namespace colonnix
