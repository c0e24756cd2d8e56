#include "core/ElaborazioneInCorso.h"
#include "core/FileSicuro.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include <QApplication>
#include <QMdiSubWindow>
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
    bool breve = false; // the outermost run is only eventi()'s, no command's: the focus is left alone
    QList<QPointer<QObject>> daEliminare;
    // Where the focus was as the outermost run began, and the window the run opened for the user.
    QPointer<QWidget> controllo, finestra, risultato;
    std::function<void(QWidget *, bool)> osservatore;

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

bool puoPrendere(const QWidget *w) { return w && w->isVisible() && w->isEnabled(); }

// In a progress window, which only shows the run.
bool nelProgresso(const QWidget *w)
{
    const QWidget *f = w->window();
    return f && (f == Loading::corrente() || f == Form41::corrente());
}

// The first control of the window that takes the focus from the keyboard; the window itself when none.
QWidget *primoControllo(QWidget *finestra)
{
    for (QWidget *w = finestra->nextInFocusChain(); w && w != finestra; w = w->nextInFocusChain())
        if (finestra->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && puoPrendere(w))
            return w;
    return finestra;
}

void daiFuoco(QWidget *w)
{
    QWidget *davanti = QApplication::activeWindow();
    if (davanti != w->window() && (!davanti || !davanti->isVisible() || nelProgresso(davanti)))
        w->window()->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}

void portaAvanti(QWidget *finestra)
{
    finestra->raise();
    finestra->activateWindow();
    QWidget *c = finestra->focusWidget();
    (puoPrendere(c) ? c : primoControllo(finestra))->setFocus(Qt::OtherFocusReason);
}

void ricordaFuoco(Filtro &f)
{
    QWidget *c = QApplication::focusWidget();
    // A question or a file dialog has just closed and the window system has yet to give the main window
    // back: no window is active, and the main window still knows the control that had the focus.
    if (!c && !QApplication::activeWindow() && FinestraPrincipale())
        c = FinestraPrincipale()->focusWidget();
    if (c && nelProgresso(c))
        c = nullptr;
    f.controllo = c;
    f.finestra = ElaborazioneInCorso::finestraDi(c);
    // A window already disabled has lost its focus; the main window still knows its active child.
    if (!c && FinestraPrincipale() && QApplication::activeWindow() == FinestraPrincipale())
        f.finestra = Finestre().finestraAttiva();
    f.risultato = nullptr;
}

void rimettiFuoco(Filtro &f)
{
    if (QWidget *r = f.risultato; puoPrendere(r)) {
        portaAvanti(r);
        return;
    }
    // Not when it is somewhere a user can type: in a window that the run opened, say.
    const QWidget *ora = QApplication::focusWidget();
    if (puoPrendere(ora) && !nelProgresso(ora))
        return;
    if (puoPrendere(f.controllo))
        daiFuoco(f.controllo);
    else if (puoPrendere(f.finestra))
        daiFuoco(primoControllo(f.finestra));
}

} // namespace

ElaborazioneInCorso::ElaborazioneInCorso()
{
    Filtro &f = filtro();
    if (f.livello++ > 0)
        return;
    if (!f.breve)
        ricordaFuoco(f);
    QCoreApplication::instance()->installEventFilter(&f);
    // A file the run rewrites is synced while the window goes on painting.
    FileSicuro::impostaAttesaSincronizzazione([] {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ElaborazioneInCorso::eventi();
    });
    if (f.osservatore && !f.breve)
        f.osservatore(f.finestra, false);
}

ElaborazioneInCorso::~ElaborazioneInCorso()
{
    if (filtro().livello > 1) {
        --filtro().livello;
        return;
    }
    Filtro &f = filtro();
    // Before the queue is read: an activation it asks for is done then too.
    if (!f.breve)
        rimettiFuoco(f);
    // What the window system delivered while the run did not look at events is read now and thrown
    // away: the window system's queue, then the input it became.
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
    if (f.osservatore && !f.breve)
        f.osservatore(f.finestra, true);
}

void ElaborazioneInCorso::eventi()
{
    if (attiva()) {
        QCoreApplication::processEvents();
        return;
    }
    Filtro &f = filtro();
    f.breve = true;
    {
        const ElaborazioneInCorso breve;
        QCoreApplication::processEvents();
    }
    f.breve = false;
}

bool ElaborazioneInCorso::attiva() { return filtro().livello > 0; }

void ElaborazioneInCorso::attivaAllaFine(QWidget *finestra)
{
    if (attiva())
        filtro().risultato = finestra;
    else if (finestra)
        portaAvanti(finestra);
}

QWidget *ElaborazioneInCorso::finestraDi(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return w;
    return nullptr;
}

void ElaborazioneInCorso::impostaOsservatore(std::function<void(QWidget *, bool)> osservatore)
{
    filtro().osservatore = std::move(osservatore);
}
