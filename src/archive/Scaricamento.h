#pragma once
// "Preleva Archivio dal Web": every file of the archive folder is fetched again from the download
// server into ArchivioTmp, and that folder takes the place of Archivio only once every file has
// arrived whole; otherwise Archivio is left exactly as it was.
#include "archive/BackupLogica.h"
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace Scaricamento {

// The server's name of an archive file: "Lotto.dat" -> "Lotto.txt", "Super.txt" stays.
QString nomeSulServer(const QString &locale);
// The name a downloaded file keeps in the new archive folder: "dat" in place of the last three
// characters, except "Super.txt".
QString nomeFinale(const QString &locale);

// Retrieves an http(s) address as bytes and writes them as the whole new content of the local file.
// False (and no new file) when the retrieval failed, gave no byte, or the file could not be written;
// `interrotta` tells a retrieval stopped by the user (InterrompiElaborazione) from a failure.
bool DownloadBinaryFile(const QString &strSourceFile, const QString &strDestinationFile, QString *errore = nullptr,
                        bool *interrotta = nullptr);

// The files a download fetches, by name: Lotto.dat and Nazionale.dat, and every other ordinary file of
// the program's archive folder (hidden ones and the program's temporary copies are not fetched: the
// swap keeps them).
QStringList fileArchivio();

// The question asked before the download, with the server's date.
QString domanda(const BackupArchivio::Versione &v);
// The command's error message.
QString messaggioErrore();

// Fetches `file` from the server's archive folder into ArchivioTmp and swaps that folder in for
// Archivio (ModificaArchivio::sostituisciCartella). Before the swap Lotto.dat and Nazionale.dat must
// read as an archive that continues the present one (BackupArchivio::verificaSostituto; `conferma`
// answers the question about a shorter archive), and `primaDellaSostituzione` (the windows closing)
// must not refuse. `progresso` is called with the number of files done. On false Archivio is
// unchanged, ArchivioTmp is gone and `errore` says why (empty when the user declined a question or
// stopped the download). `avviso` gets what the user is to be told besides a success (an old
// ArchivioPrecedente set aside on the way), as a start tells it.
bool PrelevaArchivio(const QUrl &server, const QStringList &file, const std::function<void(int)> &progresso,
                     QString *errore = nullptr, const std::function<bool(const QString &)> &conferma = {},
                     const std::function<bool()> &primaDellaSostituzione = {}, QString *avviso = nullptr);

} // namespace Scaricamento
