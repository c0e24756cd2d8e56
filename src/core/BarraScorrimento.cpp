#include "core/BarraScorrimento.h"
#include "core/Tastiera.h"
#include <QKeyEvent>
#include <QPainter>

BarraScorrimento::BarraScorrimento(Qt::Orientation orientamento, QWidget *parent) : QScrollBar(orientamento, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void BarraScorrimento::keyPressEvent(QKeyEvent *e)
{
    const bool pagina = e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
    if (pagina && m_paginaTastiera > 0 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // As the track does: PageUp towards the minimum, PageDown towards the maximum.
        const qint64 nuovo = qint64(value()) + (e->key() == Qt::Key_PageUp ? -m_paginaTastiera : m_paginaTastiera);
        setValue(int(qBound(qint64(minimum()), nuovo, qint64(maximum()))));
        e->accept();
        return;
    }
    QScrollBar::keyPressEvent(e);
}

void BarraScorrimento::paintEvent(QPaintEvent *e)
{
    QScrollBar::paintEvent(e);
    if (!hasFocus())
        return;
    QPainter p(this);
    disegnaFuoco(p, rect());
}
