#pragma once
// Record access to Archivio/Lotto.dat and Archivio/Nazionale.dat.
#include "core/Records.h"
#include <QString>
#include <QVector>

namespace ArchivioFile {

// Whole records only: bytes after the last whole record are not counted.
qint32 contaEstrazioni(const QString &percorsoLotto);

// Record n (from 1). False when the record does not exist or cannot be read; the buffer is then untouched.
bool leggiEstrazione(const QString &percorsoLotto, qint32 n, RecordEstrazione &out);
// Draw n's Nazionale record (k = n - 7439); false and untouched for k <= 0 or a missing record.
bool leggiEstrazioneNazionale(const QString &percorsoNazionale, qint32 n, RecordNazionale &out);

// One bulk read of the whole archive (or of draws da..a, both included, clipped to the file). A file
// that is there but cannot be read (not a regular file, no permission) reads as empty, and `errore`
// gets why; a missing file is just empty.
QVector<RecordEstrazione> leggiTutte(const QString &percorsoLotto, QString *errore = nullptr);
QVector<RecordEstrazione> leggiIntervallo(const QString &percorsoLotto, qint32 da, qint32 a, QString *errore = nullptr);
QVector<RecordNazionale> leggiTutteNazionale(const QString &percorsoNazionale, QString *errore = nullptr);

// Appends draw totale+1 to Lotto.dat (over whatever stood from record totale+1 on) and, when it is draw
// 7440 or later, writes its record as record totale+1-7439 of Nazionale.dat (a shorter file is filled
// with zeros up to it). Both files change together or neither (ModificaArchivio::sostituisci); a draw
// the archive's rule refuses after the last one (ControlloArchivio::collocata) is not written. On
// failure the error is returned. `inizioRicerca` > 0: the start of the search interval that goes with
// the new draw, kept in the journal until ModificaArchivio::concludi() (ModificaArchivio::sostituisci).
bool accodaEstrazione(const QString &percorsoLotto, const QString &percorsoNazionale, qint32 totale,
                      const RecordEstrazione &estrazione, const RecordNazionale &nazionale, QString *errore,
                      qint32 inizioRicerca = 0);

} // namespace ArchivioFile
