// How long a window takes to answer, seen from outside its program, as a window manager sees it: every
// 10 ms a _NET_WM_PING goes to the window through the X server, and the time to the window's reply
// (sent back to the root window) is taken. The toolkit answers a ping on the thread of the windows, so
// an answer waits exactly as long as a click would.
//
// Driven by lines on standard input:
//   inizio <window id>   start pinging that window (decimal or 0x hex); prints "via" once the first
//                        ping is sent;
//   parziale             print the longest answer and the answers so far, and start counting again
//                        (the answers still due count in the next part);
//   fine                 stop pinging, wait for the answers still due (the caller keeps its windows
//                        running meanwhile), then print one line: the longest answer in ms, the
//                        answers, and the pings that had no answer within 60 s;
//   esci, or the end of the input, ends the program.
// The X server is the one DISPLAY names. Only the answers to this process's own pings count.
//
// The probe raises its own priority (nice -10) where it may, so that on a loaded machine its own waits
// for the processor do not add to the answers it times; where it may not, it says so and goes on.
#include "SondaX.h"
#include <xcb/xcb.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <poll.h>
#include <sys/resource.h>
#include <string>
#include <unistd.h>

namespace {

constexpr double Periodo = 10.0;     // ms between two pings
constexpr double AttesaFinale = 60000; // ms: an answer later than this after "fine" counts as lost

struct Sonda
{
    xcb_connection_t *c = nullptr;
    xcb_window_t radice = 0;
    xcb_atom_t protocolli = 0, ping = 0;
    std::uint32_t marca = std::uint32_t(getpid());

    xcb_window_t finestra = 0;
    bool attiva = false;
    std::uint32_t numero = 0;
    std::map<std::uint32_t, double> inAttesa; // ping number -> when it was sent
    double massimo = 0;
    long risposte = 0;

    void invia()
    {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = finestra;
        e.type = protocolli;
        e.data.data32[0] = ping;
        e.data.data32[1] = ++numero; // the timestamp field: the window sends it back as it came
        e.data.data32[2] = finestra;
        e.data.data32[3] = marca;
        inAttesa[numero] = adesso();
        xcb_send_event(c, 0, finestra, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
        xcb_flush(c);
    }

    // Every event the server has for us; the answers to our pings are timed.
    void leggi()
    {
        while (xcb_generic_event_t *g = xcb_poll_for_event(c)) {
            if ((g->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto *e = reinterpret_cast<const xcb_client_message_event_t *>(g);
                if (e->format == 32 && e->type == protocolli && e->data.data32[0] == ping && e->data.data32[2] == finestra
                    && e->data.data32[3] == marca) {
                    const auto i = inAttesa.find(e->data.data32[1]);
                    if (i != inAttesa.end()) {
                        massimo = std::max(massimo, adesso() - i->second);
                        ++risposte;
                        inAttesa.erase(i);
                    }
                }
            }
            std::free(g); // errors too: a window already gone simply never answers
        }
    }
};

} // namespace

int main()
{
    if (setpriority(PRIO_PROCESS, 0, -10) != 0)
        std::fprintf(stderr, "sonda_ping: priority not raised (%s): under load the answers read high\n", std::strerror(errno));
    Sonda s;
    int schermo = 0;
    s.c = xcb_connect(nullptr, &schermo);
    if (xcb_connection_has_error(s.c)) {
        std::fprintf(stderr, "sonda_ping: no X server (DISPLAY)\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(s.c));
    for (int i = 0; i < schermo && it.rem; ++i)
        xcb_screen_next(&it);
    s.radice = it.data->root;
    s.protocolli = atomo(s.c, "WM_PROTOCOLS");
    s.ping = atomo(s.c, "_NET_WM_PING");
    // The window answers to the root window for whoever listens there; many clients may listen so,
    // a window manager included.
    const std::uint32_t maschera = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(s.c, s.radice, XCB_CW_EVENT_MASK, &maschera);
    xcb_flush(s.c);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::string riga;
    double prossimo = 0;
    double limite = 0; // while finishing: when the answers still due are given up
    bool finendo = false;
    // The lines read so far, up to a "fine": the next ones wait until its answer is printed.
    const auto comandi = [&] {
        for (std::size_t a; !finendo && (a = riga.find('\n')) != std::string::npos;) {
            const std::string comando = riga.substr(0, a);
            riga.erase(0, a + 1);
            if (comando.rfind("inizio ", 0) == 0) {
                s.finestra = xcb_window_t(std::strtoul(comando.c_str() + 7, nullptr, 0));
                s.attiva = s.finestra != 0;
                s.massimo = 0;
                s.risposte = 0;
                s.inAttesa.clear();
                prossimo = adesso() + Periodo;
                if (s.attiva)
                    s.invia();
                std::printf("via\n");
            } else if (comando == "parziale") {
                std::printf("%.3f %ld 0\n", s.massimo, s.risposte);
                s.massimo = 0;
                s.risposte = 0;
            } else if (comando == "fine") {
                s.attiva = false;
                finendo = true;
                limite = adesso() + AttesaFinale;
            } else if (comando == "esci") {
                return false;
            }
        }
        return true;
    };
    for (;;) {
        // Sending may have read events from the socket into the queue: the socket then stays quiet.
        s.leggi();
        if (finendo && (s.inAttesa.empty() || adesso() >= limite)) {
            std::printf("%.3f %ld %zu\n", s.massimo, s.risposte, s.inAttesa.size());
            finendo = false;
            s.finestra = 0;
            s.inAttesa.clear();
            if (!comandi())
                return 0;
        }
        pollfd fd[2] = {{xcb_get_file_descriptor(s.c), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        int attesa = -1;
        if (s.attiva)
            attesa = std::max(0, int(prossimo - adesso() + 0.999));
        else if (finendo)
            attesa = std::max(0, int(limite - adesso() + 0.999));
        if (poll(fd, finendo ? 1 : 2, attesa) < 0 && errno != EINTR)
            return 1;
        if (xcb_connection_has_error(s.c))
            return 1;
        s.leggi();
        if (s.attiva && adesso() >= prossimo) {
            s.invia();
            prossimo += Periodo;
            if (prossimo < adesso()) // this process was held itself: no burst to catch up
                prossimo = adesso() + Periodo;
        }
        if (!finendo && (fd[1].revents & (POLLIN | POLLHUP))) {
            char b[256];
            const ssize_t n = read(STDIN_FILENO, b, sizeof b);
            if (n <= 0)
                return 0;
            riga.append(b, std::size_t(n));
            if (!comandi())
                return 0;
        }
    }
}
