#pragma once
// The saved series (Impostazioni/Serie, 40-byte records) and the reading of a series text.
#include "core/Stato.h"
#include <QString>
#include <QVector>
#include <array>

namespace SerieFile {

// Impostazioni/Serie and its temporary copy in the program folder of the shared state.
QString percorso();
QString percorsoTemporaneo();

void recordDaByte(const char *byte, RecordSerie &out);
void byteDaRecord(const RecordSerie &r, char *byte);
RecordSerie recordDaNumeri(const QVector<int> &numeri); // at most 20, the rest 0

// The series of a record: positions from 1 up to the first 0.
QVector<int> numeri(const RecordSerie &r);
// The archive window's line: "-" and each number in two characters, then "    S_" and k.
QString rigaArchivio(const RecordSerie &r, qint32 k);

// Whole records only; a missing file is an empty archive.
qint32 conta(const QString &file);
bool leggi(const QString &file, qint32 k, RecordSerie &out);
// A file that is there but cannot be read (a pipe, a device, a link) reads as empty; `errore` says why.
QVector<RecordSerie> leggiTutte(const QString &file, QString *errore = nullptr);
// Creates the file empty when it is missing (the listing does).
bool creaSeMancante(const QString &file);
// Writes the record as record conta + 1 (over a partial tail); a missing file is created.
// False with the reason on failure (the records already there stay as they were).
bool accoda(const QString &file, const RecordSerie &r, QString *errore = nullptr);
// Removes record k (1..conta): the only record removes the file; otherwise the kept records are
// written whole to `temporaneo`, which then replaces the file.
bool elimina(const QString &file, const QString &temporaneo, qint32 k, QString *errore = nullptr);
bool svuota(const QString &file);

} // namespace SerieFile
