#pragma once
// "Prontuario Vincite": the fixed table of the 10eLotto prize multipliers, for reading only.
#include "core/FinestraFiglia.h"

class QLabel;
class QPushButton;
class QTableWidget;

class Prontuario10elotto : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit Prontuario10elotto(QWidget *parent = nullptr);

    QTableWidget *MSFlexGrid1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void sistemaTelaio(QMdiSubWindow *sub) override;

private:
    void riempiGriglia();
    int larghezzaTesti(int colonna) const;
};
