#pragma once
// "Tabelle Statistiche": the delay and hit tables of the 10eLotto numbers over the search interval.
#include "core/FinestraFiglia.h"
#include "stats10/TabelleFormazioni.h"
#include <QPointer>
#include <array>
#include <functional>

class GrigliaFlex;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class DieciStat : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit DieciStat(QWidget *parent = nullptr);
    ~DieciStat() override;

    // Copies the search interval's dates and number of draws into the window's labels.
    Q_INVOKABLE void PrelevaDate();

    void CalcolaDecine();
    void CalcolaFigure();
    void CalcolaCadenze();
    void CalcolaControfigure();
    void ElementiRuota();
    void Ambi();
    void AmbiCapogioco();

    // The "Personali" tab.
    void CaricaFormazioni();
    void CaricaSerieF();

    bool inCaricamento() const { return InCaricamento; }
    bool occupata() const { return m_occupata; }

    QTabWidget *SSTab1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr, *Frame6 = nullptr, *Frame7 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    std::array<QRadioButton *, 7> Option1{};
    QComboBox *Combo2 = nullptr, *Combo4 = nullptr;
    QPushButton *Command6 = nullptr, *Command4 = nullptr;
    std::array<QPushButton *, 2> Command1{}, Command7{};
    GrigliaFlex *MSFlexGrid3 = nullptr, *MSFlexGrid4 = nullptr;
    QListWidget *List1 = nullptr, *List2 = nullptr;

protected:
    void sistemaTelaio(QMdiSubWindow *sub) override;
    void disponi() override;
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;

private:
    void costruisci();
    void Form_Load();
    void ImpostaForm();
    void Option1_Click(int indice);
    void Command1_Click(int indice);
    void Combo2_Click();
    void MSFlexGrid3_Click(int riga, int colonna);
    void svuotaPersonali();
    void Combo4_Click();
    void Command4_Click();
    void MSFlexGrid4_RowColChange(int riga);
    // False when the window was closed while the computation let events through.
    bool ElaboraFormazione();
    bool VisualizzaTabella(int conta, const QString &nome);
    bool ElaboraRITARDO();
    bool calcolaNumeri(int scelta);
    void calcolaNumeriDaFuori(int scelta);
    void calcolaFormazioniDaFuori(TabellaFormazioni t);
    // A table asked for from outside the window's own controls, never inside another one.
    void calcolaDaFuori(const std::function<void()> &calcolo);
    bool mostraTabella(const Istantanea10 &ist, const GrigliaDati &g);
    void calcolaSelezionata();
    // False when the window was closed while the computation let events through.
    bool calcolaFormazioni(TabellaFormazioni t);
    void impostaOccupata(bool occupata);

    void costruisciStretta(QWidget *principali, QWidget *personali);

    bool InCaricamento = false;
    bool m_stretto = false; // the tighter layout, where the designed one does not fit the main window's area
    std::array<QWidget *, 2> m_striscia{}; // there, the controls above each page's grid
    bool m_occupata = false;
    bool m_chiusa = false;
    std::array<QButtonGroup *, 2> m_opzioni{}; // the options of "Formazioni", of "Ritardatari"
    GrigliaDati m_schemaPersonali; // the layout VisualizzaTabella prepares for ElaboraRITARDO
};
