#include "app/voixespeak_qt.h"

#include <espeak-ng/speak_lib.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace colonnix {

namespace {

// Pieces of 20 ms from the synthesiser, and 50 ms held by the server: a cut is
// heard within that, and the first piece plays as soon as it is made.
constexpr int piecems = 20;
constexpr int tenuems = 50;

// The synthesiser and the sound server's client are opened the first time
// the voice is turned on: a program whose voice stays off loads neither, nor
// the dozen libraries the sound server's client brings with it.
struct Bibliotheques {
    decltype(&::espeak_Initialize) espeak_Initialize = nullptr;
    decltype(&::espeak_SetVoiceByName) espeak_SetVoiceByName = nullptr;
    decltype(&::espeak_SetSynthCallback) espeak_SetSynthCallback = nullptr;
    decltype(&::espeak_Synth) espeak_Synth = nullptr;
    decltype(&::pa_simple_new) pa_simple_new = nullptr;
    decltype(&::pa_simple_free) pa_simple_free = nullptr;
    decltype(&::pa_simple_write) pa_simple_write = nullptr;
    decltype(&::pa_simple_flush) pa_simple_flush = nullptr;
    decltype(&::pa_simple_drain) pa_simple_drain = nullptr;
    decltype(&::pa_simple_get_latency) pa_simple_get_latency = nullptr;
    decltype(&::pa_strerror) pa_strerror = nullptr;
    const char* absente = nullptr;  // the library that could not be opened, or one of its functions
};

const Bibliotheques& lib() {
    static const Bibliotheques b = [] {
        Bibliotheques l;
        void* espeak = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
        void* pulse = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        void* pulsecommun = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        const auto prendre = [&l](void* depuis, auto& f, const char* nom, const char* bibliotheque) {
            if (depuis) f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(depuis, nom));
            if (!f && !l.absente) l.absente = bibliotheque;
        };
        prendre(espeak, l.espeak_Initialize, "espeak_Initialize", "libespeak-ng.so.1");
        prendre(espeak, l.espeak_SetVoiceByName, "espeak_SetVoiceByName", "libespeak-ng.so.1");
        prendre(espeak, l.espeak_SetSynthCallback, "espeak_SetSynthCallback", "libespeak-ng.so.1");
        prendre(espeak, l.espeak_Synth, "espeak_Synth", "libespeak-ng.so.1");
        prendre(pulse, l.pa_simple_new, "pa_simple_new", "libpulse-simple.so.0");
        prendre(pulse, l.pa_simple_free, "pa_simple_free", "libpulse-simple.so.0");
        prendre(pulse, l.pa_simple_write, "pa_simple_write", "libpulse-simple.so.0");
        prendre(pulse, l.pa_simple_flush, "pa_simple_flush", "libpulse-simple.so.0");
        prendre(pulse, l.pa_simple_drain, "pa_simple_drain", "libpulse-simple.so.0");
        prendre(pulse, l.pa_simple_get_latency, "pa_simple_get_latency", "libpulse-simple.so.0");
        prendre(pulsecommun, l.pa_strerror, "pa_strerror", "libpulse.so.0");
        return l;
    }();
    return b;
}

// espeak-ng is one synthesiser for the whole process: started once, by the
// first voice that needs it, and never ended (its end can hang on its own
// threads; the process's end frees it). One sentence at a time goes through it.
std::mutex synthetiseur;

// Why the synthesiser could not start, for the terminal and the teacher.
struct Echec {
    const char* pourquoi = "";
    Silence silence = Silence::aucune;
};

Echec absente() {
    const char* b = lib().absente;
    // Without the sound server's client there is no sound to make at all.
    const bool son = std::strncmp(b, "libpulse", 8) == 0;
    return {b, son ? Silence::sansserveur : Silence::sanssynthetiseur};
}

// Its sample rate, 0 until started, -1 when it could not start.
int demarrersynthetiseur(Echec& echec) {
    static int frequence = 0;
    static Echec premier;
    if (frequence != 0) {
        if (frequence < 0) echec = premier;
        return frequence;
    }
    if (lib().absente) {
        frequence = -1;
        premier = absente();
    } else if ((frequence = lib().espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, piecems, nullptr, 0)) <= 0) {
        frequence = -1;
        premier = {"espeak-ng n'a pas pu démarrer", Silence::sanssynthetiseur};
    } else if (lib().espeak_SetVoiceByName("fr") != EE_OK) {
        frequence = -1;
        premier = {"pas de voix française d'espeak-ng", Silence::sansvoixfrancaise};
    }
    if (frequence < 0) echec = premier;
    return frequence;
}

}  // namespace

struct VoixEspeak::Moteur {
    VoixEspeak& voix;
    bool synthese = false;  // espeak-ng ready with its French voice
    bool echec = false;     // told once on the terminal: silent from then on
    int frequence = 22050;
    pa_simple* son = nullptr;
    std::uint64_t servie = 0;  // the request being said
    bool premier = false;      // its first sound already went out
    bool coupee = false;

    explicit Moteur(VoixEspeak& v) : voix(v) {}
    ~Moteur() {
        if (son) lib().pa_simple_free(son);
    }

    void signaler(const Echec& e) {
        voix.muette_ = true;
        voix.silence_ = e.silence;
        if (echec) return;
        echec = true;
        std::fprintf(stderr, "colonnix : pas de voix (%s)\n", e.pourquoi);
    }

    bool preparer() {
        if (!synthese && !echec) {
            std::lock_guard<std::mutex> g(synthetiseur);
            Echec e;
            const int f = demarrersynthetiseur(e);
            if (f <= 0) {
                signaler(e);
                return false;
            }
            frequence = f;
            synthese = true;
        }
        if (synthese && !son) {
            const pa_sample_spec echantillons{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(frequence), 1};
            pa_buffer_attr attr;
            std::memset(&attr, 0xff, sizeof attr);  // the server's defaults but for the length it holds
            attr.tlength = static_cast<std::uint32_t>(frequence * 2 * tenuems / 1000);
            // Playing starts with the first piece, not once the hold is full.
            attr.prebuf = static_cast<std::uint32_t>(frequence * 2 * piecems / 1000);
            int erreur = 0;
            son =
                lib().pa_simple_new(nullptr, "Colonnix", PA_STREAM_PLAYBACK, nullptr, "voix", &echantillons, nullptr, &attr, &erreur);
            if (!son) {
                // Tried again at the next sentence: a server may have come.
                voix.muette_ = true;
                voix.silence_ = Silence::sansserveur;
                if (!echec) std::fprintf(stderr, "colonnix : pas de voix (son : %s)\n", lib().pa_strerror(erreur));
                echec = true;
            } else {
                voix.muette_ = false;
                voix.silence_ = Silence::aucune;
            }
        }
        return synthese && son;
    }

    void direphrase(const std::string& texte, std::uint64_t demande) {
        if (!preparer()) return;
        servie = demande;
        premier = coupee = false;
        {
            std::lock_guard<std::mutex> g(synthetiseur);
            lib().espeak_SetSynthCallback(&Moteur::morceau);
            lib().espeak_Synth(texte.c_str(), texte.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, this);
        }
        int erreur = 0;
        if (coupee)
            lib().pa_simple_flush(son, &erreur);
        else
            lib().pa_simple_drain(son, &erreur);  // a sentence shorter than the server's hold plays too
    }

    void couper() {
        int erreur = 0;
        if (son) lib().pa_simple_flush(son, &erreur);
    }

    // espeak-ng's pieces, on the voice's thread: 1 stops the synthesis.
    static int morceau(short* echantillons, int nombre, espeak_EVENT* evenements) {
        auto* m = evenements ? static_cast<Moteur*>(evenements->user_data) : nullptr;
        if (!m) return 0;
        if (m->voix.derniere_.load() != m->servie) {
            m->coupee = true;
            return 1;
        }
        if (nombre <= 0 || !echantillons || !m->son) return 0;
        if (!m->premier) {
            // The synthesiser's leading silence is not sent: the first sound
            // plays as soon as it is made.
            int i = 0;
            while (i < nombre && std::abs(echantillons[i]) <= 64) ++i;
            if (i == nombre) return 0;
            echantillons += i;
            nombre -= i;
            m->premier = true;
            if (m->voix.premierson) {
                int erreur = 0;
                const auto attente = std::chrono::microseconds(lib().pa_simple_get_latency(m->son, &erreur));
                m->voix.premierson(std::chrono::steady_clock::now(), attente);
            }
        }
        int erreur = 0;
        if (lib().pa_simple_write(m->son, echantillons, static_cast<std::size_t>(nombre) * sizeof(short), &erreur) < 0) {
            lib().pa_simple_free(m->son);
            m->son = nullptr;
            m->coupee = true;
            return 1;
        }
        return 0;
    }
};

VoixEspeak::VoixEspeak() : moteur_(std::make_unique<Moteur>(*this)), fil_([this] { boucle(); }) {}

VoixEspeak::~VoixEspeak() {
    {
        std::lock_guard<std::mutex> g(m_);
        fin_ = true;
        ++demande_;
        derniere_ = demande_;
    }
    cv_.notify_one();
    fil_.join();
}

void VoixEspeak::preparer() {
    {
        std::lock_guard<std::mutex> g(m_);
        prete_ = true;
    }
    cv_.notify_one();
}

void VoixEspeak::dire(const std::string& texte) {
    {
        std::lock_guard<std::mutex> g(m_);
        prete_ = true;
        texte_ = texte;
        derniere_ = ++demande_;
    }
    cv_.notify_one();
}

void VoixEspeak::taire() {
    {
        std::lock_guard<std::mutex> g(m_);
        texte_.clear();
        derniere_ = ++demande_;
    }
    cv_.notify_one();
}

void VoixEspeak::boucle() {
    std::uint64_t faite = 0;
    bool preparee = false;
    for (;;) {
        std::string texte;
        std::uint64_t demande = 0;
        {
            std::unique_lock<std::mutex> g(m_);
            cv_.wait(g, [&] { return fin_ || demande_ != faite || (prete_ && !preparee); });
            if (fin_) break;
            if (demande_ == faite) {
                g.unlock();
                preparee = true;
                moteur_->preparer();
                continue;
            }
            texte = texte_;
            demande = faite = demande_;
        }
        preparee = true;
        if (texte.empty())
            moteur_->couper();
        else
            moteur_->direphrase(texte, demande);
    }
    moteur_->couper();
    moteur_.reset();
}

}  // namespace colonnix
