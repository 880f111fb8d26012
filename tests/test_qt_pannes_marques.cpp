// The mark pictures beside the program deleted, replaced or damaged while
// the program runs, with the real window: each check reads them afresh, and a
// picture that cannot be read shows as the empty one, never a crash.

#include "fixtures/pannes_qt.h"

#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace colonnix;
using namespace colonnix::essai;

namespace {

bool videtransparente(const QImage& image) {
    if (image.size() != QSize(32, 32)) return false;
    const QImage i = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(i.pixel(x, y)) != 0) return false;
    return true;
}

quint32 crc32(const QByteArray& octets) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : octets) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void grandboutiste(QByteArray& o, quint32 v) {
    for (int k = 3; k >= 0; --k) o.append(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// A well-formed PNG header announcing 60000 x 60000 pixels, with no pixels.
QByteArray pngdemesure() {
    QByteArray entete("IHDR");
    grandboutiste(entete, 60000);
    grandboutiste(entete, 60000);
    entete.append("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    grandboutiste(png, 13);
    png += entete;
    grandboutiste(png, crc32(entete));
    png += QByteArray("\0\0\0\x10IDAT", 8) + QByteArray(20, '\x5a');
    return png;
}

// An icon directory followed by noise.
QByteArray bruit() {
    std::mt19937 g(7);
    QByteArray o("\0\0\1\0\1\0", 6);
    for (int i = 0; i < 760; ++i) o.append(static_cast<char>(g() & 0xFF));
    return o;
}

// ---------------------------------------------------------------- mark pictures while the program runs

TEST_F(Pannes, MarkPicturesDeletedOrDamagedBetweenChecks) {
    ouvrir(programme);
    const QImage visagejuste = argb(QImage(programme + "/JUST1.ICO"));
    const QImage visagefaux = argb(QImage(programme + "/FAUX1.ICO"));
    ASSERT_FALSE(videtransparente(visagejuste));
    ASSERT_FALSE(videtransparente(visagefaux));
    const QString juste = programme + "/JUST1.ICO", faux = programme + "/FAUX1.ICO";
    auto oter = [](const QString& p) {
        if (QFileInfo(p).isDir()) QDir(p).removeRecursively();
        else QFile::remove(p);
    };
    const QImage vert = argb(QImage::fromData(icone(Qt::green)));

#ifdef Q_OS_WIN
    // Windows has no named pipe in a folder. Its like: a picture that another
    // program holds open without sharing, which cannot be read meanwhile.
    const char* const piege = "JUST1.ICO held open by another program";
    HANDLE tenu = INVALID_HANDLE_VALUE;
    auto veiller = [&](const QString& p) {
        ecrire(p, icone(Qt::green));
        tenu = ::CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(p).utf16()), GENERIC_READ, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    };
    auto finirveille = [&] {
        if (tenu != INVALID_HANDLE_VALUE) ::CloseHandle(tenu);
        tenu = INVALID_HANDLE_VALUE;
    };
#else
    // The named pipe: a program that opened it would wait for a writer
    // forever. This watcher writes to it when someone reads, which frees the
    // reader and tells the test.
    const char* const piege = "JUST1.ICO replaced by a named pipe";
    std::atomic<bool> veille{false}, ouvert{false};
    std::thread veilleur;
    auto veiller = [&](const QString& p) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        veille = true;
        veilleur = std::thread([&, chemin = QFile::encodeName(p)] {
            while (veille) {
                const int fd = ::open(chemin.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ouvert = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    };
    auto finirveille = [&] {
        veille = false;
        if (veilleur.joinable()) veilleur.join();
    };
#endif
    auto arret = qScopeGuard(finirveille);  // also when a step fails

    struct Etape {
        const char* quoi;
        std::function<void()> abimer;  // done before the check
        bool reponsejuste;
        QImage attendue;  // null: the empty picture
    };
    const Etape etapes[] = {
        {"pictures as found at start", [] {}, true, visagejuste},
        {"JUST1.ICO deleted", [&] { QFile::remove(juste); }, true, {}},
        {"FAUX1.ICO emptied", [&] { ecrire(faux, {}); }, false, {}},
        {"JUST1.ICO replaced by noise", [&] { ecrire(juste, bruit()); }, true, {}},
        {"FAUX1.ICO cut in the middle", [&] { ecrire(faux, lire(":/pictures/faux1.ico").left(400)); }, false, {}},
        {"JUST1.ICO replaced by a folder",
         [&] {
             oter(juste);
             QDir().mkpath(juste + "/dedans");
         },
         true, {}},
        {"JUST1.ICO announcing a picture too big to hold",
         [&] {
             oter(juste);
             ecrire(juste, pngdemesure());
         },
         true, {}},
        {piege,
         [&] {
             oter(juste);
             veiller(juste);
         },
         true, {}},
        {"a picture of one's own as just1.ico, in lower case",
         [&] {
             finirveille();
             oter(juste);
             ecrire(programme + "/just1.ico", icone(Qt::green));
         },
         true, vert},
        {"FAUX1.ICO put back", [&] { ecrire(faux, lire(":/pictures/faux1.ico")); }, false, visagefaux},
    };

    cliquer("Button2");
    int bons = 0;
    for (int i = 0; i < 10; ++i) {
        const Etape& etape = etapes[i];
        SCOPED_TRACE(etape.quoi);
        if (i > 0) {
            ASSERT_NO_FATAL_FAILURE(suivant());
        }
        ASSERT_NO_FATAL_FAILURE(etape.abimer());
        // After the damage the program writes nothing: deleted pictures come back at the next start only.
        const Arbre avant = arbre();
        ASSERT_NO_FATAL_FAILURE(repondre(etape.reponsejuste));
        bons += etape.reponsejuste;
        EXPECT_EQ(ecarts(avant, arbre()), QStringList{});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        const QImage montree = f->marque(i);
        if (etape.attendue.isNull()) {
            EXPECT_TRUE(videtransparente(montree)) << montree.width();
        } else {
            EXPECT_EQ(argb(montree), etape.attendue);
        }
        // the check went to its end: the log line, the score, the thumbnail
        EXPECT_EQ(ex().etat().nbop, i + 1);
        ASSERT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->count(), i + 1);
        EXPECT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->item(i)->text().startsWith("[F] "),
                  !etape.reponsejuste);
        EXPECT_EQ(texte("Labelnote"), QString("%1 / %2").arg(bons).arg(i + 1));
        EXPECT_FALSE(f->vignette(i).isNull());
        // earlier places keep the picture they got
        EXPECT_EQ(argb(f->marque(0)), visagejuste);
    }
    finirveille();
#ifndef Q_OS_WIN
    EXPECT_FALSE(ouvert) << "the named pipe was opened as a picture";
#endif
    EXPECT_EQ(ex().etat().nbop, 10);
    EXPECT_FALSE(w("Button1")->isVisible()) << "the series is over";
    EXPECT_EQ(ex().etat().choixserie, 1);

    // The empty picture damaged, then the cancel bar blanks the strip.
    ecrire(programme + "/VIDE.ICO", bruit());
    const Arbre avant = arbre();
    cliquer("Button6");
    EXPECT_EQ(ecarts(avant, arbre()), QStringList{});
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(videtransparente(f->marque(i))) << i;
    EXPECT_EQ(ex().etat().nbop, 0);
    EXPECT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->count(), 0);

    // And a new series runs as usual.
    cliquer("Button2");
    repondre(true);
    EXPECT_EQ(argb(f->marque(0)), vert);
}

}  // namespace
