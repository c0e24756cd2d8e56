#pragma once
// "Principali Formazioni Numeriche": the reference card of thirteen kinds of number formations.
#include <QWidget>
#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;

class FormazioniNumeriche : public QWidget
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
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void List2_Click();
    void Command1_Click(int indice);
    void chiudi();
    void abilitaVoceMenu(bool abilita);

    bool m_sistemata = false;
};
