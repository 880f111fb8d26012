// The summary's parts that came with the journal's newer fields: the
// children of one name on several machines, the mistakes read from the
// wrong answers, and bilan.csv.
#include <algorithm>
#include <cstring>
#include <optional>

#include "base/sortes.h"
#include "results/bilan.h"
#include "results/journal.h"

namespace colonnix {

// ---------------------------------------------------------------- the machines

std::uint32_t Bilan::machine(std::string_view nom) {
    // A journal's lines come from one machine or few: the last one first.
    if (dernieremachine_ != aucunemachine && machines_[dernieremachine_] == nom) return dernieremachine_;
    if (const auto m = indexmachines_.find(nom); m != indexmachines_.end()) return dernieremachine_ = m->second;
    const auto id = static_cast<std::uint32_t>(machines_.size());
    machines_.emplace_back(nom);
    indexmachines_.emplace(std::string(nom), id);
    return dernieremachine_ = id;
}

std::uint32_t Bilan::enfant(std::string_view prenom, std::uint32_t m) {
    const std::uint32_t base = enfant(prenom);
    // The class list names each child once; a sheet without a name is no
    // child's to tell apart.
    if (m == aucunemachine || prenom.empty() || base < listes_) return base;
    if (machinesenfants_.size() < enfants_.size()) machinesenfants_.resize(enfants_.size(), aucunemachine);
    const std::uint32_t premiere = machinesenfants_[base];
    if (premiere == aucunemachine) {
        machinesenfants_[base] = m;
        return base;
    }
    if (premiere == m) return base;
    std::string cle(prenom);
    cle += '\x1f';
    cle += machines_[m];
    if (const auto h = indexhomonymes_.find(cle); h != indexhomonymes_.end()) return h->second;
    // From now on both are shown with their machine.
    if (!prenomsbruts_.contains(base)) {
        prenomsbruts_.emplace(base, enfants_[base]);
        enfants_[base] += " (" + machines_[premiere] + ")";
    }
    const auto id = static_cast<std::uint32_t>(enfants_.size());
    prenomsbruts_.emplace(id, std::string(prenom));
    enfants_.push_back(std::string(prenom) + " (" + machines_[m] + ")");
    machinesenfants_.push_back(m);
    indexhomonymes_.emplace(std::move(cle), id);
    return id;
}

// ---------------------------------------------------------------- the mistakes

namespace {

// A number of up to nine digits at the start of t, taken off it.
std::optional<long> prendrenombre(std::string_view& t) {
    std::size_t n = 0;
    long v = 0;
    while (n < t.size() && n < 10 && t[n] >= '0' && t[n] <= '9') v = v * 10 + (t[n++] - '0');
    if (n == 0 || n > 9) return std::nullopt;
    t.remove_prefix(n);
    return v;
}

constexpr std::string_view dabord = " (d'abord ";

}  // namespace

void Bilan::compter(std::vector<Erreurs>& erreurs, const Lecture& l, std::string_view pose, long reponse,
                    std::uint32_t enfant) {
    for (Erreurs& e : erreurs)
        if (e.lecture == l) {
            ++e.nombre;
            return;
        }
    // The first met is the example: made once per reading, not per answer.
    erreurs.push_back({l, 1, std::string(pose) + std::to_string(reponse), enfant});
}

void Bilan::noter(std::string_view o, std::span<const long> termes, bool soustraction, std::uint32_t enfant) {
    // "[F] 64+77=131 (141)", "[C] 64+77=141 (d'abord 131)",
    // "[C] [F] 64+77=151 (141) (d'abord 131)": the final answer when it is
    // wrong, the first one when a correction took it back. The first
    // journals kept no first answer: their final wrong answers alone.
    bool fausse = false;
    for (;;) {
        if (!o.empty() && o.front() == ' ') {
            o.remove_prefix(1);
        } else if (o.size() >= 3 && o[0] == '[' && (o[1] == 'F' || o[1] == 'C') && o[2] == ']') {
            fausse = fausse || o[1] == 'F';
            o.remove_prefix(3);
        } else {
            break;
        }
    }
    const std::size_t egal = o.find('=');
    if (egal == std::string_view::npos) return;
    const std::string_view pose = o.substr(0, egal + 1);
    std::string_view reste = o.substr(egal + 1);
    const Methode methode = cassage_ ? Methode::cassage : Methode::compensation;
    if (erreursenfants_.size() <= enfant) erreursenfants_.resize(enfants_.size());
    const auto lire = [&](long reponse) {
        const Lecture l = lireerreur(termes, soustraction, methode, reponse);
        if (l.explications() == 0) return;
        compter(erreursclasse_, l, pose, reponse, enfant);
        compter(erreursenfants_[enfant], l, pose, reponse, enfant);
    };
    const std::optional<long> finale = prendrenombre(reste);
    if (fausse && finale) lire(*finale);
    if (const std::size_t d = reste.find(dabord); d != std::string_view::npos) {
        std::string_view premiere = reste.substr(d + dabord.size());
        const std::optional<long> n = prendrenombre(premiere);
        if (n && premiere.substr(0, 1) == ")") lire(*n);
    }
}

std::string Bilan::tableerreurs(const std::vector<Erreurs>& erreurs, bool nommer) const {
    // The most frequent first; the same count in the words' order.
    std::vector<std::pair<std::string, const Erreurs*>> rangs;
    rangs.reserve(erreurs.size());
    for (const Erreurs& e : erreurs) rangs.emplace_back(motserreur(e.lecture), &e);
    std::sort(rangs.begin(), rangs.end(), [](const auto& a, const auto& b) {
        return a.second->nombre != b.second->nombre ? a.second->nombre > b.second->nombre : a.first < b.first;
    });
    std::string s =
        "<table class=\"erreurs\"><thead><tr><th>Erreur</th><th>Fois</th><th>Exemple</th></tr></thead><tbody>";
    for (const auto& [mots, e] : rangs) {
        s += "<tr><td>" + echapperhtml(mots) + "</td><td class=\"n\">" + std::to_string(e->nombre) + "</td><td>";
        if (nommer) s += echapperhtml(enfants_[e->enfant].empty() ? "(sans prénom)" : enfants_[e->enfant]) + " : ";
        s += echapperhtml(e->exemple) + "</td></tr>";
    }
    return s + "</tbody></table>";
}

std::string Bilan::erreursclasse() const {
    std::string s = "<h2>Les erreurs, sorte par sorte</h2>\n";
    if (erreursclasse_.empty()) return s + "<p>Aucune réponse fausse à lire dans ces fiches.</p>\n";
    s += "<p class=\"legende\">Chaque réponse fausse est comparée, colonne par colonne, au calcul juste ; la "
         "première réponse d'une opération corrigée compte aussi (les fiches enregistrées avant que Colonnix la "
         "garde n'ont que la dernière). « ou » : les chiffres de l'enfant vont avec l'une comme avec l'autre "
         "erreur.</p>\n";
    return s + tableerreurs(erreursclasse_, true) + "\n";
}

std::string Bilan::erreursenfant(std::uint32_t enfant) const {
    if (enfant >= erreursenfants_.size() || erreursenfants_[enfant].empty())
        return "<p class=\"legende\">Aucune réponse fausse.</p>";
    return "<div class=\"erreurs\"><p class=\"legende\">Ses erreurs :</p>" +
           tableerreurs(erreursenfants_[enfant], false) + "</div>";
}

// ---------------------------------------------------------------- bilan.csv

bool Bilan::ecriretableau(const std::function<bool(std::string_view)>& sortie) const {
    // Oldest first, sheets of the same minute in the order read: the date's
    // sixteen bytes as two numbers, and the sheet's place.
    struct Cle {
        std::uint64_t a, b;
        std::uint32_t i;
    };
    std::vector<Cle> ordre(fiches_.size());
    for (std::uint32_t i = 0; i < fiches_.size(); ++i) {
        unsigned char d[16];
        std::memcpy(d, fiches_[i].date, sizeof d);
        std::uint64_t a = 0, b = 0;
        for (int k = 0; k < 8; ++k) {
            a = a << 8 | d[k];
            b = b << 8 | d[8 + k];
        }
        ordre[i] = {a, b, i};
    }
    std::sort(ordre.begin(), ordre.end(), [](const Cle& x, const Cle& y) {
        return x.a != y.a ? x.a < y.a : x.b != y.b ? x.b < y.b : x.i < y.i;
    });
    // Each name, series and machine guarded once, not once per sheet.
    const auto gardes = [](const auto& textes, const auto& texte) {
        std::vector<std::string> v;
        v.reserve(textes.size());
        for (std::uint32_t i = 0; i < textes.size(); ++i) v.push_back(champjournal(texte(i)));
        return v;
    };
    const std::vector<std::string> prenoms = gardes(enfants_, [&](std::uint32_t e) -> const std::string& {
        const auto brut = prenomsbruts_.find(e);
        return brut != prenomsbruts_.end() ? brut->second : enfants_[e];
    });
    const std::vector<std::string> series =
        gardes(series_, [&](std::uint32_t s) -> const std::string& { return series_[s].nom; });
    const std::vector<std::string> machines =
        gardes(machines_, [&](std::uint32_t m) -> const std::string& { return machines_[m]; });
    std::string s =
        "\xEF\xBB\xBF"
        "Date et heure;Prénom;Série;Note;Justes;Opérations faites;Sorte de série;Méthode;Machine\r\n";
    for (const Cle& c : ordre) {
        const Releve& r = fiches_[c.i];
        // The date was read as one, digits and signs alone: nothing to guard.
        s.append(r.date, static_cast<std::size_t>(std::find(r.date, r.date + sizeof r.date, '\0') - r.date));
        s += ';';
        s += prenoms[r.enfant];
        s += ';';
        s += series[r.serie];
        s += ';';
        if (r.notee) {
            const std::string j = std::to_string(r.justes), f = std::to_string(r.faites);
            s += j;
            s += " / ";
            s += f;
            s += ';';
            s += j;
            s += ';';
            s += f;
        } else {
            s += ";;";
        }
        s += ';';
        if (r.sorte >= 0)
            s += sortes()[static_cast<std::size_t>(r.sorte)].mot;
        else if (r.sorte == sorteenseignant)
            s += motclasse;
        s += ';';
        if (r.cassage) s += motcassage;
        s += ';';
        if (r.machine != aucunemachine) s += machines[r.machine];
        s += "\r\n";
        if (s.size() > 60000) {
            if (!sortie(s)) return false;
            s.clear();
        }
    }
    return sortie(s);
}

std::string Bilan::tableau() const {
    std::string t;
    ecriretableau([&](std::string_view morceau) {
        t += morceau;
        return true;
    });
    return t;
}

}  // namespace colonnix
