#include "core/DisegnoFuoco.h"
#include <QPaintDevice>
#include <QPainter>

QColor coloreFuoco() { return QColor(0, 0, 160); }
QColor coloreChiaroFuoco() { return QColor(Qt::white); }

void disegnaFuoco(QPainter &p, const QRect &r, const QMargins &lati, const QColor &esterno, bool interno)
{
    // Filled bands, not pens: at a fractional scale each side covers whole pixels inside `r`. The dark
    // line takes the outer half of each side; a side one pixel wide is dark, or split into two halves
    // where the screen has two pixels for one.
    const auto fascia = [&p](const QRectF &d, qreal s, qreal a, qreal de, qreal so, const QColor &c) {
        const qreal alto = d.height() - a - so;
        p.fillRect(QRectF(d.left(), d.top(), d.width(), a), c);
        p.fillRect(QRectF(d.left(), d.bottom() - so, d.width(), so), c);
        p.fillRect(QRectF(d.left(), d.top() + a, s, alto), c);
        p.fillRect(QRectF(d.right() - de, d.top() + a, de, alto), c);
    };
    const bool doppio = p.device() && p.device()->devicePixelRatioF() >= 2;
    const auto meta = [doppio](int l) { return l == 1 && doppio ? 0.5 : qreal((l + 1) / 2); };
    const qreal s = meta(lati.left()), a = meta(lati.top()), de = meta(lati.right()), so = meta(lati.bottom());
    const QRectF tutto(r.left(), r.top(), r.width(), r.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    fascia(tutto, s, a, de, so, esterno);
    if (interno)
        fascia(tutto.adjusted(s, a, -de, -so), lati.left() - s, lati.top() - a, lati.right() - de, lati.bottom() - so,
               coloreChiaroFuoco());
    p.restore();
}

void disegnaFuoco(QPainter &p, const QRect &r) { disegnaFuoco(p, r, QMargins(4, 4, 4, 4), coloreFuoco()); }
