/*
 * Stores the ledger as records of 169 bytes, whose fields vary in length inside that fixed size,
 * and computes the figures the window shows. Typed text goes through preparaVoce, which normalises
 * it and tries the encoding, and then to `scrivi`; reading goes through leggiRegistro, which stops
 * at the first record that is not a valid entry. The same checks for dates and amounts serve
 * typing and reading. Adding and deleting load the whole file, change the bytes in memory and
 * write it back through FileSicuro. Record numbers count from 1.
 */
#include "slips/ContabilitaFile.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <cmath>

namespace ContabilitaFile {

namespace {
constexpr int Dim = RecordGiocata::Dimensione;
// An amount starts with one of these two codes, which tells the reader whether a text with its
// length or a 16-bit integer follows.
constexpr int CodiceTesto = 8;
constexpr int CodiceIntero = 2;

void imposta(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
}

void aggiungi16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

void aggiungiTesto(QByteArray &out, const QByteArray &testo)
{
    aggiungi16(out, quint16(testo.size()));
    out.append(testo);
}

// The size depends on the kind: the text "2,50" takes 2 + 2 + 4 = 8 bytes, an integer always 4.
void aggiungiImporto(QByteArray &out, const Importo &i)
{
    if (i.testo) {
        aggiungi16(out, CodiceTesto);
        aggiungiTesto(out, Cp1252::codifica(i.Testo));
    } else {
        aggiungi16(out, CodiceIntero);
        aggiungi16(out, quint16(i.Intero));
    }
}

// Reads within one record only: every length is checked against what is left of it.
struct Lettore
{
    const char *byte;
    int p = 0;
    // Once false it stays false, and later reads give zero or empty text. A caller can therefore
    // read several fields in a row and test it once at the end.
    bool ok = true;

    quint16 u16()
    {
        if (!ok || p + 2 > Dim) {
            ok = false;
            return 0;
        }
        const quint16 v = qFromLittleEndian<quint16>(byte + p);
        p += 2;
        return v;
    }
    // `massimo` limits the length of the text, and `riserva` is the space that must remain after
    // it for the fields still to come.
    QString testo(int massimo, int riserva)
    {
        const int n = u16();
        if (!ok || n > massimo || p + n + riserva > Dim) {
            ok = false;
            return {};
        }
        const QString t = Cp1252::decodifica(byte + p, n);
        p += n;
        return t;
    }
    Importo importo()
    {
        const quint16 codice = u16();
        if (codice == CodiceIntero)
            return {false, {}, qint16(u16())};
        if (codice == CodiceTesto)
            return Importo::daTesto(testo(Dim, RecordGiocata::LunghezzaNote));
        ok = false;
        return {};
    }
};

bool soloCifre(const QString &t)
{
    // An empty text passes, so an entry without a year is still valid when read back.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Day and month: one character below 10 gets a leading "0"; the value must lie in 1..massimo.
bool dueCifre(QString t, int massimo, QString &out)
{
    // "7" becomes "07". An empty text becomes "0", which the length test then refuses, and "00"
    // fails the range.
    if (valoreNumerico(t) < 10 && t.size() <= 1)
        t.prepend(QLatin1Char('0'));
    if (t.size() != 2 || !soloCifre(t))
        return false;
    const qint64 v = valoreNumerico(t);
    if (v < 1 || v > massimo)
        return false;
    out = t;
    return true;
}

bool importo(const QString &t, Importo &out)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]*,?[0-9]*$"));
    // Digits with at most one comma pass, so "12," and ",5" are accepted while "1,2,3" and a lone
    // comma are not. An empty box counts as zero.
    if (!t.isEmpty() && (!forma.match(t).hasMatch() || t == QLatin1String(",")))
        return false;
    QString punto = t;
    punto.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.isEmpty() ? 0 : punto.toDouble();
    out = v == 0 ? Importo::zero() : Importo::daTesto(t);
    return true;
}
} // namespace

QString percorso() { return App().percorso(QStringLiteral("Impostazioni/Contabilita")); }
QString percorsoTemporaneo() { return App().percorso(QStringLiteral("Contabilita2")); }

// Lays out date, amounts and note, then fills up with zeros to exactly one record. The note has a
// fixed length but no fixed place: a date like 05, 11, 2023 takes 14 bytes and two integer amounts
// 8, so it would start at byte 22. Long amounts can leave too little room; the result is then
// false and `out` is untouched.
bool codifica(const RecordGiocata &r, QByteArray &out)
{
    QByteArray b;
    b.reserve(Dim);
    aggiungiTesto(b, Cp1252::codifica(r.Giorno));
    aggiungiTesto(b, Cp1252::codifica(r.Mese));
    aggiungiTesto(b, Cp1252::codifica(r.Anno));
    aggiungiImporto(b, r.Giocata);
    aggiungiImporto(b, r.Vincita);
    QByteArray note = Cp1252::codifica(r.Note).left(RecordGiocata::LunghezzaNote);
    note.append(QByteArray(RecordGiocata::LunghezzaNote - note.size(), ' '));
    b.append(note);
    if (b.size() > Dim)
        return false;
    b.append(QByteArray(Dim - b.size(), '\0'));
    out = b;
    return true;
}

// Tells a valid record, the end of the entries and damage apart; `out` changes only for a valid
// one. An empty day means the end, which is also how a record full of zeros reads.
Lettura decodifica(const char *byte, RecordGiocata &out)
{
    Lettore l{byte};
    const int riserva = 2 + 2 + 2 + 2 + RecordGiocata::LunghezzaNote; // what must follow the date at least
    RecordGiocata r;
    r.Giorno = l.testo(2, riserva);
    if (l.ok && r.Giorno.isEmpty())
        return Lettura::Fine;
    r.Mese = l.testo(2, riserva);
    r.Anno = l.testo(4, riserva);
    r.Giocata = l.importo();
    r.Vincita = l.importo();
    if (!l.ok || l.p + RecordGiocata::LunghezzaNote > Dim)
        return Lettura::Danneggiato;
    // Only what the entry accepts is a ledger entry: anything else is damage, not a value to add up.
    QString scarto;
    Importo i;
    // dueCifre would pad a single digit and accept it, so the length is checked as well: the
    // window cuts the date at fixed places.
    if (!dueCifre(r.Giorno, 31, scarto) || r.Giorno.size() != 2 || !dueCifre(r.Mese, 12, scarto) || r.Mese.size() != 2
        || !soloCifre(r.Anno) || (r.Giocata.testo && !importo(r.Giocata.Testo, i))
        || (r.Vincita.testo && !importo(r.Vincita.Testo, i)))
        return Lettura::Danneggiato;
    r.Note = Cp1252::decodifica(byte + l.p, RecordGiocata::LunghezzaNote);
    out = r;
    return Lettura::Valido;
}

// A missing file gives an empty register without an error. Entries after the first invalid record
// are not read, even if they are intact.
Registro leggiRegistro(const QString &file)
{
    Registro reg;
    if (!FileSicuro::esiste(file))
        return reg;
    QByteArray dati;
    if (const QString e = FileSicuro::leggi(file, dati, FileSicuro::Massimo::Contabilita); !e.isEmpty()) {
        reg.errore = e;
        return reg;
    }
    const qsizetype n = dati.size() / Dim;
    reg.voci.reserve(n);
    qsizetype i = 0;
    for (; i < n && i < 32767; ++i) {
        RecordGiocata r;
        const Lettura l = decodifica(dati.constData() + i * Dim, r);
        if (l == Lettura::Danneggiato)
            reg.danneggiato = qint32(i + 1);
        if (l != Lettura::Valido)
            break;
        reg.voci.append(r);
    }
    // The tail is reported only if every whole record was valid: 400 bytes are 2 records and 62
    // bytes left over.
    if (i == n)
        reg.codaIncompleta = dati.size() % Dim;
    return reg;
}

// Describes the gravest problem only, in the order unreadable, damaged, incomplete. The window
// takes an empty text to mean that nothing is wrong.
QString Registro::descrizione() const
{
    if (!errore.isEmpty())
        return QStringLiteral("Il registro delle giocate non si può leggere: %1").arg(errore);
    if (danneggiato)
        return QStringLiteral("Il registro delle giocate è danneggiato: la giocata N° %1 non è leggibile.\n"
                              "Sono mostrate le %2 giocate che la precedono.")
            .arg(danneggiato)
            .arg(voci.size());
    if (codaIncompleta)
        return QStringLiteral("Il registro delle giocate termina con una giocata incompleta (%1 byte).\n"
                              "Sono mostrate le %2 giocate complete.")
            .arg(codaIncompleta)
            .arg(voci.size());
    return {};
}

QVector<RecordGiocata> leggiTutte(const QString &file) { return leggiRegistro(file).voci; }

bool creaSeMancante(const QString &file, QString *errore)
{
    if (FileSicuro::esiste(file))
        return true;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // An empty register, put in place as every rewrite is; its failure reads in Italian.
    const QString e = FileSicuro::scrivi(file, QByteArray());
    imposta(errore, e);
    return e.isEmpty();
}

// Puts one record at position n, replacing what is there or extending the file. If the present
// content cannot be read, nothing is written.
bool scrivi(const QString &file, qint32 n, const RecordGiocata &r, QString *errore)
{
    QByteArray b;
    if (n < 1 || !codifica(r, b)) {
        imposta(errore, QStringLiteral("Giocata non valida"));
        return false;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QByteArray dati;
    if (FileSicuro::esiste(file))
        if (const QString e = FileSicuro::leggi(file, dati, FileSicuro::Massimo::Contabilita); !e.isEmpty()) {
            imposta(errore, e);
            return false;
        }
    // The record takes bytes (n-1)*169 on, as a write in place would; everything else stays.
    const qint64 da = qint64(n - 1) * Dim;
    // For n = 3 the record starts at byte 338 and the file must reach 507. A shorter file grows
    // with zeros, and an incomplete tail from byte 338 on is overwritten.
    if (dati.size() < da + Dim)
        dati.resize(da + Dim, '\0');
    memcpy(dati.data() + da, b.constData(), size_t(Dim));
    const QString e = FileSicuro::scrivi(file, dati);
    imposta(errore, e);
    return e.isEmpty();
}

bool elimina(const QString &file, const QString &temporaneo, qint32 k, QString *errore)
{
    QByteArray dati;
    if (const QString e = FileSicuro::leggi(file, dati, FileSicuro::Massimo::Contabilita); !e.isEmpty()) {
        imposta(errore, e);
        return false;
    }
    // Only readable entries can be deleted, but the cut below works on the raw bytes, so damaged
    // records and a tail after them are kept.
    if (k < 1 || k > leggiTutte(file).size()) {
        imposta(errore, QStringLiteral("Giocata inesistente"));
        return false;
    }
    dati.remove(qsizetype(k - 1) * Dim, Dim);
    // A temporary file left behind by an interrupted delete is started afresh.
    const QString e = FileSicuro::scrivi(file, dati, temporaneo);
    imposta(errore, e);
    return e.isEmpty();
}

// Reads the leading digits after any blanks and stops at the first other character: "2023x" gives
// 2023, an empty text 0. The limit of 18 digits keeps the result within 64 bits.
qint64 valoreNumerico(const QString &testo)
{
    qint64 v = 0;
    int cifre = 0;
    int i = 0;
    while (i < testo.size() && testo[i] == QLatin1Char(' '))
        ++i;
    for (; i < testo.size() && cifre < 18; ++i, ++cifre) {
        const QChar c = testo[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

double valore(const Importo &i, const QLocale &locale)
{
    if (!i.testo)
        return i.Intero;
    bool ok = false;
    const double v = locale.toDouble(i.Testo, &ok);
    // A text the locale cannot read counts as 0, so one odd amount does not spoil the totals.
    return ok && std::isfinite(v) ? v : 0;
}

EsitoVoce preparaVoce(const QString &giorno, const QString &mese, const QString &anno, const QString &giocata,
                      const QString &vincita, const QString &note, RecordGiocata &out)
{
    RecordGiocata r;
    if (!dueCifre(giorno, 31, r.Giorno) || !dueCifre(mese, 12, r.Mese))
        return EsitoVoce::NonConforme;
    if (anno.size() > 4)
        return EsitoVoce::NonConforme;
    r.Anno = anno;
    if (!importo(giocata, r.Giocata) || !importo(vincita, r.Vincita))
        return EsitoVoce::NonConforme;
    // Cutting and then padding gives the note exactly its stored length.
    r.Note = note.left(RecordGiocata::LunghezzaNote).leftJustified(RecordGiocata::LunghezzaNote, QLatin1Char(' '));
    QByteArray b;
    // A trial run to learn whether the entry fits its record; the bytes are discarded and `scrivi`
    // encodes it again.
    if (!codifica(r, b))
        return EsitoVoce::TroppoLunga;
    out = r;
    return EsitoVoce::Valida;
}

double Bilancio::saldo() const { return vincite - giocate; }
bool Bilancio::negativo() const { return saldo() <= -0.005; }

// Zero for year or month switches that filter off. Values are compared as numbers, so a stored
// "05" matches 5.
Bilancio calcola(const QVector<RecordGiocata> &voci, qint64 anno, int mese, const QLocale &locale)
{
    Bilancio b;
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const RecordGiocata &r = voci[i];
        if (anno != 0 && valoreNumerico(r.Anno) != anno)
            continue;
        if (mese != 0 && valoreNumerico(r.Mese) != mese)
            continue;
        b.giocate += valore(r.Giocata, locale);
        b.vincite += valore(r.Vincita, locale);
        // i + 1 is the position in the file and not in the filtered list, which is what deletion
        // needs.
        b.righe.append({qint32(i + 1), r.Giorno + QLatin1Char('/') + r.Mese + QLatin1Char('/') + r.Anno,
                        r.Giocata.mostrato(), r.Vincita.mostrato(), r.Note});
    }
    return b;
}

// Lists each year once, in order of first appearance and as first written: "0099" and "99" count
// as the same. Entries without a year add nothing.
QStringList anni(const QVector<RecordGiocata> &voci)
{
    QStringList out;
    QVector<qint64> valori;
    for (const RecordGiocata &r : voci) {
        const qint64 v = valoreNumerico(r.Anno);
        if (v == 0 || valori.contains(v))
            continue;
        valori.append(v);
        out.append(r.Anno);
    }
    return out;
}

QString euro(double v, const QLocale &locale)
{
    // Rounding noise must not show as "-0,00" in red.
    if (std::fabs(v) < 0.005)
        v = 0;
    QLocale l = locale;
    // Thousands are not separated: in an Italian locale 1234.5 reads "€  1234,50".
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("€  ") + l.toString(v, 'f', 2);
}

} // namespace ContabilitaFile
