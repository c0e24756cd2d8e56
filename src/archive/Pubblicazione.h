#pragma once
// Publishing an archive for the download server: from a program folder's Archivio folder, the folder
// that any static web server can serve at the server's address: download/backup.txt (the date of the
// last draw and a download link) and every archive file under Download/Archivio with its server name.
#include <QString>
#include <QStringList>

namespace Pubblicazione {

// What a publication wrote: the files, relative to the server folder (the version file last), and the
// last draw of the archive published.
struct Pubblicato
{
    QStringList file;
    int giorno = 0, mese = 0, anno = 0;
    qint64 estrazioni = 0; // the number of the last draw
};

// Writes the server folder `destinazione` from `cartellaProgramma`/Archivio. The archive must read as
// one (Lotto.dat and Nazionale.dat checked as a download checks them) and `link` must be an http or
// https address. Each file is written whole; the version file last, so that a server being updated
// never announces files that are not there yet. Returns why it failed, or an empty text; on success
// `esito`, when given, tells what was written.
QString pubblica(const QString &cartellaProgramma, const QString &destinazione, const QString &link,
                 Pubblicato *esito = nullptr);

// The line the publishing tool prints on success.
QString riepilogo(const QString &destinazione, const Pubblicato &p);

} // namespace Pubblicazione
