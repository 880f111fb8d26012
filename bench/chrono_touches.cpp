// Times keys as the X server sees them: each key is pressed and released
// through XTEST, and timed from just before the press to the last damage the
// server reports on the screen for it (the program's last pixels drawn). The
// program must already run, its board waiting for an answer: the keys are a
// digit and Backspace in turn, so that each one changes the board.
//   chrono_touches [keys]
// prints one line per key: <ms to the last pixel>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "chrono_x.h"

namespace {

// The key code that types this key symbol without a modifier, 0 if none.
xcb_keycode_t codede(xcb_connection_t* c, xcb_keysym_t symbole) {
    const xcb_setup_t* s = xcb_get_setup(c);
    const int n = s->max_keycode - s->min_keycode + 1;
    Reponse<xcb_get_keyboard_mapping_reply_t> r(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, s->min_keycode, static_cast<std::uint8_t>(n)),
                                       nullptr),
        &std::free);
    if (!r) return 0;
    const xcb_keysym_t* symboles = xcb_get_keyboard_mapping_keysyms(r.get());
    for (int k = 0; k < n; ++k)
        if (symboles[k * r->keysyms_per_keycode] == symbole) return static_cast<xcb_keycode_t>(s->min_keycode + k);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int touches = argc > 1 ? std::atoi(argv[1]) : 600;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "chrono_touches: no display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "chrono_touches: the server has no DAMAGE\n");
        return 1;
    }
    Reponse<xcb_damage_query_version_reply_t> v(
        xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr), &std::free);
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_damage_damage_t d = xcb_generate_id(c);
    // One event for every rectangle drawn, wherever on the screen.
    xcb_damage_create(c, d, racine, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    const xcb_keycode_t chiffre = codede(c, '5'), retour = codede(c, 0xff08);
    if (!chiffre || !retour) {
        std::fprintf(stderr, "chrono_touches: no key code for 5 or BackSpace\n");
        return 1;
    }
    xcb_flush(c);

    // CHRONO_ZONES=1: each drawn rectangle on the error output, for finding
    // what a key draws.
    const bool zones = std::getenv("CHRONO_ZONES") != nullptr;
    const int fd = xcb_get_file_descriptor(c);
    // Events until none has come for this long: the key's drawing is over.
    const double calme = 40, plafond = 500;
    auto vider = [&](double depuis) {
        double dernier = -1;
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                if ((e->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY) {
                    dernier = maintenant();
                    if (zones) {
                        const auto* n = reinterpret_cast<const xcb_damage_notify_event_t*>(e);
                        std::fprintf(stderr, "  %.3f ms: %dx%d at %d,%d\n", dernier - depuis, n->area.width,
                                     n->area.height, n->area.x, n->area.y);
                    }
                }
                std::free(e);
            }
            const double t = maintenant();
            const double fin = (dernier < 0 ? depuis : dernier) + calme;
            if (t >= fin || t - depuis > plafond) return dernier;
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(fin - t) + 1);
        }
    };
    vider(maintenant());
    for (int i = 0; i < touches; ++i) {
        const xcb_keycode_t k = i % 2 == 0 ? chiffre : retour;
        const double t0 = maintenant();
        xcb_test_fake_input(c, XCB_KEY_PRESS, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        const double dernier = vider(t0);
        if (dernier < 0) {
            std::fprintf(stderr, "chrono_touches: key %d drew nothing\n", i);
            return 1;
        }
        std::printf("%.3f\n", dernier - t0);
        if (zones) std::fprintf(stderr, "key %d: %.3f ms\n", i, dernier - t0);
    }
    xcb_damage_destroy(c, d);
    xcb_disconnect(c);
    return 0;
}
