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

// One bulk read of the whole archive (or of draws da..a, both included, clipped to the file).
QVector<RecordEstrazione> leggiTutte(const QString &percorsoLotto);
QVector<RecordEstrazione> leggiIntervallo(const QString &percorsoLotto, qint32 da, qint32 a);
QVector<RecordNazionale> leggiTutteNazionale(const QString &percorsoNazionale);

// Appends draw totale+1 to Lotto.dat and, when it is draw 7440 or later, its record to Nazionale.dat.
// Both files change or neither: on any failure both are put back byte for byte and the error is returned.
bool accodaEstrazione(const QString &percorsoLotto, const QString &percorsoNazionale, qint32 totale,
                      const RecordEstrazione &estrazione, const RecordNazionale &nazionale, QString *errore);

// Writes bytes at offset, remembering what was there so that the write can be undone.
struct ScritturaAnnullabile
{
    QString percorso;
    qint64 lunghezzaPrima = -1;
    bool esistevaPrima = true;
    qint64 offset = 0;
    QByteArray vecchiByte;
    bool scrivi(qint64 offset, const QByteArray &dati, QString *errore);
    bool annulla();
};

// Test hook: when set, called before each file write with the file's path; returning false fails that write.
using GuastoIniettato = bool (*)(const QString &percorso);
void impostaGuasto(GuastoIniettato g);
GuastoIniettato guastoAttivo(); // the hook set, for the other writers of the archive

} // namespace ArchivioFile
