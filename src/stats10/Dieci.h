#pragma once
// "Tabellone Analitico": the 90 numbers as they stood at a picked draw, each in the row of its latest
// appearance, with the highlighting of a number, a formation or a saved series.
#include "stats10/GrigliaAspetto.h"
#include "stats10/Tabellone.h"
#include "stats10/TabelloneEvidenziato.h"
#include <array>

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

class Dieci : public TabelloneEvidenziato
{
    Q_OBJECT
public:
    explicit Dieci(QWidget *parent = nullptr);
    ~Dieci() override;

    void ImpostazioniIniziali();
    void VisualizzaTabellone();
    void Ultimi() override;

    const Tabellone &tabellone() const { return m_tabellone; }

    QGroupBox *Frame1 = nullptr;
    QScrollBar *HScroll2 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QPushButton *, 3> Command3{}; // member 2: "Chiudi"
    QPushButton *Command4 = nullptr;         // "Aggiorna"
    GrigliaTabellone *MSFlexGrid2 = nullptr;

protected:
    void evidenzia(Maschera insieme, qint64 colore) override;
    void mostraTabella() override;

private:
    void costruisci();
    void Form_Load();
    void HScroll2_Change(int valore);
    void Command4_Click();
    void leggiSceltaEData();
    void lasciaCursore();

    Tabellone m_tabellone;
    IstantaneaTabellone m_istantanea;
};
