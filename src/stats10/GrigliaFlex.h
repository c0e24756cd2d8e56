#pragma once
// A results grid: shows a GrigliaDati (texts, colours, fonts, merged cells, sizes in twips) with its
// fixed rows and columns drawn like headers.
#include "stats10/Griglia.h"
#include <QTableWidget>
#include <functional>

class GrigliaFlex : public QTableWidget
{
    Q_OBJECT
public:
    explicit GrigliaFlex(QWidget *parent = nullptr);

    // Rebuilds the whole grid from `g`, drawing it once at the end. With `pausa`, a grid of thousands of
    // rows runs it between two rows once every `ogniMs` while it is filled (the grid is not drawn
    // meanwhile); when `pausa` returns false the filling stops there, and so does this, with false.
    bool imposta(const GrigliaDati &g, const std::function<bool()> &pausa = {}, int ogniMs = 10);
    // The widest the grid may be, in pixels (0: as wide as its tables ask). A table that asks for more
    // narrows its columns after the fixed ones in proportion.
    void impostaLarghezzaMassima(int pixel);
    void pulisci();
    const GrigliaDati &dati() const { return m_dati; }
    QString testo(int r, int c) const;
    QColor sfondo(int r, int c) const;

signals:
    void cliccata(int riga, int colonna);

protected:
    // Space and Return on the current cell act as a click on it.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void applicaLarghezze(); // the columns' widths and the control's, from the table and the room
    GrigliaDati m_dati;
    int m_larghezzaMassima = 0;
};

