#pragma once
// The checked file operations: the one way a file of the program is read, and the one way it is
// replaced. A file is rewritten whole into a fresh temporary file, every write, the sync and the close
// are checked, and only then is it renamed over the old one and its folder synced: at any moment the
// old or the new file is there, never a mix. (A whole folder is swapped by SostituzioneArchivio.)
// Every function returns an empty text on success, otherwise the reason in Italian, fit to be shown.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace FileSicuro {

// The largest size each kind of file the program reads can validly have, with a wide margin. A reader
// takes no more than the limit it is given: a larger file (a damaged one, a sparse one of 100 GB) is
// refused with a message naming the file and the limit before any of it is read, and memory never
// holds more than the limit.
namespace Massimo {
constexpr qint64 KB = 1024;
constexpr qint64 MB = 1024 * KB;
constexpr qint64 Lotto = 128 * MB;        // Archivio/Lotto.dat: over 1,260,000 draws of 106 bytes (today 10,913)
constexpr qint64 Nazionale = 32 * MB;     // Archivio/Nazionale.dat: over 1,800,000 records of 18 bytes
constexpr qint64 Archivio = Lotto;        // any file of an Archivio folder, copied whole by backups and downloads
constexpr qint64 Giornale = 64 * KB;      // Archivio.giornale: two lines of names, sizes and digests
constexpr qint64 Impostazioni = 1 * MB;   // Velmora.ini, MenuDesigner.ini: a few keys and up to 100 links
constexpr qint64 Versione = 64 * KB;      // backupchk.txt, the download server's version file: four fields
constexpr qint64 Serie = 64 * MB;         // Impostazioni/Serie: over 1,600,000 series of 40 bytes
constexpr qint64 Formazioni = 64 * MB;    // Impostazioni/Formazioni: at most 32,767 tables of 1204 bytes (38 MB)
constexpr qint64 Contabilita = 16 * MB;   // Impostazioni/Contabilita: at most 32,767 entries of 169 bytes (5.3 MB)
constexpr qint64 Sistema = 1 * MB;        // a *.ten file: 100 groups of 30 numbers stay far below
constexpr qint64 Immediati = 64 * MB;     // Impostazioni/Immediati, the table of reduced systems (shipped: 24 KB)
constexpr qint64 Sviluppo = 256 * MB;     // Impostazioni/Filen: 1,961,256 lines of at most 43 bytes for 24 numbers
} // namespace Massimo

// A limit as the user reads it: "64 KB", "128 MB".
QString dimensione(qint64 byte);

// "Impossibile leggere <name>: il file supera la dimensione massima di <limit>"
QString troppoGrande(const QString &percorso, qint64 massimo);

// "Impossibile salvare <name>: il file supererebbe la dimensione massima di <limit>": a writer never
// writes what its reader would refuse.
QString troppoGrandePerSalvare(const QString &percorso, qint64 massimo);

// Where a file the program cannot use is set aside, kept for whoever wants to look at it:
// "<path>.danneggiato", or the first free of "<path>.danneggiato.1", ".2", ... (never over one set
// aside before; empty when every name up to ".9999" is taken).
QString nomeDaParte(const QString &percorso);

// The rule of a whole rewrite's hidden temporary name, "<folder>/.<name>.nuovo": the temporary file of
// a rewrite that names none of its own, and the new copy of a folder built beside it. A name too long
// for that gets a shorter temporary name.
QString temporaneoNascosto(const QString &percorso);

// Rewrites `percorso` with `dati` through `temporaneo` (temporaneoNascosto() when empty). On failure the old
// file is as it was and the temporary file is gone; a failure before the replacement is told of
// `percorso`, the file the user knows, with what to do. A name longer than the file system takes is
// refused before anything is written.
QString scrivi(const QString &percorso, const QByteArray &dati, const QString &temporaneo = {});

// The two halves of scrivi, for a change of several files at once: prepara leaves `temporaneo`
// complete and synced (a file of that name is replaced, a folder is an error); metti renames it (or a
// folder) over `percorso` and syncs the folders.
QString prepara(const QString &temporaneo, const QByteArray &dati);
QString metti(const QString &temporaneo, const QString &percorso);

// Reads a regular file whole; a link is refused ("è un collegamento"), and so is any other kind of file
// (a folder, a pipe, a socket, a device: "non è un file ordinario") before it is opened, and a file
// larger than `massimo` bytes (one of the limits above). Never waits on a pipe.
QString leggi(const QString &percorso, QByteArray &out, qint64 massimo);
// Opens a regular file for reading as leggi does, for the readers that read records by position.
QString apri(const QString &percorso, QFile &file, qint64 massimo);
// Copies a regular file of at most `massimo` bytes (never through a link, never a device) over `a` as
// scrivi does.
QString copia(const QString &da, const QString &a, qint64 massimo, const QString &temporaneo = {});
// Removes a file or a link (never what it points to); a missing file is no error.
QString rimuovi(const QString &percorso);
// Makes an empty regular file where nothing stands (a file already there is left as it is, and is no
// error); never through a link.
QString creaVuoto(const QString &percorso);
// Opens `percorso` as a new file for writing, in place and without a temporary name (a scratch file that
// its command deletes when it ends): whatever stood at that name is removed first, a link as a link.
QString apriNuovo(const QString &percorso, QFile &file);
// Creates one folder; an existing one is an error.
QString creaCartella(const QString &percorso);
// Every entry of a folder, hidden ones included, by name (none when it cannot be read: `perche` then
// says why).
QStringList voci(const QString &cartella, QString *perche = nullptr);
// A folder's entries (a rename, a new or removed file) reach the disk; a file system that cannot sync
// a folder is no error.
void sincronizzaCartella(const QString &cartella);
// Removes an empty folder; one that holds anything is an error, and stays.
QString rimuoviCartellaVuota(const QString &percorso);
// Removes a folder with everything in it. Links are removed as links and never followed, so nothing
// outside the folder is touched; a link in place of the folder is removed itself.
QString rimuoviAlbero(const QString &percorso);

// The program's own folders inside the program folder (`proprie`, by name) are used only as real
// folders: one replaced by a link to a folder elsewhere is refused by every function here, so that nothing
// is read from it, nothing is written, renamed or removed through it, and the link itself stays. Set once
// the program folder is known (Stato::impostaCartella); with none set, nothing is refused on this account.
void impostaCartellaProgramma(const QString &cartella, const QStringList &proprie);
// The own folder that `percorso` is, or lies inside, when that folder is a link; empty otherwise.
QString cartellaCollegata(const QString &percorso);
// "La cartella <name> è un collegamento a un'altra cartella: il programma legge e scrive solo nelle
// cartelle che stanno nella sua cartella, mai attraverso un collegamento." when `percorso` is, or lies
// inside, a linked own folder (a link to a file, or to nothing, is told as such: "La cartella <name> è
// un collegamento a un file (<target>), non a una cartella: ..."); empty otherwise.
QString rifiutoCollegamento(const QString &percorso);
// "Al posto della cartella <name> c'è un file: il programma non lo usa e non lo elimina. Spostarlo altrove
// (<path>), poi ripetere l'operazione." when something that is no folder (nor a link) stands at
// `percorso`; empty otherwise.
QString fileAlPosto(const QString &percorso);

// Anything at that name, a broken link included. Inside a linked own folder something may be there, but
// it is neither a regular file nor a real folder for the program: the two below answer false.
bool esiste(const QString &percorso);
bool fileRegolare(const QString &percorso); // a regular file, not a link to one
bool cartellaVera(const QString &percorso); // a folder, not a link to one

// For a writer that keeps its own descriptor open: writes all of `resto` bytes, at `posizione` when it
// is not negative (unbuffered: every write is checked, none is left in a buffer whose failure nobody
// sees); then syncs (with the waiting hook below when `conAttesa`) and closes. 0 or the error; a file
// system that cannot sync a file is no error.
int scriviTutto(int fd, const char *p, qint64 resto, qint64 posizione = -1);
int chiudiSincronizzato(int fd, bool conAttesa);

// While a sync (fsync of a file or a folder) waits for the disk: when set, the sync runs on a helper
// thread and this is called about every 10 ms on the calling thread, which lets a long run on the
// interface thread keep its window painted. The step after the sync still waits for it to end.
using AttesaSincronizzazione = void (*)();
void impostaAttesaSincronizzazione(AttesaSincronizzazione a);

// Test hook: when set, called with the path before each step that writes (the temporary file of
// prepara, the file or folder of metti); returning false
// fails that step as a full disk would. It may be called on a print's own thread.
using Guasto = bool (*)(const QString &percorso);
void impostaGuasto(Guasto g);

} // namespace FileSicuro
