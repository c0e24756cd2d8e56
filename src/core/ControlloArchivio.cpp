#include "core/ControlloArchivio.h"
#include "core/Records.h"
#include <QDate>
#include <QtEndian>

namespace ControlloArchivio {

namespace {

constexpr int L = RecordEstrazione::Dimensione;
constexpr int N = RecordNazionale::Dimensione;

qint16 campo(const QByteArray &dati, qint64 offset) { return qFromLittleEndian<qint16>(dati.constData() + offset); }

QDate dataDi(const QByteArray &dati, qint64 offset)
{
    return QDate(campo(dati, offset + 4), campo(dati, offset + 2), campo(dati, offset));
}

bool stessaData(const QByteArray &a, qint64 oa, const QByteArray &b, qint64 ob)
{
    return memcmp(a.constData() + oa, b.constData() + ob, 6) == 0;
}

QString testoData(const QByteArray &dati, qint64 offset)
{
    return QStringLiteral("%1/%2/%3")
        .arg(campo(dati, offset), 2, 10, QLatin1Char('0'))
        .arg(campo(dati, offset + 2), 2, 10, QLatin1Char('0'))
        .arg(campo(dati, offset + 4));
}

bool numeriValidi(const QByteArray &dati, qint64 offset, int quanti)
{
    for (int i = 0; i < quanti; ++i) {
        const qint16 v = campo(dati, offset + 2 * i);
        if (v < 0 || v > 90)
            return false;
    }
    return true;
}

// Two equal numbers (0, a wheel not drawn, aside) among `quanti` from `offset`.
bool ripetuti(const QByteArray &dati, qint64 offset, int quanti)
{
    for (int i = 0; i < quanti; ++i) {
        const qint16 v = campo(dati, offset + 2 * i);
        for (int j = i + 1; v != 0 && j < quanti; ++j)
            if (campo(dati, offset + 2 * j) == v)
                return true;
    }
    return false;
}

} // namespace

QString data(const QByteArray &lotto, qint32 n)
{
    if (n < 1 || qint64(n) * L > lotto.size())
        return {};
    return testoData(lotto, qint64(n - 1) * L);
}

QString coerenzaNazionale(const QByteArray &lotto, const QByteArray &nazionale)
{
    if (nazionale.size() % N != 0)
        return QStringLiteral("Nazionale.dat: la lunghezza (%1 byte) non è un multiplo di %2").arg(nazionale.size()).arg(N);
    const qint64 estrazioni = lotto.size() / L;
    const qint64 attesi = qMax<qint64>(0, estrazioni - (PrimaEstrazioneNazionale - 1));
    const qint64 record = nazionale.size() / N;
    if (record != attesi)
        return QStringLiteral("Nazionale.dat contiene %1 record, le %2 estrazioni di Lotto.dat ne richiedono %3")
            .arg(record)
            .arg(estrazioni)
            .arg(attesi);
    for (qint64 k = 1; k <= record; ++k) {
        const qint64 n = k + PrimaEstrazioneNazionale - 1;
        if (!stessaData(nazionale, (k - 1) * N, lotto, (n - 1) * L))
            return QStringLiteral("Nazionale.dat: il record %1 porta la data %2, la sua estrazione N° %3 è del %4")
                .arg(k)
                .arg(testoData(nazionale, (k - 1) * N), QString::number(n), testoData(lotto, (n - 1) * L));
    }
    return {};
}

QString estrazioni(const QByteArray &lotto)
{
    const qint64 totale = lotto.size() / L;
    QDate prima;
    for (qint64 n = 1; n <= totale; ++n) {
        const qint64 o = (n - 1) * L;
        const QDate d = dataDi(lotto, o);
        if (!d.isValid())
            return QStringLiteral("Lotto.dat: l'estrazione N° %1 non ha una data valida (%2)").arg(n).arg(testoData(lotto, o));
        if (prima.isValid() && d <= prima)
            return QStringLiteral("Lotto.dat: l'estrazione N° %1 del %2 non segue la precedente").arg(n).arg(testoData(lotto, o));
        if (!numeriValidi(lotto, o + 6, NumeroRuote * PosizioniRuota))
            return QStringLiteral("Lotto.dat: l'estrazione N° %1 contiene numeri fuori dall'intervallo da 0 a 90").arg(n);
        prima = d;
    }
    return {};
}

QString esamina(const QByteArray &lotto, const QByteArray &nazionale)
{
    if (lotto.isEmpty())
        return QStringLiteral("Lotto.dat non contiene estrazioni");
    if (lotto.size() % L != 0)
        return QStringLiteral("Lotto.dat: la lunghezza (%1 byte) non è un multiplo di %2").arg(lotto.size()).arg(L);
    if (const QString e = estrazioni(lotto); !e.isEmpty())
        return e;
    // A draw that could not be typed (a number twice on one wheel) is not taken from a file either.
    for (qint64 n = 1; n <= lotto.size() / L; ++n)
        for (int w = 1; w <= NumeroRuote; ++w)
            if (ripetuti(lotto, (n - 1) * L + 6 + 2 * PosizioniRuota * (w - 1), PosizioniRuota))
                return QStringLiteral("Lotto.dat: l'estrazione N° %1 del %2 ripete un numero sulla ruota di %3")
                    .arg(n)
                    .arg(testoData(lotto, (n - 1) * L), QLatin1String(NomiRuote[w]));
    if (const QString e = coerenzaNazionale(lotto, nazionale); !e.isEmpty())
        return e;
    for (qint64 k = 1; k <= nazionale.size() / N; ++k) {
        if (!numeriValidi(nazionale, (k - 1) * N + 8, PosizioniRuota))
            return QStringLiteral("Nazionale.dat: il record %1 contiene numeri fuori dall'intervallo da 0 a 90").arg(k);
        if (ripetuti(nazionale, (k - 1) * N + 8, PosizioniRuota))
            return QStringLiteral("Nazionale.dat: il record %1 del %2 ripete un numero")
                .arg(k)
                .arg(testoData(nazionale, (k - 1) * N));
    }
    return {};
}

qint32 primaDiversa(const QByteArray &lotto, const QByteArray &attuale)
{
    const qint64 comuni = qMin(lotto.size(), attuale.size()) / L;
    for (qint64 n = 1; n <= comuni; ++n)
        if (!stessaData(lotto, (n - 1) * L, attuale, (n - 1) * L))
            return qint32(n);
    return 0;
}

} // namespace ControlloArchivio
