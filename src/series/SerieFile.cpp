/*
 * Turns series of up to twenty numbers into fixed 40-byte records and keeps them in one archive
 * file without a header, so a record's number alone gives its offset. The byte converters are the
 * one place that knows the layout; reading, appending and deleting go through them. Changes are
 * built whole in memory and handed to FileSicuro, so no record is edited in place. Record numbers
 * count from 1 and shift down after a deletion.
 */
#include "series/SerieFile.h"
#include "core/FileSicuro.h"
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace SerieFile {

QString percorso() { return App().percorso(QStringLiteral("Impostazioni/Serie")); }
QString percorsoTemporaneo() { return App().percorso(QStringLiteral("Impostazioni/Serie2")); }

void recordDaByte(const char *byte, RecordSerie &out)
{
    // Each number takes two bytes, low byte first, whatever the machine's own order.
    for (int i = 0; i < 20; ++i)
        out.Numeri[i] = qFromLittleEndian<qint16>(byte + 2 * i);
}

void byteDaRecord(const RecordSerie &r, char *byte)
{
    for (int i = 0; i < 20; ++i)
        qToLittleEndian<qint16>(r.Numeri[i], byte + 2 * i);
}

RecordSerie recordDaNumeri(const QVector<int> &numeri)
{
    RecordSerie r;
    // Numbers past the twentieth are dropped without notice.
    for (int i = 0; i < qMin<int>(20, numeri.size()); ++i)
        r.Numeri[i] = qint16(numeri[i]);
    return r;
}

QVector<int> numeri(const RecordSerie &r)
{
    QVector<int> out;
    // A zero ends the series even when numbers follow it: 5, 12, 0, 7 gives 5, 12.
    for (int i = 0; i < 20 && r.Numeri[i] != 0; ++i)
        out.append(r.Numeri[i]);
    return out;
}

QString rigaArchivio(const RecordSerie &r, qint32 k)
{
    QString s;
    // Padding keeps the columns aligned: 5 and 12 in record 3 give "-5 -12    S_3".
    for (int n : numeri(r))
        s += QLatin1Char('-') + QString::number(n).leftJustified(2, QLatin1Char(' '));
    return s + QStringLiteral("    S_") + QString::number(k);
}

qint32 conta(const QString &file)
{
    // Only a regular file holds series: what the readers refuse (another kind of file, one above the
    // limit) counts none.
    if (!FileSicuro::fileRegolare(file) || QFileInfo(file).size() > FileSicuro::Massimo::Serie)
        return 0;
    // The division drops a partial tail: 85 bytes count as 2 records.
    return qint32(QFileInfo(file).size() / RecordSerie::Dimensione);
}

bool leggi(const QString &file, qint32 k, RecordSerie &out)
{
    QFile f;
    if (k < 1 || !FileSicuro::apri(file, f, FileSicuro::Massimo::Serie).isEmpty())
        return false;
    // Record 3 starts at byte 80, so the file must hold at least 120 bytes.
    const qint64 off = qint64(k - 1) * RecordSerie::Dimensione;
    char b[RecordSerie::Dimensione];
    if (off + RecordSerie::Dimensione > f.size() || !f.seek(off) || f.read(b, sizeof b) != sizeof b)
        return false;
    recordDaByte(b, out);
    return true;
}

QVector<RecordSerie> leggiTutte(const QString &file, QString *errore)
{
    QVector<RecordSerie> out;
    QByteArray dati;
    if (const QString e = FileSicuro::leggi(file, dati, FileSicuro::Massimo::Serie); !e.isEmpty()) {
        // A missing file leaves `errore` untouched, so the caller should pass in an empty string.
        if (errore && FileSicuro::esiste(file))
            *errore = e;
        return out;
    }
    out.resize(dati.size() / RecordSerie::Dimensione);
    for (int i = 0; i < out.size(); ++i)
        recordDaByte(dati.constData() + i * RecordSerie::Dimensione, out[i]);
    return out;
}

bool creaSeMancante(const QString &file)
{
    return FileSicuro::creaVuoto(file).isEmpty(); // never cuts an existing file short
}

static void imposta(QString *errore, const QString &testo)
{
    // On success the callers pass an empty text, which clears an old message.
    if (errore)
        *errore = testo;
}

bool accoda(const QString &file, const RecordSerie &r, QString *errore)
{
    QByteArray dati;
    QString e;
    if (FileSicuro::esiste(file))
        e = FileSicuro::leggi(file, dati, FileSicuro::Massimo::Serie);
    if (e.isEmpty()) {
        // The new record takes the place of a partial tail, as a write at record conta + 1 would.
        dati.truncate(dati.size() - dati.size() % RecordSerie::Dimensione);
        char b[RecordSerie::Dimensione];
        byteDaRecord(r, b);
        dati.append(b, sizeof b);
        e = FileSicuro::scrivi(file, dati, file + QLatin1Char('2'));
    }
    // A failed read skips the write and arrives here with its reason still in `e`.
    imposta(errore, e);
    return e.isEmpty();
}

bool elimina(const QString &file, const QString &temporaneo, qint32 k, QString *errore)
{
    QString e0;
    // Reading whole records means a partial tail is not carried into the rewritten file.
    const QVector<RecordSerie> tutte = leggiTutte(file, &e0);
    if (!e0.isEmpty()) {
        imposta(errore, e0);
        return false;
    }
    // This also catches a missing file, which reads as no records and gives no error.
    if (k < 1 || k > tutte.size()) {
        imposta(errore, QStringLiteral("Serie inesistente"));
        return false;
    }
    if (tutte.size() == 1) {
        const QString e = FileSicuro::rimuovi(file);
        imposta(errore, e);
        return e.isEmpty();
    }
    // The kept records go whole into a fresh temporary file; only then does it take the old file's place.
    QByteArray dati;
    dati.reserve((tutte.size() - 1) * RecordSerie::Dimensione);
    for (int i = 0; i < tutte.size(); ++i) {
        if (i + 1 == k)
            continue;
        char b[RecordSerie::Dimensione];
        byteDaRecord(tutte[i], b);
        dati.append(b, sizeof b);
    }
    const QString e = FileSicuro::scrivi(file, dati, temporaneo);
    imposta(errore, e);
    return e.isEmpty();
}

bool svuota(const QString &file)
{
    return FileSicuro::rimuovi(file).isEmpty();
}

} // namespace SerieFile
