/*
 * Keeps a selection of numbers from 1 to 90 in step as flags, a count and a text list with a blank
 * after each number. A click on a grid with header row and column 0 is turned into numbers, each
 * toggled in turn, and the list is then put back in ascending order. The remaining functions
 * parse, write and verify such lists, all reading their numbers through the same tolerant parser.
 */
#include "systems/SceltaNumeri.h"
#include "core/Combinatoria.h"
#include "systems/Costi.h"
#include <algorithm>
#include <limits>

int SceltaNumeri::numeroCella(int riga, int colonna)
{
    // Headers and cells off the grid give 0, which numeriDelClic takes as no number.
    if (riga < 1 || riga > 9 || colonna < 1 || colonna > 10)
        return 0;
    // Row 3, column 7 gives 10 * 2 + 7 = 27; the last cell, row 9, column 10, gives 90.
    return 10 * (riga - 1) + colonna;
}

QVector<int> SceltaNumeri::numeriDelClic(int riga, int colonna)
{
    QVector<int> n;
    // The corner picks the diagonal, 1, 12, 23 and so on to 89; a column header gives nine
    // numbers, a row header ten.
    if (riga == 0 && colonna == 0) {
        for (int i = 1; i <= 9; ++i)
            n.append(numeroCella(i, i));
    } else if (riga == 0 && colonna >= 1 && colonna <= 10) {
        for (int r = 1; r <= 9; ++r)
            n.append(numeroCella(r, colonna));
    } else if (colonna == 0 && riga >= 1 && riga <= 9) {
        for (int c = 1; c <= 10; ++c)
            n.append(numeroCella(riga, c));
    } else if (int v = numeroCella(riga, colonna)) {
        n.append(v);
    }
    return n;
}

SceltaNumeri::Esito SceltaNumeri::alterna(int numero)
{
    if (numero < 1 || numero > 90)
        return Esito::Rifiutato;
    if (m_selezionato[numero]) {
        m_selezionato[numero] = false;
        m_quantita = qMax(0, m_quantita - 1);
        // The dropped number leaves the list; the others keep their order.
        const QVector<int> letti = leggiLista(m_lista);
        QString nuova;
        for (int v = 1; v <= 90; ++v) {
            if (v == numero)
                continue;
            for (int x : letti)
                if (x == v)
                    nuova += QString::number(v) + QLatin1Char(' ');
        }
        m_lista = nuova;
        return Esito::Tolto;
    }
    // A refusal leaves the flags and the list as they were. Dropping a number is handled above, so
    // it works at the limit too.
    if (m_quantita + 1 > Massimo) {
        m_quantita = Massimo;
        return Esito::Rifiutato;
    }
    ++m_quantita;
    m_selezionato[numero] = true;
    // Appended at the end, out of order until ordina runs.
    m_lista += QString::number(numero) + QLatin1Char(' ');
    return Esito::Scelto;
}

// Each number is toggled on its own, so a header click on a partly chosen row drops its chosen
// numbers and picks the others. The first refusal ends the click, but what was toggled before it
// stays.
QVector<SceltaNumeri::Esito> SceltaNumeri::clic(int riga, int colonna)
{
    QVector<Esito> esiti;
    for (int n : numeriDelClic(riga, colonna)) {
        const Esito e = alterna(n);
        esiti.append(e);
        if (e == Esito::Rifiutato)
            break;
    }
    ordina();
    return esiti;
}

// Rewrites the list by value: "7 3 12 " becomes "3 7 12 ". Values outside 1 to 90 are not copied.
void SceltaNumeri::ordina()
{
    const QVector<int> letti = leggiLista(m_lista);
    QString nuova;
    for (int v = 1; v <= 90; ++v)
        for (int x : letti)
            if (x == v)
                nuova += QString::number(v) + QLatin1Char(' ');
    m_lista = nuova;
}

void SceltaNumeri::deseleziona()
{
    m_selezionato.fill(false);
    m_quantita = 0;
    m_lista.clear();
}

// The list keeps the order given here; a later click sorts it.
void SceltaNumeri::impostaNumeri(const QVector<int> &numeri)
{
    m_selezionato.fill(false);
    for (int n : numeri)
        if (n >= 1 && n <= 90)
            m_selezionato[n] = true;
    m_quantita = int(numeri.size());
    m_lista = scriviLista(numeri);
}

QString SceltaNumeri::pariDispari() const
{
    if (m_quantita == 0)
        return QStringLiteral("0 - 0");
    int pari = 0;
    for (int x : leggiLista(m_lista))
        if (x % 2 == 0)
            ++pari;
    // The odd numbers are what the count leaves over, so the count must match the list: "3 8 12 "
    // gives "2 - 1".
    return QString::number(pari) + QStringLiteral(" - ") + QString::number(m_quantita - pari);
}

QVector<int> SceltaNumeri::leggiLista(const QString &lista, int massimo)
{
    QVector<int> numeri;
    if (lista.isEmpty())
        return numeri;
    // The last character is cut as the closing blank, which would otherwise yield an extra empty
    // token read as 0. A list must therefore end with a blank.
    const QStringView corpo = QStringView(lista).left(lista.size() - 1);
    for (QStringView t : corpo.split(QLatin1Char(' '))) {
        if (numeri.size() >= massimo)
            break;
        numeri.append(int(valore(t.toString())));
    }
    return numeri;
}

QString SceltaNumeri::scriviLista(const QVector<int> &numeri)
{
    QString s;
    for (int n : numeri)
        s += QString::number(n) + QLatin1Char(' ');
    return s;
}

SceltaNumeri::Verifica SceltaNumeri::verificaElementi(const QString &lista)
{
    Verifica v;
    v.lista = lista;
    int k = 1;
    QString token;
    bool fuoriLimite = false;
    for (int i = 0; i + 1 < lista.size(); ++i) {
        const QChar c = lista.at(i);
        if (c == QLatin1Char(' ')) {
            ++k;
            token.clear();
            continue;
        }
        token += c;
        // A list read from a file may hold anything: a slot beyond 90 or a number outside 1..90 is
        // refused like a repeated number instead of being stored.
        if (k > 90) {
            fuoriLimite = true;
            continue;
        }
        // Stored again at each character, so "47" puts 4 and then 47 in the slot; no step is
        // needed when the token ends.
        v.Elementi[k] = int(valore(token));
    }
    v.QuantitaElementi = k;
    for (int i = 1; i <= qMin(k, 90) && !fuoriLimite; ++i)
        if (v.Elementi[i] < 1 || v.Elementi[i] > 90)
            fuoriLimite = true;
    bool doppio = false;
    for (int i = 1; i <= qMin(k, 90) && !doppio; ++i)
        for (int j = qMin(k, 90); j >= i + 1; --j)
            if (v.Elementi[j] == v.Elementi[i]) {
                doppio = true;
                break;
            }
    // A refused list is returned as it was received, with the flag raised.
    if (doppio || fuoriLimite) {
        v.ElementiNonConformi = true;
        return v;
    }
    // A copy is sorted: for "12 5 30 " the list becomes "5 12 30 " while Elementi keeps 12, 5, 30.
    QVector<int> ordinati(v.Elementi.begin() + 1, v.Elementi.begin() + 1 + k);
    std::sort(ordinati.begin(), ordinati.end());
    v.lista = scriviLista(ordinati);
    return v;
}

// Skips leading blanks and tabs, takes one sign, then reads digits up to the first other
// character: "12a" gives 12, and text without digits gives 0.
qint64 SceltaNumeri::valore(const QString &testo)
{
    int i = 0;
    while (i < testo.size() && (testo.at(i) == QLatin1Char(' ') || testo.at(i) == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < testo.size() && (testo.at(i) == QLatin1Char('-') || testo.at(i) == QLatin1Char('+'))) {
        negativo = testo.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    for (; i < testo.size() && testo.at(i) >= QLatin1Char('0') && testo.at(i) <= QLatin1Char('9'); ++i) {
        v = v * 10 + (testo.at(i).unicode() - '0');
        // Capping at every digit keeps the next multiplication within 64 bits and the result
        // within the int its callers convert it to.
        if (v > std::numeric_limits<qint32>::max())
            v = std::numeric_limits<qint32>::max();
    }
    return negativo ? -v : v;
}

QString SceltaNumeri::combinazioniIntegrali(int n)
{
    // Fewer than ten numbers form no group of ten and exactly ten form one, so both are answered
    // without a calculation.
    if (n < 10)
        return QStringLiteral("0");
    if (n == 10)
        return QStringLiteral("1");
    return Costi::FormatoIntero(double(CalcolaFattoriale(n, 10)));
}
