#pragma once
// What the analytic board and the year table share: the frame "Evidenzia " with its passes over the
// board's rows, the help button, the grid beside the browsing frame, maximised in the main window.
#include "core/FinestraFiglia.h"
#include "core/Maschera.h"
#include "stats10/CorniceEvidenzia.h"

class GrigliaAspetto;
class QGroupBox;
class QPushButton;

class TabelloneEvidenziato : public FinestraFiglia, public ControlliEvidenzia // Combo1, ... Check1 of Frame3
{
    Q_OBJECT
public:
    // The passes of the frame's lists: the chosen number, the chosen formation, the chosen saved
    // series (which becomes the current series: PrelevaElementi).
    void Velemento();
    void Vformazione();
    void PrelevaElementi();
    void Vpersonali();
    // "Visualizza presenza ultimi estratti".
    virtual void Ultimi() = 0;
    void CaricaPersonali();
    // The back colour of Command5(i), 0xRRGGBB.
    qint64 coloreEvidenza(int i) const;
    // The grid beside the browsing frame, at its top; where the main window's area is too narrow for
    // that, below the controls, which then stand in a strip across the window.
    void AggiornaScreen();

    int TotaleElementi = 0;
    CorniceEvidenzia *Frame3 = nullptr; // the frame "Evidenzia "
    QPushButton *Info = nullptr;

protected:
    explicit TabelloneEvidenziato(QWidget *parent);
    // The frame "Evidenzia ", its check box `sinistraCheck1` twips from its left edge.
    void creaEvidenzia(int sinistraCheck1);
    // The help button, at `argomento`.
    void creaInfo(const QString &argomento);
    // The browsing frame and the grid that AggiornaScreen lays out side by side; the buttons "Chiudi",
    // "Aggiorna" and the help button under the frames.
    void affianca(QGroupBox *sfoglia, GrigliaAspetto *griglia, const std::array<QPushButton *, 3> &pulsanti);
    // The passes the lists ask for, in this order, the caption naming each list pass; then Ultimi.
    void eseguiPassi();
    // Colours the cells of the board's rows that hold a number of `insieme`.
    virtual void evidenzia(Maschera insieme, qint64 colore) = 0;
    // The grid shows the board again, unless the passes of an update are still running.
    void ridisegna();
    virtual void mostraTabella() = 0;
    void disponi() override { AggiornaScreen(); }
    // Before the window is maximised: the layout that the main window's area shows whole.
    void sistemaTelaio(QMdiSubWindow *sub) override;

    bool m_sospeso = false; // the grid is redrawn once, at the end of an update

private:
    void adattaAllArea();

    QGroupBox *m_sfoglia = nullptr;
    GrigliaAspetto *m_griglia = nullptr;
    std::array<QPushButton *, 3> m_pulsanti{};
    bool m_inStriscia = false; // the controls in a strip above the grid
};
