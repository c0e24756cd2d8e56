#pragma once
// Where a bench's windows go. QT_QPA_PLATFORM=offscreen: nowhere (no X server, so no answer time from
// outside). Otherwise on an X server: the one DISPLAY names, or, when none is named, an Xvfb of the
// bench's own (1600 x 1000, on the first free display), which ends with the bench. Made at the top of
// main(), before the application; child processes inherit the display.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class ServerX
{
public:
    ServerX()
    {
        const char *piattaforma = std::getenv("QT_QPA_PLATFORM");
        if (piattaforma && *piattaforma && std::strcmp(piattaforma, "xcb") != 0)
            return; // offscreen, or another platform asked for
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const char *display = std::getenv("DISPLAY");
        if (display && *display)
            return;
        int tubo[2];
        if (pipe(tubo) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // also when the bench is killed
            close(tubo[0]);
            const std::string fd = std::to_string(tubo[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(tubo[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string numero;
        char c;
        while (m_pid > 0 && read(tubo[0], &c, 1) == 1 && c != '\n')
            numero += c;
        close(tubo[0]);
        if (numero.empty()) {
            std::fprintf(stderr, "Xvfb did not start: install xvfb, or set DISPLAY or QT_QPA_PLATFORM=offscreen\n");
            std::exit(1);
        }
        setenv("DISPLAY", (":" + numero).c_str(), 1);
    }
    ~ServerX()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ServerX(const ServerX &) = delete;
    ServerX &operator=(const ServerX &) = delete;

private:
    pid_t m_pid = -1;
};
