/*
 * Reads the numbers of a draw out of free text. leggiPagina takes the raw bytes of a web page,
 * finds the date, then cuts out one stretch for the wheels and one for the Nazionale; testoAppunti
 * joins them into text for leggiAppunti, which splits it into runs of digits, one per cell.
 * controllaInserimento turns such cells into numbers, or names the grid position that fails. The
 * functions keep no state between calls, and keywords also match inside longer words.
 */
#include "archive/ImportaEstrazione.h"
#include "core/Cp1252.h"
#include <algorithm>

namespace Importa {

namespace {

constexpr int Massimo = 1000000; // saturation of a read value: far above 90 and 32767

inline bool cifra(char16_t c) { return c >= u'0' && c <= u'9'; }
inline char16_t maiuscola(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// The keyword at position i, compared after upper-casing ASCII letters only.
template <typename Testo>
bool chiaveIn(const Testo &t, qsizetype i, const char *chiave)
{
    for (qsizetype j = 0; chiave[j]; ++j) {
        if (i + j >= t.size())
            return false;
        // Going through uchar keeps a byte from 0x80 up from being sign-extended when it widens to
        // char16_t.
        if (maiuscola(char16_t(uchar(t[i + j]))) != char16_t(chiave[j]))
            return false;
    }
    return true;
}

// Preferred to the template for a QString. It compares whole UTF-16 units, so U+0142 is not cut to
// 0x42 and taken for 'B'.
bool chiaveIn(const QString &t, qsizetype i, const char *chiave)
{
    for (qsizetype j = 0; chiave[j]; ++j) {
        if (i + j >= t.size())
            return false;
        if (maiuscola(t[i + j].unicode()) != char16_t(chiave[j]))
            return false;
    }
    return true;
}

inline void aggiungiCifra(int &v, char16_t c)
{
    // (1000000 - 9) / 10 is 99999: from there one more digit gives at most 999999, while a larger
    // v jumps to Massimo and stays there, so a long run cannot overflow the int.
    v = v > (Massimo - 9) / 10 ? Massimo : v * 10 + int(c - u'0');
}

// From position `da`, the runs of digits fill `celle` in order, written without leading zeros.
template <size_t N>
void riempiRuns(const QString &t, qsizetype da, std::array<QString, N> &celle)
{
    size_t n = 0;
    QString run;
    auto chiudi = [&] {
        if (run.isEmpty())
            return;
        qsizetype z = 0;
        // Stops at the last digit, so "007" becomes "7" and "000" becomes "0" rather than an empty
        // cell.
        while (z < run.size() - 1 && run[z] == u'0')
            ++z;
        celle[n++] = run.mid(z);
        run.clear();
    };
    for (qsizetype i = da; i < t.size() && n < N; ++i) {
        if (cifra(t[i].unicode()))
            run.append(t[i]);
        else
            chiudi();
    }
    // A run that reaches the end of the text has no following character to close it.
    if (n < N)
        chiudi();
}

} // namespace

// Reads the leading digits only: "12a" gives 12, while "a12" and an empty text give 0.
int valoreCella(const QString &testo)
{
    int v = 0;
    for (QChar c : testo) {
        if (!cifra(c.unicode()))
            break;
        aggiungiCifra(v, c.unicode());
    }
    return v;
}

bool cellaValida(const QString &testo)
{
    if (testo.isEmpty())
        return false;
    const int v = valoreCella(testo);
    return v >= 1 && v <= 90;
}

EsitoAppunti leggiAppunti(const QString &testo)
{
    EsitoAppunti e;
    // The start of the wheels is held in 16 bits: a "BA" beyond character 32767 counts as none.
    qsizetype inizio = 0;
    for (qsizetype i = 0; i + 1 < testo.size() && i < 32767; ++i) {
        if (chiaveIn(testo, i, "BA")) {
            inizio = i;
            break;
        }
    }
    // The reading does not stop at "NAZ": when wheel numbers are lacking, the runs of the
    // Nazionale move up into the wheel cells.
    riempiRuns(testo, inizio, e.celle.ruote);
    for (qsizetype i = 0; i + 2 < testo.size(); ++i) {
        if (chiaveIn(testo, i, "NAZ")) {
            riempiRuns(testo, i, e.celle.nazionale);
            break;
        }
    }
    e.valido = !testo.isEmpty();
    for (const QString &c : e.celle.ruote)
        e.valido = e.valido && cellaValida(c);
    for (const QString &c : e.celle.nazionale)
        e.valido = e.valido && cellaValida(c);
    return e;
}

QString EsitoPagina::testoAppunti() const { return Cp1252::decodifica(testoRuote + testoNazionale); }

namespace {

// Scartato lets the scan try again from a later digit; Errore makes leggiPagina give up the whole
// page.
enum class Tentativo { Accettato, Scartato, Errore };

// A date attempt over the 11 positions from k: day, month and year separated by blanks, '-' or '/'.
Tentativo tentaData(const QByteArray &p, qsizetype k, int &g, int &m, int &a)
{
    int campi[4] = {0, 0, 0, 0};
    int campo = 1;
    QByteArray testoCampo;
    for (qsizetype j = k; j <= k + 10; ++j) {
        const char c = j < p.size() ? p[j] : '\0';
        if (j < p.size() && (c == ' ' || c == '-' || c == '/')) {
            ++campo;
            testoCampo.clear();
            continue;
        }
        if (j < p.size())
            testoCampo.append(c);
        // Within the 11 positions, any other character after the third separator is an error; a
        // third separator in the last position does no harm.
        if (campo >= 4)
            return Tentativo::Errore;
        int v = 0;
        for (char d : testoCampo) {
            if (!cifra(char16_t(uchar(d))))
                break;
            aggiungiCifra(v, char16_t(uchar(d)));
        }
        if (v > 32767)
            return Tentativo::Errore;
        campi[campo] = v;
        // The day is tested after each character read, so a leading zero is discarded at once: in
        // "07/03/2010</b>" the try at '0' sees day 0, and the next one, at '7', covers
        // "7/03/2010</" and accepts 7, 3, 2010.
        if (campi[1] < 1 || campi[1] > 31)
            return Tentativo::Scartato;
    }
    if (campi[3] < 1)
        return Tentativo::Scartato;
    g = campi[1];
    m = campi[2];
    a = campi[3];
    return Tentativo::Accettato;
}

} // namespace

EsitoPagina leggiPagina(const QByteArray &p)
{
    EsitoPagina e;
    bool armato = false;
    bool modoData = false;
    for (qsizetype k = 0; k < p.size() && e.inizio < 0; ++k) {
        // A new "ESTRAZIONE" switches the date search off until another "DEL" comes; from then on
        // each digit is tried until one starts a date.
        if (chiaveIn(p, k, "ESTRAZIONE")) {
            armato = true;
            modoData = false;
        }
        if (armato && chiaveIn(p, k, "DEL"))
            modoData = true;
        if (modoData && cifra(char16_t(uchar(p[k])))) {
            switch (tentaData(p, k, e.giorno, e.mese, e.anno)) {
            case Tentativo::Accettato:
                e.inizio = k;
                break;
            case Tentativo::Errore:
                return EsitoPagina{};
            case Tentativo::Scartato:
                break;
            }
        }
    }
    if (e.inizio < 0)
        return EsitoPagina{};

    // The wheels: from the first "BA" on, up to the first non-digit after the fifth run that follows "VE".
    {
        bool copia = false, conta = false, chiuso = false;
        int n = 0;
        for (qsizetype k = e.inizio; k < p.size(); ++k) {
            if (chiaveIn(p, k, "BA"))
                copia = true;
            if (chiaveIn(p, k, "VE"))
                conta = true;
            if (copia)
                e.testoRuote.append(p[k]);
            if (conta) {
                if (cifra(char16_t(uchar(p[k])))) {
                    chiuso = false;
                } else if (!chiuso) {
                    // The 'V' of "VE" is the first non-digit counted and makes n 1. The ends of
                    // the five runs then bring it to 6, so the break comes with the character
                    // closing the fifth run already copied.
                    if (++n > 5)
                        break;
                    chiuso = true;
                }
            }
        }
    }

    // The Nazionale: from "NAZ" on, five runs; a run above 90 throws away what was taken and waits
    // for the next "NAZ".
    {
        bool raccogli = false, chiuso = false;
        int n = 0;
        // Six entries because the 'N' of "NAZ" takes the first count, leaving slot[0] at 0; the
        // five runs use slot[1] to slot[5].
        int slot[6] = {0, 0, 0, 0, 0, 0};
        int run = 0; // the value of the run being read, saturated
        for (qsizetype k = e.inizio; k < p.size(); ++k) {
            if (chiaveIn(p, k, "NAZ"))
                raccogli = true;
            if (!raccogli)
                continue;
            e.testoNazionale.append(p[k]);
            if (cifra(char16_t(uchar(p[k])))) {
                chiuso = false;
                aggiungiCifra(run, char16_t(uchar(p[k])));
                if (run > 32767)
                    return EsitoPagina{};
                slot[n] = run;
            } else if (!chiuso) {
                run = 0;
                if (slot[n] <= 90) {
                    if (++n > 5)
                        break;
                    chiuso = true;
                } else {
                    // chiuso is still false here, so the 'N' of the next "NAZ" is counted as 1
                    // again.
                    e.testoNazionale.clear();
                    n = 0;
                    raccogli = false;
                }
            }
        }
    }
    // Means that a date was found and no Nazionale run went past 32767; the numbers themselves may
    // still be incomplete.
    e.ok = true;
    // The numbers as the clipboard grammar will read them: all 0 on a page put up before the draw.
    const Celle c = leggiAppunti(e.testoAppunti()).celle;
    auto nessunNumero = [](const QString &t) { return t.isEmpty() || valoreCella(t) == 0; };
    const bool zeri = std::all_of(c.ruote.begin(), c.ruote.end(), nessunNumero)
                   && std::all_of(c.nazionale.begin(), c.nazionale.end(), nessunNumero);
    // Empty cells also pass nessunNumero, so the first wheel cell must hold text: a page where no
    // wheel number was found is not reported as one with all zeros.
    e.senzaNumeri = zeri && !c.ruote[0].isEmpty();
    return e;
}

EsitoControllo controllaInserimento(const Celle &celle, bool conNazionale)
{
    EsitoControllo e;
    // Grid 1 stands for the wheels, whose rows start at 2 (w + 1), and grid 3 for the Nazionale,
    // with row 0. The returned copy keeps the numbers stored so far.
    auto fallisce = [&](int griglia, int riga, int colonna) {
        e.ok = false;
        e.griglia = griglia;
        e.riga = riga;
        e.colonna = colonna;
        return e;
    };
    for (int w = 1; w <= NumeroRuote; ++w) {
        for (int p = 1; p <= PosizioniRuota; ++p) {
            const QString &t = celle.ruote[(w - 1) * PosizioniRuota + (p - 1)];
            if (!cellaValida(t))
                return fallisce(1, w + 1, p);
            e.estrazione.setNumero(p, w, qint16(valoreCella(t)));
        }
    }
    // Runs once all wheel cells are in range. Numbers are compared within one wheel, so two wheels
    // may share one. A repeat is reported at the last cell of the last wheel, whichever wheel
    // holds it.
    for (int w = 1; w <= NumeroRuote; ++w)
        for (int p = 1; p < PosizioniRuota; ++p)
            for (int q = p + 1; q <= PosizioniRuota; ++q)
                if (e.estrazione.numero(p, w) == e.estrazione.numero(q, w))
                    return fallisce(1, NumeroRuote + 1, PosizioniRuota);
    // Without the Nazionale its cells are not looked at, so they may be empty.
    if (!conNazionale) {
        e.ok = true;
        return e;
    }
    for (int p = 1; p <= PosizioniRuota; ++p) {
        const QString &t = celle.nazionale[p - 1];
        if (!cellaValida(t))
            return fallisce(3, 0, p);
        e.nazionale[p - 1] = qint16(valoreCella(t));
    }
    // A repeat here is likewise reported at the last position, not where it occurs.
    for (int p = 0; p < PosizioniRuota - 1; ++p)
        for (int q = p + 1; q < PosizioniRuota; ++q)
            if (e.nazionale[p] == e.nazionale[q])
                return fallisce(3, 0, PosizioniRuota);
    e.ok = true;
    return e;
}

} // namespace Importa
