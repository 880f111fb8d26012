// Starts a program and times it as the X server sees it: from just before the
// start to its first top-level window mapped, then to the first pixels drawn
// into that window; then reads the program's peak memory and ends it.
//   chrono_fenetre programme [arguments...]
// prints one line: <ms to mapped> <ms to drawn> <peak memory in KiB>
//
// "Drawn" is told by the screen itself: a few pixels at the middle of the
// window are read back until they differ from what lay there before the
// start. Run it on a server of its own started with -retro, so that the root
// shows its stipple: no program paints that by chance.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chrono_x.h"

namespace {

// The pixels of a rectangle of the screen, as the server holds them.
std::vector<std::uint8_t> pixels(xcb_connection_t* c, xcb_window_t racine, int x, int y, int l, int h) {
    Reponse<xcb_get_image_reply_t> r(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, racine, static_cast<std::int16_t>(x),
                                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(l),
                                          static_cast<std::uint16_t>(h), ~0u),
                            nullptr),
        &std::free);
    if (!r) return {};
    const std::uint8_t* d = xcb_get_image_data(r.get());
    return std::vector<std::uint8_t>(d, d + xcb_get_image_data_length(r.get()));
}

long picmemoire(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0) return std::strtol(ligne.c_str() + 6, nullptr, 10);
    return -1;
}

pid_t enfant = 0;

[[noreturn]] void echec(const char* raison) {
    std::fprintf(stderr, "chrono_fenetre: %s\n", raison);
    if (enfant > 0) {
        kill(enfant, SIGKILL);
        waitpid(enfant, nullptr, 0);
    }
    std::exit(1);
}

void terminer(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool vivant(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: chrono_fenetre programme [arguments...]\n");
        return 2;
    }
    int numero = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &numero);
    if (xcb_connection_has_error(c)) echec("no X server (DISPLAY)");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < numero; ++i) xcb_screen_next(&it);
    const xcb_window_t racine = it.data->root;
    const int largeur = it.data->width_in_pixels, hauteur = it.data->height_in_pixels;

    // Told of every window mapped on the screen; and what the screen shows
    // before the program starts.
    const std::uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, racine, XCB_CW_EVENT_MASK, &masque);
    const std::vector<std::uint8_t> avant = pixels(c, racine, 0, 0, largeur, hauteur);
    if (avant.empty()) echec("cannot read the screen");
    const int octetsparpixel = static_cast<int>(avant.size() / (static_cast<std::size_t>(largeur) * hauteur));

    const double debut = maintenant();
    enfant = fork();
    if (enfant < 0) echec("fork failed");
    if (enfant == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    const double limite = debut + 20000;
    xcb_window_t fenetre = 0;
    double carte = 0;
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!fenetre) {
        if (maintenant() > limite) echec("no window mapped within 20 s");
        if (!vivant(enfant)) echec("the program ended before showing a window");
        poll(&pfd, 1, 2);
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (!fenetre && m->event == racine && !m->override_redirect) {
                    fenetre = m->window;
                    carte = maintenant();
                }
            }
            std::free(ev);
        }
        if (xcb_connection_has_error(c)) echec("lost the X server");
    }

    // Where the window lies: its parent is the root, no window manager runs.
    Reponse<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, fenetre), nullptr),
                                        &std::free);
    if (!g) echec("the window went away");
    const int cote = 4;
    const int x = std::max(0, std::min(largeur - cote, g->x + g->width / 2 - cote / 2));
    const int y = std::max(0, std::min(hauteur - cote, g->y + g->height / 2 - cote / 2));
    std::vector<std::uint8_t> attendu;
    for (int j = 0; j < cote; ++j) {
        const auto* ligne = avant.data() + (static_cast<std::size_t>(y + j) * largeur + x) * octetsparpixel;
        attendu.insert(attendu.end(), ligne, ligne + static_cast<std::size_t>(cote) * octetsparpixel);
    }
    double dessin = 0;
    while (!dessin) {
        if (maintenant() > limite) echec("nothing drawn into the window within 20 s");
        if (!vivant(enfant)) echec("the program ended before drawing its window");
        const std::vector<std::uint8_t> vu = pixels(c, racine, x, y, cote, cote);
        if (!vu.empty() && vu.size() == attendu.size() && std::memcmp(vu.data(), attendu.data(), vu.size()) != 0)
            dessin = maintenant();
        else
            usleep(200);
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) std::free(ev);
    }

    // The peak memory once the program has settled with its window shown.
    usleep(300000);
    const long memoire = picmemoire(enfant);
    terminer(enfant);
    xcb_disconnect(c);
    std::printf("%.1f %.1f %ld\n", carte - debut, dessin - debut, memoire);
    return 0;
}
