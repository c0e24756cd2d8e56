#pragma once
// The accounts window: the ledger of stakes and wins by date, filtered by year and month, with the
// totals of the listed entries.
#include "core/FinestraFiglia.h"
#include <QPointer>
#include <QVector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class Contabilita : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit Contabilita(QWidget *parent = nullptr);

    void Imposta();
    void Carica();
    void Calcola();
    void CalcolaEuro();
    void SalvaC();

    bool modoInserimento() const { return ModoInserimento; }
    qint32 recordDellaRiga(int riga) const { return riga >= 0 && riga < m_record.size() ? m_record[riga] : 0; }

    QTableWidget *MSFlexGrid1 = nullptr;
    QPushButton *Command1[5] = {};
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr,
              *Frame6 = nullptr, *Frame7 = nullptr, *Frame8 = nullptr;
    QLineEdit *Text5[5] = {}; // day, month, year, stake, win
    QPlainTextEdit *Note = nullptr; // Text5(5)
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void sistemaTelaio(QMdiSubWindow *sub) override;

private:
    void Command1_Click(int indice);
    void RigaCliccata();
    void Elimina();
    void Annulla();
    void svuotaCaselle(bool modificabili);
    void coloriNote(bool invertiti);
    bool tastoData(int casella, QKeyEvent *k);

    bool ModoInserimento = false;
    quint8 CifreDigitate = 0;
    qint16 NumeroGiocate = 0;
    QVector<qint32> m_record;
    QString m_danno, m_dannoMostrato; // the damage of the ledger as last read, and as last told
    bool m_leggibile = true;
    QPointer<QMdiSubWindow> m_ultimaAttiva;
    bool m_primaAttivazione = false;
    bool m_inoltro = false;
};
