#pragma once
// The two archive files change together or not at all. A change writes both new files whole into
// Archivio/LottoTemp and Archivio/NazionaleTemp, then a small journal, Archivio.giornale in the
// program folder, that names the old and the new content of each file; only then are the temporary
// files renamed over the archive files, and the journal goes last. A start after an interruption reads
// the journal and finishes the change when both new files are complete, or finds it never began.
#include "core/SostituzioneArchivio.h"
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

// What a name in an Archivio folder is to the program: a file of the archive's own (the archive files and
// "Super.txt" that a download brings beside them), a temporary copy of one that their writers make
// (LottoTemp, NazionaleTemp, ".<name>.nuovo"), or nothing of the program's. The one rule of the start
// and of every swap.
SostituzioneArchivio::Nome nomeDellArchivio(const QString &nome);
// The files of an Archivio folder that a restore or a download keeps in the new folder unless it holds
// its own by that name: every regular file (hidden ones too) but the program's temporary copies.
QStringList daPortare(const QString &archivio);

// The folder swap of a restore or a download: `nuova`, complete and checked, takes the place of the
// Archivio folder of the program folder (through ArchivioPrecedente, SostituzioneArchivio::sostituisci).
// Nothing of the old folder goes that the new one does not replace: its files of daPortare() that
// `nuova` lacks are copied into it first, and whatever else the new folder lacks (subfolders, pipes,
// links) moves into it once it has the name. The journal, which named the files replaced, goes as soon as
// the new folder has the name, before the old folder goes; while it cannot go, the old folder stays for
// the next start. `detto` gets what the user is to be told besides, also on success (an old
// ArchivioPrecedente whose other content was set aside, or that could not be emptied).
QString sostituisciCartella(const QString &cartellaProgramma, const QString &nuova, QString *detto = nullptr);
// Why that swap cannot be made at all, for a restore or a download to say before any work (empty when
// it can): Archivio or ArchivioPrecedente is a link, or a file stands in its place (nonCartella()), or
// ArchivioPrecedente holds the only copy of Lotto.dat or Nazionale.dat, which Archivio lacks: the next
// start puts it back (the swap itself puts back a Super.txt).
QString sostituzioneRifiutata(const QString &cartellaProgramma);
// What stands at Archivio or ArchivioPrecedente (`nome`) when it is neither a real folder nor a link
// (links are told with the other own folders): a file, a pipe. Nothing is done with it; the start tells
// it, and a restore and a download refuse with the same words. Empty when there is none.
QString nonCartella(const QString &cartellaProgramma, const QString &nome);

// Start-up (RipresaArchivio), with ArchivioPrecedente beside a real Archivio folder: a journal that fits
// the old folder's files and not those of Archivio was the old archive's (a restore or a download removes
// it before the old folder), and goes without a word; a start it carried is not for this archive.
void scartaGiornaleDelPrecedente(const QString &cartellaProgramma);
// Start-up, once the folders are settled: finishes or drops an interrupted change of the two files in a
// real Archivio folder (removing temporary copies left without a journal; a journal that names anything
// but the two archive files, their temporary copies and the start of the search interval, or cannot be
// read, is set aside untouched as Archivio.giornale.danneggiato, or .danneggiato.1, .2 ... beside
// earlier ones; a finished change puts the journal's start of the search interval into
// Impostazioni/Velmora.ini, making the file with the defaults when it is missing, and passes over one
// the file already holds). A journal waits, untouched, for a real Archivio folder, and a start for a real
// Impostazioni folder. Returns what the user must be told.
QStringList riprendiModifica(const QString &cartellaProgramma);

} // namespace ModificaArchivio
