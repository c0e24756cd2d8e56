/*
 * Maps draw numbers, counted from 1, to fixed-size records in two binary files, and counts, reads
 * and appends them. Single reads share one bounds-checked helper, while bulk reads fetch a block
 * at once and return whole records only. Appending loads both files into memory, checks the new
 * draw against the last stored one, patches the buffers and hands them over for a joint
 * replacement. No state is kept between calls, so the caller supplies the current total when
 * appending.
 */
#include "core/ArchivioFile.h"
#include "core/ControlloArchivio.h"
#include "core/FileSicuro.h"
#include "core/ModificaArchivio.h"
#include <QFileInfo>

namespace ArchivioFile {

qint32 contaEstrazioni(const QString &percorsoLotto)
{
    // Only a regular file holds draws: what the readers refuse (another kind of file, one above the
    // limit) counts none.
    if (!FileSicuro::fileRegolare(percorsoLotto))
        return 0;
    const qint64 len = QFileInfo(percorsoLotto).size();
    if (len <= 0 || len > FileSicuro::Massimo::Lotto)
        return 0;
    return qint32(len / RecordEstrazione::Dimensione);
}

static bool leggiRecord(const QString &percorso, qint64 massimo, qint64 offset, int dim, char *buf)
{
    QFile f;
    if (!FileSicuro::apri(percorso, f, massimo).isEmpty())
        return false;
    // A record that starts or ends outside the file is refused before any reading, so a truncated
    // last record counts as missing.
    if (offset < 0 || offset + dim > f.size() || !f.seek(offset))
        return false;
    return f.read(buf, dim) == dim;
}

bool leggiEstrazione(const QString &percorsoLotto, qint32 n, RecordEstrazione &out)
{
    if (n < 1)
        return false;
    char buf[RecordEstrazione::Dimensione];
    // out is filled only once the whole record sits in buf, which is how a failed read leaves the
    // caller's record as it was. Draw 1 lies at offset 0 and draw 3 at 2 * Dimensione; the product
    // is taken in qint64 so that a large n cannot overflow.
    if (!leggiRecord(percorsoLotto, FileSicuro::Massimo::Lotto, qint64(n - 1) * RecordEstrazione::Dimensione,
                     RecordEstrazione::Dimensione, buf))
        return false;
    out.leggiDa(buf);
    return true;
}

bool leggiEstrazioneNazionale(const QString &percorsoNazionale, qint32 n, RecordNazionale &out)
{
    // Draw 7440 gives k = 1 and offset 0; draw 7439 gives k = 0 and is refused.
    const qint32 k = n - (PrimaEstrazioneNazionale - 1);
    if (k < 1)
        return false;
    char buf[RecordNazionale::Dimensione];
    if (!leggiRecord(percorsoNazionale, FileSicuro::Massimo::Nazionale, qint64(k - 1) * RecordNazionale::Dimensione,
                     RecordNazionale::Dimensione, buf))
        return false;
    out.leggiDa(buf);
    return true;
}

QVector<RecordEstrazione> leggiIntervallo(const QString &percorsoLotto, qint32 da, qint32 a, QString *errore)
{
    QVector<RecordEstrazione> out;
    QFile f;
    if (const QString e = FileSicuro::apri(percorsoLotto, f, FileSicuro::Massimo::Lotto); !e.isEmpty()) {
        // On success or for a missing file errore keeps whatever the caller had put in it.
        if (errore && FileSicuro::esiste(percorsoLotto))
            *errore = e;
        return out;
    }
    const qint32 totale = qint32(qMin(f.size(), FileSicuro::Massimo::Lotto) / RecordEstrazione::Dimensione);
    // With 5 records in the file, 0..9 becomes 1..5, and 7..9 becomes the empty range 7..5.
    // Clipping also keeps the count below from overflowing when leggiTutte() passes the largest
    // qint32 as the end.
    da = qMax(da, 1);
    a = qMin(a, totale);
    if (da > a)
        return out;
    const qint64 n = a - da + 1;
    if (!f.seek(qint64(da - 1) * RecordEstrazione::Dimensione))
        return out;
    out.resize(n);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // The in-memory record is the disk record: read straight into it.
    static_assert(sizeof(RecordEstrazione) == RecordEstrazione::Dimensione);
    const qint64 letti = f.read(reinterpret_cast<char *>(out.data()), n * RecordEstrazione::Dimensione) / RecordEstrazione::Dimensione;
    // The vector was sized for the full range before the read; it shrinks to the whole records
    // that arrived, so a short read leaves no blank ones at the end.
    out.resize(qMax<qint64>(letti, 0));
#else
    const QByteArray dati = f.read(n * RecordEstrazione::Dimensione);
    const qint64 letti = dati.size() / RecordEstrazione::Dimensione;
    out.resize(letti);
    for (qint64 i = 0; i < letti; ++i)
        out[i].leggiDa(dati.constData() + i * RecordEstrazione::Dimensione);
#endif
    return out;
}

QVector<RecordEstrazione> leggiTutte(const QString &percorsoLotto, QString *errore)
{
    return leggiIntervallo(percorsoLotto, 1, std::numeric_limits<qint32>::max(), errore);
}

QVector<RecordNazionale> leggiTutteNazionale(const QString &percorsoNazionale, QString *errore)
{
    QVector<RecordNazionale> out;
    QByteArray dati;
    if (const QString e = FileSicuro::leggi(percorsoNazionale, dati, FileSicuro::Massimo::Nazionale); !e.isEmpty()) {
        if (errore && FileSicuro::esiste(percorsoNazionale))
            *errore = e;
        return out;
    }
    const qint64 n = dati.size() / RecordNazionale::Dimensione;
    out.resize(n);
    for (qint64 i = 0; i < n; ++i)
        out[i].leggiDa(dati.constData() + i * RecordNazionale::Dimensione);
    return out;
}

bool accodaEstrazione(const QString &percorsoLotto, const QString &percorsoNazionale, qint32 totale,
                      const RecordEstrazione &estrazione, const RecordNazionale &nazionale, QString *errore,
                      qint32 inizioRicerca)
{
    auto fallito = [errore](const QString &e) {
        if (errore)
            *errore = e;
        return false;
    };
    QByteArray lotto, naz;
    // A missing file starts as an empty buffer, so the first draw can create the archive. One that
    // exists but cannot be read stops the append here, before anything could replace it.
    if (FileSicuro::esiste(percorsoLotto))
        if (const QString e = FileSicuro::leggi(percorsoLotto, lotto, FileSicuro::Massimo::Lotto); !e.isEmpty())
            return fallito(e);
    if (FileSicuro::esiste(percorsoNazionale))
        if (const QString e = FileSicuro::leggi(percorsoNazionale, naz, FileSicuro::Massimo::Nazionale); !e.isEmpty())
            return fallito(e);
    // Nothing the archive's rule refuses is stored: the new draw after the last one.
    RecordEstrazione ultima;
    // The previous draw takes part in the check only if the file really holds it: with totale = 0,
    // or fewer than totale records, collocata() gets nullptr.
    const bool conUltima = totale >= 1 && lotto.size() >= qint64(totale) * RecordEstrazione::Dimensione;
    if (conUltima)
        ultima.leggiDa(lotto.constData() + qint64(totale - 1) * RecordEstrazione::Dimensione);
    if (const QString e = ControlloArchivio::collocata(totale + 1, estrazione, &nazionale, conUltima ? &ultima : nullptr, nullptr);
        !e.isEmpty())
        return fallito(e);
    auto scriviA = [](QByteArray &dati, qint64 offset, const char *rec, int dim) {
        if (dati.size() < offset + dim)
            dati.resize(offset + dim, '\0'); // a gap before the record is filled with zeros
        memcpy(dati.data() + offset, rec, size_t(dim));
    };
    char rec[RecordEstrazione::Dimensione];
    estrazione.scriviIn(rec);
    scriviA(lotto, qint64(totale) * RecordEstrazione::Dimensione, rec, RecordEstrazione::Dimensione);
    // totale = 7438 gives k = 0 and naz goes back as it was read; totale = 7439 gives k = 1, the
    // first record. With k = 3 an empty naz grows to three records, the first two zeroed.
    const qint32 k = totale + 1 - (PrimaEstrazioneNazionale - 1);
    if (k >= 1) {
        char recN[RecordNazionale::Dimensione];
        nazionale.scriviIn(recN);
        scriviA(naz, qint64(k - 1) * RecordNazionale::Dimensione, recN, RecordNazionale::Dimensione);
    }
    const QString e = ModificaArchivio::sostituisci(percorsoLotto, lotto, percorsoNazionale, naz, nullptr, inizioRicerca);
    return e.isEmpty() || fallito(e);
}

} // namespace ArchivioFile
