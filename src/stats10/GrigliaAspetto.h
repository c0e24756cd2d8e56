#pragma once
// The grid of the board ("Tabellone Analitico") and of the year table ("Archivio Esteso"): one fixed
// header row drawn dark grey with cyan text, cells light grey, each cell's text and colours from the
// table's own rule (aspettoCella). Row 0 (the header) is the view's header, data row r the model's r - 1.
#include "stats10/Tabellone.h"
#include <QAbstractTableModel>
#include <QFont>
#include <QPalette>
#include <QTableView>

class ModelloAspetto : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    virtual AspettoCella cella(int r, int c) const = 0;
    virtual int righeDati() const = 0;
    virtual int colonne() const = 0;

    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : righeDati(); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : colonne(); }
    QVariant data(const QModelIndex &i, int ruolo) const override { return valore(i.row() + 1, i.column(), ruolo); }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;
    QColor sfondo(int r, int c) const;
    QColor inchiostro(int r, int c, const QPalette &p) const;

    QPalette tavolozza;    // the view's, for the system colours
    QFont carattereGriglia; // the view's, for bold cells

protected:
    void reimposta(const std::function<void()> &cambia)
    {
        beginResetModel();
        cambia();
        endResetModel();
    }

private:
    QVariant valore(int r, int c, int ruolo) const;
};

class GrigliaAspetto : public QTableView
{
    Q_OBJECT
public:
    static constexpr int AltezzaRiga = 255; // twips
    // `larghezze(c)`: the width of column c in twips.
    GrigliaAspetto(ModelloAspetto *modello, const std::function<int(int)> &larghezze, QWidget *parent);
    QString testo(int r, int c) const;
    QColor sfondo(int r, int c) const;
    QColor inchiostro(int r, int c) const;
    // Sized once: every column and the scroll bar across, `righe` rows down.
    void dimensiona(int righe);
    // The number columns (the narrowest) narrowed, no further than their texts need, so that the grid is
    // at most `massimo` pixels wide; false when even so it is wider.
    bool adattaLarghezza(int massimo);

private:
    ModelloAspetto *m_aspetto;
    int m_larghezzaColonne = 0; // twips
    QList<int> m_progettate;     // the designed column widths, pixels
    int m_larghezzaVista = 0;    // the columns' widths as they are, pixels
};
