#include "core/BarraScorrimento.h"
#include <QKeyEvent>

BarraScorrimento::BarraScorrimento(Qt::Orientation orientamento, QWidget *parent) : QScrollBar(orientamento, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void BarraScorrimento::keyPressEvent(QKeyEvent *e)
{
    // As the bar lies on the screen, whatever its orientation: Left and Up towards the minimum (its
    // left or top end), Right and Down towards the maximum; the same for PageUp and PageDown.
    const int pagina = m_paginaTastiera > 0 ? m_paginaTastiera : pageStep();
    qint64 nuovo = value();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        nuovo -= singleStep();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        nuovo += singleStep();
        break;
    case Qt::Key_PageUp:
        nuovo -= pagina;
        break;
    case Qt::Key_PageDown:
        nuovo += pagina;
        break;
    case Qt::Key_Home:
        nuovo = minimum();
        break;
    case Qt::Key_End:
        nuovo = maximum();
        break;
    default:
        QScrollBar::keyPressEvent(e);
        return;
    }
    // With Ctrl, Alt or Meta the key is someone else's (Qt's own bar would move, a horizontal one the
    // wrong way).
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        e->ignore();
        return;
    }
    setValue(int(qBound(qint64(minimum()), nuovo, qint64(maximum()))));
    e->accept();
}
