// Writes what the program's print code tells of the system's queues when it cannot use them, for a test
// that runs it with another print service library on the library path. With "due", it asks twice, as
// two prints would, and waits for a line on its input between the two (the test changes the library).
#include "ui/StampaQt.h"
#include <cstdio>
#include <cstring>

namespace {
void scrivi()
{
    const QByteArray testo = CodeDelSistema().elenco().nonRaggiungibile.toUtf8();
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    scrivi();
    if (argc > 1 && std::strcmp(argv[1], "due") == 0) {
        std::fputs("\n--\n", stdout);
        std::fflush(stdout);
        char riga[16];
        if (!std::fgets(riga, sizeof riga, stdin))
            return 1;
        scrivi();
    }
    return 0;
}
