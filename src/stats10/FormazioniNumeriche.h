#pragma once
// "Principali Formazioni Numeriche": the reference card of thirteen kinds of number formations.
#include "core/FinestraFiglia.h"
#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;

class FormazioniNumeriche : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit FormazioniNumeriche(QWidget *parent = nullptr);
    ~FormazioniNumeriche() override;

    QGroupBox *Frame1 = nullptr;
    QListWidget *List2 = nullptr; // the kinds
    QListWidget *List1 = nullptr; // the rows of the chosen kind
    std::array<QPushButton *, 2> Command1{}; // "Chiudi", help

protected:
    void sistemaTelaio(QMdiSubWindow *sub) override;

private:
    void Form_Load();
    void List2_Click();
    void Command1_Click(int indice);
};
