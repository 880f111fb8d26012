// The fonts that travel with the program: every font file of the folder
// beside it registered, anything else passed over.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/polices_qt.h"
#include "fixtures/appligui_qt.h"
#include "fixtures/fichiers_qt.h"

using namespace colonnix;
using essai::ecrire;
using essai::lire;

TEST(Polices, EveryFontFileOfTheFolderIsRegisteredAnythingElseIsPassedOver) {
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation");
    QTemporaryDir d;
    const QString polices = d.filePath("fonts");
    ASSERT_TRUE(QDir().mkpath(polices));
    for (const char* nom : {"LiberationSans-Regular.ttf", "LiberationSerif-Bold.ttf"})
        ASSERT_TRUE(QFile::copy(liberation + "/" + nom, polices + "/" + nom)) << nom;
    ecrire(polices + "/abimee.ttf", "not a font at all");
    ecrire(polices + "/lisezmoi.txt", "Liberation");
    EXPECT_EQ(enregistrerpolices(polices), 2);
    EXPECT_EQ(enregistrerpolices(d.filePath("absent")), 0);
}
