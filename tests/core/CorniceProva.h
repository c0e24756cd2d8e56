#pragma once
// The checks of the focus frame shared by the frame's tests: the main window as the tests open it, the
// frame shown for a control, and what is wrong with it (a side not seen, a pixel of a caption, a number,
// a picture or an arrow covered).
#include "BancoPrincipale.h"
#include "core/DisegnoFuoco.h"
#include "core/Tastiera.h"
#include "systems/SpoglioFinestre.h"
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <cmath>

struct Banco : BancoPrincipale
{
    ~Banco()
    {
        if (SchedineV *v = SchedineV::corrente())
            v->close();
    }
};

// The shown frame among the children of `dove` (one level).
template <class T> T *mostrata(QWidget *dove)
{
    for (QObject *o : dove->children())
        if (auto *c = dynamic_cast<T *>(o); c && c->isVisible())
            return c;
    return nullptr;
}

inline QImage immagine(QWidget *finestra) { return finestra->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QRect inPixel(const QRect &r, qreal s)
{
    return QRect(QPoint(int(std::ceil(r.left() * s)), int(std::ceil(r.top() * s))),
                 QPoint(int(std::floor((r.right() + 1) * s)) - 1, int(std::floor((r.bottom() + 1) * s)) - 1));
}

inline QString nome(const QWidget *w)
{
    QString t;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        t = b->text();
    else if (const auto *l = qobject_cast<const QLineEdit *>(w))
        t = l->text();
    return QStringLiteral("%1 %2 \"%3\" (%4,%5 %6x%7)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), t.left(30))
        .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
}

inline QImage ritaglio(QWidget *area, const QRect &r) { return area->grab(r).toImage().convertToFormat(QImage::Format_RGB32); }

// The pixels of `r` in `area` that show a text, a number, an icon or an arrow: those that change when
// the colours of texts and arrows change, when a label or a box shows no text, when a button shows a
// blank picture of its picture's size (the frame hidden).
inline QImage inchiostro(QWidget *area, const QRect &r, const QImage &senza)
{
    QList<QWidget *> sotto{area};
    for (QWidget *w : area->findChildren<QWidget *>())
        if (w->isVisible() && QRect(w->mapTo(area, QPoint(0, 0)), w->size()).intersects(r))
            sotto << w;
    QImage segno(senza.size(), QImage::Format_Mono);
    segno.fill(0);
    const auto confronta = [&](const QImage &altra) {
        for (int y = 0; y < segno.height(); ++y)
            for (int x = 0; x < segno.width(); ++x)
                if (altra.pixel(x, y) != senza.pixel(x, y))
                    segno.setPixel(x, y, 1);
    };
    const QPalette::ColorRole testi[] = {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                         QPalette::BrightText, QPalette::HighlightedText, QPalette::PlaceholderText};
    for (const QColor &colore : {QColor(255, 0, 255), QColor(0, 255, 0)}) {
        QList<std::pair<QPalette, bool>> prima;
        for (QWidget *w : std::as_const(sotto)) {
            prima.append({w->palette(), w->testAttribute(Qt::WA_SetPalette)});
            QPalette p = w->palette();
            for (QPalette::ColorRole ruolo : testi)
                p.setColor(ruolo, colore);
            w->setPalette(p);
        }
        confronta(ritaglio(area, r));
        for (qsizetype i = 0; i < sotto.size(); ++i)
            sotto[i]->setPalette(prima[i].second ? prima[i].first : QPalette());
    }
    for (QWidget *w : std::as_const(sotto)) {
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty()) {
            const QString t = l->text();
            l->setText(QString());
            confronta(ritaglio(area, r));
            l->setText(t);
        } else if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->text().isEmpty()) {
            const QString t = e->text();
            e->setText(QString());
            confronta(ritaglio(area, r));
            e->setText(t);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->icon().isNull()) {
            const QIcon ic = b->icon();
            QPixmap vuota(ic.actualSize(b->iconSize()));
            vuota.fill(Qt::transparent);
            b->setIcon(QIcon(vuota));
            confronta(ritaglio(area, r));
            b->setIcon(ic);
        }
    }
    return segno;
}

// The frame shown for `controllo`, over it or over its parent.
CorniceFuoco *corniceDi(QWidget *controllo)
{
    if (auto *c = mostrata<CorniceFuoco>(controllo))
        return c;
    return controllo->parentWidget() ? mostrata<CorniceFuoco>(controllo->parentWidget()) : nullptr;
}

// What is wrong with the frame of `controllo` once it has the keyboard: it does not show, does not lie
// in the area it is drawn over, loses a side, or covers a pixel of what the controls under it show.
inline QString difettoDellaCornice(QWidget *controllo)
{
    controllo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != controllo)
        return QStringLiteral("never takes the keyboard");
    CorniceFuoco *cornice = corniceDi(controllo);
    if (!cornice)
        return QStringLiteral("not framed");
    QWidget *area = cornice->parentWidget();
    const QRect r = cornice->geometry();
    if (!area->rect().contains(r))
        return QStringLiteral("frame %1,%2 %3x%4 outside its area %5x%6").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
            .arg(area->width()).arg(area->height());
    const QImage con = ritaglio(area, r);
    cornice->hide();
    const QImage senza = ritaglio(area, r);
    const QImage segno = inchiostro(area, r, senza);
    cornice->show();
    const QRgb colore = coloreFuoco().rgb();
    const int l = con.width(), a = con.height();
    for (const QPoint p : {QPoint(l / 2, 0), QPoint(l / 2, a - 1), QPoint(0, a / 2), QPoint(l - 1, a / 2)})
        if (con.pixel(p) != colore)
            return QStringLiteral("a side of the frame is not seen at %1,%2 of %3x%4").arg(p.x()).arg(p.y()).arg(l).arg(a);
    int coperti = 0;
    QRect dove;
    for (int y = 0; y < a; ++y)
        for (int x = 0; x < l; ++x)
            if (segno.pixelIndex(x, y) && con.pixel(x, y) != senza.pixel(x, y)) {
                ++coperti;
                dove |= QRect(x, y, 1, 1);
            }
    if (coperti)
        return QStringLiteral("the frame covers %1 pixels of what it frames, at %2,%3 %4x%5 of %6x%7 screen pixels")
            .arg(coperti).arg(dove.x()).arg(dove.y()).arg(dove.width()).arg(dove.height()).arg(l).arg(a);
    return {};
}
