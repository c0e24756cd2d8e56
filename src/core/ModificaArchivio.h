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
QString sostituisci(const QString &percorsoLotto, const QByteArray &lotto, const QString &percorsoNazionale,
                    const QByteArray &nazionale, bool *daCompletare = nullptr);

// The folder swap of a restore or a download: `nuova`, complete and checked, takes the place of the
// Archivio folder of the program folder (through ArchivioPrecedente, FileSicuro::sostituisciCartella).
QString sostituisciCartella(const QString &cartellaProgramma, const QString &nuova);

// Start-up, before the archive is read: puts back an interrupted swap of the Archivio folder, finishes
// or drops an interrupted change of the two files (removing temporary copies left without a journal;
// a journal that names anything but the two archive files and their temporary copies, or cannot be
// read, is set aside untouched as Archivio.giornale.danneggiato, or .danneggiato.1, .2 ... beside
// earlier ones), removes what a cut-short run left (working folders, temporary files), settles the
// backup folders of the Backup folder, and checks the archive: the Archivio folder there, both files
// readable regular files and, unless the archive holds nothing yet, valid by ControlloArchivio::esamina.
// It changes no archive file on account of these checks.
// Returns what the user must be told (empty when all is in order).
QStringList riprendi(const QString &cartellaProgramma);

} // namespace ModificaArchivio
