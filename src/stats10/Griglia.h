#pragma once
// What a results grid shows, independent of the widget: cell texts, colours and fonts, sizes in
// twips, where neighbouring equal cells merge, and the re-sorting of the small tables on a click.
#include <QString>
#include <QVector>

struct CellaGriglia
{
    QString testo;
    qint64 sfondo = -1;     // 0xRRGGBB, -1 for the grid's own background
    int punti = 0;          // font size in points, 0 for the grid's own font
    bool grassetto = false;
    qint64 colore = -1;     // text colour 0xRRGGBB, -1 for the grid's own
};

struct UnioneCelle
{
    int riga = 0, colonna = 0, righe = 1, colonne = 1;
    bool operator==(const UnioneCelle &o) const
    {
        return riga == o.riga && colonna == o.colonna && righe == o.righe && colonne == o.colonne;
    }
};

struct GrigliaDati
{
    int righe = 0, colonne = 0, righeFisse = 0, colonneFisse = 0;
    QVector<CellaGriglia> celle;    // righe * colonne, row by row
    QVector<int> larghezze;         // twips, one per column
    QVector<int> altezze;           // twips, one per row; -1 for the default height
    QVector<bool> unisciRiga;       // per row: equal neighbours in the row merge
    QVector<bool> unisciColonna;    // per column: equal neighbours in the column merge
    int larghezzaControllo = 0;     // twips; 0 leaves the control's width alone

    void dimensiona(int r, int c, int rf, int cf);
    CellaGriglia &cella(int r, int c) { return celle[r * colonne + c]; }
    const CellaGriglia &cella(int r, int c) const { return celle[r * colonne + c]; }
    QString testo(int r, int c) const { return cella(r, c).testo; }
    void imposta(int r, int c, const QString &t) { cella(r, c).testo = t; }

    // Merged areas: first runs of equal texts along the rows that allow it, then down the columns
    // that allow it over the cells not already merged. A merge never joins header cells (fixed rows
    // or columns) with data cells.
    QVector<UnioneCelle> unioni() const;
};

// The non-fixed rows sorted whole on column `colonna` by numeric value (valoreCella), stably: rows with
// equal values keep their order.
void ordinaRighe(GrigliaDati &g, int colonna, bool crescente);

// A click on the results grid (tables of at most four columns; wider grids stay as they are): sorts
// the non-fixed rows on column `colonna` by numeric value, ascending after "=" or "»", descending after
// "«", writes the new marker as the tenth character of the header in row 1 and resets every other
// header to "=". False when nothing changed.
bool ordinaSuClick(GrigliaDati &g, int colonna);
// Numeric value of a cell text as the grid's numeric sort reads it (leading number, else 0).
double valoreCella(const QString &t);
