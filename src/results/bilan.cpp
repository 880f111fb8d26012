/*
 * Reads journals as semicolon-separated text and turns them into one HTML page about a class's
 * results. Bilan::ajouter cuts a journal into fields and passes each line that is neither blank
 * nor a heading to lirefichebilan, which accepts or refuses it; sheets, duplicates and refused
 * lines pile up in the Bilan. Bilan::html only reads what has been gathered, so the journals have
 * to be added before it is called. It groups the sheets by child, picks last and best scores,
 * rereads the operations to count mistakes by kind, and writes the page. Journal text goes in
 * through Page::texte, which escapes it; the page's own markup goes through operator<<.
 */
#include "results/bilan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include "results/journal.h"

namespace colonnix {

namespace {

// These two counts are the line widths lirefichebilan accepts. The first fifteen fields mean the
// same in both, so the longer format only adds fields 15 to 17.
constexpr std::size_t champsanciens = 15;  // the first journals' lines
constexpr std::size_t champsnouveaux = 18;  // with the numeric columns
constexpr std::size_t lignesnommees = 20;   // ignored lines named in the footer, per journal

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// "2026-12-21 14:05", as datejournal writes it.
bool estdate(std::string_view d) {
    // The fixed width with leading zeros is what lets html sort dates as plain text. The shape is
    // checked, not the calendar: a month 13 passes.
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
// first journals' "     64+77=141" and "[F] 64+77=241".
struct OperationLue {
    // Operands in written order, so for a subtraction the minuend is termes[0].
    std::vector<long> termes;
    bool soustraction = false;
    bool fausse = false;  // wrong at least once: wrong, or corrected
};

// Strips the marks and the leading spaces, then splits what stands before "=" at its sign. The
// answer after "=" is not looked at: whether the child was wrong comes from the marks alone. On
// false, op may be partly filled and has to be dropped.
bool lireoperation(std::string_view t, OperationLue& op) {
    for (;;) {
        if (t.substr(0, 3) == "[F]") op.fausse = true;
        else if (t.substr(0, 3) == "[C]") op.fausse = true;
        else if (!t.empty() && t.front() == ' ') { t.remove_prefix(1); continue; }
        else break;
        // Reached only after a mark: the space branch has already gone back to the top of the
        // loop, and any other text has left it.
        t.remove_prefix(3);
    }
    const std::size_t egal = t.find('=');
    if (egal == std::string_view::npos) return false;
    std::string_view gauche = t.substr(0, egal);
    // A minus anywhere makes it the only separator, so a line mixing both signs leaves a "+"
    // inside a term and fails the digit test.
    op.soustraction = gauche.find('-') != std::string_view::npos;
    const char signe = op.soustraction ? '-' : '+';
    while (true) {
        const std::size_t s = gauche.find(signe);
        const auto n = gauche.substr(0, s);
        // Nine digits at most keep v within a 32-bit long. An empty term, as in "64++77" or "64+",
        // is refused here too.
        if (n.empty() || n.size() > 9 || !std::all_of(n.begin(), n.end(), chiffre)) return false;
        long v = 0;
        for (char c : n) v = v * 10 + (c - '0');
        op.termes.push_back(v);
        if (s == std::string_view::npos) break;
        gauche.remove_prefix(s + 1);
    }
    // At least two terms, and exactly two for a subtraction, which sorteoperation relies on when
    // it reads termes[0] and termes[1].
    return op.termes.size() >= 2 && (!op.soustraction || op.termes.size() == 2);
}

// Zero counts as one digit: 0 gives 1, 141 gives 3.
int nbchiffres(long n) {
    int k = 1;
    while (n >= 10) { n /= 10; ++k; }
    return k;
}

// What a teacher calls the operation: its sign, its size, and whether a
// carry or a borrow is due.
std::string sorteoperation(const OperationLue& op) {
    // The size in the name is that of the largest operand, not of the result: 64+77 is a two-digit
    // addition although it makes 141.
    long plusgrand = 0;
    for (long t : op.termes) plusgrand = std::max(plusgrand, t);
    bool retenue = false;
    if (op.soustraction) {
        long a = op.termes[0], b = op.termes[1];
        int emprunt = 0;
        for (; a > 0 || b > 0; a /= 10, b /= 10) {
            // The borrow is carried into the next column, so a column can need one only because of
            // its neighbour. In 100-1 the units give 0-1 = -1, then the tens give 0-0-1 = -1 as
            // well.
            const int d = static_cast<int>(a % 10) - static_cast<int>(b % 10) - emprunt;
            emprunt = d < 0 ? 1 : 0;
            retenue = retenue || emprunt == 1;
        }
    } else {
        std::vector<long> t = op.termes;
        int report = 0;
        // Goes on while some term still has digits, and at least once, so 0+0 is handled as well.
        for (bool reste = true; reste;) {
            int somme = report;
            reste = false;
            for (long& n : t) {
                somme += static_cast<int>(n % 10);
                n /= 10;
                reste = reste || n > 0;
            }
            // A carry out of the leftmost column counts too: 50+60 has none in the units, but 5+6
            // = 11 in the tens makes it "avec retenue".
            report = somme / 10;
            retenue = retenue || report > 0;
        }
    }
    // The text built here is both the key under which html counts mistakes and the label shown in
    // the table, so a change of wording also changes the grouping.
    const int n = nbchiffres(plusgrand);
    std::string nom = op.soustraction ? "soustractions" : op.termes.size() > 2 ? "additions de trois nombres" : "additions";
    nom += " à " + std::to_string(n) + (n > 1 ? " chiffres" : " chiffre");
    nom += retenue ? " avec retenue" : " sans retenue";
    return nom;
}

// ---------------------------------------------------------------- the page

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

bool meilleure(const FicheBilan& a, const FicheBilan& b) {
    // a over b: by share right, then by the number of operations
    const long pa = static_cast<long>(a.justes) * b.faites, pb = static_cast<long>(b.justes) * a.faites;
    // Cross products compare the shares without rounding: 8/10 against 4/5 gives 40 and 40, a tie
    // that the ten operations win. Two identical scores give false both ways, so html keeps the
    // older sheet as the best.
    return pa != pb ? pa > pb : a.faites > b.faites;
}

std::string nomserie(const FicheBilan& f) { return f.serie.empty() ? "(aucune série)" : f.serie; }

std::string nomenfant(const std::string& prenom) { return prenom.empty() ? "(sans prénom)" : prenom; }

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

// Goes as it stands into the page's style element. The class names have to match those written by
// html, and print-color-adjust keeps the score colours on paper, where browsers may otherwise drop
// backgrounds.
const char* const style = R"(
@page { size: A4; margin: 14mm 12mm; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; box-sizing: border-box; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 10.5pt; color: #222;
       max-width: 186mm; margin: 0 auto; padding: 8px; }
h1 { font-size: 18pt; margin: 0 0 2px; color: #500; }
h2 { font-size: 13pt; margin: 18px 0 6px; border-bottom: 2px solid #7bacb7; padding-bottom: 2px; }
h3 { font-size: 11.5pt; margin: 0 0 4px; }
p.sous { margin: 0 0 10px; color: #555; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #bbb; padding: 2px 5px; text-align: left; vertical-align: top; }
th { background: #e4eef0; font-weight: bold; }
td.n { text-align: center; white-space: nowrap; }
td.vide { background: #f6f6f6; }
.classe th.sorte { font-size: 8.5pt; }
.enfant { break-inside: avoid; page-break-inside: avoid; margin: 12px 0; }
.enfant table { width: auto; }
.enfant .corps { display: flex; gap: 12px; align-items: flex-start; flex-wrap: wrap; }
.legende { color: #555; font-size: 9pt; }
footer { margin-top: 20px; border-top: 1px solid #bbb; padding-top: 6px; color: #555; font-size: 8.5pt; }
footer li { margin: 1px 0; }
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

void ajouterechappe(std::string& s, std::string_view texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // A broken sequence shows as the replacement sign, never as bytes
            // a browser would guess at.
            const std::size_t n = longueurutf8(texte.substr(i));
            // Only the offending byte is consumed, so the next one is examined afresh: three stray
            // bytes give three replacement signs, and a valid character right after a broken one
            // survives.
            if (n == 0) {
                s += "\xEF\xBF\xBD";
            } else {
                s.append(texte.substr(i, n));
                // The loop's own ++i takes the last byte of the sequence.
                i += n - 1;
            }
            continue;
        }
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        case '\'': s += "&#39;"; break;
        // Tab and line feed are kept; the other characters below 0x20 become a space, so words on
        // either side of one do not run together.
        default: s += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? ' ' : c;
        }
    }
}

// The page being written. operator<< appends markup as it is, and texte escapes what it appends:
// whatever comes from a journal, a file name or an error reason has to go through texte.
struct Page {
    std::string s;
    Page& operator<<(std::string_view t) {
        s += t;
        return *this;
    }
    Page& texte(std::string_view t) {
        ajouterechappe(s, t);
        return *this;
    }
};

// The chart of one child's scores, oldest first: a share of right answers
// per sheet, its point coloured as its score.
void graphique(Page& p, const std::vector<const FicheBilan*>& notees) {
    constexpr int largeur = 300, hauteur = 96, gauche = 26, droite = 8, haut = 8, bas = 14;
    // The plot area inside the margins: 300 - 26 - 8 = 266 wide and 96 - 8 - 14 = 74 high.
    const int l = largeur - gauche - droite, h = hauteur - haut - bas;
    p << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::to_string(largeur) << "\" height=\""
      << std::to_string(hauteur) << "\" viewBox=\"0 0 " << std::to_string(largeur) << " " << std::to_string(hauteur)
      << "\" role=\"img\" aria-label=\"notes au fil des fiches\">";
    for (int pc : {0, 50, 100}) {
        // SVG's y grows downwards, hence the subtraction: 0 % lies at 82, 50 % at 45 and 100 % at
        // 8.
        const int y = haut + h - h * pc / 100;
        p << "<line x1=\"" << std::to_string(gauche) << "\" x2=\"" << std::to_string(gauche + l) << "\" y1=\""
          << std::to_string(y) << "\" y2=\"" << std::to_string(y) << "\" stroke=\"#ccc\" stroke-width=\"1\"/>"
          << "<text x=\"" << std::to_string(gauche - 3) << "\" y=\"" << std::to_string(y + 3)
          << "\" font-size=\"8\" text-anchor=\"end\" fill=\"#777\">" << std::to_string(pc) << " %</text>";
    }
    const std::size_t n = notees.size();
    // Points are spread evenly by rank, not by date: three sheets fall at 26, 159 and 292. A lone
    // sheet goes in the middle, which also avoids dividing by n - 1 = 0.
    const auto x = [&](std::size_t i) { return n == 1 ? gauche + l / 2 : gauche + static_cast<int>(i * l / (n - 1)); };
    const auto y = [&](const FicheBilan* f) { return haut + h - h * f->justes / std::max(1, f->faites); };
    if (n > 1) {
        p << "<polyline fill=\"none\" stroke=\"#7bacb7\" stroke-width=\"1.5\" points=\"";
        for (std::size_t i = 0; i < n; ++i)
            p << (i ? " " : "") << std::to_string(x(i)) << "," << std::to_string(std::min(y(notees[i]), haut + h));
        p << "\"/>";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const FicheBilan& f = *notees[i];
        p << "<circle cx=\"" << std::to_string(x(i)) << "\" cy=\"" << std::to_string(std::min(y(&f), haut + h))
          << "\" r=\"3.5\" fill=\"" << couleurpoint(f.justes, f.faites) << "\"><title>";
        // The title element is what a browser shows as a tooltip on the point.
        p.texte(f.date).texte(" ").texte(nomserie(f)).texte(" : " + note(f.justes, f.faites));
        p << "</title></circle>";
    }
    if (n > 0) {
        p << "<text x=\"" << std::to_string(gauche) << "\" y=\"" << std::to_string(hauteur - 2)
          << "\" font-size=\"8\" fill=\"#777\">";
        // Only the day part of the date, its first ten characters; an empty date leaves the label
        // empty.
        p.texte(notees.front()->date.substr(0, 10));
        p << "</text>";
        if (n > 1) {
            p << "<text x=\"" << std::to_string(gauche + l) << "\" y=\"" << std::to_string(hauteur - 2)
              << "\" font-size=\"8\" text-anchor=\"end\" fill=\"#777\">";
            p.texte(notees.back()->date.substr(0, 10));
            p << "</text>";
        }
    }
    p << "</svg>";
}

std::string deuxchiffres(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Undoes the apostrophe that stands before a value looking like a formula or starting with a tab
// or a carriage return. Before any other text the apostrophe belongs to the value and stays. The
// size test guarantees that reste has a first character.
std::string champlu(std::string_view champ) {
    if (champ.size() > 1 && champ.front() == '\'') {
        const std::string_view reste = champ.substr(1);
        if (commeformule(reste) || reste.front() == '\t' || reste.front() == '\r') return std::string(reste);
    }
    return std::string(champ);
}

// Reads one line's fields: date, first name, series, score, picture file, ten operations, then
// perhaps three more. It returns false at the first field that does not fit, when fiche may
// already be partly filled, so a caller must not use it then.
bool lirefichebilan(std::span<const std::string> champs, FicheBilan& fiche) {
    if (champs.size() != champsanciens && champs.size() != champsnouveaux) return false;
    fiche = FicheBilan{};
    fiche.date = champlu(champs[0]);
    // An empty date is accepted; it sorts before the others and html shows a dash for it.
    if (!fiche.date.empty() && !estdate(fiche.date)) return false;
    fiche.prenom = champlu(champs[1]);
    fiche.serie = seriepropre(champlu(champs[2]));
    const std::string notetexte = champlu(champs[3]);
    // The score may be empty too, but one that is present has to read as "8 / 10".
    if (!notetexte.empty() && !lirenote(notetexte, fiche.justes, fiche.faites)) return false;
    fiche.fichier = champlu(champs[4]);
    if (!finitpar(fiche.fichier, ".bmp")) return false;
    for (std::size_t i = 5; i < champsanciens; ++i)
        if (!champs[i].empty()) fiche.operations.push_back(champlu(champs[i]));
    // Worked out from the series name for both formats, so sheets from old and new journals fall
    // into the same columns. The word in field 17 is merely checked against it.
    fiche.sorte = std::string(sorteserie(fiche.serie));
    if (champs.size() == champsnouveaux) {
        // The numbers are the note's; a line whose numbers say otherwise was
        // not written by us.
        if (!champs[15].empty() || !champs[16].empty()) {
            // One numeric field filled and the other empty is refused, as nombre finds nothing in
            // an empty text. Both empty skips the comparison.
            const auto j = nombre(champs[15]), f = nombre(champs[16]);
            if (!j || !f || *j != fiche.justes || *f != fiche.faites) return false;
        }
        if (champs[17] != fiche.sorte) return false;
    }
    // Ten is the number of operation columns, fields 5 to 14, so a score out of more cannot belong
    // to a sheet.
    if (fiche.justes > fiche.faites || fiche.faites > 10) return false;
    return true;
}

std::string echapperhtml(std::string_view texte) {
    std::string s;
    s.reserve(texte.size());
    ajouterechappe(s, texte);
    return s;
}

// Takes in one whole journal, and may be called for several in turn: sheets and known lines
// accumulate across calls, which is how a line present in two journals is counted once.
void Bilan::ajouter(const std::string& nom, std::string_view contenu) {
    lus_.push_back(nom);
    if (contenu.substr(0, 3) == "\xEF\xBB\xBF") contenu.remove_prefix(3);
    Ignorees ignorees{nom, {}, 0};
    // A journal's lines are some 200 bytes: room made once, not at each growth.
    vues_.reserve(vues_.size() + contenu.size() / 128);
    // contenu.size() / 128 guesses high for 200-byte lines: a journal of 128,000 bytes reserves
    // 1000 places for about 640 lines.
    fiches_.reserve(fiches_.size() + contenu.size() / 128);
    // The fields of the line being read: the strings are kept from line to
    // line, so that a school's year is read without a string made per field.
    std::vector<std::string> champs;
    std::size_t n = 0;
    // Hands out the next field, emptied, reusing strings left from earlier lines. Adding to champs
    // may move its strings, so a pointer to a field holds only until the next call, and champ is
    // reassigned each time.
    const auto champsuivant = [&]() -> std::string& {
        if (n == champs.size()) champs.emplace_back();
        else champs[n].clear();
        return champs[n++];
    };
    std::string* champ = &champsuivant();
    std::size_t numero = 1, debut = 0, debutligne = 1;
    // cite is true inside quotes; debutchamp is true until the field's first character, the only
    // place where a quote opens a quoted field.
    bool cite = false, debutchamp = true;
    const auto finligne = [&](std::size_t fin) {
        // Lines ending in CR LF leave the CR at the end of the last field, where it would spoil
        // the comparison of field 17.
        if (!champ->empty() && champ->back() == '\r') champ->pop_back();
        std::string_view brute = contenu.substr(debut, fin - debut);
        // The raw line loses its CR as well, so the same line saved with either kind of line
        // ending is recognised as a duplicate.
        if (!brute.empty() && brute.back() == '\r') brute.remove_suffix(1);
        const bool blanche = brute.find_first_not_of(" \t\r") == std::string_view::npos;
        // Only the first n strings belong to this line; those beyond may remain from a longer one
        // and would falsify the field count.
        const std::span<const std::string> lus(champs.data(), n);
        // The heading is recognised by its first field wherever it stands, so journals joined end
        // to end do not have it reported as an ignored line.
        if (!blanche && champlu(lus[0]) != "Date et heure") {
            FicheBilan fiche;
            if (!lirefichebilan(lus, fiche)) {
                if (ignorees.lignes.size() < lignesnommees) ignorees.lignes.push_back(debutligne);
                ++ignorees.nombre;
            } else if (!vues_.emplace(brute).second) {
                ++doublons_;
            } else {
                // The order of arrival, which html uses to order sheets bearing the same minute.
                fiche.rang = fiches_.size();
                fiches_.push_back(std::move(fiche));
            }
        }
        n = 0;
        champ = &champsuivant();
        debutchamp = true;
    };
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        const char c = contenu[i];
        // Counted before the quotes are looked at, so line breaks inside a quoted field keep the
        // numbers in step with the file. The footer names such an entry by its first line.
        if (c == '\n') ++numero;
        if (cite) {
            // Inside quotes a doubled quote stands for one: "a""b" reads as a"b. Semicolons and
            // line breaks are plain text there.
            if (c == '"' && i + 1 < contenu.size() && contenu[i + 1] == '"') {
                *champ += '"';
                ++i;
            } else if (c == '"') {
                cite = false;
            } else {
                *champ += c;
            }
            continue;
        }
        if (c == '"' && debutchamp) {
            cite = true;
            debutchamp = false;
            continue;
        }
        debutchamp = false;
        if (c == ';') {
            champ = &champsuivant();
            debutchamp = true;
        } else if (c == '\n') {
            finligne(i);
            debut = i + 1;
            debutligne = numero;
        } else {
            // The rest of an unquoted field at once.
            std::size_t fin = i + 1;
            while (fin < contenu.size() && contenu[fin] != ';' && contenu[fin] != '\n') ++fin;
            champ->append(contenu.substr(i, fin - i));
            // Steps back by one so that the loop's ++i lands on the separator, which has to be
            // handled as such.
            i = fin - 1;
        }
    }
    // A last line without its line break counts as well.
    if (debut < contenu.size()) finligne(contenu.size());
    if (ignorees.nombre > 0) ignorees_.push_back(std::move(ignorees));
}

void Bilan::illisible(const std::string& nom, const std::string& raison) { illisibles_.emplace_back(nom, raison); }

std::string Bilan::html(const Horodatage& fait) const {
    // The children, each with their sheets oldest first.
    std::map<std::string, std::vector<const FicheBilan*>> enfants;
    // The pointers lead into fiches_, which this const method does not change, so they hold until
    // the page is done.
    for (const FicheBilan& f : fiches_) enfants[cletri(f.prenom)].push_back(&f);
    for (auto& [cle, fiches] : enfants)
        std::stable_sort(fiches.begin(), fiches.end(), [](const FicheBilan* a, const FicheBilan* b) {
            // Dates of this fixed form sort correctly as text. The order matters below: the last
            // matching sheet is taken as the latest, and the chart runs from left to right.
            return a->date != b->date ? a->date < b->date : a->rang < b->rang;
        });
    // The kinds of series seen, in the order of the buttons, then any other.
    std::vector<std::string> sortes;
    // The local sortes hides the function of the same name, hence the colonnix:: before the call.
    for (const SorteSerie& s : colonnix::sortes())
        if (std::any_of(fiches_.begin(), fiches_.end(), [&](const FicheBilan& f) { return f.sorte == s.mot; }))
            sortes.emplace_back(s.mot);
    const bool autres = std::any_of(fiches_.begin(), fiches_.end(), [](const FicheBilan& f) { return f.sorte.empty() && f.faites > 0; });
    const auto nomsorte = [](const std::string& mot) -> std::string {
        for (const SorteSerie& s : colonnix::sortes())
            if (s.mot == mot) return seriepropre(s.legende);
        return "autres";
    };
    // The empty word is the key of the last column: it equals the sorte of sheets of no known
    // kind, and nomsorte turns it into "autres".
    if (autres) sortes.emplace_back();

    // The operations most often wrong, by kind.
    struct Compte {
        int faites = 0, fausses = 0;
        std::vector<std::string> exemples;
    };
    std::map<std::string, Compte> comptes;
    for (const FicheBilan& f : fiches_)
        for (const std::string& o : f.operations) {
            OperationLue op;
            // An operation that cannot be read is left out of the count, while its sheet still
            // appears with its score.
            if (!lireoperation(o, op)) continue;
            Compte& c = comptes[sorteoperation(op)];
            ++c.faites;
            if (!op.fausse) continue;
            ++c.fausses;
            if (c.exemples.size() < 3) {
                std::string e = o;
                while (!e.empty() && e.front() == ' ') e.erase(0, 1);
                e = nomenfant(f.prenom) + " : " + e;
                c.exemples.push_back(e);
            }
        }
    // Points into comptes, which must receive no new kind from here on without care: the entries
    // of a std::map stay in place, but these totals are meant to be final.
    std::vector<std::pair<std::string, const Compte*>> fautes;
    for (const auto& [nom, c] : comptes)
        if (c.fausses > 0) fautes.emplace_back(nom, &c);
    // Most mistakes first, then the higher share: 3 wrong of 5 comes before 3 of 10, since 3 * 10
    // > 3 * 5. Full ties keep the map's alphabetical order.
    std::stable_sort(fautes.begin(), fautes.end(), [](const auto& a, const auto& b) {
        const long pa = static_cast<long>(a.second->fausses) * b.second->faites;
        const long pb = static_cast<long>(b.second->fausses) * a.second->faites;
        return a.second->fausses != b.second->fausses ? a.second->fausses > b.second->fausses : pa > pb;
    });

    Page p;
    p.s.reserve(4096 + fiches_.size() * 400);
    const std::string jour = deuxchiffres(fait.jour) + "/" + deuxchiffres(fait.mois) + "/" + std::to_string(fait.annee);
    const std::string heure = deuxchiffres(fait.heure) + " h " + deuxchiffres(fait.minute);
    // The policy in the head forbids scripts and outside resources. It has to allow inline styles,
    // since the style element and the score colours in style attributes depend on them.
    p << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\"/>\n"
      << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; img-src data:\"/>\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
      << "<title>Colonnix : bilan de la classe</title>\n<style>" << style << "</style>\n</head>\n<body>\n"
      << "<h1>Bilan de la classe</h1>\n<p class=\"sous\">" << std::to_string(enfants.size())
      << (enfants.size() > 1 ? " enfants, " : " enfant, ") << std::to_string(fiches_.size())
      << (fiches_.size() > 1 ? " fiches enregistrées" : " fiche enregistrée") << " — fait le " << jour << " à " << heure
      << "</p>\n";

    if (fiches_.empty()) {
        p << "<p>Aucune fiche n'a encore été enregistrée : le bilan se remplit à chaque fiche qu'un enfant "
             "enregistre avec le bouton « enregistrer » de sa fiche.</p>\n";
    } else {
        // ---- the class: one row per child, one column per kind of series
        p << "<h2>La classe, série par série</h2>\n<p class=\"legende\">Dans chaque case : la dernière note "
             "de l'enfant dans cette sorte de série, puis sa meilleure. Du rouge (rien de juste) au vert (tout juste).</p>\n"
          << "<table class=\"classe\">\n<thead><tr><th>Prénom</th>";
        for (const std::string& s : sortes) {
            p << "<th class=\"sorte\">";
            p.texte(nomsorte(s));
            p << "</th>";
        }
        p << "</tr></thead>\n<tbody>\n";
        for (const auto& [cle, fiches] : enfants) {
            p << "<tr><th>";
            p.texte(nomenfant(fiches.front()->prenom));
            p << "</th>";
            for (const std::string& s : sortes) {
                const FicheBilan *derniere = nullptr, *mieux = nullptr;
                for (const FicheBilan* f : fiches) {
                    // A sheet without a score neither fills the cell nor hides an earlier scored
                    // one.
                    if (f->sorte != s || f->faites == 0) continue;
                    derniere = f;
                    if (!mieux || meilleure(*f, *mieux)) mieux = f;
                }
                if (!derniere) {
                    p << "<td class=\"n vide\"></td>";
                    continue;
                }
                p << "<td class=\"n\" style=\"background:" << couleur(derniere->justes, derniere->faites) << "\">"
                  << note(derniere->justes, derniere->faites) << " <span class=\"legende\">(meilleure "
                  << "<span style=\"background:" << couleur(mieux->justes, mieux->faites) << ";padding:0 2px\">"
                  << note(mieux->justes, mieux->faites) << "</span>)</span></td>";
            }
            p << "</tr>\n";
        }
        p << "</tbody>\n</table>\n";

        // ---- what the class still gets wrong
        p << "<h2>Les opérations les plus souvent fausses</h2>\n";
        if (fautes.empty()) {
            p << "<p>Aucune opération fausse dans ces fiches.</p>\n";
        } else {
            p << "<p class=\"legende\">Une opération compte comme fausse quand l'enfant s'est trompé, même s'il "
                 "l'a corrigée ensuite.</p>\n<table>\n<thead><tr><th>Sorte d'opération</th><th>Fausses</th>"
                 "<th>Faites</th><th>Exemples</th></tr></thead>\n<tbody>\n";
            const std::size_t montrees = std::min<std::size_t>(fautes.size(), 12);
            for (std::size_t i = 0; i < montrees; ++i) {
                const Compte& c = *fautes[i].second;
                p << "<tr><td>";
                p.texte(fautes[i].first);
                // couleur expects right answers, hence the difference: 2 wrong of 8 passes 6 and
                // 8, hue 90, and shows "2 (25 %)". A kind listed here has at least one mistake, so
                // faites is not zero.
                p << "</td><td class=\"n\" style=\"background:" << couleur(c.faites - c.fausses, c.faites) << "\">"
                  << std::to_string(c.fausses) << " (" << std::to_string(c.fausses * 100 / c.faites) << " %)</td>"
                  << "<td class=\"n\">" << std::to_string(c.faites) << "</td><td>";
                for (std::size_t k = 0; k < c.exemples.size(); ++k) {
                    if (k) p << "<br/>";
                    p.texte(c.exemples[k]);
                }
                p << "</td></tr>\n";
            }
            p << "</tbody>\n</table>\n";
        }

        // ---- each child
        p << "<h2>Enfant par enfant</h2>\n";
        for (const auto& [cle, fiches] : enfants) {
            p << "<section class=\"enfant\"><h3>";
            p.texte(nomenfant(fiches.front()->prenom));
            p << "</h3><div class=\"corps\"><table><thead><tr><th>Date</th><th>Série</th><th>Note</th></tr></thead><tbody>";
            std::vector<const FicheBilan*> notees;
            for (const FicheBilan* f : fiches) {
                p << "<tr><td class=\"n\">";
                p.texte(f->date.empty() ? "—" : f->date);
                p << "</td><td>";
                p.texte(nomserie(*f));
                p << "</td>";
                if (f->faites > 0) {
                    // Only scored sheets reach the chart; the others keep their row in the table
                    // with a dash.
                    notees.push_back(f);
                    p << "<td class=\"n\" style=\"background:" << couleur(f->justes, f->faites) << "\">"
                      << note(f->justes, f->faites) << "</td>";
                } else {
                    p << "<td class=\"n vide\">—</td>";
                }
                p << "</tr>";
            }
            p << "</tbody></table>";
            if (!notees.empty()) graphique(p, notees);
            p << "</div></section>\n";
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
    if (doublons_ > 0)
        p << "<p>" << std::to_string(doublons_)
          << (doublons_ > 1 ? " lignes déjà lues dans un autre journal (ou deux fois dans le même) ont été écartées."
                            : " ligne déjà lue dans un autre journal (ou deux fois dans le même) a été écartée.")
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
            // Past twenty line numbers the total is added: with 35 refused lines, twenty are
            // named, then "… (35 lignes en tout)".
            if (i.nombre > i.lignes.size()) p << "… (" << std::to_string(i.nombre) << " lignes en tout)";
            p << "</li>\n";
        }
        p << "</ul>\n";
    }
    p << "</footer>\n</body>\n</html>\n";
    // A member of a local object is not moved by itself on return; without std::move the whole
    // page would be copied.
    return std::move(p.s);
}

}  // namespace colonnix
