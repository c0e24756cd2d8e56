#include "core/ElaborazioneInCorso.h"
#include "core/FileSicuro.h"
#include "core/Loading.h"
#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

bool inputUtente(const QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool dentro(const QWidget *w, const QWidget *contenitore)
{
    return contenitore && (w == contenitore || contenitore->isAncestorOf(w));
}

// The input a run still takes: its stop button and a question that the run asks. The window system
// hands input to a window first, which passes it on to one of its widgets: both are asked.
bool ammesso(QObject *o, const QEvent *e)
{
    if (e->type() == QEvent::Shortcut)
        return false; // a menu item's or a button's keys, whatever object owns them
    Loading *l = Loading::corrente();
    if (l && !l->isVisible())
        l = nullptr;
    QWidget *modale = QApplication::activeModalWidget();
    QWidget *tendina = modale ? QApplication::activePopupWidget() : nullptr;
    if (auto *finestra = qobject_cast<QWindow *>(o)) {
        for (const QWidget *w : {static_cast<QWidget *>(l), modale, tendina})
            if (w && w->windowHandle() == finestra)
                return true;
        return false;
    }
    if (!o->isWidgetType())
        return false;
    const auto *w = static_cast<const QWidget *>(o);
    if (l && w == l->Command27)
        return true;
    return dentro(w, modale) || dentro(w, tendina);
}

class Filtro : public QObject
{
public:
    int livello = 0;
    bool drenaggio = false;
    QList<QPointer<QObject>> daEliminare;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (drenaggio && e->type() == QEvent::DeferredDelete) {
            // Not under the feet of the command that ends the run: it may be one of its objects.
            daEliminare.append(o);
            return true;
        }
        if (!inputUtente(e) || ammesso(o, e))
            return false;
        e->accept(); // so it goes no further up to a parent
        return true;
    }
};

Filtro &filtro()
{
    static Filtro f;
    return f;
}

} // namespace

ElaborazioneInCorso::ElaborazioneInCorso()
{
    if (filtro().livello++ == 0) {
        QCoreApplication::instance()->installEventFilter(&filtro());
        // A file the run rewrites is synced while the window goes on painting.
        FileSicuro::impostaAttesaSincronizzazione([] {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ElaborazioneInCorso::eventi();
        });
    }
}

ElaborazioneInCorso::~ElaborazioneInCorso()
{
    if (filtro().livello > 1) {
        --filtro().livello;
        return;
    }
    // What the window system delivered while the run did not look at events is read now and thrown
    // away: the window system's queue, then the input it became.
    Filtro &f = filtro();
    f.drenaggio = true;
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    f.drenaggio = false;
    --f.livello;
    FileSicuro::impostaAttesaSincronizzazione(nullptr);
    QCoreApplication::instance()->removeEventFilter(&f);
    for (const QPointer<QObject> &o : std::exchange(f.daEliminare, {}))
        if (o)
            o->deleteLater();
}

void ElaborazioneInCorso::eventi()
{
    if (attiva()) {
        QCoreApplication::processEvents();
        return;
    }
    const ElaborazioneInCorso breve;
    QCoreApplication::processEvents();
}

bool ElaborazioneInCorso::attiva() { return filtro().livello > 0; }
