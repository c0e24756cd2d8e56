#pragma once
// What the files of the archive window share: its colours, pictures and grid cells.
#include "core/Immagini.h"
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace archivio {


inline const QColor GrigioScuro(64, 64, 64);
inline const QColor Ciano(0, 255, 255);
inline const QColor Blu(0, 0, 255);
inline const QColor GrigioChiaro(224, 224, 224);
inline const QColor Argento(192, 192, 192);

const char *const NumeriRomani[5] = {"I", "II", "III", "IV", "V"};

inline QIcon iconaLibro()
{
    return Immagini::iconaDisegnata(32, [](QPainter &p) {
        p.setPen(QPen(QColor(60, 30, 10), 1.5));
        p.setBrush(QColor(150, 40, 30));
        p.drawRoundedRect(QRectF(5, 4, 20, 25), 2, 2);
        p.setBrush(QColor(245, 240, 225));
        p.drawRect(QRectF(8, 6, 17, 21));
        p.setPen(QPen(QColor(0, 70, 200), 2.5));
        QFont f(QStringLiteral("Verdana"), 13, QFont::Bold);
        p.setFont(f);
        p.drawText(QRectF(8, 6, 17, 21), Qt::AlignCenter, QStringLiteral("?"));
    });
}

inline QIcon iconaCalendario()
{
    return Immagini::iconaDisegnata(32, [](QPainter &p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(4, 5, 24, 23);
        p.setBrush(QColor(200, 30, 30));
        p.drawRect(4, 5, 24, 7);
        p.setPen(Qt::black);
        QFont f(QStringLiteral("Verdana"), 8, QFont::Bold);
        p.setFont(f);
        p.drawText(QRect(4, 12, 24, 16), Qt::AlignCenter, QStringLiteral("31"));
    }, false);
}

// The arrows of the first-draw and last-draw buttons.
inline QIcon iconaFreccia(bool su)
{
    return Immagini::iconaDisegnata(32, [su](QPainter &p) {
        p.setPen(QPen(QColor(20, 40, 110), 1.5));
        p.setBrush(QColor(40, 90, 200));
        QPolygonF punta;
        if (su)
            punta << QPointF(16, 5) << QPointF(28, 18) << QPointF(21, 18) << QPointF(21, 27) << QPointF(11, 27)
                  << QPointF(11, 18) << QPointF(4, 18);
        else
            punta << QPointF(16, 27) << QPointF(28, 14) << QPointF(21, 14) << QPointF(21, 5) << QPointF(11, 5)
                  << QPointF(11, 14) << QPointF(4, 14);
        p.drawPolygon(punta);
    });
}

// The cell that takes the typed digits is framed in red while a grid is open for entry, by the frame of
// the cell that has the keyboard (core/PostoCornice); the style's own line is left out.
class CursoreDelegato : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QStyleOptionViewItem opt(o);
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(p, opt, i);
    }
};

inline QTableWidgetItem *cella(QTableWidget *g, int r, int c)
{
    QTableWidgetItem *it = g->item(r, c);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        g->setItem(r, c, it);
    }
    return it;
}

inline bool fissa(const QTableWidget *g, int r, int c)
{
    return c == 0 || (g->rowCount() > 1 && r < 2);
}

} // namespace archivio
