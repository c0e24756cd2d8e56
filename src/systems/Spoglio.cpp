/*
 * Keeps the drawn numbers of a window and scores the lines of a development against them by prize
 * category. The numbers travel as a list text: SortitiSpoglio writes it, LeggiSortiti checks it
 * and turns it into the mask that SpoglioSviluppo takes. There, generated columns are counted in
 * blocks from their stored masks, while other lines go through LeggiColonna and CategoriaSpoglio;
 * both paths add to the same counts. Winning lines are packed into one integer each, which
 * ElencoVincenti unpacks again when a row is shown.
 */
#include "systems/Spoglio.h"
#include "stats10/Estratti10.h"
#include "systems/ColonneSviluppate.h"
#include "systems/PuntiColonne.h"
#include <QElapsedTimer>
#include <algorithm>

// ---- Drawn numbers ----

SortitiSpoglio::Esito SortitiSpoglio::alterna(int numero)
{
    if (numero < 1 || numero > 90)
        return Esito::Rifiutato;
    if (!m_flag[numero]) {
        // Tested only when adding, so with 20 numbers chosen a click can still remove one.
        if (m_quantita >= Massimo)
            return Esito::Rifiutato;
        ++m_quantita;
        m_flag[numero] = true;
        m_lista += QString::number(numero) + QLatin1Char(' ');
        return Esito::Aggiunto;
    }
    m_flag[numero] = false;
    --m_quantita;
    // The list loses its click order here: "30 7 12 " without 7 becomes "12 30 ".
    EliminaElementi2(numero);
    return Esito::Tolto;
}

void SortitiSpoglio::EliminaElementi2(int eliminato)
{
    // The rest in ascending order.
    QString nuova;
    for (int v = 1; v <= 90; ++v)
        if (v != eliminato && m_flag[v])
            nuova += QString::number(v) + QLatin1Char(' ');
    m_lista = nuova;
}

void SortitiSpoglio::deseleziona()
{
    m_flag.fill(false);
    m_quantita = 0;
    m_lista.clear();
}

bool SortitiSpoglio::carica(const std::array<quint8, 20> &numeri)
{
    // All the numbers are checked before the old set is cleared, so a refused column leaves flags,
    // count and list as they were.
    std::array<bool, 91> visti{};
    for (quint8 n : numeri) {
        if (n < 1 || n > 90 || visti[n])
            return false;
        visti[n] = true;
    }
    deseleziona();
    for (quint8 n : numeri) {
        m_flag[n] = true;
        ++m_quantita;
        m_lista += QString::number(n) + QLatin1Char(' ');
    }
    return true;
}

double GeneratoreCasuale::prossimo()
{
    // xorshift64*: the top 53 bits as a fraction in [0, 1).
    m_stato ^= m_stato >> 12;
    m_stato ^= m_stato << 25;
    m_stato ^= m_stato >> 27;
    // The product goes only into the result; the state keeps the unmultiplied value for the next
    // call.
    const std::uint64_t v = m_stato * 0x2545F4914F6CDD1DULL;
    return double(v >> 11) * (1.0 / 9007199254740992.0);
}

// Must stay equal to the initial value of m_stato, or a restart would not repeat the sequence of a
// program start.
void GeneratoreCasuale::riparti() { m_stato = 0x2545F4914F6CDD1DULL; }

GeneratoreCasuale &Casuale()
{
    static GeneratoreCasuale g;
    return g;
}

std::array<quint8, 20> ColonnaCasuale(GeneratoreCasuale &g)
{
    std::array<quint8, 20> c{};
    for (;;) {
        Maschera visti = 0;
        bool ripetuto = false;
        for (quint8 &n : c) {
            // A fraction of 0 gives 1, 0.5 gives 46 and the largest one below 1 gives 90.
            n = quint8(int(90 * g.prossimo() + 1));
            // A repeat does not cut the try short: each try consumes exactly 20 values, and
            // leaving early would change all the columns that follow.
            if (visti & bitNumero(n))
                ripetuto = true;
            visti |= bitNumero(n);
        }
        if (!ripetuto)
            return c;
    }
}

std::optional<std::array<quint8, 20>> ColonnaDaArchivio(const RecordEstrazione &r)
{
    Estratti10 e;
    if (!CalcolaEstratti10eLotto(r, e))
        return std::nullopt;
    return e.numeri;
}

LetturaSortiti LeggiSortiti(const QString &lista)
{
    LetturaSortiti l;
    // Split at the blanks; the trailing blank belongs to no number.
    const QString corpo = lista.isEmpty() ? lista : lista.left(lista.size() - 1);
    // An empty or blank list returns with `valida` still false, so the caller treats it like a
    // wrong one.
    if (corpo.trimmed().isEmpty())
        return l;
    // The text must end with its blank: "5 12" without it would be read as 5 and 1. Two blanks in
    // a row give an empty token, which refuses the whole list.
    for (const QString &t : corpo.split(QLatin1Char(' '))) {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || n < 1 || n > 90 || (l.maschera & bitNumero(n)) || l.numeri.size() >= SortitiSpoglio::Massimo) {
            l.numeri.clear();
            l.maschera = 0;
            return l;
        }
        l.numeri.append(n);
        l.maschera |= bitNumero(n);
    }
    l.valida = true;
    return l;
}

int CategoriaSpoglio(int punti)
{
    if (punti == 0)
        return 0;
    // Seven hits give 3, the index of 7 in PuntiCategoria; the two must keep agreeing, since
    // TestoCategoria goes back from index to hits.
    if (punti >= 5 && punti <= 10)
        return punti - 4;
    return -1;
}

QString TestoCategoria(int categoria)
{
    // No range check here: the -1 of CategoriaSpoglio must be filtered out by the caller.
    return QStringLiteral("Punti %1 ").arg(PuntiCategoria[categoria]);
}

QString RigaVincente(int categoria, qint64 schedina)
{
    return QLatin1Char('\t') + TestoCategoria(categoria) + QStringLiteral("      Schedina N° ") + QString::number(schedina);
}

// For example "1>5-12-x-90" gives the slots 5, 12, 0, 90, `quanti` 4 and a mask of three numbers;
// the 1 before ">" is not read.
ColonnaLetta LeggiColonna(const QByteArray &riga)
{
    ColonnaLetta c;
    const qsizetype inizio = riga.indexOf('>');
    if (inizio < 0) {
        c.esito = ColonnaLetta::SenzaColonna;
        return c;
    }
    // Slot by slot, "-" moving to the next: blanks skipped, then the leading digits of the piece
    // (a piece without them counts 0). Anything placed past the tenth slot makes the line no column.
    std::array<int, 11> valori{};
    int slot = 1;
    bool finito = false;
    for (qsizetype i = inizio + 1; i < riga.size(); ++i) {
        const char ch = riga.at(i);
        if (ch == '>')
            continue;
        if (ch == '-') {
            ++slot;
            finito = false;
            continue;
        }
        // A closing "-" after the tenth number only moves to slot 11 and does no harm; a following
        // character other than ">" or "-", even a blank, fails the line.
        if (slot > 10) {
            c.esito = ColonnaLetta::NonConforme;
            return c;
        }
        c.quanti = slot;
        // Blanks do not end a number, so "1 2" reads as 12, while "1x2" reads as 1.
        if (ch == ' ' || finito)
            continue;
        if (ch >= '0' && ch <= '9') {
            valori[slot] = valori[slot] * 10 + (ch - '0');
            // Checked after each digit, so a long run of digits stops before it can overflow.
            if (valori[slot] > 255) {
                c.esito = ColonnaLetta::NonConforme;
                return c;
            }
        } else {
            finito = true;
        }
    }
    for (int i = 1; i <= 10; ++i) {
        c.numeri[i - 1] = valori[i];
        // Values from 91 to 255 stay in `numeri` but cannot score.
        if (valori[i] >= 1 && valori[i] <= 90)
            c.maschera |= bitNumero(valori[i]);
    }
    return c;
}

QVector<int> Indovinati(const QVector<int> &sortiti, const QVector<int> &scelti)
{
    QVector<int> v;
    for (int s : sortiti)
        for (int e : scelti)
            if (s == e)
                v.append(s);
    return v;
}

// Generated columns are counted in pieces of at most 64K: a few hundredths of a millisecond each.
constexpr int PezzoSpoglio = 1 << 16;

// After 600 lines the position is 600 - (345 % 256) = 511.
qint64 TaccaProgresso(qint64 righe) { return righe < 255 ? -1 : righe - (righe - 255) % 256; }

RisultatoSpoglio SpoglioSviluppo(const ColonneSviluppate &colonne, Maschera sortiti, bool vincenti,
                                 const GanciSpoglio &ganci)
{
    RisultatoSpoglio r;
    const std::uint32_t posizioni = colonne.posizioni(sortiti);
    const int n = colonne.righe();
    QElapsedTimer orologio;
    orologio.start();
    qint64 ultimaTacca = -1;
    // Between pieces of work: the bar and pending events once the budget has passed, then the stop.
    const auto fermato = [&] {
        // The bar moves before the events so that they can paint it, and the flag is read after
        // them so that a stop given there counts at once.
        if (orologio.elapsed() >= ganci.budgetMs) {
            const qint64 tacca = TaccaProgresso(r.righe);
            if (ganci.progresso && tacca >= 0 && tacca != ultimaTacca)
                ganci.progresso(ultimaTacca = tacca);
            if (ganci.eventi)
                ganci.eventi();
            orologio.restart();
        }
        return ganci.interrompi && *ganci.interrompi;
    };
    ConteggiCategorie conteggi{};
    // Moves `r` out, so it may only be called as the return of the run.
    const auto fine = [&](RisultatoSpoglio::Esito e) {
        std::copy(conteggi.begin(), conteggi.end(), r.conteggi.begin());
        r.esito = e;
        return std::move(r); // not a copy of two million winning columns
    };
    if (vincenti) {
        // One counting pass (a millisecond for two million columns) sizes the list once.
        std::size_t attesi = 0;
        for (int i = 0; i < n;) {
            const ColonneSviluppate::Tratto t = colonne.tratto(i, n);
            if (!t.maschere) {
                // An edited line counts as a possible winner without being read, so the estimate
                // may be high but not low.
                ++attesi;
                ++i;
                continue;
            }
            ConteggiCategorie k{};
            ContaCategorie(t.maschere, std::size_t(t.quante), posizioni, k);
            for (long long x : k)
                attesi += std::size_t(x);
            i += t.quante;
        }
        r.vincenti.reserve(attesi + PezzoSpoglio); // a piece is written whole before its losers go
    }
    QByteArray testo;
    int daSole = 0; // lines read as text since the last look at the clock
    for (int i = 0; i < n;) {
        const ColonneSviluppate::Tratto t = colonne.tratto(i, PezzoSpoglio);
        if (t.maschere) {
            ContaCategorie(t.maschere, std::size_t(t.quante), posizioni, conteggi);
            // `i` is still the first line of the piece here, and slips are numbered from 1;
            // advancing it earlier would shift every slip.
            if (vincenti)
                AggiungiVincenti(t.maschere, std::size_t(t.quante), posizioni, std::uint32_t(i + 1), r.vincenti);
            i += t.quante;
            r.righe = i;
        } else {
            testo.clear();
            colonne.aggiungiRigaA(i, testo);
            const ColonnaLetta c = LeggiColonna(testo);
            // Advanced before scoring, so `i` is now the slip number, and a line that fails is
            // included in `righe`.
            r.righe = ++i;
            if (c.esito == ColonnaLetta::NonConforme)
                return fine(RisultatoSpoglio::Errore);
            if (c.esito == ColonnaLetta::Colonna) {
                const int k = CategoriaSpoglio(contaBit(c.maschera & sortiti));
                if (k >= 0) {
                    ++conteggi[std::size_t(k)];
                    // Slip 5 in category 3 becomes 43; three bits are enough for categories 0 to
                    // 6.
                    if (vincenti)
                        r.vincenti.push_back((std::uint32_t(i) << 3) | std::uint32_t(k));
                }
            }
            // The stop flag is read after every edited line, the clock only once in 1024.
            if (++daSole < 1024) {
                if (ganci.interrompi && *ganci.interrompi)
                    return fine(RisultatoSpoglio::Interrotto);
                continue;
            }
            daSole = 0;
        }
        if (fermato())
            return fine(RisultatoSpoglio::Interrotto);
    }
    return fine(RisultatoSpoglio::Finito);
}

void ElencoVincenti::imposta(std::vector<std::uint32_t> vincenti)
{
    beginResetModel();
    m_vincenti = std::move(vincenti);
    endResetModel();
}

int ElencoVincenti::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(m_vincenti.size()); }

QVariant ElencoVincenti::data(const QModelIndex &i, int ruolo) const
{
    if (!i.isValid() || std::size_t(i.row()) >= m_vincenti.size() || ruolo != Qt::DisplayRole)
        return {};
    const std::uint32_t v = m_vincenti[std::size_t(i.row())];
    // Reverses the packing: 43 gives category 43 & 7 = 3 and slip 43 >> 3 = 5.
    return RigaVincente(int(v & 7), qint64(v >> 3));
}

// ---- Archive ----

QString RigaSpoglioArchivio::testoColonna() const
{
    QString t;
    // The last number gets its dash too; dopoDecimo finds the line break by counting ten of them.
    for (quint8 n : colonna)
        t += QString::number(n) + QLatin1Char('-');
    return t;
}

QString RigaSpoglioArchivio::data() const
{
    return QStringLiteral("%1/%2/%3").arg(dati.Giorno).arg(dati.Mese).arg(dati.Anno);
}

