#pragma once
// The personal tables editor "Gestione Tabelle": a board of the numbers 1..90 to build the series of
// a new table, and the stored tables with their series, renamed, deleted and extended.
#include "core/Dialoghi.h"
#include "core/FinestraFiglia.h"
#include "tables/FormazioniFile.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTableWidget;

class PersonaliF : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit PersonaliF(QWidget *parent = nullptr);
    ~PersonaliF() override;

    Q_INVOKABLE void CaricaFormazioni();

    QTabWidget *SSTab1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr, *Frame6 = nullptr;
    QTableWidget *MSFlexGrid1 = nullptr;
    QLabel *Label1 = nullptr; // the series line
    QLabel *Label6 = nullptr; // the count of picks
    QLineEdit *Text1 = nullptr;
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QPushButton *Command4[5] = {};
    QPushButton *Command6[8] = {}; // elements 0, 1, 4, 5, 6, 7

    bool numeroScelto(int n) const { return n >= 1 && n <= 90 && m_scelto[n]; }
    int NumeroElementi() const { return m_numeroElementi; }
    int NumeroTabelle() const { return m_numeroTabelle; }
    bool modalitaNuovaTabella() const;

    // A click on the board cell (row, column), headers included.
    void cliccaTabellone(int riga, int colonna);

private:
    void ImpostaForm();
    void coloraCella(int n);
    void OrdinaElementi();
    void EliminaElementi(int n);
    void Deseleziona();
    void Command4_Click(int indice);
    void Command6_Click(int indice);
    void CaricaSerieF();
    void List3_ItemCheck(QListWidgetItem *item);
    void EliminaSerie();
    void EliminaTabella();
    void RinominaTabella();
    void AggiungiSerie();
    void selezionaTabella(int riga);
    QString tabellaSelezionata() const; // empty when none
    // The selected table for a command that changes it, once the user agreed to `domanda` + its name
    // + " ?"; empty, after saying why, when there is no table, none is selected or the user says no.
    QString tabellaDaModificare(const QString &senzaTabelle, const QString &domanda, Risposta predefinita);
    // The message of a failed write, with its reason (the limit passed, a full or read-only disk).
    void avvisaErrore(FormazioniFile::Esito e, const QString &perche = {});
    void guida();

    bool m_scelto[91] = {};
    int m_numeroElementi = 0;
    int m_numeroTabelle = 0;
    bool m_riempimento = false;
};
