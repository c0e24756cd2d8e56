// Publishes a program folder's archive for the download server: writes the folder that a static web
// server serves at the address of the settings key ServerArchivio.
#include "archive/Pubblicazione.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) {
        std::fprintf(stderr, "%s",
                     "uso: pubblica <cartella del programma> <cartella del server> <link per il download>\n"
                     "  scrive <cartella del server>/download/backup.txt e <cartella del server>/Download/Archivio/*.txt\n"
                     "  da <cartella del programma>/Archivio; il link (http o https) è quello che apre \"Scarica Backup\".\n");
        return 2;
    }
    Pubblicazione::Pubblicato p;
    const QString e = Pubblicazione::pubblica(a[1], a[2], a[3], &p);
    if (!e.isEmpty()) {
        std::fprintf(stderr, "pubblica: %s\n", e.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s\n", Pubblicazione::riepilogo(a[2], p).toLocal8Bit().constData());
    return 0;
}
