// The Linux voice for real: a PulseAudio server of the test's own, with a
// null sink whose monitor is recorded. Sound must come for the sentence, not
// before it, and stop when it is cut.
#include <gtest/gtest.h>

#include "app/voixespeak_qt.h"
#include "fixtures/serveurson_qt.h"

namespace colonnix {
namespace {

constexpr std::int64_t parseconde = ServeurSon::frequence * 2;

TEST(VoixLinux, ASentenceIsHeardAfterItsEventAndStopsWhenCut) {
    ServeurSon son;
    if (const std::string pourquoi = son.demarrer(); !pourquoi.empty()) GTEST_SKIP() << pourquoi;
    VoixEspeak voix;
    voix.preparer();
    ASSERT_TRUE(son.enregistrer());
    son.attendre(parseconde / 5);

    // Everything recorded before the sentence was asked for is silence.
    const std::int64_t avant = son.octets();
    voix.dire("quarante-cinq plus trente-sept");
    son.attendre(parseconde * 2);
    std::vector<std::int16_t> v = son.echantillons();
    const long premier = ServeurSon::premiersonore(v);
    ASSERT_GE(premier, 0) << "no sound recorded";
    EXPECT_EQ(voix.silence(), Silence::aucune);
    EXPECT_GE(premier * 2, avant);

    // A long sentence cut at once: what comes after the cut, beyond what the
    // server and the recorder still held, is silence.
    voix.dire(
        "mille deux cent quatre moins trois cent soixante-dix-huit, puis quatre-vingt-dix-neuf mille "
        "neuf cent quatre-vingt-dix-neuf plus soixante et onze");
    son.attendre(parseconde / 2);
    voix.taire();
    const std::int64_t coupe = son.octets();
    son.attendre(parseconde * 3 / 2);
    v = son.echantillons();
    const std::size_t debut = static_cast<std::size_t>((coupe + parseconde * 3 / 10) / 2);
    ASSERT_LT(debut, v.size());
    EXPECT_EQ(ServeurSon::premiersonore(v, debut), -1) << "sound went on after the cut";
    // and the sentence had been heard before it
    EXPECT_GE(ServeurSon::premiersonore(v, static_cast<std::size_t>(avant / 2) + 1), 0);
}

TEST(VoixLinux, WithoutASoundServerItStaysSilentAndSaysSoOnce) {
    ::setenv("PULSE_SERVER", "unix:/nonexistent/colonnix-sans-son", 1);
    testing::internal::CaptureStderr();
    {
        VoixEspeak voix;
        voix.dire("bonjour");
        for (int i = 0; i < 1000 && !voix.muette(); ++i) QThread::msleep(10);
        EXPECT_TRUE(voix.muette());
        EXPECT_EQ(voix.silence(), Silence::sansserveur);
        voix.dire("encore");
        voix.taire();
        voix.dire("et encore");
        for (int i = 0; i < 20; ++i) QThread::msleep(10);
    }
    const std::string dit = testing::internal::GetCapturedStderr();
    ::unsetenv("PULSE_SERVER");
    EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), 1) << dit;
    EXPECT_NE(dit.find("pas de voix"), std::string::npos) << dit;
}

}  // namespace
}  // namespace colonnix
