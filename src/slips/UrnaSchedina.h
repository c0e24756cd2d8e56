#pragma once
// The urn (frame "URNA", `Frame28`): 90 buttons `Command9_0` .. `Command9_89`, nine rows of ten.
// The keyboard takes the urn as one control: Tab stops on it, the arrows move among the numbers,
// Space and Return press the framed one.
#include <QGroupBox>
#include <array>

class CorniceFuoco;
class QPushButton;

class UrnaSchedina : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int AltezzaTwip = 3492;

    explicit UrnaSchedina(QWidget *parent = nullptr);
    void ImpostaUrna();
    void accendi(int i, bool accesa);
    void spegniTutte();
    bool accesa(int i) const;
    QPushButton *pulsante(int i) const { return m_pulsanti[i]; }
    int larghezzaTwip() const { return m_larghezzaTwip; }
    int corrente() const { return m_corrente; } // the button the keyboard is on (0..89)

signals:
    void premuto(int i);

protected:
    bool event(QEvent *e) override; // the group box would take Space for a check box it does not have
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void mostraCorrente();
    bool tasto(QKeyEvent *e);

    std::array<QPushButton *, 90> m_pulsanti{};
    int m_larghezzaTwip = 0;
    int m_corrente = 0;
    CorniceFuoco *m_cornice = nullptr;
};
