#include "results/bilan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "base/sortes.h"
#include "classroom/noms.h"
#include "results/journal.h"

namespace colonnix {

namespace {

constexpr std::size_t champsanciens = 15;  // the first journals' lines
constexpr std::size_t champsnouveaux = 18;  // with the numeric columns
constexpr std::size_t champsmethode = 19;   // and a subtraction series' method
constexpr std::size_t champsmachine = 20;   // and the machine's name
constexpr std::size_t lignesnommees = 20;   // ignored lines named in the footer, per journal

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// "2026-12-21 14:05", as datejournal writes it, or with the seconds a
// spreadsheet adds when it saves the journal again ("2026-12-21 14:05:00").
bool estdate(std::string_view d) {
    if (d.size() == 19) {
        if (d[16] != ':' || !chiffre(d[17]) || !chiffre(d[18])) return false;
        d = d.substr(0, 16);
    }
    if (d.size() != 16) return false;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const char c = d[i];
        const bool attendu = i == 4 || i == 7 ? c == '-' : i == 10 ? c == ' ' : i == 13 ? c == ':' : chiffre(c);
        if (!attendu) return false;
    }
    return true;
}

// One to four digits and nothing else: a sign, a space or an empty text gives no number. The
// length limit keeps n at 9999 or less, so the int cannot overflow.
std::optional<int> nombre(std::string_view t) {
    if (t.empty() || t.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : t) {
        if (!chiffre(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// "8 / 10" into its two numbers.
bool lirenote(std::string_view note, int& justes, int& faites) {
    // The separator is three characters, spaces included: "8 / 10" splits at 1 into "8" and "10",
    // while "8/10" is refused. The two results are written only once both halves have been read.
    const std::size_t barre = note.find(" / ");
    if (barre == std::string_view::npos) return false;
    const auto j = nombre(note.substr(0, barre)), f = nombre(note.substr(barre + 3));
    if (!j || !f) return false;
    justes = *j;
    faites = *f;
    return true;
}

bool finitpar(std::string_view t, std::string_view fin) {
    return t.size() >= fin.size() && t.substr(t.size() - fin.size()) == fin;
}

// ---------------------------------------------------------------- the kinds of operation

// An operation of the journal, read back: "[C] [F] 64+77=241 (141)", or the
// first journals' "     64+77=141" and "[F] 64+77=241". termes is the
// caller's, kept from one operation to the next.
struct OperationLue {
    std::vector<long>& termes;
    bool soustraction = false;
    bool fausse = false;  // wrong at least once: wrong, or corrected
};

bool lireoperation(std::string_view t, OperationLue& op) {
    op.termes.clear();
    // "[F]" and "[C]", in any order, and the spaces around them.
    for (;;) {
        if (t.size() >= 3 && t[0] == '[' && (t[1] == 'F' || t[1] == 'C') && t[2] == ']')
            op.fausse = true;
        else if (!t.empty() && t.front() == ' ') { t.remove_prefix(1); continue; }
        else break;
        t.remove_prefix(3);
    }
    // The numbers up to "=", in one pass: one sign between them, "+" or
    // "-", never both, each number of one to nine digits.
    bool plus = false, moins = false;
    long v = 0;
    std::size_t chiffres = 0, i = 0;
    for (;; ++i) {
        if (i == t.size()) return false;  // no "="
        const char c = t[i];
        if (chiffre(c)) {
            if (++chiffres > 9) return false;
            v = v * 10 + (c - '0');
            continue;
        }
        if (c != '=' && c != '+' && c != '-') return false;
        if (chiffres == 0) return false;
        op.termes.push_back(v);
        v = 0;
        chiffres = 0;
        if (c == '=') break;
        (c == '+' ? plus : moins) = true;
        if (plus && moins) return false;
    }
    op.soustraction = moins;
    return op.termes.size() >= 2 && (!op.soustraction || op.termes.size() == 2);
}

// Zero counts as one digit: 0 gives 1, 141 gives 3.
int nbchiffres(long n) {
    int k = 1;
    while (n >= 10) { n /= 10; ++k; }
    return k;
}

// The kinds of operation counted: additions, of three numbers, subtractions,
// and the subtractions with a borrow worked by decomposition.
enum SorteOperation { addition, additiontrois, soustraction, soustractioncassage };

// What a teacher calls the operation: its sign, its size, and whether a
// carry or a borrow is due, a borrow apart by decomposition; as a small
// number, named by nomcode.
int codeoperation(const OperationLue& op, bool cassage, std::vector<long>& t) {
    long plusgrand = 0;
    for (long n : op.termes) plusgrand = std::max(plusgrand, n);
    bool retenue = false;
    if (op.soustraction) {
        long a = op.termes[0], b = op.termes[1];
        int emprunt = 0;
        for (; a > 0 || b > 0; a /= 10, b /= 10) {
            const int d = static_cast<int>(a % 10) - static_cast<int>(b % 10) - emprunt;
            emprunt = d < 0 ? 1 : 0;
            retenue = retenue || emprunt == 1;
        }
    } else {
        // The terms worked on a copy: on the stack for the usual two or
        // three, no copy into the vector each operation.
        std::array<long, 8> pile;
        std::span<long> termes;
        if (op.termes.size() <= pile.size()) {
            std::copy(op.termes.begin(), op.termes.end(), pile.begin());
            termes = std::span<long>(pile.data(), op.termes.size());
        } else {
            t.assign(op.termes.begin(), op.termes.end());
            termes = t;
        }
        int report = 0;
        for (bool reste = true; reste;) {
            int somme = report;
            reste = false;
            for (long& n : termes) {
                somme += static_cast<int>(n % 10);
                n /= 10;
                reste = reste || n > 0;
            }
            report = somme / 10;
            retenue = retenue || report > 0;
        }
    }
    const int sorte = op.soustraction        ? (cassage && retenue ? soustractioncassage : soustraction)
                      : op.termes.size() > 2 ? additiontrois
                                             : addition;
    return (sorte * 16 + nbchiffres(plusgrand)) * 2 + (retenue ? 1 : 0);
}

std::string nomcode(int code) {
    const int n = code / 2 % 16, sorte = code / 32;
    std::string nom = sorte >= soustraction    ? "soustractions"
                      : sorte == additiontrois ? "additions de trois nombres"
                                               : "additions";
    nom += " à " + std::to_string(n) + (n > 1 ? " chiffres" : " chiffre");
    nom += code % 2 ? " avec retenue" : " sans retenue";
    // Only a borrow is written otherwise by decomposition.
    if (sorte == soustractioncassage) nom += ", par cassage";
    return nom;
}

// Its borrows are compensation's: said so once decomposition's are counted too.
bool compensation(int code) { return code / 32 == soustraction && code % 2 == 1; }

// ---------------------------------------------------------------- the duplicates

std::uint64_t melanger(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return x;
}

// A 128-bit digest of a line's fields: two lines with the same digest are
// taken for the same line; among a school's years of lines, two different
// ones meet with a chance far below one in a billion billion.
std::pair<std::uint64_t, std::uint64_t> empreinte(std::string_view t) {
    constexpr std::uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t a = 0x243F6A8885A308D3ull ^ t.size(), b = 0x13198A2E03707344ull + t.size() * k2;
    std::size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, t.data() + i, 8);
        a = (a ^ melanger(w + k1)) * k2;
        a ^= a >> 32;
        b = (b + w) * k1;
        b = (b << 27) | (b >> 37);
    }
    // The last bytes one by one: a call to memcpy for fewer than eight
    // costs more than the rest of a short field's digest.
    std::uint64_t w = 0;
    for (std::size_t j = i; j < t.size(); ++j) w |= std::uint64_t{static_cast<unsigned char>(t[j])} << (8 * (j - i));
    a = (a ^ melanger(w + k1)) * k2;
    b = (b + w + (t.size() - i)) * k1;
    a = melanger(a ^ (b >> 29));
    b = melanger(b ^ (a >> 31) ^ k2);
    return {a, b};
}

// ---------------------------------------------------------------- the fields

// The fields of one line (line ends apart): unquoted ones as views into the
// line, quoted ones undoubled into citees, which holds the line's size so
// that the views stay valid. A quote left open ends at the line's end, as a
// quote never spans lines in what Colonnix writes: the line is then cut.
bool decouper(std::string_view l, std::vector<std::string_view>& champs, std::string& citees) {
    champs.clear();
    citees.clear();
    citees.reserve(l.size());
    bool coupee = false;
    std::size_t i = 0;
    for (;;) {
        if (i < l.size() && l[i] == '"') {
            const std::size_t debut = citees.size();
            bool ferme = false;
            for (++i; i < l.size(); ++i) {
                if (l[i] != '"') {
                    citees += l[i];
                } else if (i + 1 < l.size() && l[i + 1] == '"') {
                    citees += '"';
                    ++i;
                } else {
                    ferme = true;
                    ++i;
                    break;
                }
            }
            coupee = coupee || !ferme;
            // What follows a closing quote up to the separator is the field's too.
            while (i < l.size() && l[i] != ';') citees += l[i++];
            champs.emplace_back(citees.data() + debut, citees.size() - debut);
        } else {
            const std::size_t fin = std::min(l.find(';', i), l.size());
            champs.push_back(l.substr(i, fin - i));
            i = fin;
        }
        if (i >= l.size()) break;
        ++i;  // the separator
    }
    return coupee;
}

std::string nomenfant(std::string_view prenom) { return prenom.empty() ? "(sans prénom)" : std::string(prenom); }

}  // namespace

std::string_view champlu(std::string_view champ) {
    if (champ.size() > 1 && champ.front() == '\'' && gardejournal(champ.substr(1))) champ.remove_prefix(1);
    return champ;
}

bool Bilan::lireligne(std::span<const std::string_view> champs, bool coupee, Releve& r) {
    if (coupee) return false;
    std::size_t n = champs.size();
    // A spreadsheet that saves a journal again gives every line as many
    // fields as the longest: a line of the first form gets three empty ones,
    // and a line without a method an empty one where others say "cassage".
    machine_ = {};
    if (n == champsmachine) {
        machine_ = champlu(champs[19]);
        n = champsmethode;
    }
    cassage_ = false;
    if (n == champsmethode) {
        cassage_ = champs[18] == motcassage;
        if (!cassage_ && !champs[18].empty()) return false;
        n = champsnouveaux;
    }
    const bool rallongee =
        !cassage_ && n == champsnouveaux && champs[15].empty() && champs[16].empty() && champs[17].empty();
    if (rallongee) n = champsanciens;
    if (n != champsanciens && n != champsnouveaux) return false;
    const std::string_view date = champlu(champs[0]);
    if (!date.empty() && !estdate(date)) return false;
    const std::string_view prenom = champlu(champs[1]);
    int justes = 0, faites = 0;
    const std::string_view notetexte = champlu(champs[3]);
    if (!notetexte.empty() && !lirenote(notetexte, justes, faites)) return false;
    if (!finitpar(champlu(champs[4]), ".bmp")) return false;
    const std::string_view serielue = champlu(champs[2]);
    // A teacher's series is told by its kind word alone: its name is the
    // teacher's, and may read like a generated one's.
    const bool enseignant = n == champsnouveaux && champs[17] == motclasse;
    std::uint32_t idserie;
    if (enseignant) {
        idserie = serieenseignant(serielue);
    } else {
        auto s = indexseries_.find(serielue);
        if (s == indexseries_.end()) {
            // By its name cleaned, through an index: a journal of many
            // series' names costs no more per line than one of eight.
            std::string propre = seriepropre(serielue);
            const auto [p, nouvelle] = indexpropres_.try_emplace(propre, static_cast<std::uint32_t>(series_.size()));
            if (nouvelle) {
                const std::string_view mot = sorteserie(propre);
                std::int8_t sorte = -1;
                for (std::size_t k = 0; k < colonnix::sortes().size(); ++k)
                    if (!mot.empty() && mot == colonnix::sortes()[k].mot) sorte = static_cast<std::int8_t>(k);
                series_.push_back({std::move(propre), sorte});
            }
            s = indexseries_.emplace(std::string(serielue), p->second).first;
        }
        idserie = s->second;
    }
    const Serie& serie = series_[idserie];
    if (n == champsnouveaux) {
        // The numbers are the note's; a line whose numbers say otherwise was
        // not written by us.
        if (!champs[15].empty() || !champs[16].empty()) {
            const auto j = nombre(champs[15]), f = nombre(champs[16]);
            if (!j || !f || *j != justes || *f != faites) return false;
        }
        const std::string_view mot =
            serie.sorte >= 0 ? colonnix::sortes()[static_cast<std::size_t>(serie.sorte)].mot : "";
        if (!enseignant && champs[17] != mot) return false;
        // Only a series that may hold subtractions is said to be by decomposition.
        if (cassage_ && serie.sorte >= 0) {
            const SorteSerie& k = colonnix::sortes()[static_cast<std::size_t>(serie.sorte)];
            if (!k.soustraction && k.tirage != Tirage::tapee) return false;
        }
    }
    if (justes > faites || faites > 10) return false;

    std::memset(r.date, 0, sizeof r.date);
    std::memcpy(r.date, date.data(), std::min(date.size(), sizeof r.date));
    r.serie = idserie;
    r.sorte = serie.sorte;
    r.justes = static_cast<std::uint8_t>(justes);
    r.faites = static_cast<std::uint8_t>(faites);
    r.cassage = cassage_;
    r.notee = !notetexte.empty();
    r.machine = machine_.empty() ? aucunemachine : machine(machine_);
    r.enfant = enfant(prenom, r.machine);

    // The same sheet read from a copy that a spreadsheet saved again is the
    // same line: the line is known by its fields as read, the date without
    // its seconds, a line of the first form without the empty fields added.
    cle_ = empreinte(date.substr(0, 16));
    if (cassage_) ++n;  // a line by decomposition is not the same line by compensation
    for (std::size_t i = 1; i < n; ++i) {
        const auto e = empreinte(champs[i]);
        cle_.first = melanger((cle_.first ^ e.first) * 0x9E3779B97F4A7C15ull + i);
        cle_.second = melanger((cle_.second + e.second) * 0xC2B2AE3D27D4EB4Full ^ i);
    }
    if (!machine_.empty()) {
        const auto e = empreinte(machine_);
        cle_.first = melanger((cle_.first ^ e.first) * 0x9E3779B97F4A7C15ull + champsmachine);
        cle_.second = melanger((cle_.second + e.second) * 0xC2B2AE3D27D4EB4Full ^ champsmachine);
    }
    cle_.first |= 1;  // never all zeros, an empty place of the table
    return true;
}

std::uint32_t Bilan::enfant(std::string_view prenom) {
    auto e = indexenfants_.find(prenom);
    if (e != indexenfants_.end()) return e->second;
    // Once per name as written: the class list's child when it lists it.
    auto id = static_cast<std::uint32_t>(enfants_.size());
    if (const auto l = indexliste_.empty() ? indexliste_.end()
                                           : indexliste_.find(clenom(nettoyernom(prenom, std::string_view::npos)));
        l != indexliste_.end())
        id = l->second;
    else
        enfants_.emplace_back(prenom);
    indexenfants_.emplace(std::string(prenom), id);
    return id;
}

std::uint32_t Bilan::serieenseignant(std::string_view nom) {
    if (const auto s = indexenseignant_.find(nom); s != indexenseignant_.end()) return s->second;
    // Written as the class file writes it, compared as it compares them.
    const std::string propre = nettoyernom(nom, std::string_view::npos);
    const auto [c, nouvelle] = clesenseignant_.try_emplace(clenom(propre), static_cast<std::uint32_t>(series_.size()));
    if (nouvelle) series_.push_back({propre, sorteenseignant});
    indexenseignant_.emplace(std::string(nom), c->second);
    return c->second;
}

void Bilan::prendreclasse(const Classe& classe, const std::string& fichier) {
    fichierclasse_ = fichier;
    nomclasse_ = classe.nomclasse;
    for (const std::string& prenom : classe.prenoms) {
        const auto [l, nouveau] = indexliste_.try_emplace(clenom(prenom), static_cast<std::uint32_t>(enfants_.size()));
        if (nouveau) enfants_.push_back(prenom);
    }
    listes_ = static_cast<std::uint32_t>(enfants_.size());
    // The class file's order before any met in the journals.
    for (const SerieEnseignant& s : classe.series)
        if (!s.operations.empty())
            series_[serieenseignant(s.nom)].longueur =
                static_cast<std::uint8_t>(std::min(s.operations.size(), operationsparserie));
}

void Bilan::remarqueclasse(const std::string& texte) { remarquesclasse_.push_back(texte); }

bool Bilan::nouvelle(std::pair<std::uint64_t, std::uint64_t> e) {
    // Open addressing, never more than half full: the table grows by
    // doubling, each line's cost stays the same however many journals.
    if (2 * (nvues_ + 1) > vues_.size()) {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> plus(std::max<std::size_t>(1024, vues_.size() * 2));
        for (const auto& v : vues_) {
            if (v.first == 0) continue;
            std::size_t k = v.first & (plus.size() - 1);
            while (plus[k].first != 0) k = (k + 1) & (plus.size() - 1);
            plus[k] = v;
        }
        vues_ = std::move(plus);
    }
    std::size_t k = e.first & (vues_.size() - 1);
    for (; vues_[k].first != 0; k = (k + 1) & (vues_.size() - 1))
        if (vues_[k] == e) return false;
    vues_[k] = e;
    ++nvues_;
    return true;
}

void Bilan::compter(std::string_view o, std::uint32_t enfant) {
    OperationLue op{termes_};
    if (!lireoperation(o, op)) return;
    const int code = codeoperation(op, cassage_, calcul_);
    Compte*& place = parcode_[static_cast<std::size_t>(code)];
    if (!place) {
        place = &comptes_[nomcode(code)];
        place->compensation = compensation(code);
    }
    Compte& c = *place;
    cassagevu_ = cassagevu_ || code / 32 == soustractioncassage;
    ++c.faites;
    if (!op.fausse) return;
    noter(o, op.termes, op.soustraction, enfant);
    ++c.fausses;
    if (c.exemples.size() < 3) {
        while (!o.empty() && o.front() == ' ') o.remove_prefix(1);
        c.exemples.push_back(nomenfant(enfants_[enfant]) + " : " + std::string(o));
    }
}

void Bilan::ligne(std::string_view brute) {
    ++numero_;
    if (numero_ == 1 && brute.substr(0, 3) == "\xEF\xBB\xBF") brute.remove_prefix(3);
    if (brute.find_first_not_of(" \t") == std::string_view::npos) return;
    const bool coupee = decouper(brute, champs_, citees_);
    if (!coupee && champlu(champs_[0]) == "Date et heure") return;
    Releve r;
    if (!lireligne(champs_, coupee, r)) {
        if (courant_.lignes.size() < lignesnommees) courant_.lignes.push_back(numero_);
        ++courant_.nombre;
        return;
    }
    if (!periode_.contient(std::string_view(r.date, strnlen(r.date, sizeof r.date)))) {
        ++horsperiode_;
        return;
    }
    if (!nouvelle(cle_)) {
        ++doublons_;
        return;
    }
    fiches_.push_back(r);
    if (r.sorte >= 0)
        sortesvues_ |= 1u << r.sorte;
    else if (r.sorte == sorteenseignant)
        series_[r.serie].vue = true;
    else if (r.faites > 0)
        autres_ = true;
    for (std::size_t i = 5; i < champsanciens; ++i)
        if (!champs_[i].empty()) compter(champlu(champs_[i]), r.enfant);
}

void Bilan::commencer(const std::string& nom) {
    lus_.push_back(nom);
    courant_ = Ignorees{nom, {}, 0};
    reste_.clear();
    numero_ = 0;
    octets_ = 0;
    apresCR_ = false;
}

void Bilan::lire(std::string_view morceau) {
    // A line ends at LF, CR LF or a CR alone, whichever program wrote it.
    std::size_t i = 0;
    if (apresCR_ && !morceau.empty()) {
        if (morceau.front() == '\n') i = 1;
        apresCR_ = false;
    }
    octets_ += morceau.size();
    while (i < morceau.size()) {
        const char* debut = morceau.data() + i;
        const char* bout = morceau.data() + morceau.size();
        // LF first, then a CR before it: two memchr outrun a loop over both.
        const char* fin = static_cast<const char*>(std::memchr(debut, '\n', static_cast<std::size_t>(bout - debut)));
        if (!fin) fin = bout;
        if (const void* cr = std::memchr(debut, '\r', static_cast<std::size_t>(fin - debut))) fin = static_cast<const char*>(cr);
        const std::string_view partie(debut, static_cast<std::size_t>(fin - debut));
        if (fin == bout) {
            reste_.append(partie);
            return;
        }
        if (reste_.empty()) {
            ligne(partie);
        } else {
            reste_.append(partie);
            ligne(reste_);
            reste_.clear();
        }
        i = static_cast<std::size_t>(fin - morceau.data()) + 1;
        if (*fin == '\r') {
            if (i < morceau.size() && morceau[i] == '\n')
                ++i;
            else if (i == morceau.size())
                apresCR_ = true;
        }
    }
}

void Bilan::finir(const std::string& interruption) {
    // A last line without its line break counts as well.
    if (!reste_.empty()) ligne(reste_);
    reste_.clear();
    if (!interruption.empty()) illisibles_.emplace_back(courant_.journal, interruption);
    if (courant_.nombre > 0) ignorees_.push_back(std::move(courant_));
    courant_ = Ignorees{};
}

void Bilan::ajouter(const std::string& nom, std::string_view contenu) {
    commencer(nom);
    lire(contenu);
    finir();
}

void Bilan::illisible(const std::string& nom, const std::string& raison) { illisibles_.emplace_back(nom, raison); }

namespace {

// ---------------------------------------------------------------- the page

// A kind of operation done fewer times than this has no share of wrong ones
// worth ranking: one wrong in two says little of a class.
constexpr int faitesminimum = 10;
// A score under this out of ten on the last lesson's day is a child to see.
constexpr int seuilreussite = 7;

// n out of sur as a percentage, rounded to the nearest: 2 of 3 is 67 %.
int pourcent(int n, int sur) { return sur > 0 ? (n * 200 + sur) / (2 * sur) : 0; }

// Red for nothing right, through yellow, to green for all.
std::string couleur(int justes, int faites) {
    // The hue runs from 0 (red) to 120 (green): 8 right out of 10 gives 8 * 120 / 10 = 96. Nothing
    // done gives 0 rather than a division by zero.
    const int teinte = faites > 0 ? std::clamp(justes * 120 / faites, 0, 120) : 0;
    return "hsl(" + std::to_string(teinte) + ",75%,78%)";
}

// Same hue as couleur but at 40 % lightness instead of 78 %, since it fills a small point and not
// the background of a text.
std::string couleurpoint(int justes, int faites) {
    const int teinte = faites > 0 ? std::clamp(justes * 120 / faites, 0, 120) : 0;
    return "hsl(" + std::to_string(teinte) + ",70%,40%)";
}

std::string note(int justes, int faites) { return std::to_string(justes) + "/" + std::to_string(faites); }

// a over b: by share right, then by the number of operations
template <class R>
bool meilleure(const R& a, const R& b) {
    const long pa = static_cast<long>(a.justes) * b.faites, pb = static_cast<long>(b.justes) * a.faites;
    return pa != pb ? pa > pb : a.faites > b.faites;
}

std::string_view nomserie(const std::string& serie) {
    return serie.empty() ? "(aucune série)" : std::string_view(serie);
}

// Names sorted as a teacher looks for them: letters without regard to case,
// accented Latin letters by their base letter.
std::string cletri(const std::string& nom) {
    std::string cle;
    for (std::size_t i = 0; i < nom.size(); ++i) {
        const auto c = static_cast<unsigned char>(nom[i]);
        // In UTF-8 the byte C3 leads the letters U+00C0 to U+00FF. Setting bit 0x20 of the second
        // byte folds their capitals onto the small letters: "É" is C3 89, 89 becomes A9, and entry
        // 9 of the table is "e". The table needs exactly 32 entries, one per value from A0 to BF.
        if (c == 0xC3 && i + 1 < nom.size()) {
            const auto d = static_cast<unsigned char>(nom[i + 1]) | 0x20;  // lower case
            const char* base = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
            if (d >= 0xA0 && d <= 0xBF) {
                cle += base[d - 0xA0];
                ++i;
                continue;
            }
        }
        cle += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    // The untouched name follows the folded one, so names that differ only in case or accents sort
    // side by side yet remain separate children. The \x01 sorts before any printable character,
    // which puts a short name ahead of a longer one beginning with it.
    return cle + '\x01' + nom;
}

// The class table keeps to the width it is given however many kinds it has
// (a fixed layout sharing the width among the columns, heads and cells
// wrapping), so that it never runs past a screen's or an A4 page's right
// edge; printed, the word "meilleure" gives way to the key above it. Each
// child then starts a printed page, for the parents.
const char* const style = R"(
@page { size: A4 portrait; margin: 14mm 12mm; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; box-sizing: border-box; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 10.5pt; color: #222;
       max-width: 1180px; margin: 0 auto; padding: 8px; }
h1 { font-size: 18pt; margin: 0 0 2px; color: #500; }
h2 { font-size: 13pt; margin: 18px 0 6px; border-bottom: 2px solid #7bacb7; padding-bottom: 2px; }
h3 { font-size: 11.5pt; margin: 0 0 4px; }
p.sous { margin: 0 0 10px; color: #555; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #bbb; padding: 2px 5px; text-align: left; vertical-align: top; }
th { background: #e4eef0; font-weight: bold; }
td.n { text-align: center; white-space: nowrap; }
td.vide { background: #f6f6f6; }
table.classe { table-layout: fixed; }
.classe th, .classe td { overflow-wrap: anywhere; padding: 2px 3px; }
.classe th.prenom { width: 8.5em; }
.classe th.sorte { font-size: 8.5pt; font-weight: normal; }
.classe td.n { white-space: normal; }
.classe td .legende { white-space: nowrap; }
td.exemples { overflow-wrap: anywhere; }
tr.peu th { background: #f3f3f3; font-weight: normal; font-style: italic; }
.partielle { font-style: italic; text-decoration: underline dotted; }
span.partielle { color: #444; }
.seance { margin: 10px 0; }
p.seance { margin: 2px 0; }
.seance .quoi, p.seance .quoi { font-weight: bold; }
.tableau { break-inside: avoid; page-break-inside: avoid; }
.enfant { break-inside: avoid; page-break-inside: avoid; margin: 12px 0; }
.enfant table { width: auto; }
.enfant .corps { display: flex; gap: 12px; align-items: flex-start; flex-wrap: wrap; }
p.periode { margin: 0 0 6px; color: #555; }
p.cles { margin: 2px 0 0; font-size: 8.5pt; color: #444; max-width: 320px; }
.cle { display: inline-block; margin-right: 10px; white-space: nowrap; }
.cle svg { vertical-align: middle; }
.legende { color: #555; font-size: 9pt; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  .classe { font-size: 8.5pt; }
  .classe th.prenom { width: 6.5em; }
  .classe th.sorte { font-size: 6.8pt; }
  .classe .mot { display: none; }
  h2.enfants { display: none; }
  .enfant { break-before: page; page-break-before: always; break-inside: auto; page-break-inside: auto; margin: 0; }
  .enfant tr { break-inside: avoid; page-break-inside: avoid; }
  .enfant svg.courbes { width: 150mm; height: auto; }
  .enfant p.cles { max-width: 150mm; font-size: 9pt; }
  .enfant ~ footer { break-before: page; page-break-before: always; }
}
footer { margin-top: 20px; border-top: 1px solid #bbb; padding-top: 6px; color: #555; font-size: 8.5pt; }
footer li { margin: 1px 0; }
)";

// Only with a class list: a page without one is the page it always was.
const char* const styleliste = R"(p.liste { margin: 0 0 6px; }
.hors { font-size: 8pt; font-weight: normal; color: #800; border: 1px solid #c99; border-radius: 3px; padding: 0 3px;
        white-space: nowrap; }
)";

// Text made safe inside HTML, appended to s: as element content and as
// attribute value; control characters have no place in a page's text.
// The length of the well-formed UTF-8 sequence t starts with, 0 when it
// starts with a byte that begins none (a journal edited elsewhere, a file
// that is not text).
std::size_t longueurutf8(std::string_view t) {
    // Past the end this reads 0, which is no continuation byte, so a sequence cut off by the end
    // of the text fails the tests below without an out-of-range access.
    const auto o = [&](std::size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0u; };
    const unsigned c = o(0);
    const auto suite = [&](std::size_t i) { return o(i) >= 0x80 && o(i) <= 0xBF; };
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only start an overlong form of an ASCII character.
    if (c >= 0xC2 && c <= 0xDF) return suite(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // encode a surrogate. Neither is valid UTF-8.
        const bool second = c == 0xE0 ? o(1) >= 0xA0 && o(1) <= 0xBF : c == 0xED ? o(1) >= 0x80 && o(1) <= 0x9F : suite(1);
        return second && suite(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would go past
        // U+10FFFF, the last code point.
        const bool second = c == 0xF0 ? o(1) >= 0x90 && o(1) <= 0xBF : c == 0xF4 ? o(1) >= 0x80 && o(1) <= 0x8F : suite(1);
        return second && suite(2) && suite(3) ? 4 : 0;
    }
    return 0;
}

// The code point of the well-formed sequence of n bytes t starts with.
char32_t pointcode(std::string_view t, std::size_t n) {
    const auto o = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(t[i])); };
    if (n == 2) return (o(0) & 0x1F) << 6 | (o(1) & 0x3F);
    if (n == 3) return (o(0) & 0x0F) << 12 | (o(1) & 0x3F) << 6 | (o(2) & 0x3F);
    return (o(0) & 0x07) << 18 | (o(1) & 0x3F) << 12 | (o(2) & 0x3F) << 6 | (o(3) & 0x3F);
}

bool sansechappement(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

void ajouterechappe(std::string& s, std::string_view texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // Plain text in one piece.
        std::size_t fin = i;
        while (fin < texte.size() && sansechappement(texte[fin])) ++fin;
        if (fin > i) {
            s.append(texte.substr(i, fin - i));
            i = fin;
            if (i == texte.size()) break;
        }
        const char c = texte[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A broken sequence, and the noncharacters a page may not hold,
            // show as the replacement sign, never as bytes a browser would
            // guess at; the C1 controls, as the others, as a space.
            const std::size_t n = longueurutf8(texte.substr(i));
            const char32_t p = n == 0 ? 0xFFFD : pointcode(texte.substr(i), n);
            if (n == 0 || (p >= 0xFDD0 && p <= 0xFDEF) || (p & 0xFFFE) == 0xFFFE) {
                s += "\xEF\xBF\xBD";
            } else if (p < 0xA0) {
                s += ' ';
            } else {
                s.append(texte.substr(i, n));
            }
            if (n > 0) i += n - 1;
            continue;
        }
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        case '\'': s += "&#39;"; break;
        default: s += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? ' ' : c == 0x7F ? ' ' : c;
        }
    }
}

// The page as it is made, handed on in pieces of some hundred kilobytes:
// a school's years of sheets make a page of hundreds of megabytes, never
// held whole.
struct Page {
    const std::function<bool(std::string_view)>& sortie;
    std::string s;
    bool bon = true;
    static constexpr std::size_t morceau = 256 * 1024;
    explicit Page(const std::function<bool(std::string_view)>& o) : sortie(o) { s.reserve(morceau + 4096); }
    void vider() {
        if (bon && !s.empty()) bon = sortie(s);
        s.clear();
    }
    Page& operator<<(std::string_view t) {
        s += t;
        if (s.size() >= morceau) vider();
        return *this;
    }
    Page& texte(std::string_view t) {
        ajouterechappe(s, t);
        if (s.size() >= morceau) vider();
        return *this;
    }
};

// One sheet as the page shows it.
struct Vue {
    std::string_view date, serie;
    int justes, faites;
    int colonne;  // its kind's, in the class table
};

// The line of each kind in the children's charts, the same on every chart:
// told apart by its colour and its dashes, never red nor green, which are
// the scores'.
struct Trait {
    const char* couleur;
    const char* tirets;
};
constexpr Trait traits[] = {{"#2f5f9e", ""}, {"#d17a00", "5 3"}, {"#7b3f9e", "2 2"}, {"#138d90", "8 3 2 3"},
                            {"#8c564b", ""}, {"#c2307e", "5 3"}, {"#555555", "2 2"}, {"#6d7a00", "8 3 2 3"}};

const Trait& traitde(int colonne) {
    return traits[static_cast<std::size_t>(colonne < 0 ? 0 : colonne) % std::size(traits)];
}

void tirets(Page& p, const Trait& t) {
    if (*t.tirets) p << "\" stroke-dasharray=\"" << t.tirets;
}

// The chart of one child's scores, oldest first: a share of right answers
// per sheet, its point coloured as its score, and a line through the sheets
// of each kind of series, named below the chart.
void graphique(Page& p, const std::vector<Vue>& notees, const std::vector<std::string>& noms) {
    constexpr int largeur = 320, hauteur = 110, gauche = 26, droite = 8, haut = 8, bas = 14;
    const int l = largeur - gauche - droite, h = hauteur - haut - bas;
    p << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::to_string(largeur) << "\" height=\""
      << std::to_string(hauteur) << "\" viewBox=\"0 0 " << std::to_string(largeur) << " " << std::to_string(hauteur)
      << "\" class=\"courbes\" role=\"img\" aria-label=\"notes au fil des fiches\">";
    for (int pc : {0, 50, 100}) {
        const int y = haut + h - h * pc / 100;
        p << "<line x1=\"" << std::to_string(gauche) << "\" x2=\"" << std::to_string(gauche + l) << "\" y1=\""
          << std::to_string(y) << "\" y2=\"" << std::to_string(y) << "\" stroke=\"#ccc\" stroke-width=\"1\"/>"
          << "<text x=\"" << std::to_string(gauche - 3) << "\" y=\"" << std::to_string(y + 3)
          << "\" font-size=\"8\" text-anchor=\"end\" fill=\"#777\">" << std::to_string(pc) << " %</text>";
    }
    const std::size_t n = notees.size();
    const auto x = [&](std::size_t i) { return n == 1 ? gauche + l / 2 : gauche + static_cast<int>(i * l / (n - 1)); };
    const auto y = [&](const Vue& f) { return haut + h - h * f.justes / std::max(1, f.faites); };
    // The kinds in the class table's order: the same kind has the same line
    // on every child's chart.
    std::vector<int> colonnes;
    for (const Vue& f : notees) colonnes.push_back(f.colonne);
    std::sort(colonnes.begin(), colonnes.end());
    colonnes.erase(std::unique(colonnes.begin(), colonnes.end()), colonnes.end());
    for (const int c : colonnes) {
        std::size_t points = 0;
        for (const Vue& f : notees) points += f.colonne == c ? 1 : 0;
        if (points < 2) continue;
        const Trait& t = traitde(c);
        p << "<polyline fill=\"none\" stroke=\"" << t.couleur;
        tirets(p, t);
        p << "\" stroke-width=\"1.5\" points=\"";
        bool premier = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (notees[i].colonne != c) continue;
            p << (premier ? "" : " ") << std::to_string(x(i)) << ","
              << std::to_string(std::min(y(notees[i]), haut + h));
            premier = false;
        }
        p << "\"/>";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vue& f = notees[i];
        p << "<circle cx=\"" << std::to_string(x(i)) << "\" cy=\"" << std::to_string(std::min(y(f), haut + h))
          << "\" r=\"3.5\" fill=\"" << couleurpoint(f.justes, f.faites) << "\"><title>";
        p.texte(f.date).texte(" ").texte(f.serie).texte(" : " + note(f.justes, f.faites));
        p << "</title></circle>";
    }
    if (n > 0) {
        p << "<text x=\"" << std::to_string(gauche) << "\" y=\"" << std::to_string(hauteur - 2)
          << "\" font-size=\"8\" fill=\"#777\">";
        p.texte(notees.front().date.substr(0, 10));
        p << "</text>";
        if (n > 1) {
            p << "<text x=\"" << std::to_string(gauche + l) << "\" y=\"" << std::to_string(hauteur - 2)
              << "\" font-size=\"8\" text-anchor=\"end\" fill=\"#777\">";
            p.texte(notees.back().date.substr(0, 10));
            p << "</text>";
        }
    }
    p << "</svg><p class=\"cles\">";
    for (const int c : colonnes) {
        const Trait& t = traitde(c);
        p << "<span class=\"cle\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"8\" "
             "aria-hidden=\"true\"><line x1=\"0\" y1=\"4\" x2=\"24\" y2=\"4\" stroke-width=\"2\" stroke=\""
          << t.couleur;
        tirets(p, t);
        p << "\"/></svg> ";
        p.texte(c >= 0 && static_cast<std::size_t>(c) < noms.size() ? noms[static_cast<std::size_t>(c)] : "autres");
        p << "</span>";
    }
    p << "</p>";
}

std::string deuxchiffres(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string echapperhtml(std::string_view texte) {
    std::string s;
    s.reserve(texte.size());
    ajouterechappe(s, texte);
    return s;
}

std::string Bilan::html(const Horodatage& fait) const {
    std::string page;
    // About what the page takes: each sheet a row and a point, each child a chart and its key.
    page.reserve(4096 + fiches_.size() * 300 + enfants_.size() * 4096);
    ecrire(fait, [&](std::string_view morceau) {
        page += morceau;
        return true;
    });
    return page;
}

bool Bilan::ecrire(const Horodatage& fait, const std::function<bool(std::string_view)>& sortie) const {
    // The children in a teacher's order, each with their sheets oldest first:
    // the class list's in its order, then the others by name.
    std::vector<std::vector<std::uint32_t>> parenfant(enfants_.size());
    for (std::uint32_t i = 0; i < fiches_.size(); ++i) parenfant[fiches_[i].enfant].push_back(i);
    std::vector<std::uint32_t> ordre, absents;
    ordre.reserve(enfants_.size());
    for (std::uint32_t e = 0; e < listes_; ++e) (parenfant[e].empty() ? absents : ordre).push_back(e);
    std::vector<std::pair<std::string, std::uint32_t>> parnom;
    parnom.reserve(enfants_.size() - listes_);
    // A name met only on sheets outside the period is no child of this page.
    for (std::uint32_t e = listes_; e < enfants_.size(); ++e)
        if (!parenfant[e].empty()) parnom.emplace_back(cletri(enfants_[e]), e);
    std::sort(parnom.begin(), parnom.end());
    for (const auto& [cle, e] : parnom) ordre.push_back(e);
    // A name the list does not hold, when there is a list; a sheet without
    // a name is told as such already.
    const auto horsliste = [&](std::uint32_t e) { return listes_ > 0 && e >= listes_ && !enfants_[e].empty(); };
    for (auto& fiches : parenfant)
        std::stable_sort(fiches.begin(), fiches.end(), [&](std::uint32_t a, std::uint32_t b) {
            return std::memcmp(fiches_[a].date, fiches_[b].date, sizeof fiches_[a].date) < 0;
        });
    const auto datede = [](const Releve& r) { return std::string_view(r.date, strnlen(r.date, sizeof r.date)); };
    // The kinds of series seen, in the order of the buttons, then the
    // teacher's series by name (the class file's first), then any other.
    struct Colonne {
        int sorte;
        std::uint32_t serie;  // a teacher's series
    };
    std::vector<Colonne> sortes;
    for (std::size_t k = 0; k < colonnix::sortes().size(); ++k)
        if (sortesvues_ & (1u << k)) sortes.push_back({static_cast<int>(k), 0});
    for (std::uint32_t i = 0; i < series_.size(); ++i)
        if (series_[i].sorte == sorteenseignant && series_[i].vue) sortes.push_back({sorteenseignant, i});
    const auto nomsorte = [&](const Colonne& c) -> std::string {
        if (c.sorte == sorteenseignant) return std::string(nomserie(series_[c.serie].nom));
        return c.sorte >= 0 ? seriepropre(colonnix::sortes()[static_cast<std::size_t>(c.sorte)].legende) : "autres";
    };
    if (autres_) sortes.push_back({-1, 0});

    // The kinds of operation most often wrong: by their share of wrong ones
    // among those done often enough for a share to mean something, then the
    // others by how often they were done; the kinds never wrong are counted.
    std::vector<std::pair<std::string, const Compte*>> fautes, peufaites;
    std::size_t sansfaute = 0;
    for (const auto& [nom, c] : comptes_) {
        if (c.fausses == 0)
            ++sansfaute;
        else
            (c.faites >= faitesminimum ? fautes : peufaites).emplace_back(nom, &c);
    }
    std::stable_sort(fautes.begin(), fautes.end(), [](const auto& a, const auto& b) {
        const long pa = static_cast<long>(a.second->fausses) * b.second->faites;
        const long pb = static_cast<long>(b.second->fausses) * a.second->faites;
        return pa != pb ? pa > pb : a.second->fausses > b.second->fausses;
    });
    std::stable_sort(peufaites.begin(), peufaites.end(),
                     [](const auto& a, const auto& b) { return a.second->faites > b.second->faites; });
    // Where each series' sheets go: the column of its kind, in the class
    // table and in each child's chart alike.
    std::vector<int> colonnede(series_.size(), -1);
    for (std::size_t c = 0; c < sortes.size(); ++c)
        for (std::uint32_t i = 0; i < series_.size(); ++i)
            if (sortes[c].sorte == series_[i].sorte && (sortes[c].sorte != sorteenseignant || sortes[c].serie == i))
                colonnede[i] = static_cast<int>(c);
    const auto complete = [&](const Releve& f) { return f.faites >= series_[f.serie].longueur; };
    // The few colours and notes of scores out of ten, made once.
    std::string couleurs[11][11], notes[11][11];
    for (int f = 0; f <= 10; ++f)
        for (int j = 0; j <= f; ++j) {
            couleurs[j][f] = couleur(j, f);
            notes[j][f] = note(j, f);
        }

    Page p(sortie);
    const std::string jour = deuxchiffres(fait.jour) + "/" + deuxchiffres(fait.mois) + "/" + std::to_string(fait.annee);
    const std::string heure = deuxchiffres(fait.heure) + " h " + deuxchiffres(fait.minute);
    p << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\"/>\n"
      << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; img-src data:\"/>\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
      << "<title>Colonnix : bilan de la classe";
    if (!nomclasse_.empty()) p << " ";
    p.texte(nomclasse_);
    p << "</title>\n<style>" << style << (listes_ > 0 ? styleliste : "")
      << "</style>\n</head>\n<body>\n<h1>Bilan de la classe";
    if (!nomclasse_.empty()) p << " ";
    p.texte(nomclasse_);
    p << "</h1>\n<p class=\"sous\">" << std::to_string(ordre.size()) << (ordre.size() > 1 ? " enfants, " : " enfant, ")
      << std::to_string(fiches_.size()) << (fiches_.size() > 1 ? " fiches enregistrées" : " fiche enregistrée");
    if (periode_.bornee()) p << " " << periode_.texte();
    p << " — fait le " << jour << " à " << heure << "</p>\n";
    // Who the class list misses, and who it does not know, before the details.
    const auto noms = [&](const std::vector<std::uint32_t>& qui) {
        for (std::size_t i = 0; i < qui.size(); ++i) {
            if (i) p << ", ";
            p.texte(enfants_[qui[i]]);
        }
        p << ".</p>\n";
    };
    if (!absents.empty()) {
        p << "<p class=\"liste\"><strong>" << (absents.size() > 1 ? "Absents" : "Absent")
          << "</strong> (aucune fiche enregistrée) : ";
        noms(absents);
    }
    std::vector<std::uint32_t> inconnus;
    for (const std::uint32_t e : ordre)
        if (horsliste(e)) inconnus.push_back(e);
    if (!inconnus.empty()) {
        p << "<p class=\"liste\"><strong>Hors de la liste de la classe</strong> : ";
        noms(inconnus);
    }
    const auto marque = [&](std::uint32_t e) {
        if (horsliste(e)) p << " <span class=\"hors\">hors liste</span>";
    };

    // ---- the last lesson: the last day with sheets, what a teacher asks of it first
    std::string_view dernierjour;
    for (const Releve& f : fiches_)
        if (const std::string_view d = datede(f); d.size() >= 10 && d.substr(0, 10) > dernierjour)
            dernierjour = d.substr(0, 10);
    if (!dernierjour.empty()) {
        std::vector<bool> venu(enfants_.size(), false);
        std::vector<std::uint32_t> venus;
        std::vector<std::pair<std::uint32_t, std::vector<const Releve*>>> faibles;
        for (const std::uint32_t e : ordre) {
            std::vector<const Releve*> bas;
            for (const std::uint32_t i : parenfant[e]) {
                const Releve& f = fiches_[i];
                if (datede(f).substr(0, 10) != dernierjour) continue;
                venu[e] = true;
                if (f.faites > 0 && f.justes * 10 < seuilreussite * f.faites) bas.push_back(&f);
            }
            if (venu[e]) venus.push_back(e);
            if (!bas.empty()) faibles.emplace_back(e, std::move(bas));
        }
        const std::optional<Jour> j = lirejour(dernierjour);
        p << "<section class=\"seance\"><h2>Dernière séance : ";
        p.texte(j ? jourlong(*j) : std::string(dernierjour));
        p << "</h2>\n<p class=\"seance\"><span class=\"quoi\">" << (venus.size() > 1 ? "Ont travaillé" : "A travaillé")
          << "</span> (" << std::to_string(venus.size()) << ") : ";
        for (std::size_t i = 0; i < venus.size(); ++i) {
            if (i) p << ", ";
            p.texte(nomenfant(enfants_[venus[i]]));
        }
        p << ".</p>\n<p class=\"seance\"><span class=\"quoi\">Moins de " << std::to_string(seuilreussite)
          << "/10</span> : ";
        if (faibles.empty()) p << "personne";
        for (std::size_t i = 0; i < faibles.size(); ++i) {
            if (i) p << ", ";
            p.texte(nomenfant(enfants_[faibles[i].first]));
            p << " (";
            for (std::size_t k = 0; k < faibles[i].second.size(); ++k) {
                const Releve& f = *faibles[i].second[k];
                if (k) p << ", ";
                p << notes[f.justes][f.faites] << " en ";
                p.texte(nomserie(series_[f.serie].nom));
            }
            p << ")";
        }
        p << ".</p>\n";
        if (listes_ > 0) {
            std::vector<std::uint32_t> manquants;
            for (std::uint32_t e = 0; e < listes_; ++e)
                if (!venu[e]) manquants.push_back(e);
            p << "<p class=\"seance\"><span class=\"quoi\">" << (manquants.size() > 1 ? "Absents" : "Absent")
              << " ce jour-là</span> : ";
            if (manquants.empty()) p << "personne";
            for (std::size_t i = 0; i < manquants.size(); ++i) {
                if (i) p << ", ";
                p.texte(enfants_[manquants[i]]);
            }
            p << ".</p>\n";
        }
        p << "</section>\n";
    }

    if (fiches_.empty()) {
        if (periode_.bornee())
            p << "<p>Aucune fiche n'a été enregistrée dans cette période.</p>\n";
        else
            p << "<p>Aucune fiche n'a encore été enregistrée : le bilan se remplit à chaque fiche qu'un enfant "
                 "enregistre avec le bouton « enregistrer » de sa fiche.</p>\n";
    } else {
        // ---- the class: one row per child, one column per kind of series
        p << "<div class=\"tableau\"><h2>La classe, série par série</h2>\n<p class=\"legende\">Dans chaque case : "
             "la dernière note de l'enfant dans cette sorte de série, puis sa meilleure. Du rouge (rien de juste) au "
             "vert (tout juste). En italique : une série partielle (moins de "
          << std::to_string(operationsparserie)
          << " opérations faites), qui n'est la meilleure que sans aucune série complète.</p>\n"
          << "<table class=\"classe\">\n<thead><tr><th class=\"prenom\">Prénom</th>";
        for (const Colonne& s : sortes) {
            p << "<th class=\"sorte\">";
            p.texte(nomsorte(s));
            p << "</th>";
        }
        p << "</tr></thead>\n<tbody>\n";
        for (const std::uint32_t e : ordre) {
            p << "<tr><th>";
            p.texte(nomenfant(enfants_[e]));
            marque(e);
            p << "</th>";
            for (const Colonne& s : sortes) {
                // A partial sheet is no best score beside a complete one.
                const Releve *derniere = nullptr, *mieux = nullptr, *mieuxpartielle = nullptr;
                for (const std::uint32_t i : parenfant[e]) {
                    const Releve* f = &fiches_[i];
                    if (f->sorte != s.sorte || (s.sorte == sorteenseignant && f->serie != s.serie) || f->faites == 0)
                        continue;
                    derniere = f;
                    const Releve*& place = complete(*f) ? mieux : mieuxpartielle;
                    if (!place || meilleure(*f, *place)) place = f;
                }
                if (!derniere) {
                    p << "<td class=\"n vide\"></td>";
                    continue;
                }
                if (!mieux) mieux = mieuxpartielle;
                const auto classe = [&](const Releve* f) { return complete(*f) ? "" : " class=\"partielle\""; };
                p << "<td class=\"n\" style=\"background:" << couleurs[derniere->justes][derniere->faites] << "\"><span"
                  << classe(derniere) << ">" << notes[derniere->justes][derniere->faites]
                  << "</span> <span class=\"legende\">(<span class=\"mot\">meilleure </span><span" << classe(mieux)
                  << " style=\"background:" << couleurs[mieux->justes][mieux->faites] << ";padding:0 2px\">"
                  << notes[mieux->justes][mieux->faites] << "</span>)</span></td>";
            }
            p << "</tr>\n";
        }
        p << "</tbody>\n</table>\n</div>\n";

        // ---- what the class still gets wrong
        p << "<h2>Les opérations les plus souvent fausses</h2>\n";
        if (fautes.empty() && peufaites.empty()) {
            p << "<p>Aucune opération fausse dans ces fiches.</p>\n";
        } else {
            const std::string minimum = std::to_string(faitesminimum);
            p << "<p class=\"legende\">Une opération compte comme fausse quand l'enfant s'est trompé, même s'il "
                 "l'a corrigée ensuite. Les sortes faites au moins "
              << minimum
              << " fois sont rangées par la part de fausses ; les autres viennent ensuite, les plus souvent faites d'abord."
                 "</p>\n<table class=\"fautes\">\n<thead><tr><th>Sorte d'opération</th><th>Fausses</th>"
                 "<th>Faites</th><th>Exemples</th></tr></thead>\n<tbody>\n";
            const auto rangee = [&](const std::pair<std::string, const Compte*>& f) {
                const Compte& c = *f.second;
                p << "<tr><td>";
                p.texte(f.first);
                if (cassagevu_ && c.compensation) p << ", par compensation";
                p << "</td><td class=\"n\" style=\"background:" << couleur(c.faites - c.fausses, c.faites) << "\">"
                  << std::to_string(c.fausses) << " (" << std::to_string(pourcent(c.fausses, c.faites)) << " %)</td>"
                  << "<td class=\"n\">" << std::to_string(c.faites) << "</td><td class=\"exemples\">";
                for (std::size_t k = 0; k < c.exemples.size(); ++k) {
                    if (k) p << "<br/>";
                    p.texte(c.exemples[k]);
                }
                p << "</td></tr>\n";
            };
            for (const auto& f : fautes) rangee(f);
            if (!peufaites.empty()) {
                p << "<tr class=\"peu\"><th colspan=\"4\">Faites moins de " << minimum
                  << " fois : trop peu pour être rangées par leur part de fausses</th></tr>\n";
                for (const auto& f : peufaites) rangee(f);
            }
            p << "</tbody>\n</table>\n";
            if (sansfaute > 0)
                p << "<p class=\"legende\">Et " << std::to_string(sansfaute)
                  << (sansfaute > 1 ? " autres sortes d'opérations, faites sans aucune faute.</p>\n"
                                    : " autre sorte d'opérations, faite sans aucune faute.</p>\n");
        }

        p << erreursclasse();

        // ---- each child
        // ---- each child, a printed page of its own for the parents
        p << "<h2 class=\"enfants\">Enfant par enfant</h2>\n";
        std::vector<std::string> nomscolonnes;
        for (const Colonne& s : sortes) nomscolonnes.push_back(nomsorte(s));
        std::vector<Vue> notees;
        for (const std::uint32_t e : ordre) {
            p << "<section class=\"enfant\"><h3>";
            p.texte(nomenfant(enfants_[e]));
            marque(e);
            p << "</h3>";
            // The period asked for, else the days of the child's sheets.
            std::string_view premier, dernier;
            for (const std::uint32_t i : parenfant[e])
                if (const std::string_view d = datede(fiches_[i]); d.size() >= 10) {
                    if (premier.empty()) premier = d.substr(0, 10);
                    dernier = d.substr(0, 10);
                }
            if (periode_.bornee()) {
                p << "<p class=\"periode\">Période : " << periode_.texte() << "</p>";
            } else if (!premier.empty()) {
                const std::optional<Jour> a = lirejour(premier), b = lirejour(dernier);
                p << "<p class=\"periode\">Fiches ";
                if (a && b)
                    p << (premier == dernier ? "du " + textejour(*a) : Periode{a, b}.texte());
                else
                    p.texte("du " + std::string(premier) + " au " + std::string(dernier));
                p << "</p>";
            }
            notees.clear();
            for (const std::uint32_t i : parenfant[e]) {
                const Releve& f = fiches_[i];
                if (f.faites > 0)
                    notees.push_back(
                        {datede(f), nomserie(series_[f.serie].nom), f.justes, f.faites, colonnede[f.serie]});
            }
            p << "<div class=\"corps\">";
            if (!notees.empty()) {
                p << "<div class=\"graphique\">";
                graphique(p, notees, nomscolonnes);
                p << "</div>";
            }
            p << "<table><thead><tr><th>Date</th><th>Série</th><th>Note</th></tr></thead><tbody>";
            for (const std::uint32_t i : parenfant[e]) {
                const Releve& f = fiches_[i];
                const std::string_view date = datede(f), serie = nomserie(series_[f.serie].nom);
                p << "<tr><td class=\"n\">";
                p.texte(date.empty() ? "—" : date);
                p << "</td><td>";
                p.texte(serie);
                if (f.faites > 0 && !complete(f))
                    p << " <span class=\"partielle\">partielle : " << std::to_string(f.faites) << " sur "
                      << std::to_string(series_[f.serie].longueur) << "</span>";
                p << "</td>";
                if (f.faites > 0) {
                    p << "<td class=\"n\" style=\"background:" << couleurs[f.justes][f.faites] << "\">"
                      << notes[f.justes][f.faites] << "</td>";
                } else {
                    p << "<td class=\"n vide\">—</td>";
                }
                p << "</tr>";
            }
            p << "</tbody></table></div>";
            // The child's mistakes by kind, below the chart and the list.
            p << erreursenfant(e) << "</section>\n";
        }
    }

    // ---- where it all came from, and what was left out
    p << "<footer>\n<p>Fait par Colonnix à partir de " << (lus_.size() > 1 ? "ces journaux" : "ce journal")
      << " :</p>\n<ul>\n";
    for (const std::string& j : lus_) {
        p << "<li>";
        p.texte(j);
        p << "</li>\n";
    }
    if (lus_.empty()) p << "<li>aucun journal</li>\n";
    p << "</ul>\n";
    if (!fichierclasse_.empty()) {
        p << "<p>Et du fichier de la classe : ";
        p.texte(fichierclasse_);
        p << "</p>\n";
    }
    if (!remarquesclasse_.empty()) {
        p << "<p>Ce qui n'a pas pu être pris des fichiers de la classe :</p>\n<ul>\n";
        for (const std::string& r : remarquesclasse_) {
            p << "<li>";
            p.texte(r);
            p << "</li>\n";
        }
        p << "</ul>\n";
    }
    if (doublons_ > 0)
        p << "<p>" << std::to_string(doublons_)
          << (doublons_ > 1 ? " lignes déjà lues dans un autre journal (ou deux fois dans le même) ont été écartées."
                            : " ligne déjà lue dans un autre journal (ou deux fois dans le même) a été écartée.")
          << "</p>\n";
    if (horsperiode_ > 0)
        p << "<p>" << std::to_string(horsperiode_)
          << (horsperiode_ > 1 ? " fiches d'autres jours que la période (ou sans date) ont été laissées de côté."
                               : " fiche d'un autre jour que la période (ou sans date) a été laissée de côté.")
          << "</p>\n";
    if (!illisibles_.empty()) {
        p << "<p>Journaux qui n'ont pas pu être lus :</p>\n<ul>\n";
        for (const auto& [nom, raison] : illisibles_) {
            p << "<li>";
            p.texte(nom).texte(" : ").texte(raison);
            p << "</li>\n";
        }
        p << "</ul>\n";
    }
    if (!ignorees_.empty()) {
        p << "<p>Lignes laissées de côté, qui ne sont pas des lignes de Colonnix :</p>\n<ul>\n";
        for (const Ignorees& i : ignorees_) {
            p << "<li>";
            p.texte(i.journal);
            p << (i.lignes.size() > 1 ? ", lignes " : ", ligne ");
            for (std::size_t k = 0; k < i.lignes.size(); ++k) p << (k ? ", " : "") << std::to_string(i.lignes[k]);
            if (i.nombre > i.lignes.size()) p << "… (" << std::to_string(i.nombre) << " lignes en tout)";
            p << "</li>\n";
        }
        p << "</ul>\n";
    }
    p << "</footer>\n</body>\n</html>\n";
    p.vider();
    return p.bon;
}

}  // namespace colonnix
