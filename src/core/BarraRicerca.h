#pragma once
// The search-interval bar "Impostazioni Ricerca" (Toolbar4): two scroll bars for the first and the
// last draw, their date labels and year lists, the count, the jump buttons, "Step", "Trasla",
// "Intervallo", "Chiudi" and the preset menu. The arithmetic is in Intervallo.h.
#include <QKeySequence>
#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolButton;

class BarraRicerca : public QWidget
{
    Q_OBJECT
public:
    explicit BarraRicerca(QWidget *parent = nullptr);

    // The key that takes the keyboard to the bar from any window, and back; and the tooltip that says so.
    static QKeySequence tastoTastiera();
    static QString suggerimentoTastiera();
    // The focus on the start bar (on "Chiudi" when the archive is empty and the bars are off).
    void prendiFuoco();

    void AggiornaRicerca();
    void AggiornaCombo();

    // Command handlers, as the controls run them.
    void presetInizioScelto(int i);
    void presetFineScelto(int i);
    void annoScelto(QComboBox *lista, int posizione);
    void premiStep();
    void premiTrasla();

    QScrollBar *HScroll1 = nullptr;
    QScrollBar *HScroll2 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo3 = nullptr;
    QToolButton *Command8 = nullptr;
    QToolButton *Command9 = nullptr;
    QPushButton *Command7[5] = {}; // 0 "Chiudi", 2 "Trasla", 3 "Step", 4 "Intervallo"; no element 1
    QLabel *Text1 = nullptr;
    QScrollBar *VScroll1 = nullptr;

    QMenu *mnuRicerca = nullptr;
    QMenu *mnuQuante = nullptr;
    QMenu *mnuElimina = nullptr;
    QAction *mnuRice[15] = {};
    QAction *mnu0est[10] = {};

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Whether the command block stands below the interval, where one row does not fit the window.
    bool suDueRighe() const { return m_dueRighe; }

signals:
    void dateCambiate();     // AggiornaDate
    void chiudiRichiesto();  // "Chiudi"
    void intervalloRichiesto(); // "Intervallo": pop up the preset menu

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void dueRighe(bool si);
    QGridLayout *m_griglia = nullptr;
    QLayout *m_intervallo = nullptr;
    QLayout *m_comandi = nullptr;
    QFrame *m_linea = nullptr;
    int m_larghezzaRiga = 0;
    int m_larghezzaDueRighe = 0;
    bool m_dueRighe = false;

    void cambioInizio(int valore);
    void cambioFine(int valore);
    void scorrimentoInizio(int valore);
    void scorrimentoFine(int valore);
    void cambioPasso(int valore);
    void segnaInizio(); // check marks of the presets from the bars
    void segnaFine();
    void abilita(bool attiva);
};
