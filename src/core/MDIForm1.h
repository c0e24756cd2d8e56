#pragma once
// The main window: an MDI shell holding every child window, the menus, the toolbar, the status bar
// and the search-interval bar.
#include <QMainWindow>

class QMdiArea;
class QLabel;

class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // `cartella` is the program folder; the loading sequence runs at once.
    explicit MDIForm1(const QString &cartella, QWidget *parent = nullptr);
    ~MDIForm1() override;

    QMdiArea *area() const { return m_area; }

    // Public procedures other windows call.
    void ImpostazioniIniziali();
    void CaricaIni();
    void AggiornaRicerca();
    void AggiornaDate();
    void CaricaWeb();
    void ImpostaMenu();
    void ImpostaScreen();
    void ImpostaIconeMenu();
    void AggiornaBarraStato();

    // "Chiudi Finestre": stops long work, closes every child window (each may refuse), resets the
    // count of series searches and hides the search-interval bar. False when a window refused.
    bool ChiudiFinestre();

    void Esplosione();
    void RitagliaForm(float incremento);

    // Tests turn the closing animation's pauses off.
    void impostaAnimazione(bool attiva) { m_animazione = attiva; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void costruisciMenu();

    QMdiArea *m_area = nullptr;
    QLabel *m_ultimaEstrazione = nullptr;
    QLabel *m_totaleEstrazioni = nullptr;
    bool m_animazione = true;
    bool m_chiusuraInCorso = false;
};

// The one main window of the run (nullptr before it exists and in logic tests).
MDIForm1 *FinestraPrincipale();

// Stores a newly entered draw (code 2, after the question) or reports nonconforming data (code 1).
// Returns true when the draw was stored.
bool ConfermaArchiviazione(int codice);
