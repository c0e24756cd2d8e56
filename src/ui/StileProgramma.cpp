#include "ui/StileProgramma.h"
#include "core/DisegnoFuoco.h"
#include "core/PostoCornice.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

StileProgramma::StileProgramma(QStyle *base)
    : QProxyStyle(base), m_fusion(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void StileProgramma::drawPrimitive(PrimitiveElement elemento, const QStyleOption *opzione, QPainter *p,
                                   const QWidget *w) const
{
    // The control that has the keyboard, and a list's entry, are framed by the program (core/Tastiera,
    // core/PostoCornice) round what they show: the style's line round a label or along an entry's edge
    // would be a second frame, cut by the first. A grid of Qt's colour picker marks its cell that has the
    // keyboard with this line alone: there the program's frame goes round the cell, in the three pixels
    // Qt leaves round each cell's well.
    if (elemento == PE_FrameFocusRect) {
        if (grigliaDiColori(w))
            disegnaFuoco(*p, opzione->rect, QMargins(3, 3, 3, 3));
        return;
    }
    if (elemento != PE_Frame || !m_fusion)
        return QProxyStyle::drawPrimitive(elemento, opzione, p, w);
    const qreal rapporto = p->device() ? p->device()->devicePixelRatioF() : 1;
    // The frame of a scroll area (lists, tables, text boxes) as the Fusion style draws it: a line of one
    // colour around the rectangle. At a whole scale the style draws it itself.
    const bool frazionario = rapporto != std::floor(rapporto);
    // Not the open list of a drop-down: a window of its own over the box, holding the box's list.
    const auto *casella = w && w->isWindow() ? qobject_cast<const QComboBox *>(w->parentWidget()) : nullptr;
    if (frazionario && !(casella && casella->view()->window() == w)) {
        const QColor contorno = opzione->palette.window().style() == Qt::TexturePattern
            ? QColor(0, 0, 0, 160)
            : opzione->palette.window().color().darker(140);
        const QColor colore = contorno.lighter(108);
        const QRect r = opzione->rect;
        p->fillRect(QRect(r.left(), r.top(), r.width(), 1), colore);
        p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colore);
        p->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colore);
        p->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colore);
        return;
    }
    QProxyStyle::drawPrimitive(elemento, opzione, p, w);
}

void StileProgramma::drawControl(ControlElement elemento, const QStyleOption *opzione, QPainter *p, const QWidget *w) const
{
    // The bar has the keyboard while it is itself the focus: its current title is the one Return opens.
    if (elemento == CE_MenuBarItem && (opzione->state & State_Selected) && w && w->hasFocus()) {
        if (const auto *voce = qstyleoption_cast<const QStyleOptionMenuItem *>(opzione)) {
            QStyleOptionMenuItem evidenziata(*voce);
            evidenziata.state |= State_Sunken;
            return QProxyStyle::drawControl(elemento, &evidenziata, p, w);
        }
    }
    QProxyStyle::drawControl(elemento, opzione, p, w);
}

void installaStileProgramma()
{
    if (dynamic_cast<StileProgramma *>(QApplication::style()))
        return;
    // A style of its own underneath: the application's is deleted when it is replaced.
    QApplication::setStyle(new StileProgramma(QStyleFactory::create(QApplication::style()->name())));
}
