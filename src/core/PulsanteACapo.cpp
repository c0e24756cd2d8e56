#include "core/PulsanteACapo.h"
#include <QPainter>
#include <QStyleOptionButton>

PulsanteACapo::PulsanteACapo(const QString &testo, QWidget *parent)
    : QPushButton(testo, parent)
{
    setProperty("testoACapo", true); // read by the check that no caption is cut and by the focus frame
}

void PulsanteACapo::paintEvent(QPaintEvent *e)
{
    // A button with a picture keeps the style's own layout of picture and caption.
    if (!icon().isNull()) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    const QString t = o.text;
    o.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(style()->subElementRect(QStyle::SE_PushButtonContents, &o, this), Qt::AlignCenter | Qt::TextWordWrap, t);
}
