/*
 * Speaks French sentences on Windows with one of two engines, settled at the first call to
 * preparer and kept from then on. VoixWindows::dire makes sure an engine exists, then hands the
 * text to the Voix it holds. Under SAPI the system does the speaking; otherwise VoixEnregistree
 * gets the pack read from disk and a SortieWaveOut that sends samples to the card. That output
 * keeps device, header and sample buffer in step: playback is cut and the header unprepared before
 * any of them is replaced or closed.
 */
#include "app/voixwindows_qt.h"

#include <QFile>
#include <QString>

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <sapi.h>
// clang-format on

#include <array>
#include <cstdio>
#include <utility>

#include "voice/recueil.h"
#include "voice/voixenregistree.h"

namespace colonnix {

// The driver keeps the address of h while a buffer is queued, so the header lives on the heap and
// must not move. Defined here so that the class's header needs no windows.h.
struct SortieWaveOut::Entete {
    WAVEHDR h{};
    bool prepare = false;
};

SortieWaveOut::~SortieWaveOut() { fermer(); }

bool SortieWaveOut::ouvrir(int frequence) {
    // The device stays open between sentences of the same rate; going from 22050 to 44100, say,
    // closes and reopens it.
    if (sortie_ && frequence == frequence_) return true;
    fermer();
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.nSamplesPerSec = static_cast<DWORD>(frequence);
    f.wBitsPerSample = 16;
    f.nBlockAlign = 2;
    // PCM wants these fields to agree: one 16-bit channel is 2 bytes a frame, so 22050 samples
    // make 44100 bytes a second.
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    HWAVEOUT h = nullptr;
    if (waveOutOpen(&h, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
    sortie_ = h;
    frequence_ = frequence;
    entete_ = std::make_unique<Entete>();
    return true;
}

void SortieWaveOut::fermer() {
    if (!sortie_) return;
    // waveOutClose refuses a device that still has a buffer queued.
    arreter();
    waveOutClose(static_cast<HWAVEOUT>(sortie_));
    sortie_ = nullptr;
    entete_.reset();
}

void SortieWaveOut::arreter() {
    if (!sortie_) return;
    const auto h = static_cast<HWAVEOUT>(sortie_);
    // The reset hands the buffer back at once, done, whatever was left of it.
    waveOutReset(h);
    // Only after the reset, since a queued header cannot be unprepared; the flag lets arreter be
    // called again at no cost.
    if (entete_->prepare) {
        waveOutUnprepareHeader(h, &entete_->h, sizeof(WAVEHDR));
        entete_->prepare = false;
    }
}

bool SortieWaveOut::jouer(std::vector<std::int16_t> echantillons, int frequence) {
    // Must come before tampon_ is replaced: the driver reads straight from its memory.
    arreter();
    // A card that went away (a headset pulled out) is opened again.
    if (!ouvrir(frequence)) return false;
    const auto h = static_cast<HWAVEOUT>(sortie_);
    tampon_ = std::move(echantillons);
    entete_->h = WAVEHDR{};
    entete_->h.lpData = reinterpret_cast<LPSTR>(tampon_.data());
    entete_->h.dwBufferLength = static_cast<DWORD>(tampon_.size() * sizeof(std::int16_t));
    if (waveOutPrepareHeader(h, &entete_->h, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        // Closing clears sortie_, which is what makes the next sentence open a device afresh.
        fermer();
        return false;
    }
    entete_->prepare = true;
    if (waveOutWrite(h, &entete_->h, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        fermer();
        return false;
    }
    return true;
}

namespace {

// SAPI's speaking object with a French voice, or nothing. French of France,
// Belgium, Canada, Switzerland, in this order; the voices of the Settings
// (Time & language, Speech) are listed apart from the older ones.
ISpVoice* voixsapi() {
    constexpr std::array<const wchar_t*, 2> categories{
        SPCAT_VOICES, L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices"};
    constexpr std::array<const wchar_t*, 4> langues{L"Language=40C", L"Language=80C", L"Language=C0C",
                                                    L"Language=100C"};
    ISpObjectToken* jeton = nullptr;
    for (const wchar_t* categorie : categories) {
        ISpObjectTokenCategory* c = nullptr;
        if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                    reinterpret_cast<void**>(&c))))
            return nullptr;
        if (SUCCEEDED(c->SetId(categorie, FALSE))) {
            // The category outranks the language: a Canadian voice in the first category is taken
            // before a voice of France in the second.
            for (const wchar_t* langue : langues) {
                IEnumSpObjectTokens* e = nullptr;
                if (FAILED(c->EnumTokens(langue, nullptr, &e)) || !e) continue;
                ULONG n = 0;
                // An empty list answers S_FALSE, so only S_OK with one token counts; the token
                // then holds a reference to be released below.
                if (e->Next(1, &jeton, &n) != S_OK || n != 1) jeton = nullptr;
                e->Release();
                if (jeton) break;
            }
        }
        c->Release();
        if (jeton) break;
    }
    if (!jeton) return nullptr;
    ISpVoice* v = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&v)))) {
        jeton->Release();
        return nullptr;
    }
    // The voice keeps its own reference to the token, so ours goes whether or not this succeeds.
    const HRESULT r = v->SetVoice(jeton);
    jeton->Release();
    if (FAILED(r)) {
        v->Release();
        return nullptr;
    }
    return v;
}

// The system's voice: each sentence asynchronous, purging the one being said.
class VoixSapi final : public Voix {
public:
    explicit VoixSapi(ISpVoice* v) : v_(v) {}
    ~VoixSapi() override {
        taire();
        v_->Release();
    }
    void preparer() override {}
    void dire(const std::string& texte) override {
        const std::wstring w = QString::fromStdString(texte).toStdWString();
        // SPF_IS_NOT_XML has a "<" in the text read as it stands, not parsed as markup. Being
        // asynchronous, success means the sentence was accepted, not that it was heard.
        ok_ = SUCCEEDED(v_->Speak(w.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr));
    }
    void taire() override { v_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr); }
    Silence silence() const override { return ok_ ? Silence::aucune : Silence::sanssortie; }

private:
    ISpVoice* v_;
    bool ok_ = true;
};

}  // namespace

VoixWindows::VoixWindows(std::string dossier, bool sapi) : dossier_(std::move(dossier)), sapi_(sapi) {}

VoixWindows::~VoixWindows() = default;

void VoixWindows::preparer() {
    if (moteur_ != Moteur::aucun) return;
    // The GUI thread is already in COM's single-threaded apartment (Qt's
    // platform opens it); where it is not, this opens it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (ISpVoice* v = sapi_ ? voixsapi() : nullptr) {
        voix_ = std::make_unique<VoixSapi>(v);
        moteur_ = Moteur::sapi;
        return;
    }
    std::shared_ptr<const Recueil> recueil;
    QFile f(QString::fromStdString(dossier_) + QStringLiteral("/voix-fr.recueil"));
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray o = f.readAll();
        if (std::optional<Recueil> r =
                Recueil::lire(std::string_view(o.constData(), static_cast<std::size_t>(o.size()))))
            recueil = std::make_shared<const Recueil>(std::move(*r));
    }
    if (!recueil) std::fprintf(stderr, "colonnix: pas de voix : %s manque ou est abîmé\n", qPrintable(f.fileName()));
    // Made even without a pack, so that voix_ is set whenever preparer returns, as dire relies on.
    voix_ = std::make_unique<VoixEnregistree>(std::move(recueil), std::make_unique<SortieWaveOut>());
    voix_->preparer();
    moteur_ = Moteur::enregistre;
}

void VoixWindows::dire(const std::string& texte) {
    preparer();
    voix_->dire(texte);
}

void VoixWindows::taire() {
    // Silencing a voice that was never used loads no engine.
    if (voix_) voix_->taire();
}

Silence VoixWindows::silence() const { return voix_ ? voix_->silence() : Silence::aucune; }

}  // namespace colonnix
