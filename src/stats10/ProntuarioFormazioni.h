#pragma once
// The reference card of the number formations: the card's own kinds of formations and the text rows
// that the card shows for each of its thirteen kinds.
#include <QString>
#include <QStringList>
#include <QVector>

// The kinds that only the card lists; the classic ones come from NumeriFormazione.
enum class TipoFormazioneScheda {
    Consecutivo,         // n = 1..90: n, n + 1 (90 pairs with 1)
    CinquinaPentagonale, // k = 1..18: k, k + 18, ..., k + 72
    SestinaEsagonale,    // k = 1..15: k, k + 15, ..., k + 75
    Vertibile,           // i = 1..28: ab, ba for 1 <= a < b <= 8, in the order of a, then b
    Simmetrico,          // n = 1..45: n, n + 45
    Complementare,       // n = 1..44: n, 90 - n
    TerzinaSimmetrica,   // k = 1..30: k, k + 30, k + 60
};

// How many formations the kind has (the indices run from 1).
int quanteFormazioniScheda(TipoFormazioneScheda tipo);
// Members in their listing order; empty for an index out of range.
QVector<quint8> NumeriFormazioneScheda(TipoFormazioneScheda tipo, int indice);

namespace Prontuario {

// The card's kinds in the order of its list, and the largest number of rows a kind has.
enum Scheda {
    Decine,
    Figure,
    Cadenze,
    Controfigure,
    Consecutivi,
    CinquineP,
    SestineE,
    Gemelli,
    Radicali,
    Vertibili,
    AmbiS,
    AmbiC,
    TerzineS,
};
constexpr int NumeroSchede = 13;
constexpr int RigheMassime = 24;

QStringList titoli();
// The rows of the kind at `posizione` of the list, a blank row holding one blank; empty out of range.
QStringList righe(int posizione);
// Members joined by "-" without blanks or leading zeros ("1-10-11-19").
QString unisci(const QVector<quint8> &numeri);

} // namespace Prontuario
