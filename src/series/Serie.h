#pragma once
// The series archive window "Gestione Serie": the list of saved series and a check list of the
// numbers 1..90 (at most 20 checked), from which series search windows are opened.
#include "core/FinestraFiglia.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class Serie : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit Serie(QWidget *parent = nullptr);
    ~Serie() override;

    Q_INVOKABLE void CaricaSerieArchivio();
    Q_INVOKABLE void PrelevaData();
    Q_INVOKABLE void CaricaClip();
    Q_INVOKABLE void SalvaSerie();

    QGroupBox *Frame7 = nullptr, *Frame1 = nullptr, *Frame8 = nullptr;
    QComboBox *Combo1 = nullptr;
    QListWidget *List1 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    QPushButton *Command1[9] = {}; // elements 0, 1, 2, 4, 6, 8
    QPushButton *Command2[4] = {};
    QPushButton *Command4 = nullptr;

    QList<int> numeriSpuntati() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Command1_Click(int indice);
    void Command2_Click(int indice);
    void List1_ItemCheck(QListWidgetItem *item);
    void Cancella();
    void apriRicerca();
    QPushButton *pulsante(QWidget *contenitore, const QString &nome, const QString &testo, const QString &suggerimento,
                          int x, int y, int l, int a);

    bool m_riempimento = false;
};
