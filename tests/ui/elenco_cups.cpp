// Writes what the program's print code tells of the system's queues when it cannot use them, for a test
// that runs it with another print service library on the library path.
#include "ui/StampaQt.h"
#include <cstdio>

int main()
{
    const QByteArray testo = CodeDelSistema().elenco().nonRaggiungibile.toUtf8();
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    return 0;
}
