#include "core/FuocoInVista.h"
#include "core/GeometriaCornice.h"
#include "core/PostoCornice.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// What the keyboard's control shows of itself, in its own coordinates: the control with its focus frame,
// or in a list or grid the entry that has the keyboard, as much of it as the list shows.
QRect parteConIlFuoco(const QWidget *controllo)
{
    if (auto *vista = qobject_cast<const QAbstractItemView *>(controllo)) {
        const QModelIndex i = vista->currentIndex();
        const QRect voce = i.isValid() ? vista->visualRect(i) & vista->viewport()->rect() : QRect();
        if (!voce.isEmpty())
            return voce.translated(vista->viewport()->mapTo(vista, QPoint(0, 0)));
    }
    // The frame goes round more than the control where it takes in its label or the value beside it.
    const QRect intero(QPoint(0, 0), controllo->size());
    const QRect cornice = corniceDelControllo(controllo).rettangolo.translated(-controllo->pos());
    return cornice.isEmpty() ? intero : intero | cornice;
}

class AreaSegueIlFuoco : public QObject
{
public:
    static constexpr const char *Nome = "AreaSegueIlFuoco";

    explicit AreaSegueIlFuoco(QMdiArea *area) : QObject(area), m_area(area)
    {
        setObjectName(QLatin1String(Nome));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) { segui(ora); });
    }

    // Once the control's window has laid itself out and a list has scrolled to its entry.
    void chiedi()
    {
        if (m_inAttesa)
            return;
        m_inAttesa = true;
        QTimer::singleShot(0, this, [this] {
            m_inAttesa = false;
            mostra();
        });
    }

protected:
    // The window's frame laid out again after the control took the keyboard (maximised, grown by a
    // larger layout), not by the user's mouse.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_telaio && (e->type() == QEvent::Show || e->type() == QEvent::Resize)
            && QGuiApplication::mouseButtons() == Qt::NoButton)
            chiedi();
        return false;
    }

private:
    // The frame of the child window of this area that holds `w`; nullptr for anything else.
    QMdiSubWindow *telaioDi(const QWidget *w) const
    {
        for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->isWindow() ? nullptr : p->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
                return sub->mdiArea() == m_area ? sub : nullptr;
        return nullptr;
    }

    void segui(QWidget *ora)
    {
        disconnect(m_voce);
        if (m_telaio)
            m_telaio->removeEventFilter(this);
        QMdiSubWindow *sub = telaioDi(ora);
        m_controllo = sub && !sub->isMinimized() ? ora : nullptr;
        m_telaio = m_controllo ? sub : nullptr;
        if (!m_controllo)
            return;
        sub->installEventFilter(this);
        // In a list or grid the keyboard moves among the entries without leaving it.
        if (auto *vista = qobject_cast<QAbstractItemView *>(ora); vista && vista->selectionModel())
            m_voce = connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, this, &AreaSegueIlFuoco::chiedi);
        chiedi();
    }

    void mostra()
    {
        QWidget *c = m_controllo;
        if (!c || !m_telaio || !c->isVisible() || c != QApplication::focusWidget() || telaioDi(c) != m_telaio)
            return;
        QWidget *vista = m_area->viewport();
        const QRect parte = parteConIlFuoco(c);
        const QRect r(c->mapTo(vista, parte.topLeft()), parte.size());
        QPoint d = GeometriaCornice::spostamento(r, vista->rect());
        // Larger than what the area shows: its start shows.
        if (r.width() > vista->width() && (r.left() < 0 || r.left() >= vista->width()))
            d.setX(-r.left());
        if (r.height() > vista->height() && (r.top() < 0 || r.top() >= vista->height()))
            d.setY(-r.top());
        if (QScrollBar *o = m_area->horizontalScrollBar(); d.x())
            o->setValue(o->value() - d.x());
        if (QScrollBar *v = m_area->verticalScrollBar(); d.y())
            v->setValue(v->value() - d.y());
    }

    QMdiArea *m_area;
    QPointer<QWidget> m_controllo;
    QPointer<QMdiSubWindow> m_telaio;
    QMetaObject::Connection m_voce;
    bool m_inAttesa = false;
};

} // namespace

void areaSegueIlFuoco(QMdiArea *area) { new AreaSegueIlFuoco(area); }

void mostraIlFuoco(QMdiArea *area)
{
    if (QObject *segue = area ? area->findChild<QObject *>(QLatin1String(AreaSegueIlFuoco::Nome), Qt::FindDirectChildrenOnly) : nullptr)
        static_cast<AreaSegueIlFuoco *>(segue)->chiedi();
}
