#pragma once
// The urn (frame "URNA", `Frame28`): 90 buttons `Command9_0` .. `Command9_89`, nine rows of ten.
#include <QGroupBox>
#include <array>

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

signals:
    void premuto(int i);

private:
    std::array<QPushButton *, 90> m_pulsanti{};
    int m_larghezzaTwip = 0;
};
