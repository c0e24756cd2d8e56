#pragma once
// Highlighting on the boards: the cells of the number columns that hold one chosen number, the members
// of one formation of the boards' list, or the numbers of one saved series take that kind's colour.
#include "core/Maschera.h"
#include <QString>
#include <QStringList>
#include <array>

// The number cells of one board row (columns 1 to 20) and the colour each has taken from a pass.
struct RigaNumeri
{
    std::array<quint8, 20> numeri{};  // 0 for an empty cell
    std::array<qint64, 20> evidenza;  // 0xRRGGBB, -1 when no pass coloured the cell
    RigaNumeri() { evidenza.fill(-1); }
};

// One cell pass: every cell whose number is in `insieme` takes `colore`. Empty cells never match.
inline void evidenziaRiga(RigaNumeri &r, Maschera insieme, qint64 colore)
{
    for (int k = 0; k < 20; ++k)
        if (r.numeri[size_t(k)] != 0 && (insieme & bitNumero(r.numeri[size_t(k)])))
            r.evidenza[size_t(k)] = colore;
}
template <typename Righe>
void evidenziaCelle(Righe &righe, Maschera insieme, qint64 colore)
{
    if (insieme == 0)
        return;
    for (auto &r : righe)
        evidenziaRiga(r, insieme, colore);
}

// Combo1: "Elemento", then "1" to "90"; index n is the number n.
QStringList vociElementi();
Maschera mascheraElemento(int indice);

// Combo3: "Combinazioni" (no formation), then the 52 formations in the boards' order.
constexpr int VociFormazioni = 53;
QStringList vociFormazioni();
// The members of the formation at `indice` of Combo3 (0 and out of range: none).
Maschera mascheraVoceFormazione(int indice);

// Combo6 from the saved series file: "Archivio Serie", then one item per whole record ("-7-45-90",
// empty for a record whose first number is 0). A missing file is created empty; a file that cannot be
// read (`errore` then says why; a pipe or a device is never waited on), or that holds no whole record,
// gives the single item "  Non ci sono Serie da Visualizzare ".
QStringList CaricaPersonali(const QString &percorsoSerie, QString *errore = nullptr);
inline const QString NessunaSerie = QStringLiteral("  Non ci sono Serie da Visualizzare ");

// The numbers of a Combo6 item: each run of digits, left to right, at most 20, into slots 1..20.
struct SerieEvidenziata
{
    std::array<quint8, 21> NumeriSerie{}; // slot 0 unused
    int TotaleElementi = 0;
    Maschera maschera() const;
};
SerieEvidenziata PrelevaElementi2(const QString &voce);
// Both boards: the list entry's series becomes the current series; returns how many numbers it holds.
int PrendiSerieCorrente(const QString &voce);
// The current series' first `totale` numbers (at most 20) as a mask.
Maschera mascheraSerieCorrente(int totale);

// The text colour of a cell that a pass coloured: the system highlight-text colour where it reads on
// the cell's colour, otherwise the grid's text colour (inchiostroLeggibile).
constexpr qint64 InchiostroEvidenziato = -2;

// Of the two text colours (0xRRGGBB), the highlight-text one and the grid's own, the one that stands
// out more against `sfondo` (the higher contrast ratio of relative luminances): black on the pale pink,
// the salmon and the red the highlights start with, white on a dark colour the user chose.
quint32 inchiostroLeggibile(quint32 sfondo, quint32 evidenziato, quint32 normale);

// The three colours at start: single number, formation, series.
constexpr qint64 ColoreElementoIniziale = 0xFFC0C0;
constexpr qint64 ColoreFormazioneIniziale = 0xFF8080;
constexpr qint64 ColoreSerieIniziale = 0xFF0000;
