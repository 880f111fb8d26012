/*
 * Turns journals into a summary page and its CSV table, for the window and for the command line.
 * Both entries follow the same order: the period is set on a Bilan, the class is taken, the
 * journals are fed in, then a place is chosen and page and table are written. The Bilan is the
 * state shared by these steps: failures met while reading are recorded in it as remarks instead of
 * stopping the run, and the output is made from it at the end. Paths that were read are also
 * passed to placebilan, so that the output cannot land on one of them.
 */
#include "app/bilan_qt.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_WASM)
#include <QProcess>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <sys/stat.h>
#endif

#include "app/dossier_qt.h"
#include "classroom/classe.h"
#include "classroom/emplacement.h"
#include "results/journal.h"

namespace colonnix {

namespace {

// A school's year is far below this; anything bigger is no journal of ours
// and would only fill the memory.
constexpr qint64 taillemax = 512LL * 1024 * 1024;

// One reading of the clock serves every field, so date and time cannot come from two sides of
// midnight. Qt counts Monday 1 to Sunday 7; the remainder by 7 turns Sunday into 0 and leaves the
// other days as they are.
Horodatage maintenant() {
    const QDateTime t = QDateTime::currentDateTime();
    return Horodatage{t.date().year(), t.date().month(), t.date().day(), t.date().dayOfWeek() % 7,
                      t.time().hour(), t.time().minute()};
}

// Feeds one journal to bilan; chemin is opened, montre is the name shown. A failure before
// commencer goes to illisible and the journal is never begun. Once it is begun, both ways out go
// through finir, with a reason when reading broke off.
void lire(Bilan& bilan, const QString& chemin, const QString& montre) {
    const std::string nom = QDir::toNativeSeparators(montre).toStdString();
    QFile f(chemin);
    const QFileInfo info(chemin);
    if (!info.exists()) return bilan.illisible(nom, "introuvable");
    if (!info.isFile()) return bilan.illisible(nom, "ce n'est pas un fichier");
    // The limit itself is still accepted: 536,870,912 bytes pass, one more is refused.
    if (info.size() > taillemax) return bilan.illisible(nom, "trop grand pour un journal de Colonnix");
    if (!f.open(QIODevice::ReadOnly)) return bilan.illisible(nom, "illisible (" + f.errorString().toStdString() + ")");
    // Piece by piece: only the line being read is held, never the file.
    bilan.commencer(nom);
    // One mebibyte on the heap, reused for every read. A piece may stop in the middle of a line,
    // or of a character, so nothing here may treat it as whole text; joining the pieces is left to
    // bilan.
    std::vector<char> morceau(1 << 20);
    for (;;) {
        // Below zero is an error, zero the end of the file, and a positive count may be smaller
        // than the buffer: only the first n bytes are fresh, the rest is left from the previous
        // piece.
        const qint64 n = f.read(morceau.data(), static_cast<qint64>(morceau.size()));
        if (n < 0) return bilan.finir("lecture interrompue (" + f.errorString().toStdString() + ")");
        if (n == 0) break;
        bilan.lire(std::string_view(morceau.data(), static_cast<std::size_t>(n)));
    }
    bilan.finir();
}

#ifndef Q_OS_WIN
// Why a folder could not be searched, as a teacher reads it.
std::string raisondossier(int erreur) {
    switch (erreur) {
    case EACCES:
    case EPERM: return "dossier illisible (accès refusé)";
    case ENAMETOOLONG: return "chemin trop long : dossier illisible";
    case ELOOP: return "dossier illisible (trop de liens)";
    default: return std::string("dossier illisible (") + std::strerror(erreur) + ")";
    }
}

// Every journal.csv below dossier, whatever the case of its letters, into
// trouves; a folder that cannot be listed (no right to, a path beyond the
// system's limit) is named with its reason. Links are not followed.
void fouiller(const QString& dossier, QStringList& trouves, Bilan& bilan) {
    const QByteArray nom = QFile::encodeName(dossier);
    DIR* d = ::opendir(nom.constData());
    if (!d) return bilan.illisible(QDir::toNativeSeparators(dossier).toStdString(), raisondossier(errno));
    // Subfolders are set aside and searched only after closedir, so a deep tree holds one open
    // directory at a time rather than one for each level.
    QStringList sous;
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end.
        // Cleared just before each call, errno tells the two apart after the loop, whatever the
        // calls made for the previous entry did to it.
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) break;
        const std::string_view n(e->d_name);
        // Following "." or ".." would search the same folders without end.
        if (n == "." || n == "..") continue;
        const QString chemin =
            (dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/')) + QFile::decodeName(e->d_name);
        unsigned char type = e->d_type;
        // Some file systems do not give the type in the entry. lstat describes a link itself and
        // not its target, so links stay unfollowed here too. What is neither folder nor regular
        // file is labelled DT_LNK merely to be passed over below.
        if (type == DT_UNKNOWN) {
            struct stat etat {};
            if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0) continue;
            type = S_ISDIR(etat.st_mode) ? DT_DIR : S_ISREG(etat.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR)
            sous << chemin;
        else if (type == DT_REG &&
                 QFile::decodeName(e->d_name).compare(QString::fromLatin1(nomjournal), Qt::CaseInsensitive) == 0)
            trouves << chemin;
    }
    // Kept before closedir, which may change errno.
    const int erreur = errno;
    ::closedir(d);
    // A listing that breaks off is reported, yet the journals and subfolders already found in it
    // are still used.
    if (erreur != 0) bilan.illisible(QDir::toNativeSeparators(dossier).toStdString(), raisondossier(erreur));
    for (const QString& s : sous) fouiller(s, trouves, bilan);
}
#else
// Same contract as the other fouiller, through Qt's listing: journals are added to trouves,
// unreadable folders to bilan.
void fouiller(const QString& dossier, QStringList& trouves, Bilan& bilan) {
    const QDir d(dossier);
    if (!d.isReadable()) return bilan.illisible(QDir::toNativeSeparators(dossier).toStdString(), "dossier illisible");
    // Hidden and system entries are asked for explicitly, since Qt leaves them out otherwise and a
    // journal below them would be missed without a word.
    for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Tested before isDir, which answers for the target of a link: a link to a parent folder
        // would otherwise make the search go round in circles.
        if (i.isSymLink()) continue;
        if (i.isDir())
            fouiller(i.filePath(), trouves, bilan);
        else if (i.isFile() && i.fileName().compare(QString::fromLatin1(nomjournal), Qt::CaseInsensitive) == 0)
            trouves << i.filePath();
    }
}
#endif

// Converts to the encoding of the system's locale, which a terminal expects, and ends the line.
void dire(FILE* ou, const QString& texte) {
    std::fputs(texte.toLocal8Bit().constData(), ou);
    std::fputc('\n', ou);
}

// A class file is a few kilobytes; anything far bigger is no class file.
constexpr qint64 tailleclasse = 1024 * 1024;

// The text of the class file at chemin, or why it could not be read.
std::optional<std::string> textedeclasse(const QString& chemin, std::string& raison) {
    // raison doubles as the signal of failure for the three checks, so the caller must pass it
    // empty: a text left in it would make a good file look refused.
    const QFileInfo info(chemin);
    if (!info.exists())
        raison = "introuvable";
    else if (!info.isFile())
        raison = "ce n'est pas un fichier";
    else if (info.size() > tailleclasse)
        raison = "trop grand pour un fichier de la classe";
    if (!raison.empty()) return std::nullopt;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        raison = "illisible (" + f.errorString().toStdString() + ")";
        return std::nullopt;
    }
    // Asks for one byte more than allowed. The size seen earlier may be out of date if the file
    // grew since; 1,048,577 bytes received prove it too big, while exactly 1,048,576 are accepted.
    const QByteArray octets = f.read(tailleclasse + 1);
    // A failed read also gives an empty array, so only the error state separates it from an empty
    // file, which is returned as an empty text and not as a failure.
    if (f.error() != QFileDevice::NoError) {
        raison = "illisible (" + f.errorString().toStdString() + ")";
        return std::nullopt;
    }
    if (octets.size() > tailleclasse) {
        raison = "trop grand pour un fichier de la classe";
        return std::nullopt;
    }
    return octets.toStdString();
}

// The class files beside the journals given: in a folder given, in the
// folder of a file given; each once, in the order of the sources.
QStringList classesacote(const QStringList& sources) {
    // vues holds the resolved paths used for comparison, trouvees the paths as reached from the
    // sources, which are the ones shown to the teacher.
    QStringList trouvees, vues;
    for (const QString& source : sources) {
        // A source that does not exist is not a folder, so the folder it would be in is looked at
        // all the same. This lets a program folder without a journal yet still supply its class
        // file.
        const QFileInfo info(source);
        const QString chemin =
            QDir(info.isDir() ? info.filePath() : info.path()).filePath(QString::fromLatin1(nomfichierclasse));
        const QFileInfo classe(chemin);
        if (!classe.exists()) continue;
        // The canonical path resolves links, so one class file reached by two routes counts once.
        // It is empty when the file cannot be resolved, and the absolute path then stands in, as
        // an empty key would make unrelated files look alike.
        const QString cle =
            classe.canonicalFilePath().isEmpty() ? classe.absoluteFilePath() : classe.canonicalFilePath();
        if (vues.contains(cle)) continue;
        vues << cle;
        trouvees << chemin;
    }
    return trouvees;
}

// The class the summary reads the journals against, taken into bilan
// before any journal.
void prendreclasse(Bilan& bilan, const QStringList& sources, const QString& donnee) {
    // A file named by the user settles the matter: the ones beside the journals are then neither
    // read nor compared.
    const QStringList chemins = donnee.isEmpty() ? classesacote(sources) : QStringList{donnee};
    if (chemins.isEmpty()) return;
    const auto montre = [](const QString& c) { return QDir::toNativeSeparators(c).toStdString(); };
    const std::string nom = montre(chemins.front());
    std::string raison;
    // Only the first file can become the class. If it cannot be read the function stops there,
    // without falling back on the next one.
    const std::optional<std::string> texte = textedeclasse(chemins.front(), raison);
    if (!texte) {
        bilan.remarqueclasse(nom + " : " + raison + " ; le bilan est fait sans la liste de la classe");
        return;
    }
    const LectureClasse lue = lireclasse(*texte);
    // Problems in single lines do not reject the class: each is told, and what lireclasse could
    // make of the rest is taken.
    for (const ProblemeClasse& p : lue.problemes)
        bilan.remarqueclasse(nom + (p.ligne > 0 ? ", " : " : ") + texteprobleme(p));
    bilan.prendreclasse(lue.classe, nom);
    // Copies of the same class on several machines are one class; another
    // one is the teacher's to sort out, not ours to merge.
    for (qsizetype i = 1; i < chemins.size(); ++i) {
        // The parsed classes are compared, not the bytes of the files. Problems found in these
        // other files are not listed, as their content is not used.
        std::string pourquoi;
        const std::optional<std::string> autre = textedeclasse(chemins[i], pourquoi);
        if (!autre)
            bilan.remarqueclasse(montre(chemins[i]) + " : " + pourquoi + " ; laissé de côté");
        else if (!(lireclasse(*autre).classe == lue.classe))
            bilan.remarqueclasse(montre(chemins[i]) + " : différent de " + nom + " ; laissé de côté");
    }
}

void lirejournauxdans(Bilan& bilan, const QStringList& sources) {
    for (const QString& source : sources) {
        // isDir follows links, so a link given as a source is searched although links found below
        // it are not. A path that does not exist goes to lire, which reports it as missing.
        const QFileInfo info(source);
        if (!info.isDir()) {
            lire(bilan, source, source);
            continue;
        }
        // Sorted, so that the same folders give the same page.
        QStringList trouves;
        // The count before the search shows whether fouiller reported something. A folder that
        // could not be listed is then not said to hold no journal as well, which nobody could
        // know.
        const std::size_t avant = bilan.illisibles().size();
        fouiller(source, trouves, bilan);
        trouves.sort();
        if (trouves.isEmpty() && bilan.illisibles().size() == avant)
            bilan.illisible(QDir::toNativeSeparators(source).toStdString(), "aucun journal.csv dans ce dossier");
        // Sorting applies within one source; the sources keep the order given. A journal reached
        // through two sources is read twice, as paths are not compared here.
        for (const QString& chemin : trouves) lire(bilan, chemin, chemin);
    }
}

// The summary of dossier's own journal into its RESULTATS; the page's path,
// or empty when it could not be written.
QString ecriredudossier(Bilan& bilan, const QString& dossier, const QString& classe, const QStringList& autres = {},
                        bool cetordinateur = true) {
    const QString resultats = dossierresultats(dossier);
    if (cheminlien(resultats)) return {};  // never written through
    const QString journal = QDir(resultats).filePath(QString::fromLatin1(nomjournal));
    // The journal is listed even when it does not exist: its folder is where the class file is
    // looked for, ahead of those of autres, and its path must stay reserved when the page is
    // placed.
    QStringList sources = cetordinateur ? QStringList{journal} : QStringList{};
    sources << autres;
    prendreclasse(bilan, sources, classe);
    // No journal yet is no fault: the page says no sheet was saved.
    if (cetordinateur && QFileInfo::exists(journal)) lirejournauxdans(bilan, {journal});
    lirejournauxdans(bilan, autres);
    // With replacing allowed, the page of the previous run is normally overwritten under the same
    // name. Another number is taken only if a name belongs to a source or is held by something
    // that cannot be replaced.
    const QString chemin = placebilan(resultats, sources);
    // The table is attempted only once the page is written; an empty path therefore means that one
    // of the two failed, not that the folder is unchanged.
    if (!ecrirebilan(chemin, bilan, maintenant()) || !ecriretableau(tableaude(chemin), bilan)) return {};
    return chemin;
}

// What the class file gave, and what of it was left out, on the terminal
// as on the page's foot.
void direclasse(const Bilan& bilan) {
    if (!bilan.fichierclasse().empty())
        dire(stdout, QStringLiteral("Fichier de la classe : %1").arg(QString::fromStdString(bilan.fichierclasse())));
    for (const std::string& r : bilan.remarquesclasse()) dire(stderr, QString::fromStdString(r));
}

}  // namespace

Bilan lirejournaux(const QStringList& sources, const QString& classe, const Periode& periode) {
    Bilan bilan;
    // Set before the first journal is read, because the period decides which sheets are kept.
    bilan.prendreperiode(periode);
    prendreclasse(bilan, sources, classe);
    lirejournauxdans(bilan, sources);
    return bilan;
}

bool ecrirebilan(const QString& chemin, const std::string& html, bool remplacer) {
    // The page's bytes as they are, not a second copy of a page of many megabytes.
    const QByteArray octets = QByteArray::fromRawData(html.data(), static_cast<qsizetype>(html.size()));
    return ecrirefichier(chemin, octets, remplacer) == Enregistrement::fait;
}

bool ecrirebilan(const QString& chemin, const Bilan& bilan, const Horodatage& fait, bool remplacer) {
    // Hands over a producer instead of the bytes: ecrirefichier supplies the function that takes
    // each piece, and the summary calls it as the page is made.
    const auto produire = [&](const EcrireMorceau& ecrire) { return bilan.ecrire(fait, ecrire); };
    return ecrirefichier(chemin, produire, remplacer) == Enregistrement::fait;
}

bool ecriretableau(const QString& chemin, const Bilan& bilan, bool remplacer) {
    const auto produire = [&](const EcrireMorceau& ecrire) { return bilan.ecriretableau(ecrire); };
    return ecrirefichier(chemin, produire, remplacer) == Enregistrement::fait;
}

QString tableaude(const QString& page) {
    const QFileInfo i(page);
    // completeBaseName removes only the last suffix: "groupe.b.html" gives "groupe.b.csv", where
    // baseName would cut it to "groupe.csv".
    return i.dir().filePath(i.completeBaseName() + QStringLiteral(".csv"));
}

QString placebilan(const QString& dossier, const QStringList& sources, bool remplacer) {
    // Each source is noted by its absolute path and, when it exists, by its resolved one, so a
    // journal reached through a link is still recognised.
    QStringList prises;
    for (const QString& s : sources) {
        const QFileInfo i(s);
        prises << i.absoluteFilePath();
        if (i.exists()) prises << i.canonicalFilePath();
    }
    const QString nom = QString::fromLatin1(nombilan);
    // Page and table must be free under the same number. If bilan.csv is a source, bilan.html is
    // passed over even when nothing bears that name, and the pair becomes "bilan (2).html" and
    // "bilan (2).csv".
    for (int n = 1;; ++n) {
        const QString essai = QDir(dossier).filePath(
            n == 1 ? nom : QStringLiteral("bilan (%1).html").arg(n));
        const auto libre = [&](const QString& chemin) {
            const QFileInfo i(chemin);
            return !prises.contains(i.absoluteFilePath()) && !(i.exists() && prises.contains(i.canonicalFilePath())) &&
                   !placeprise(chemin, remplacer);
        };
        if (libre(essai) && libre(tableaude(essai))) return essai;
    }
}

bool ouvrirbilan(const QString& chemin, std::function<void()> siechec) {
    const QString adresse = QUrl::fromLocalFile(chemin).toString();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_WASM)
    // xdg-open tells by its exit status whether anything opened the page
    // (Qt's own call drops it); from the command line there is no window
    // system object to ask anyway.
    const QString xdgopen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgopen.isEmpty()) return false;
    // A detached start tells only that xdg-open was launched, not that it opened the page.
    if (!siechec) return QProcess::startDetached(xdgopen, {adresse});
    // Not parented: a browser that xdg-open waits for may outlive the window.
    auto* ouvreur = new QProcess;
    ouvreur->setProgram(xdgopen);
    ouvreur->setArguments({adresse});
    ouvreur->setStandardOutputFile(QProcess::nullDevice());
    ouvreur->setStandardErrorFile(QProcess::nullDevice());
    // finished is delivered while the program's event loop runs, so siechec may come long after
    // this function returned true. What it captures must still be valid then, or be checked by it.
    QObject::connect(ouvreur, &QProcess::finished, ouvreur, [ouvreur, siechec](int code, QProcess::ExitStatus fin) {
        // The object is in the middle of sending its own signal, so it is destroyed later by the
        // event loop and not on the spot.
        ouvreur->deleteLater();
        if (fin != QProcess::NormalExit || code != 0) siechec();
    });
    ouvreur->start();
    if (ouvreur->waitForStarted()) return true;
    // A process that fails to start never emits finished, so the handler above will not free it.
    delete ouvreur;
    return false;
#else
    (void)siechec;
    return QDesktopServices::openUrl(QUrl(adresse));
#endif
}

QString bilandudossier(const QString& dossier, const QString& classe, const Periode& periode) {
    Bilan bilan;
    bilan.prendreperiode(periode);
    return ecriredudossier(bilan, dossier, classe);
}

QString bilanchoisi(const QString& dossier, const ChoixBilan& choix) {
    Bilan bilan;
    bilan.prendreperiode(choix.periode);
    QStringList dossiers;
    for (const std::string& d : choix.dossiers) dossiers << QString::fromStdString(d);
    // No class file is named, so one is looked for beside the journals: in this machine's
    // RESULTATS first when its journal takes part, then in the chosen folders in their order.
    return ecriredudossier(bilan, dossier, {}, dossiers, choix.cetordinateur || dossiers.isEmpty());
}

namespace {

// QSettings reads the part before the slash as the section of the ini file. Reading and writing
// share this prefix, so the keys cannot drift apart.
const QString sectionbilan = QStringLiteral("bilan/");

QString fichierreglages(const QString& dossier) { return QDir(dossier).filePath(QStringLiteral("colonnix.ini")); }

}  // namespace

ChoixBilan choixretenu(const QString& dossier) {
    ChoixBilan choix;
    if (!QFileInfo(fichierreglages(dossier)).isFile()) return choix;
    const QSettings reglages(fichierreglages(dossier), QSettings::IniFormat);
    // An empty entry would count as a chosen folder and keep bilanchoisi from falling back on this
    // machine's journal.
    for (const QString& d : reglages.value(sectionbilan + QStringLiteral("dossiers")).toStringList())
        if (!d.isEmpty()) choix.dossiers.push_back(d.toStdString());
    choix.cetordinateur = reglages.value(sectionbilan + QStringLiteral("cetordinateur"), true).toBool();
    return choix;
}

bool retenirchoix(const QString& dossier, const ChoixBilan& choix) {
    const QString fichier = fichierreglages(dossier);
    if (cheminlien(fichier)) return false;  // never written through
    QSettings reglages(fichier, QSettings::IniFormat);
    QStringList dossiers;
    for (const std::string& d : choix.dossiers) dossiers << QString::fromStdString(d);
    reglages.setValue(sectionbilan + QStringLiteral("dossiers"), dossiers);
    reglages.setValue(sectionbilan + QStringLiteral("cetordinateur"), choix.cetordinateur);
    // setValue only changes the copy in memory; a failure to write shows in status after sync.
    // Other keys already in the file are kept.
    reglages.sync();
    return reglages.status() == QSettings::NoError;
}

// Arguments are all examined before any file is read, so a refused one ends with status 1 and
// nothing written. An option given twice keeps its last value.
int bilanligne(const QStringList& arguments) {
    QStringList sources;
    QString classe;
    Periode periode;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A continue inside the inner loop only reaches the next option name; this flag carries
        // the match out to the outer loop.
        bool borne = false;
        for (const auto& [nom, place] : {std::pair{QLatin1String("--depuis"), &periode.depuis},
                                         std::pair{QLatin1String("--jusqu-au"), &periode.jusqua}}) {
            if (a != nom && !a.startsWith(nom + QLatin1Char('='))) continue;
            // Accepts both forms. In "--depuis=DATE" the name has 8 characters, so the value
            // starts at index 9; in "--depuis DATE" the next argument is consumed by moving i.
            // With nothing after it the text is empty and refusjour judges that.
            const QString date = a != nom                   ? a.mid(nom.size() + 1)
                                 : i + 1 < arguments.size() ? arguments[++i]
                                                            : QString();
            const std::string texte = date.toStdString();
            if (const std::string refus =
                    refusjour(std::string_view(nom.data(), static_cast<std::size_t>(nom.size())), texte);
                !refus.empty()) {
                dire(stderr, QString::fromStdString(refus));
                return 1;
            }
            *place = lirejour(texte);
            borne = true;
        }
        if (borne) continue;
        const QLatin1String option("--classe");
        if (a == option || a.startsWith(option + QLatin1Char('='))) {
            // The next argument is taken as the file whatever it looks like, even another option.
            // "--classe=" and a final "--classe" both give an empty name, refused below.
            classe = a != option ? a.mid(option.size() + 1) : i + 1 < arguments.size() ? arguments[++i] : QString();
            if (classe.isEmpty()) {
                dire(stderr, QStringLiteral("--classe : il manque le fichier de la classe "
                                            "(colonnix --bilan --classe FICHIER [JOURNAUX...])."));
                return 1;
            }
            continue;
        }
        // Whatever is not one of the three options counts as a path, so a mistyped option shows up
        // later as a journal not found.
        sources << a;
    }
    // Checked after the loop because the two bounds may come in either order.
    if (const std::string refus = refusperiode(periode); !refus.empty()) {
        dire(stderr, QString::fromStdString(refus));
        return 1;
    }
    QString chemin;
    Bilan bilan;
    bilan.prendreperiode(periode);
    if (sources.isEmpty()) {
        chemin = ecriredudossier(bilan, dossierprogramme(), classe);
        direclasse(bilan);
        if (chemin.isEmpty()) {
            dire(stderr, QStringLiteral("Le bilan n'a pas pu être écrit dans le dossier %1.")
                             .arg(QDir::toNativeSeparators(dossierresultats(dossierprogramme()))));
            return 1;
        }
    } else {
        // Replaces the whole Bilan, including the period set above, which is why periode is passed
        // again.
        bilan = lirejournaux(sources, classe, periode);
        // What was left out is said here as on the page's foot.
        direclasse(bilan);
        for (const auto& [nom, raison] : bilan.illisibles())
            dire(stderr, QStringLiteral("%1 : %2").arg(QString::fromStdString(nom), QString::fromStdString(raison)));
        for (const Bilan::Ignorees& i : bilan.ignorees()) {
            QStringList lignes;
            for (const std::size_t l : i.lignes) lignes << QString::number(l);
            // For 3 lines with numbers 4, 9 and 12 this gives "3 lignes laissées de côté (lignes
            // 4, 9, 12)". When more were left out than have their number kept, "…" ends the list.
            // The texts go in through one arg call, so a "%1" inside a file name is not taken for
            // a placeholder.
            dire(stderr, QStringLiteral("%1 : %2 laissée%3 de côté (%4%5)")
                             .arg(QString::fromStdString(i.journal),
                                  i.nombre > 1 ? QStringLiteral("%1 lignes").arg(i.nombre) : QStringLiteral("1 ligne"),
                                  i.nombre > 1 ? QStringLiteral("s") : QString(),
                                  (i.lignes.size() > 1 ? QStringLiteral("lignes ") : QStringLiteral("ligne ")) +
                                      lignes.join(QStringLiteral(", ")),
                                  i.nombre > i.lignes.size() ? QStringLiteral("…") : QString()));
        }
        // Nothing read at all (a path mistyped): no page, and an earlier
        // one stays as it was.
        if (bilan.journauxlus() == 0) {
            dire(stderr, QStringLiteral("Aucun journal n'a pu être lu : le bilan n'est pas écrit."));
            return 1;
        }
        // An earlier summary in this folder is kept: the new one takes the
        // next free name.
        const QString premier = placebilan(QDir::currentPath(), sources, true);
        chemin = placebilan(QDir::currentPath(), sources, false);
        // Refusing to replace here as well covers a file that appeared under this name after
        // placebilan looked: the write fails instead of destroying it.
        if (!ecrirebilan(chemin, bilan, maintenant(), false)) {
            dire(stderr, QStringLiteral("Le bilan n'a pas pu être écrit : %1").arg(QDir::toNativeSeparators(chemin)));
            return 1;
        }
        if (!ecriretableau(tableaude(chemin), bilan, false)) {
            dire(stderr, QStringLiteral("Le tableau des fiches n'a pas pu être écrit : %1")
                             .arg(QDir::toNativeSeparators(tableaude(chemin))));
            return 1;
        }
        dire(stdout,
             QStringLiteral("%1 fiches lues, %2 lignes en double écartées.").arg(bilan.fiches()).arg(bilan.doublons()));
        if (premier != chemin)
            dire(stdout, QStringLiteral("%1 est déjà là et reste tel quel.").arg(QDir::toNativeSeparators(premier)));
    }
    dire(stdout, QStringLiteral("Bilan écrit : %1").arg(QDir::toNativeSeparators(chemin)));
    dire(stdout, QStringLiteral("Tableau des fiches : %1").arg(QDir::toNativeSeparators(tableaude(chemin))));
    // The summary is already on disk, so failing to open it is only told and the status stays 0.
    if (!ouvrirbilan(chemin)) dire(stderr, QStringLiteral("Aucun navigateur ne l'a ouvert : ouvrez ce fichier dans un navigateur."));
    return 0;
}

}  // namespace colonnix
