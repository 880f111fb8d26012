#include "app/bilan_qt.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_WASM)
#include <QProcess>
#endif

#include <cstdio>

#include "app/dossier_qt.h"
#include "results/journal.h"

namespace colonnix {

namespace {

// A school's year is far below this; anything bigger is no journal of ours
// and would only fill the memory.
constexpr qint64 taillemax = 512LL * 1024 * 1024;

Horodatage maintenant() {
    const QDateTime t = QDateTime::currentDateTime();
    return Horodatage{t.date().year(), t.date().month(), t.date().day(), t.date().dayOfWeek() % 7,
                      t.time().hour(), t.time().minute()};
}

void lire(Bilan& bilan, const QString& chemin, const QString& montre) {
    const std::string nom = QDir::toNativeSeparators(montre).toStdString();
    QFile f(chemin);
    const QFileInfo info(chemin);
    if (!info.exists()) return bilan.illisible(nom, "introuvable");
    if (!info.isFile()) return bilan.illisible(nom, "ce n'est pas un fichier");
    if (info.size() > taillemax) return bilan.illisible(nom, "trop grand pour un journal de Colonnix");
    if (!f.open(QIODevice::ReadOnly)) return bilan.illisible(nom, "illisible (" + f.errorString().toStdString() + ")");
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return bilan.illisible(nom, "illisible (" + f.errorString().toStdString() + ")");
    bilan.ajouter(nom, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

void dire(FILE* ou, const QString& texte) {
    std::fputs(texte.toLocal8Bit().constData(), ou);
    std::fputc('\n', ou);
}

}  // namespace

Bilan lirejournaux(const QStringList& sources) {
    Bilan bilan;
    for (const QString& source : sources) {
        const QFileInfo info(source);
        if (!info.isDir()) {
            lire(bilan, source, source);
            continue;
        }
        // Sorted, so that the same folders give the same page.
        QStringList trouves;
        QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            if (it.fileName().compare(QString::fromLatin1(nomjournal), Qt::CaseInsensitive) == 0) trouves << chemin;
        }
        trouves.sort();
        if (trouves.isEmpty()) bilan.illisible(QDir::toNativeSeparators(source).toStdString(), "aucun journal.csv dans ce dossier");
        for (const QString& chemin : trouves) lire(bilan, chemin, chemin);
    }
    return bilan;
}

bool ecrirebilan(const QString& chemin, const std::string& html) {
    return ecrirefichier(chemin, QByteArray::fromStdString(html), true) == Enregistrement::fait;
}

QString placebilan(const QString& dossier, const QStringList& sources) {
    QStringList prises;
    for (const QString& s : sources) {
        const QFileInfo i(s);
        prises << i.absoluteFilePath();
        if (i.exists()) prises << i.canonicalFilePath();
    }
    const QString nom = QString::fromLatin1(nombilan);
    for (int n = 1;; ++n) {
        const QString essai = QDir(dossier).filePath(
            n == 1 ? nom : QStringLiteral("bilan (%1).html").arg(n));
        const QFileInfo i(essai);
        if (!prises.contains(i.absoluteFilePath()) && !(i.exists() && prises.contains(i.canonicalFilePath())) &&
            !placeprise(essai, true))
            return essai;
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
    if (!siechec) return QProcess::startDetached(xdgopen, {adresse});
    // Not parented: a browser that xdg-open waits for may outlive the window.
    auto* ouvreur = new QProcess;
    ouvreur->setProgram(xdgopen);
    ouvreur->setArguments({adresse});
    ouvreur->setStandardOutputFile(QProcess::nullDevice());
    ouvreur->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(ouvreur, &QProcess::finished, ouvreur, [ouvreur, siechec](int code, QProcess::ExitStatus fin) {
        ouvreur->deleteLater();
        if (fin != QProcess::NormalExit || code != 0) siechec();
    });
    ouvreur->start();
    if (ouvreur->waitForStarted()) return true;
    delete ouvreur;
    return false;
#else
    (void)siechec;
    return QDesktopServices::openUrl(QUrl(adresse));
#endif
}

QString bilandudossier(const QString& dossier) {
    const QString resultats = dossierresultats(dossier);
    if (cheminlien(resultats)) return {};  // never written through
    const QString journal = QDir(resultats).filePath(QString::fromLatin1(nomjournal));
    Bilan bilan;
    // No journal yet is no fault: the page says no sheet was saved.
    if (QFileInfo::exists(journal)) bilan = lirejournaux({journal});
    const QString chemin = placebilan(resultats, {journal});
    if (!ecrirebilan(chemin, bilan.html(maintenant()))) return {};
    return chemin;
}

int bilanligne(const QStringList& sources) {
    QString chemin;
    Bilan bilan;
    if (sources.isEmpty()) {
        chemin = bilandudossier(dossierprogramme());
        if (chemin.isEmpty()) {
            dire(stderr, QStringLiteral("Le bilan n'a pas pu être écrit dans le dossier %1.")
                             .arg(QDir::toNativeSeparators(dossierresultats(dossierprogramme()))));
            return 1;
        }
    } else {
        bilan = lirejournaux(sources);
        chemin = placebilan(QDir::currentPath(), sources);
        if (!ecrirebilan(chemin, bilan.html(maintenant()))) {
            dire(stderr, QStringLiteral("Le bilan n'a pas pu être écrit : %1").arg(QDir::toNativeSeparators(chemin)));
            return 1;
        }
        dire(stdout, QStringLiteral("%1 fiches lues, %2 lignes en double écartées.")
                         .arg(bilan.fiches().size())
                         .arg(bilan.doublons()));
    }
    dire(stdout, QStringLiteral("Bilan écrit : %1").arg(QDir::toNativeSeparators(chemin)));
    if (!ouvrirbilan(chemin)) dire(stderr, QStringLiteral("Aucun navigateur ne l'a ouvert : ouvrez ce fichier dans un navigateur."));
    return 0;
}

}  // namespace colonnix
