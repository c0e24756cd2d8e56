#pragma once
// The options window "frmOptions": the search interval's length, the web links, the play-slip
// margins and mark size, and the draws of the archive scrutiny. Nothing is taken over before "Applica".
#include "core/FinestraFiglia.h"
#include "core/FinestreFiglie.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class RegistroFinestre;

class Opzioni : public FinestraFiglia, public ConControlloIniziale
{
    Q_OBJECT
public:
    explicit Opzioni(QWidget *parent = nullptr);
    QWidget *controlloIniziale() const override; // "OK"

    Q_INVOKABLE void CaricaDatiIni();
    // Command handlers, as the controls run them.
    void Combo1_Click();
    void Command1_Click(int indice);
    void Command4_Click(); // "Predefiniti" of the slip
    void Command5_Click(); // "Predefiniti" of the scrutiny
    void AggiungiLink();
    void EliminaLink();
    bool cmdApply_Click(); // false when a check or the rewrite failed

    QTabWidget *SSTab1 = nullptr;
    QPushButton *Command1[6] = {};
    QLineEdit *Text1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QScrollBar *VScroll2 = nullptr;
    QScrollBar *VScroll3 = nullptr;
    QScrollBar *VScroll12 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *Text16 = nullptr;
    QLabel *Label1_0 = nullptr; // Label1(0)
    QFrame *Shape3 = nullptr;
    QPushButton *Command4 = nullptr;
    QLineEdit *Text13 = nullptr;
    QPushButton *Command5 = nullptr;
    QLineEdit *Text4 = nullptr;
    QPushButton *Command6[2] = {};
    QListWidget *List1 = nullptr;
    QLineEdit *Text14 = nullptr;
    QLineEdit *Text5 = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void sistemaTelaio(QMdiSubWindow *sub) override;

private:
    void costruisci();
    void carica();
    void mostraMarcatore(int valore);
};

// Registers "frmOptions" (menu item "mnuOpzioni") with the main window's registry.
void registraFinestraOpzioni(RegistroFinestre &r);
