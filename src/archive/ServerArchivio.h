#pragma once
// The download server: its address is the settings key ServerArchivio of Impostazioni/Velmora.ini
// (http or https, optionally with a folder), and on it the version file and the archive files lie
// at fixed places. The publishing tool writes exactly this layout.
#include <QString>
#include <QUrl>

namespace ServerArchivio {

inline constexpr char Chiave[] = "ServerArchivio";
// The fixed places on the server, relative to its address.
inline constexpr char FileVersione[] = "download/backup.txt";
inline constexpr char CartellaArchivio[] = "Download/Archivio";

// The settings file that holds the key, as the user's system writes its path.
QString fileImpostazioni();

// The server's address from the key's value: an http or https address with a host, no query and no
// fragment. Otherwise an invalid URL and, in `messaggio`, what the user is told (empty value: no
// server set).
QUrl indirizzo(const QString &valore, QString *messaggio = nullptr);
// The address read from the settings file (the shared state).
QUrl corrente(QString *messaggio = nullptr);

// The address of a file at one of the fixed places: `relativo` is appended to the server's folder.
QUrl file(const QUrl &server, const QString &relativo);
QUrl versione(const QUrl &server);
// "Lotto.dat" -> <server>/Download/Archivio/Lotto.txt
QUrl fileArchivio(const QUrl &server, const QString &nomeSulServer);

// How long a page, the version file or the latest draw's page, may keep the program waiting: 30 s
// (an archive file twice as long). Tests shorten it.
int attesaMs();
void impostaAttesa(int ms);

} // namespace ServerArchivio
