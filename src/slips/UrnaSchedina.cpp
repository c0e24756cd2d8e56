#include "slips/UrnaSchedina.h"
#include "core/NumeriTastiera.h"
#include "core/Tastiera.h"
#include <QKeyEvent>
#include <QPushButton>

namespace {
constexpr int Twip = 15;
constexpr int Sinistra0 = 120, Alto0 = 600, Largo0 = 350, Alto = 255;

QRect inPixel(int x, int y, int w, int h)
{
    return QRect(x / Twip, y / Twip, (w + Twip / 2) / Twip, (h + Twip / 2) / Twip);
}

// Every button's, set once on the urn (ninety sheets of their own cost a noticeable moment when a
// system window opens); a lit button adds its own.
const char *StileSpento = "QPushButton { padding: 0px; font-size: 7pt; }";
const char *StileAcceso = "QPushButton { padding: 0px; font-size: 7pt; background-color: rgb(255, 255, 0); "
                          "border: 1px solid rgb(120, 120, 0); }";
} // namespace

UrnaSchedina::UrnaSchedina(QWidget *parent) : QGroupBox(QStringLiteral("URNA"), parent)
{
    setObjectName(QStringLiteral("Frame28"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(11.25);
    setFont(f);
    setStyleSheet(QString::fromLatin1(StileSpento));
    setFocusPolicy(Qt::StrongFocus);
    m_cornice = new CorniceFuoco(this);
}

void UrnaSchedina::ImpostaUrna()
{
    int sinistra = Sinistra0, alto = Alto0;
    for (int i = 0; i < 90; ++i) {
        if (i > 0) {
            if (i % 10 == 0) {
                alto = Alto0 + Alto * (i / 10);
                sinistra = Sinistra0;
            } else {
                sinistra += Largo0 - 5; // neighbours overlap by 5 twips
            }
        }
        auto *b = m_pulsanti[i];
        // A new button shows with the urn; made visible here it would be styled now, not when the
        // urn is first shown.
        const bool nuovo = !b;
        if (!b) {
            b = new QPushButton(QString::number(i + 1), this);
            b->setObjectName(QStringLiteral("Command9_%1").arg(i));
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, i] {
                m_corrente = i; // the keyboard goes on from the number clicked
                mostraCorrente();
                emit premuto(i);
            });
            m_pulsanti[i] = b;
        }
        b->setGeometry(inPixel(sinistra, alto, Largo0, Alto));
        if (!nuovo || isVisible())
            b->setVisible(true);
    }
    const int sinistra9 = Sinistra0 + 9 * (Largo0 - 5);
    m_larghezzaTwip = Largo0 + sinistra9 + Sinistra0;
    setFixedSize((m_larghezzaTwip + Twip / 2) / Twip, AltezzaTwip / Twip);
}

void UrnaSchedina::accendi(int i, bool acc)
{
    if (i < 0 || i >= 90 || !m_pulsanti[i])
        return;
    if (accesa(i) == acc)
        return;
    m_pulsanti[i]->setProperty("accesa", acc);
    m_pulsanti[i]->setStyleSheet(acc ? QString::fromLatin1(StileAcceso) : QString());
}

void UrnaSchedina::spegniTutte()
{
    for (int i = 0; i < 90; ++i)
        accendi(i, false);
}

bool UrnaSchedina::accesa(int i) const
{
    return i >= 0 && i < 90 && m_pulsanti[i] && m_pulsanti[i]->property("accesa").toBool();
}

void UrnaSchedina::mostraCorrente()
{
    QPushButton *b = m_pulsanti[std::size_t(m_corrente)];
    m_cornice->cornice(hasFocus() && b ? b->geometry() : QRect());
}

bool UrnaSchedina::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress && tasto(static_cast<QKeyEvent *>(e)))
        return true;
    return QGroupBox::event(e);
}

bool UrnaSchedina::tasto(QKeyEvent *e)
{
    if (const std::optional<int> n = NumeriTastiera::dopoTasto(m_corrente + 1, e->key(), e->modifiers())) {
        m_corrente = *n - 1;
        mostraCorrente();
        return true;
    }
    if (tastoDiPressione(e)) {
        // One press, one click: a key held down does not light and put out the number in turn.
        if (!e->isAutoRepeat() && m_pulsanti[std::size_t(m_corrente)])
            m_pulsanti[std::size_t(m_corrente)]->click();
        return true;
    }
    return false;
}

void UrnaSchedina::focusInEvent(QFocusEvent *e)
{
    QGroupBox::focusInEvent(e);
    mostraCorrente();
}

void UrnaSchedina::focusOutEvent(QFocusEvent *e)
{
    QGroupBox::focusOutEvent(e);
    mostraCorrente();
}
