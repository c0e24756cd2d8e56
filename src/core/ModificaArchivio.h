#pragma once
// The two archive files change together or not at all. A change writes both new files whole into
// Archivio/LottoTemp and Archivio/NazionaleTemp, then a small journal, Archivio.giornale in the
// program folder, that names the old and the new content of each file; only then are the temporary
// files renamed over the archive files, and the journal goes last. A start after an interruption reads
// the journal and finishes the change when both new files are complete, or finds it never began.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ModificaArchivio {

// The journal of the archive whose Lotto.dat is `percorsoLotto`: beside its Archivio folder.
QString percorsoGiornale(const QString &percorsoLotto);

// Puts `lotto` and `nazionale` in place of both files. Empty on success. On failure both files are as
// they were and the text says why; `daCompletare` is set in the one case (a second failure while
// undoing the first) in which the change is left to the journal, to be finished at the next start.
// `inizioRicerca` (a new draw: the start of the search interval that goes with the new files, > 0)
// goes into the journal, which then stays after success until concludi(): the caller writes the start
// into the settings file in between, and a start after a crash or a failure there writes it as it
// finishes the change. A later change carries a start still waiting in the journal into its own.
QString sostituisci(const QString &percorsoLotto, const QByteArray &lotto, const QString &percorsoNazionale,
                    const QByteArray &nazionale, bool *daCompletare = nullptr, qint32 inizioRicerca = 0);
// The change sostituisci() left open for the settings file is over (the settings file holds the start
// of the interval): its journal goes. Only a journal whose archive files are both in place goes; one
// that still has a change to finish stays for the next start.
void concludi(const QString &percorsoLotto);
// After a new draw stored with its `inizioRicerca`: the shared state's start of the search interval goes
// into the settings file and then the journal goes (concludi). Empty when saved; otherwise what the
// user is told: the draw is stored, and the next start saves the start from the journal.
QString salvaInizioRicerca(const QString &percorsoLotto);

// The files of an Archivio folder that are the program's own: the archive files, "Super.txt" that a
// download brings beside them, and the temporary copies their writers make (LottoTemp, NazionaleTemp,
// ".<name>.nuovo"). What a swap leaves in ArchivioPrecedente is these: the one rule of the start and of
// every swap.
bool fileDellArchivio(const QString &nome);

// The folder swap of a restore or a download: `nuova`, complete and checked, takes the place of the
// Archivio folder of the program folder (through ArchivioPrecedente, SostituzioneArchivio::sostituisci).
// The journal, which named the files replaced, goes as soon as the new folder has the name, before the
// old folder goes; while it cannot go, the old folder stays for the next start. `detto` gets what the
// user is to be told besides, also on success (an old ArchivioPrecedente whose other content was set
// aside).
QString sostituisciCartella(const QString &cartellaProgramma, const QString &nuova, QString *detto = nullptr);
// Why that swap cannot be made at all, for a restore or a download to say before any work (empty when
// it can): Archivio or ArchivioPrecedente is a link to a folder elsewhere; a file (not a folder) stands
// at ArchivioPrecedente, told as the start tells it; or ArchivioPrecedente holds the only copy of the
// archive, beside an Archivio folder without its files, which the next start puts back.
QString sostituzioneRifiutata(const QString &cartellaProgramma);

// Start-up, before the archive is read: puts back an interrupted swap of the Archivio folder (the archive
// files of an ArchivioPrecedente beside an Archivio folder that has neither of them go back into it, and
// the user is told; otherwise the old folder left beside a complete one is emptied of the files of
// fileDellArchivio() only, anything else being set aside as ArchivioPrecedente.danneggiato, and a journal
// that was that old folder's is dropped; a file in place of ArchivioPrecedente is told and left), finishes
// or drops an interrupted change of the two files (removing temporary copies left without a journal;
// a journal that names anything but the two archive files, their temporary copies and the start of the
// search interval, or cannot be read, is set aside untouched as Archivio.giornale.danneggiato, or
// .danneggiato.1, .2 ... beside earlier ones; a finished change puts the journal's start of the search
// interval into Impostazioni/Velmora.ini, making the file with the defaults when it is missing, and
// passes over one the file already holds), removes what a cut-short run left (working folders, temporary
// files), settles the backup folders of the Backup folder, and checks the archive: the Archivio folder
// there, both files readable regular files and, unless the archive holds nothing yet, valid by
// ControlloArchivio::esamina. It changes no archive file on account of these checks.
// Like the rest of the start it works only in the real folders Archivio and Impostazioni of the program
// folder: one that is a link (to a folder elsewhere) is left as it is, and nothing outside the program
// folder changes.
// Returns what the user must be told (empty when all is in order).
QStringList riprendi(const QString &cartellaProgramma);

} // namespace ModificaArchivio
