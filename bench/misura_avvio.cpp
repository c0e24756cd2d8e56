// What one start of a program costs up to its first painted window, seen from outside: starts the
// program, waits for its first window to be mapped on the X server, then sends it a _NET_WM_PING until two
// have come back (the first answer may leave before the window's first exposure has been painted; the
// second comes from a later turn of the program's event loop, after it), then kills the program and
// prints one line: the processor time it used (user + system, every thread, in ms) and the time from the
// start to the second answer (ms).
//
//   misura_avvio <program> [arguments...]
//
// The X server is the one DISPLAY names; it should have no window manager, so that the window mapped is
// the program's own. The program runs with this process's environment and working folder.
#include "SondaX.h"
#include <xcb/xcb.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double Limite = 60000; // ms: a start that takes longer is a failure

// The process that owns `w`, by the window's _NET_WM_PID; 0 when it does not say.
pid_t processo(xcb_connection_t *c, xcb_window_t w, xcb_atom_t netWmPid)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    pid_t p = 0;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        p = pid_t(*static_cast<std::uint32_t *>(xcb_get_property_value(r)));
    std::free(r);
    return p;
}

int fallisci(pid_t figlio, const char *perche)
{
    std::fprintf(stderr, "misura_avvio: %s\n", perche);
    if (figlio > 0) {
        kill(figlio, SIGKILL);
        waitpid(figlio, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: misura_avvio <program> [arguments...]\n");
        return 2;
    }
    int schermo = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &schermo);
    if (xcb_connection_has_error(c))
        return fallisci(0, "no X server (DISPLAY)");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < schermo && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_window_t radice = it.data->root;
    const xcb_atom_t protocolli = atomo(c, "WM_PROTOCOLS"), ping = atomo(c, "_NET_WM_PING"),
                     netWmPid = atomo(c, "_NET_WM_PID");
    // Maps of top-level windows, and the answers to pings, which windows send to the root window.
    const std::uint32_t maschera = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, radice, XCB_CW_EVENT_MASK, &maschera);
    xcb_flush(c);

    const double inizio = adesso();
    const pid_t figlio = fork();
    if (figlio < 0)
        return fallisci(0, "fork failed");
    if (figlio == 0) {
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "misura_avvio: %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }

    xcb_window_t finestra = 0;
    std::uint32_t inviati = 0, risposte = 0;
    const auto invia = [&] {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = finestra;
        e.type = protocolli;
        e.data.data32[0] = ping;
        e.data.data32[1] = ++inviati;
        e.data.data32[2] = finestra;
        xcb_send_event(c, 0, finestra, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
        xcb_flush(c);
    };
    while (risposte < 2) {
        if (adesso() - inizio > Limite)
            return fallisci(figlio, "no window answered in time");
        if (waitpid(figlio, nullptr, WNOHANG) == figlio)
            return fallisci(0, "the program ended before its window was painted");
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, 50);
        if (xcb_connection_has_error(c))
            return fallisci(figlio, "the X server went away");
        while (xcb_generic_event_t *g = xcb_poll_for_event(c)) {
            const auto tipo = g->response_type & 0x7F;
            if (tipo == XCB_MAP_NOTIFY && !finestra) {
                const auto *m = reinterpret_cast<const xcb_map_notify_event_t *>(g);
                if (m->event == radice && !m->override_redirect && processo(c, m->window, netWmPid) == figlio) {
                    finestra = m->window;
                    invia();
                }
            } else if (tipo == XCB_CLIENT_MESSAGE && finestra) {
                const auto *e = reinterpret_cast<const xcb_client_message_event_t *>(g);
                if (e->format == 32 && e->type == protocolli && e->data.data32[0] == ping
                    && e->data.data32[2] == finestra && e->data.data32[1] == inviati) {
                    if (++risposte < 2)
                        invia();
                }
            }
            std::free(g);
        }
    }
    const double dipinta = adesso() - inizio;
    kill(figlio, SIGKILL);
    int stato = 0;
    rusage uso{};
    if (wait4(figlio, &stato, 0, &uso) != figlio)
        return fallisci(0, "the program's resource use was not read");
    const double cpu = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3
        + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    std::printf("%.2f %.2f\n", cpu, dipinta);
    xcb_disconnect(c);
    return 0;
}
