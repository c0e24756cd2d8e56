/*
 * Tests fixed-length draw records against the date and number rules and answers with the first
 * fault found, or with an empty text. controllaEstrazione() judges one draw; estrazioni() runs it
 * over all of Lotto.dat, and coerenzaNazionale() then pairs Nazionale.dat with those draws.
 * esamina() keeps that order, since the pairing takes its dates from Lotto.dat. collocata() judges
 * a single draw between its neighbours and words the answer for a message box. The one shared
 * state is the replacement date behind oggi(), on which the future-date checks depend.
 */
#include "core/ControlloArchivio.h"
#include "core/FileSicuro.h"
#include <QDate>
#include <QDir>
#include <QtEndian>

namespace ControlloArchivio {

namespace {

// Record lengths in bytes. Draws count from 1, so draw n starts at byte (n - 1) * L.
constexpr int L = RecordEstrazione::Dimensione;
constexpr int N = RecordNazionale::Dimensione;

// Works on the raw fields instead of a QDate, so a date that does not exist can still be shown in
// the message that refuses it: 31, 2, 2020 gives "31/02/2020".
QString testoData(qint16 g, qint16 m, qint16 a)
{
    return QStringLiteral("%1/%2/%3").arg(g, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(a);
}
QString testoData(const RecordNazionale &r) { return testoData(r.Giorno, r.Mese, r.Anno); }

// Invalid as constructed, which makes oggi() read the computer's clock.
QDate s_oggi;

// QDate knows month lengths and leap years: 29/2/2024 holds, 29/2/2023 does not.
bool dataValida(const RecordEstrazione &r) { return QDate(r.Anno, r.Mese, r.Giorno).isValid(); }

// The last day a draw may bear: the day after the computer's date.
QDate ultimoGiorno() { return oggi().addDays(1); }

QString testoOggi() { return oggi().toString(QStringLiteral("dd/MM/yyyy")); }

// No wheel drawn: every number 0.
bool senzaRuote(const RecordEstrazione &r)
{
    for (int w = 0; w < NumeroRuote; ++w)
        for (int p = 0; p < PosizioniRuota; ++p)
            if (r.Numeri[w][p] != 0)
                return false;
    return true;
}

// Year, month, day: an order that holds for any field values, a real date or not.
int confronta(const RecordEstrazione &a, const RecordEstrazione &b)
{
    // Negative when `a` is earlier, 0 for the same date. The year decides first, so 31/12/2020
    // comes before 1/1/2021 despite its larger month and day.
    if (a.Anno != b.Anno)
        return a.Anno < b.Anno ? -1 : 1;
    if (a.Mese != b.Mese)
        return a.Mese < b.Mese ? -1 : 1;
    if (a.Giorno != b.Giorno)
        return a.Giorno < b.Giorno ? -1 : 1;
    return 0;
}

// The first number outside 0..90 among `quanti` (-1: none).
int fuoriIntervallo(const qint16 *numeri, int quanti)
{
    // Returns the position, not the number, so the caller can print the bad value. Position 0 is a
    // valid answer, hence the callers test for >= 0.
    for (int i = 0; i < quanti; ++i)
        if (numeri[i] < 0 || numeri[i] > 90)
            return i;
    return -1;
}

// A number found twice among `quanti` (0, a wheel not drawn, aside); 0 when none is.
qint16 ripetuto(const qint16 *numeri, int quanti)
{
    // The test for 0 in the inner condition skips the comparison for a missing number. In 5, 0, 0,
    // 12, 5 the two zeros do not count and the answer is 5; this is also why 0 is free to mean
    // "none".
    for (int i = 0; i < quanti; ++i)
        for (int j = i + 1; numeri[i] != 0 && j < quanti; ++j)
            if (numeri[j] == numeri[i])
                return numeri[i];
    return 0;
}

QString maiuscola(QString t)
{
    // Indexing an empty QString is not allowed, so the empty text returns as it is.
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

} // namespace

QDate oggi() { return s_oggi.isValid() ? s_oggi : QDate::currentDate(); }

void impostaOggi(const QDate &data) { s_oggi = data; }

QString data(const RecordEstrazione &r) { return testoData(r.Giorno, r.Mese, r.Anno); }

QString data(const QByteArray &lotto, qint32 n)
{
    // The product is taken in 64 bits so that a large `n` cannot overflow, and an incomplete
    // record at the end counts as absent.
    if (n < 1 || qint64(n) * L > lotto.size())
        return {};
    RecordEstrazione r;
    r.leggiDa(lotto.constData() + qint64(n - 1) * L);
    return data(r);
}

QString segue(qint32 n, const RecordEstrazione &r, const RecordEstrazione &precedente)
{
    // Strictly later: two draws with the same date fail as well.
    if (confronta(r, precedente) > 0)
        return {};
    return QStringLiteral("l'estrazione N° %1 del %2 non segue la precedente (N° %3 del %4)")
        .arg(n)
        .arg(data(r))
        .arg(n - 1)
        .arg(data(precedente));
}

namespace {
// `ultimo`: ultimoGiorno(), asked once for a whole archive.
QString controllaEstrazione(qint32 n, const RecordEstrazione &r, const RecordEstrazione *precedente, const QDate &ultimo)
{
    // Validity goes first because an invalid QDate sorts before any real date and would slip
    // through the future test below.
    if (!dataValida(r))
        return QStringLiteral("l'estrazione N° %1 non ha una data valida (%2)").arg(n).arg(data(r));
    // If today is the 10th, a draw of the 11th passes and one of the 12th is refused, although the
    // message speaks of today.
    if (QDate(r.Anno, r.Mese, r.Giorno) > ultimo)
        return QStringLiteral("l'estrazione N° %1 del %2 è posteriore alla data di oggi (%3)").arg(n).arg(data(r), testoOggi());
    if (precedente)
        if (const QString e = segue(n, r, *precedente); !e.isEmpty())
            return e;
    // The wheel names are read from index 1 and the numbers from index 0, hence the w - 1.
    for (int w = 1; w <= NumeroRuote; ++w)
        if (const int p = fuoriIntervallo(r.Numeri[w - 1], PosizioniRuota); p >= 0)
            return QStringLiteral("l'estrazione N° %1 contiene numeri fuori dall'intervallo da 0 a 90 (%2 sulla ruota di %3)")
                .arg(n)
                .arg(r.Numeri[w - 1][p])
                .arg(QLatin1String(NomiRuote[w]));
    // A draw that could not be typed (a number twice on one wheel) is not taken from a file either.
    for (int w = 1; w <= NumeroRuote; ++w)
        if (const qint16 v = ripetuto(r.Numeri[w - 1], PosizioniRuota))
            return QStringLiteral("l'estrazione N° %1 del %2 ripete un numero sulla ruota di %3 (numero %4)")
                .arg(n)
                .arg(data(r), QLatin1String(NomiRuote[w]))
                .arg(v);
    // Old draws leave some wheels out, never all of them: a record without any holds no draw.
    if (senzaRuote(r))
        return QStringLiteral("l'estrazione N° %1 del %2 non ha nessuna ruota estratta (tutti i numeri sono 0)").arg(n).arg(data(r));
    return {};
}
} // namespace

QString estrazione(qint32 n, const RecordEstrazione &r, const RecordEstrazione *precedente)
{
    return controllaEstrazione(n, r, precedente, ultimoGiorno());
}

QString nazionale(qint32 n, const RecordNazionale &rn, const RecordEstrazione &r)
{
    // Position in Nazionale.dat, counted from 1: draw 7440 gives 7440 - 7439 = 1.
    const qint32 k = n - (PrimaEstrazioneNazionale - 1);
    // Compares the fields alone. Whether the date exists is tested on the draw, in
    // controllaEstrazione().
    if (rn.Giorno != r.Giorno || rn.Mese != r.Mese || rn.Anno != r.Anno)
        return QStringLiteral("il record %1 porta la data %2, la sua estrazione N° %3 è del %4")
            .arg(k)
            .arg(testoData(rn))
            .arg(n)
            .arg(data(r));
    if (const int p = fuoriIntervallo(rn.Numeri, PosizioniRuota); p >= 0)
        return QStringLiteral("il record %1 contiene numeri fuori dall'intervallo da 0 a 90 (%2)").arg(k).arg(rn.Numeri[p]);
    if (const qint16 v = ripetuto(rn.Numeri, PosizioniRuota))
        return QStringLiteral("il record %1 del %2 ripete un numero (numero %3)").arg(k).arg(testoData(rn)).arg(v);
    return {};
}

QString estrazioni(const QByteArray &lotto)
{
    // Needs a test of its own, since a length of 0 is a multiple of L and would pass the next one.
    if (lotto.isEmpty())
        return QStringLiteral("Lotto.dat non contiene estrazioni");
    if (lotto.size() % L != 0)
        return QStringLiteral("Lotto.dat: la lunghezza (%1 byte) non è un multiplo di %2").arg(lotto.size()).arg(L);
    RecordEstrazione prima, r;
    const qint64 totale = lotto.size() / L;
    // Read once, so that all the draws are held against the same day even if midnight passes
    // during the loop.
    const QDate ultimo = ultimoGiorno();
    for (qint64 n = 1; n <= totale; ++n) {
        r.leggiDa(lotto.constData() + (n - 1) * L);
        if (const QString e = controllaEstrazione(qint32(n), r, n > 1 ? &prima : nullptr, ultimo); !e.isEmpty())
            return QStringLiteral("Lotto.dat: ") + e;
        // Copied after the check, so `prima` is draw n - 1 on the next turn; the first turn passes
        // null instead.
        prima = r;
    }
    return {};
}

QString consiglioData(const QByteArray &lotto)
{
    // Without one whole record the offset below would be negative.
    if (lotto.size() < L)
        return {};
    RecordEstrazione r;
    // The integer division drops an incomplete tail: two and a half records give 2, and the read
    // starts at byte L, on the second draw.
    r.leggiDa(lotto.constData() + (lotto.size() / L - 1) * L);
    // A last date that is not in the calendar gets no advice, since a wrong clock does not explain
    // it.
    if (!dataValida(r) || QDate(r.Anno, r.Mese, r.Giorno) <= ultimoGiorno())
        return {};
    return QStringLiteral("Controllare prima la data del computer, che risulta il %1: se è sbagliata, basta correggerla e "
                          "riavviare il programma.")
        .arg(testoOggi());
}

QString coerenzaNazionale(const QByteArray &lotto, const QByteArray &nazionale)
{
    if (nazionale.size() % N != 0)
        return QStringLiteral("Nazionale.dat: la lunghezza (%1 byte) non è un multiplo di %2").arg(nazionale.size()).arg(N);
    const qint64 estrazioni = lotto.size() / L;
    // 7441 draws require 7441 - 7439 = 2 records. An archive of 100 draws would give -7339, which
    // qMax turns into 0, so Nazionale.dat must then be empty.
    const qint64 attesi = qMax<qint64>(0, estrazioni - (PrimaEstrazioneNazionale - 1));
    const qint64 record = nazionale.size() / N;
    // The loop below relies on this equality: its last record, k = attesi, falls on the last whole
    // draw of Lotto.dat, so no read goes past the end.
    if (record != attesi)
        return QStringLiteral("Nazionale.dat contiene %1 record, le %2 estrazioni di Lotto.dat ne richiedono %3")
            .arg(record)
            .arg(estrazioni)
            .arg(attesi);
    RecordEstrazione r;
    RecordNazionale rn;
    for (qint64 k = 1; k <= record; ++k) {
        const qint64 n = k + PrimaEstrazioneNazionale - 1;
        r.leggiDa(lotto.constData() + (n - 1) * L);
        rn.leggiDa(nazionale.constData() + (k - 1) * N);
        // The namespace is written out because the parameter `nazionale` hides the function of
        // that name.
        if (const QString e = ControlloArchivio::nazionale(qint32(n), rn, r); !e.isEmpty())
            return QStringLiteral("Nazionale.dat: ") + e;
    }
    return {};
}

QString esamina(const QByteArray &lotto, const QByteArray &nazionale)
{
    if (const QString e = estrazioni(lotto); !e.isEmpty())
        return e;
    return coerenzaNazionale(lotto, nazionale);
}

QString esaminaCartella(const QString &cartellaArchivio)
{
    const QDir d(cartellaArchivio);
    QByteArray dati[2];
    const char *nomi[2] = {"Lotto.dat", "Nazionale.dat"};
    const qint64 massimi[2] = {FileSicuro::Massimo::Lotto, FileSicuro::Massimo::Nazionale};
    for (int i = 0; i < 2; ++i) {
        const QString f = d.filePath(QLatin1String(nomi[i]));
        // A missing file leaves its array empty. For Lotto.dat esamina() then reports an archive
        // without draws; for Nazionale.dat that is correct as long as there are fewer than 7440
        // draws.
        if (FileSicuro::esiste(f))
            if (const QString e = FileSicuro::leggi(f, dati[i], massimi[i]); !e.isEmpty())
                return e;
    }
    return esamina(dati[0], dati[1]);
}

QString collocata(qint32 n, const RecordEstrazione &r, const RecordNazionale *rn, const RecordEstrazione *precedente,
                  const RecordEstrazione *seguente, bool *perLaData)
{
    // Cleared at the start, so a caller's variable holds no old value when the draw passes or
    // fails on its numbers.
    if (perLaData)
        *perLaData = false;
    const bool valida = dataValida(r);
    // Comes before the comparison with the neighbours, because a future date on the last draw is
    // in order and would pass there.
    if (valida && QDate(r.Anno, r.Mese, r.Giorno) > ultimoGiorno()) {
        if (perLaData)
            *perLaData = true;
        return QStringLiteral("La data inserita non può essere posteriore alla data di oggi\nModificare la data dell'estrazione\n\n"
                              "L'estrazione N° %1 porta la data %2, oggi è il %3.")
            .arg(n)
            .arg(data(r), testoOggi());
    }
    // A null neighbour sets no limit on its side. Between draws of 10/1 and 12/1, only 11/1
    // satisfies both conditions.
    const bool dopo = !precedente || confronta(r, *precedente) > 0;
    const bool prima = !seguente || confronta(*seguente, r) > 0;
    if (!valida || !dopo || !prima) {
        if (perLaData)
            *perLaData = true;
        // Only picks the wording: between 10/1 and 12/1 a draw of 12/1 is reported as an existing
        // date, one of 13/1 as out of order.
        const bool uguale = (precedente && confronta(r, *precedente) == 0) || (seguente && confronta(r, *seguente) == 0);
        QString t = !valida ? QStringLiteral("La data inserita non è una data valida")
                  : uguale  ? QStringLiteral("La data inserità è una data gia esistente")
                            : QStringLiteral("La data inserita non rispetta l'ordine delle estrazioni");
        t += QStringLiteral("\nModificare la data dell'estrazione\n\nL'estrazione N° %1 del %2 deve ").arg(n).arg(data(r));
        if (precedente)
            t += QStringLiteral("seguire l'estrazione N° %1 del %2").arg(n - 1).arg(data(*precedente));
        if (precedente && seguente)
            t += QStringLiteral(" e ");
        if (seguente)
            t += QStringLiteral("precedere l'estrazione N° %1 del %2").arg(n + 1).arg(data(*seguente));
        // With no neighbours both order conditions are true, so the date can only have come here
        // by being invalid.
        if (!precedente && !seguente)
            t += QStringLiteral("avere una data del calendario");
        return t + QLatin1Char('.');
    }
    // The date has been accepted by now, so a fault found from here on concerns the numbers or the
    // Nazionale record, and `perLaData` stays false.
    QString e = estrazione(n, r, precedente);
    // A caller may pass `rn` for any draw, as the storing of a new one does; before draw 7440 it
    // is ignored.
    if (e.isEmpty() && rn && n >= PrimaEstrazioneNazionale)
        if (const QString en = nazionale(n, *rn, r); !en.isEmpty())
            e = QStringLiteral("ruota Nazionale dell'estrazione N° %1: %2").arg(n).arg(en);
    if (e.isEmpty())
        return {};
    return QStringLiteral("I dati non sono conformi\n") + maiuscola(e);
}

QString accostate(qint32 n, const RecordEstrazione &precedente, const RecordEstrazione &seguente)
{
    // Deleting draw 5 makes 6 follow 4, so those two must be in order. The message uses the
    // numbers from before the deletion, which the user still sees.
    if (confronta(seguente, precedente) > 0)
        return {};
    return QStringLiteral("L'estrazione N° %1 non può essere eliminata: l'estrazione N° %2 del %3 seguirebbe "
                          "l'estrazione N° %4 del %5, che non la precede.\nCorreggere prima la data di una delle due.")
        .arg(n)
        .arg(n + 1)
        .arg(data(seguente))
        .arg(n - 1)
        .arg(data(precedente));
}

qint32 primaDiversa(const QByteArray &lotto, const QByteArray &attuale)
{
    // Whole records that both archives hold; the extra draws of the longer one are not compared.
    const qint64 comuni = qMin(lotto.size(), attuale.size()) / L;
    for (qint64 n = 1; n <= comuni; ++n)
        if (memcmp(lotto.constData() + (n - 1) * L, attuale.constData() + (n - 1) * L, 6) != 0)
            return qint32(n);
    // Also the answer when one of the two has no whole record, so 0 does not prove that they share
    // a draw.
    return 0;
}

} // namespace ControlloArchivio
