#include "app/classe_qt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

#include "app/dossier_qt.h"
#ifdef Q_OS_WASM
#include "app/navigateur_qt.h"
#endif

namespace colonnix {

namespace {

QString sansfin(const QString& dossier) { return QDir::cleanPath(dossier); }

// Far more than a class of names and fifty series: a file larger than this is
// no class file, and is not read into memory.
constexpr qint64 taillemax = 1 << 20;

}  // namespace

DossiersClasse dossiersclasse(const QString& programme) {
    DossiersClasse d;
#ifdef Q_OS_WASM
    // The page has written the file it got into one of these, before main;
    // the program's own folder is the browser's storage, where no teacher
    // puts anything.
    Q_UNUSED(programme);
    d.serveur = navigateur::classeserveur;
    d.horsligne = navigateur::classehorsligne;
    return d;
#endif
    if (!programme.isEmpty() && !programmeinstalle(programme)) d.programme = sansfin(programme).toStdString();
#if defined(Q_OS_WIN)
    // An administrator's copy for every user: %ProgramData%\Colonnix.
    const QString donnees = qEnvironmentVariable("ProgramData");
    if (!donnees.isEmpty()) d.systeme.push_back(QDir(donnees).filePath(QStringLiteral("Colonnix")).toStdString());
#elif !defined(Q_OS_WASM)
    // The computer's configuration folders (/etc/xdg...), the user's own left out.
    const QString propre = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& c : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        if (sansfin(c) != sansfin(propre))
            d.systeme.push_back(QDir(c).filePath(QStringLiteral("colonnix")).toStdString());
#endif
    const QString utilisateur = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!utilisateur.isEmpty()) d.utilisateur = sansfin(utilisateur).toStdString();
    return d;
}

QString designationclasse(const ClasseTrouvee& trouvee) {
#ifdef Q_OS_WASM
    if (trouvee.emplacement == Emplacement::serveur || trouvee.emplacement == Emplacement::horsligne)
        return navigateur::adressepage(nomfichierclasse);
#endif
    return QDir::toNativeSeparators(QString::fromStdString(trouvee.chemin));
}

ClasseLue chargerclasse(const DossiersClasse& dossiers) {
    ClasseLue lue;
    const RechercheClasse r = trouverclasse(
        dossiers, [](const std::string& chemin) { return QFileInfo::exists(QString::fromStdString(chemin)); });
    if (!r.trouvee) return lue;
    lue.trouvee = r.trouvee;
    const QString chemin = QString::fromStdString(r.trouvee->chemin);
    QFile f(chemin);
    const QFileInfo info(chemin);
    if (!info.isFile())
        lue.problemes.push_back("ce n'est pas un fichier : les réglages par défaut sont gardés");
    else if (info.size() > taillemax)
        lue.problemes.push_back("fichier trop gros pour un fichier de classe : les réglages par défaut sont gardés");
    else if (!f.open(QIODevice::ReadOnly))
        lue.problemes.push_back("fichier illisible : les réglages par défaut sont gardés");
    else {
        const QByteArray octets = f.read(taillemax + 1);
        LectureClasse l = lireclasse(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        lue.classe = std::move(l.classe);
        for (const ProblemeClasse& p : l.problemes) lue.problemes.push_back(texteprobleme(p));
    }
    const std::string nom = designationclasse(*r.trouvee).toStdString();
    for (const std::string& p : lue.problemes) std::fputs((nom + ", " + p + "\n").c_str(), stderr);
    // Said now: on Windows a stderr going into a file is held until the program ends.
    std::fflush(stderr);
    return lue;
}

}  // namespace colonnix
