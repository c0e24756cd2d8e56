#pragma once
// The play-slip window "Stampa Schedina": marks from the urn, the mouse or a series on the clipboard,
// printed as black dots on a paper slip.
#include "core/FinestraFiglia.h"
#include "core/FinestreFiglie.h"
#include "slips/ModelloSchedina.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class UrnaSchedina;
class VistaSchedina;

class SchedinaE : public FinestraFiglia, public ConSerieDaAppunti
{
    Q_OBJECT
public:
    explicit SchedinaE(QWidget *parent = nullptr);

    // Replaces every mark with the numbers of the clipboard text; the series windows call it by name.
    void CaricaElementi() override;

    const ModelloSchedina &modello() const { return m_modello; }
    schedina::Parametri parametri() const; // 567 twips per centimetre both ways, the window's bars
    int dimensione() const { return m_dimensione; }
    double margineSuperiore() const { return m_superiore; }
    double margineSinistro() const { return m_sinistro; }

    void Cancella();
    void Stampa();

protected:
    void sistemaTelaio(QMdiSubWindow *sub) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void leggiImpostazioni();
    void marcaCorrente();
    void clickUrna(int i);
    void guida();

    ModelloSchedina m_modello;
    int m_dimensione = 15;    // dot size
    double m_superiore = 0;   // offsets, centimetres
    double m_sinistro = 0;

    VistaSchedina *m_vista;
    UrnaSchedina *m_urna;
    QScrollBar *m_scroll1, *m_scroll2, *m_scroll3;
    QLineEdit *m_text1, *m_text2;
    QLabel *m_label1;
};

// The offset as the window shows it: value / 100 in the system's notation, no trailing zeros.
QString TestoMargine(int centesimi);
