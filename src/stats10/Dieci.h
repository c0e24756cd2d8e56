#pragma once
// "Tabellone Analitico": the 90 numbers as they stood at a picked draw, each in the row of its latest
// appearance, with the highlighting of a number, a formation or a saved series.
#include "core/FinestraFiglia.h"
#include "stats10/CorniceEvidenzia.h"
#include "stats10/GrigliaAspetto.h"
#include "stats10/Tabellone.h"
#include <QTableView>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class ModelloTabellone;

// The board grid: row 0 (the fixed header) is the view's header, data row r is the model's row r - 1.
class GrigliaTabellone : public GrigliaAspetto
{
    Q_OBJECT
public:
    explicit GrigliaTabellone(QWidget *parent = nullptr);
    void imposta(const Tabellone &t);
    const Tabellone &tabellone() const;
    int righe() const;  // data rows plus the header row, as the grid counts them

private:
    ModelloTabellone *m_modello = nullptr;
};

class Dieci : public FinestraFiglia, public ControlliEvidenzia // Combo1, ... Check1 of its frame "Evidenzia "
{
    Q_OBJECT
public:
    explicit Dieci(QWidget *parent = nullptr);
    ~Dieci() override;

    void ImpostazioniIniziali();
    void AggiornaScreen();
    void VisualizzaTabellone();
    void Ultimi();
    void CaricaPersonali();
    void Velemento();
    void Vformazione();
    void PrelevaElementi2();
    void Vpersonali2();

    const Tabellone &tabellone() const { return m_tabellone; }
    int TotaleElementi = 0;
    // The back colour of Command5(i), 0xRRGGBB.
    qint64 coloreEvidenza(int i) const;

    QGroupBox *Frame1 = nullptr;
    CorniceEvidenzia *Frame3 = nullptr; // the frame "Evidenzia ", shared with the year table
    QScrollBar *HScroll2 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QPushButton *, 3> Command3{}; // member 2: "Chiudi"
    QPushButton *Command4 = nullptr;         // "Aggiorna"
    QPushButton *Info = nullptr;
    GrigliaTabellone *MSFlexGrid2 = nullptr;

protected:
    void disponi() override; // maximised: the grid beside the frames

private:
    void costruisci();
    void Form_Load();
    void HScroll2_Change(int valore);
    void Command4_Click();
    void leggiSceltaEData();
    void ridisegna();
    void lasciaCursore();

    Tabellone m_tabellone;
    IstantaneaTabellone m_istantanea;
    bool m_sospeso = false;   // the grid is redrawn once, at the end of Aggiorna
};
