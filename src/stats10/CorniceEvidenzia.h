#pragma once
// The frame "Evidenzia " of both boards (the analytic board and the year table): the lists of the
// number, the formation and the saved series to highlight, their colour buttons, "Reset", the reload of
// the saved series and "Visualizza presenza ultimi estratti". The board rebuilds itself and runs the
// passes when the frame asks for it.
#include <QGroupBox>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

// The frame's controls under their names; the boards carry them under the same names.
struct ControlliEvidenzia
{
    QComboBox *Combo1 = nullptr; // "Elemento", then "1" to "90"
    QComboBox *Combo3 = nullptr; // "Combinazioni", then the formations
    QComboBox *Combo6 = nullptr; // "Archivio Serie", then the saved series
    std::array<QPushButton *, 4> Command5{}; // members 0, 2 and 3: the colours
    QPushButton *Command2 = nullptr;         // "Reset"
    std::array<QPushButton *, 2> Command1{}; // member 1: reloads the saved series
    QCheckBox *Check1 = nullptr;
};

class CorniceEvidenzia : public QGroupBox, public ControlliEvidenzia
{
    Q_OBJECT
public:
    // `sinistraCheck1`: the check box's left edge in twips (the two boards place it differently).
    CorniceEvidenzia(int sinistraCheck1, QWidget *parent);

    // The back colour of Command5(i), 0xRRGGBB.
    qint64 coloreEvidenza(int i) const { return m_colori[size_t(i)]; }
    // Fills Combo6 from the series file and selects its first item, pressing nothing.
    void CaricaPersonali();
    // Wide and low, `larghezza` pixels across: the three lists with their colour buttons on one row,
    // "Reset", the reload and the check box on the next.
    void disponiInRiga(int larghezza);

signals:
    // The board's "Aggiorna": a list choice other than the first item, the check box, "Reset".
    void aggiorna();

private:
    void Command5_Click(int indice);
    void Command2_Click();
    void impostaColore(int indice, qint64 colore);

    std::array<qint64, 4> m_colori;
};
