#include "core/Principale.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

static Principale *s_principale = nullptr;
Principale *FinestraPrincipale() { return s_principale; }

namespace {
// A window of the program that goes away while it has the keyboard (a dialog, the help, a list) gives
// it back to the window it belongs to, otherwise to the main window, as a window manager would; without
// one nothing would have it, and Esc and the shortcuts would wait for a click. Only when no other
// window took the keyboard meanwhile; and to a modal dialog opened meanwhile, before the window system
// made it active, rather than to a window under it, which takes no key.
class TastieraRestituita : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Hide || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        // The window system may have taken the keyboard from it already as it went: then none has it.
        const QWidget *attiva = QApplication::activeWindow();
        if (!w->isWindow() || w == s_principale || (attiva && attiva != w)
            || (w->windowType() & Qt::Popup) == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        QPointer<QWidget> a = w->parentWidget() ? w->parentWidget()->window() : s_principale;
        QTimer::singleShot(0, this, [a] {
            const QWidget *ora = QApplication::activeWindow();
            if (ora && ora->isVisible())
                return;
            QPointer<QWidget> chi = QApplication::activeModalWidget();
            if (!chi || !chi->isVisible())
                chi = a;
            if (chi && chi->isVisible() && chi->isEnabled())
                chi->activateWindow();
        });
        return false;
    }
};
} // namespace

Principale::Principale(QWidget *parent)
    : QMainWindow(parent)
{
    s_principale = this;
    static QPointer<QObject> restituzione; // one for the application
    if (!restituzione) {
        restituzione = new TastieraRestituita(qApp);
        qApp->installEventFilter(restituzione);
    }
}

Principale::~Principale()
{
    if (s_principale == this)
        s_principale = nullptr;
}

void mostraGuida(const QString &argomento)
{
    if (Principale *p = FinestraPrincipale())
        p->mostraGuida(argomento);
}
