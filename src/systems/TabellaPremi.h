#pragma once
// The 10eLotto prize table: the stake multipliers by numbers played and numbers drawn among them,
// and the cells of the prize-table grid (texts, appearance, merged ranges).
#include <QString>
#include <QVector>

namespace TabellaPremi {

constexpr int Righe = 13;   // row 0 title, rows 1-2 headings, rows 3-12 numbers played 1-10
constexpr int Colonne = 12; // column 0 numbers played, columns 1-11 numbers drawn 0-10
inline const QString Nessuna = QStringLiteral("---");

// The multiplier as shown ("2.000" keeps its "." whatever the locale), "---" where nothing is paid
// or the combination cannot occur.
QString Moltiplicatore(int giocati, int estratti);

QString TestoTitolo();
QString TestoCategorie();
QString TestoPronosticati();
QString TestoNota(); // the note under the grid

// The text of grid cell (riga, colonna).
QString TestoCella(int riga, int colonna);

struct AspettoCella
{
    int colore = -1;        // 0xRRGGBB; -1 = the grid's own colour
    bool grassetto = false;
    double punti = 0;       // font size; 0 = the grid's own
    bool operator==(const AspettoCella &) const = default;
};
constexpr int Rosso = 0xFF0000;
constexpr int Blu = 0x0000C0;
AspettoCella Aspetto(int riga, int colonna);

// A range of neighbouring cells with the same text, shown as one cell.
struct Fusione
{
    int riga = 0, colonna = 0, righe = 1, colonne = 1;
    bool operator==(const Fusione &) const = default;
};
// Rows 0 and 1 merge across, column 0 merges down; a cell already merged across stays out of a
// merge down, so no two ranges overlap.
QVector<Fusione> Fusioni();

// Column width and row height in twips, rounded to the nearest whole number, a half to the even one.
int LarghezzaColonna(int larghezzaFinestra); // (width - 80) / 12
int AltezzaRiga(int altezzaGriglia);         // height / 13

} // namespace TabellaPremi
