#include "app/navigateur_qt.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <array>

#include <emscripten.h>

namespace colonnix::navigateur {

namespace {

void (*direfus)() = nullptr;
bool refusdit = false;
bool agarder = false;
std::string suspendu;  // the data kept for the next visit, as last sent
bool suspendlu = false;

void refuser() {
    if (refusdit || !direfus) return;
    refusdit = true;
    direfus();
}

}  // namespace

}  // namespace colonnix::navigateur

extern "C" EMSCRIPTEN_KEEPALIVE void colonnix_stockage_refuse() {
    // Called by the page once a write-back has failed; told outside the page's
    // callback, as any other event.
    QTimer::singleShot(0, [] { colonnix::navigateur::refuser(); });
}

// clang-format off
EM_JS(int, colonnix_stockage, (), {
    return Module.colonnixStockage === true ? 1 : 0;
});

EM_JS(void, colonnix_synchroniser, (), {
    if (Module.colonnixStockage !== true) return;
    FS.syncfs(false, function (erreur) {
        if (erreur) Module["_colonnix_stockage_refuse"]();
    });
});

EM_JS(void, colonnix_garde, (), {
    if (typeof colonnixPage !== "undefined" && colonnixPage.garde) colonnixPage.garde();
});

EM_JS(void, colonnix_telecharger, (const char* nom, const char* octets, int taille, const char* type), {
    var donnees = HEAPU8.slice(octets, octets + taille);
    var url = URL.createObjectURL(new Blob([donnees], {type: UTF8ToString(type)}));
    var lien = document.createElement("a");
    lien.href = url;
    lien.download = UTF8ToString(nom);
    lien.style.display = "none";
    // Once the program's handler is over: the page's focus moves with a
    // download, which Qt must not see in the middle of an event.
    setTimeout(function () {
        document.body.appendChild(lien);
        lien.click();
        document.body.removeChild(lien);
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    }, 0);
});

EM_JS(void, colonnix_imprimer, (const char* png, int taille, int largeur, int hauteur), {
    if (typeof colonnixPage !== "undefined") colonnixPage.imprimer(HEAPU8.slice(png, png + taille), largeur, hauteur);
});

EM_JS(void, colonnix_fermer, (), {
    if (typeof colonnixPage !== "undefined") colonnixPage.fermer();
});

EM_JS(void, colonnix_sortirpleinecran, (), {
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
});

EM_JS(void, colonnix_adressepage, (const char* nom, char* adresse, int taille), {
    stringToUTF8(new URL(UTF8ToString(nom), document.baseURI).href, adresse, taille);
});

EM_JS(int, colonnix_paquet, (), {
    return typeof colonnixPlateforme !== "undefined" ? 1 : 0;
});

EM_JS(int, colonnix_plateforme, (), {
    return typeof colonnixPlateforme !== "undefined" && colonnixPlateforme.trouvee() ? 1 : 0;
});

// What the platform gave at start (quoi: "nom" or "suspendu") into texte,
// when it fits in taille bytes; returns the bytes it needs.
EM_JS(int, colonnix_plateforme_lire, (const char* quoi, char* texte, int taille), {
    var v = typeof colonnixPlateforme !== "undefined" ? colonnixPlateforme.lire(UTF8ToString(quoi)) : "";
    var n = lengthBytesUTF8(v) + 1;
    if (n <= taille) stringToUTF8(v, texte, taille);
    return n;
});

EM_JS(void, colonnix_plateforme_rapporter, (const char* json), {
    if (typeof colonnixPlateforme !== "undefined") colonnixPlateforme.rapporter(JSON.parse(UTF8ToString(json)));
});

EM_JS(int, colonnix_chiffreduclavier, (), {
    var m = /^Digit([0-9])$/.exec(Module.colonnixCode || "");
    return m ? Number(m[1]) : -1;
});
// clang-format on

namespace colonnix::navigateur {

namespace {

std::string lireplateforme(const char* quoi) {
    std::string texte(256, '\0');
    const int n = colonnix_plateforme_lire(quoi, texte.data(), static_cast<int>(texte.size()));
    if (n > static_cast<int>(texte.size())) {
        texte.assign(static_cast<std::size_t>(n), '\0');
        colonnix_plateforme_lire(quoi, texte.data(), n);
    }
    texte.resize(std::char_traits<char>::length(texte.c_str()));
    return texte;
}

}  // namespace

bool paquet() { return colonnix_paquet() != 0; }

bool plateforme() { return colonnix_plateforme() != 0; }

QString nomplateforme() { return QString::fromStdString(lireplateforme("nom")); }

void rapporter(const RapportFiche& rapport) {
    if (!plateforme()) return;
    if (!suspendlu) {
        suspendu = lireplateforme("suspendu");
        suspendlu = true;
    }
    suspendu = suspendavec(suspendu, rapport.ligne);
    QJsonArray interactions;
    for (const InteractionFiche& i : rapport.interactions)
        interactions.append(QJsonObject{{"reponse", QString::fromStdString(i.reponse)},
                                        {"attendue", QString::fromStdString(i.attendue)},
                                        {"juste", i.juste}});
    const QJsonObject d{{"justes", rapport.justes},
                        {"finie", rapport.finie},
                        {"fiche", QString::fromStdString(rapport.fichier)},
                        {"interactions", interactions},
                        {"suspendu", QString::fromStdString(suspendu)}};
    colonnix_plateforme_rapporter(QJsonDocument(d).toJson(QJsonDocument::Compact).constData());
}

const char* legende(Ctl c) {
    switch (c) {
    case Ctl::Labelenregistree:
        // In a platform's package the browser keeps nothing: the sheet goes
        // to the platform, or only to the downloads.
        if (paquet()) return plateforme() ? "Fiche téléchargée et envoyée." : "Fiche téléchargée.";
        return "Fiche téléchargée et gardée.";
    case Ctl::btouvrirdossier: return "journal de la classe";
    default: return nullptr;
    }
}

QString dossier() { return QStringLiteral("/colonnix"); }

QString adressepage(const char* nom) {
    std::array<char, 4096> adresse{};
    colonnix_adressepage(nom, adresse.data(), static_cast<int>(adresse.size()));
    return QString::fromUtf8(adresse.data());
}

bool stockage() { return colonnix_stockage() != 0; }

void quandrefus(void (*ditrefus)()) { direfus = ditrefus; }

void garder(bool dire) {
    // Nothing is kept on purpose: nothing to tell.
    if (paquet()) return;
    if (!stockage()) {
        // Refused from the start: said at the first thing that should have been kept.
        if (dire) refuser();
        return;
    }
    if (dire) colonnix_garde();
    // The sheet and its journal line go back together, in one write-back.
    if (agarder) return;
    agarder = true;
    QTimer::singleShot(0, [] {
        agarder = false;
        colonnix_synchroniser();
    });
}

void telecharger(const QString& nom, const QByteArray& octets, const char* type) {
    colonnix_telecharger(nom.toUtf8().constData(), octets.constData(), static_cast<int>(octets.size()), type);
}

void imprimer(const QImage& image) {
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    colonnix_imprimer(png.constData(), static_cast<int>(png.size()), image.width(), image.height());
}

void fermer() { colonnix_fermer(); }

void sortirpleinecran() { colonnix_sortirpleinecran(); }

int chiffreduclavier() { return colonnix_chiffreduclavier(); }

}  // namespace colonnix::navigateur
