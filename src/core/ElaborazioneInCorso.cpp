#include "core/ElaborazioneInCorso.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
#include "core/Tastiera.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QThread>
#include <QTimer>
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

const char *const ProprietaChiusura = "zentrova_comandoDiChiusura";

// The progress window of the run, while it shows: a run that can be stopped.
Loading *progresso()
{
    Loading *l = Loading::corrente();
    return l && l->isVisible() ? l : nullptr;
}

bool tastoEsc(const QEvent *e)
{
    const auto *k = static_cast<const QKeyEvent *>(e);
    return k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Esc during a run that can be stopped is its stop button, whichever window of the program has the
// keyboard, unless a question is open (the question takes it). Its shortcut override is claimed, so
// that no window's own Esc runs.
bool escFerma(QEvent *e)
{
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || !tastoEsc(e))
        return false;
    Loading *l = progresso();
    if (!l || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    if (e->type() == QEvent::KeyPress && !static_cast<const QKeyEvent *>(e)->isAutoRepeat())
        l->Command27->click();
    e->accept();
    return true;
}

// The input a run still takes: its progress window (the stop button, with the mouse or the keyboard)
// and a question that the run asks, its access keys included. The window system hands input to a
// window first, which passes it on to one of its widgets: both are asked.
bool ammesso(QObject *o, const QEvent *e)
{
    Loading *l = progresso();
    QWidget *modale = QApplication::activeModalWidget();
    QWidget *tendina = modale ? QApplication::activePopupWidget() : nullptr;
    if (auto *finestra = qobject_cast<QWindow *>(o)) {
        if (e->type() == QEvent::Shortcut)
            return false;
        for (const QWidget *w : {static_cast<QWidget *>(l), modale, tendina})
            if (w && w->windowHandle() == finestra)
                return true;
        return false;
    }
    // A shortcut is delivered to whatever owns it: a button's access key to the button, a menu item's
    // keys to the item, a window's keys to an object of the window.
    if (!o->isWidgetType() && e->type() == QEvent::Shortcut && o->parent() && o->parent()->isWidgetType())
        o = o->parent();
    if (!o->isWidgetType())
        return false;
    const auto *w = static_cast<const QWidget *>(o);
    return dentro(w, l) || dentro(w, modale) || dentro(w, tendina);
}

bool eComandoDiChiusura(const QAction *a) { return a && a->isEnabled() && a->property(ProprietaChiusura).toBool(); }

// Whether a point of a child window's frame lies on the close button of its title bar.
bool sulPulsanteDiChiusura(QMdiSubWindow *sub, const QPoint &punto)
{
    const Qt::WindowFlags f = sub->windowFlags();
    if (!(f & Qt::WindowCloseButtonHint) || (f & Qt::FramelessWindowHint) || sub->isMaximized())
        return false;
    // The title bar as the frame draws it: inside a border of 4 pixels.
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = f;
    o.titleBarState = sub->windowState();
    const int bordo = 4;
    const int alto = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub);
    o.rect = QRect(bordo, bordo, sub->width() - 2 * bordo, alto + (sub->isMinimized() ? -bordo : 0));
    return sub->style()->hitTestComplexControl(QStyle::CC_TitleBar, &o, punto, sub) == QStyle::SC_TitleBarCloseButton;
}

struct Chiusura
{
    QObject *oggetto = nullptr;
    std::function<void()> esegui;
};

Chiusura comando(QAction *a)
{
    return {a, [a] { a->trigger(); }};
}

// The close that a click of the window system asks for: on a closing command of a toolbar or of the
// menu bar, or on the close button of a child window's title bar.
Chiusura chiusuraDelClic(QWindow *finestra, const QEvent *e)
{
    const auto *m = static_cast<const QMouseEvent *>(e);
    if (m->button() != Qt::LeftButton)
        return {};
    QWidget *cima = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->windowHandle() == finestra) {
            cima = t;
            break;
        }
    const QPoint p = m->position().toPoint();
    QWidget *w = cima ? cima->childAt(p) : nullptr;
    if (!w || !w->isEnabled())
        return {};
    if (auto *b = qobject_cast<QToolButton *>(w); b && eComandoDiChiusura(b->defaultAction()))
        return comando(b->defaultAction());
    if (auto *barra = qobject_cast<QMenuBar *>(w)) {
        QAction *a = barra->actionAt(barra->mapFrom(cima, p));
        return eComandoDiChiusura(a) ? comando(a) : Chiusura{};
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w); sub && sulPulsanteDiChiusura(sub, sub->mapFrom(cima, p)))
        return {sub, [sub] { sub->close(); }};
    return {};
}

// The close that an input event of a run asks for, if any.
Chiusura chiusuraChiesta(QObject *o, const QEvent *e)
{
    if (QApplication::activeModalWidget())
        return {};
    if (e->type() == QEvent::Shortcut) {
        auto *a = qobject_cast<QAction *>(o);
        return eComandoDiChiusura(a) ? comando(a) : Chiusura{};
    }
    if (e->type() == QEvent::MouseButtonRelease)
        if (auto *finestra = qobject_cast<QWindow *>(o))
            return chiusuraDelClic(finestra, e);
    return {};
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
    bool domandaInAttesa = false; // a close request waits for its question
    bool progressoConTastiera = false;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> chiusure; // to carry out once the run has ended

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (drenaggio && e->type() == QEvent::DeferredDelete) {
            // Not under the feet of the command that ends the run: it may be one of its objects.
            daEliminare.append(o);
            return true;
        }
        if (!inputUtente(e))
            return false;
        if (!drenaggio && escFerma(e))
            return true;
        if (ammesso(o, e))
            return false;
        if (!drenaggio)
            if (Chiusura c = chiusuraChiesta(o, e); c.esegui)
                ElaborazioneInCorso::chiediChiusura(c.oggetto, std::move(c.esegui));
        if (e->type() == QEvent::ShortcutOverride) {
            // Not claimed: the key is looked up among the shortcuts, whose event then comes here and is
            // thrown away unless it is a closing command's.
            e->ignore();
            return true;
        }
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
    QWidget *c = controlloDiTab(finestra);
    return c ? c : finestra;
}

// `riattiva`: the window is activated even where it seems active already.
void daiFuoco(QWidget *w, bool riattiva)
{
    QWidget *davanti = QApplication::activeWindow();
    if (riattiva || (davanti != w->window() && (!davanti || !davanti->isVisible() || nelProgresso(davanti))))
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
    const bool riattiva = std::exchange(f.progressoConTastiera, false);
    if (QWidget *r = f.risultato; puoPrendere(r)) {
        portaAvanti(r);
        return;
    }
    // Not when it is somewhere a user can type: in a window that the run opened, say. The main window's
    // own controls (the user made it active during the run) are no such place.
    QWidget *ora = QApplication::focusWidget();
    if (puoPrendere(ora) && !nelProgresso(ora) && ElaborazioneInCorso::finestraDi(ora) != FinestraPrincipale()) {
        if (riattiva)
            ora->window()->activateWindow();
        return;
    }
    if (puoPrendere(f.controllo))
        daiFuoco(f.controllo, riattiva);
    else if (puoPrendere(f.finestra))
        daiFuoco(primoControllo(f.finestra), riattiva);
    else if (riattiva && puoPrendere(FinestraPrincipale()))
        FinestraPrincipale()->activateWindow();
}

// Runs `azione` from the event loop once no run works and no question is open, if `oggetto` still lives:
// not under the feet of the command whose run has just ended, nor of the notice it shows next.
void eseguiDopo(QPointer<QObject> oggetto, std::function<void()> azione)
{
    QTimer::singleShot(10, qApp, [oggetto, azione = std::move(azione)]() mutable {
        if (!oggetto)
            return;
        if (ElaborazioneInCorso::attiva() || QApplication::activeModalWidget())
            eseguiDopo(oggetto, std::move(azione));
        else
            azione();
    });
}

} // namespace

ElaborazioneInCorso::ElaborazioneInCorso()
{
    Filtro &f = filtro();
    if (f.livello++ > 0)
        return;
    if (!f.breve)
        ricordaFuoco(f);
    f.progressoConTastiera = false;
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
    for (auto &[oggetto, chiusura] : std::exchange(f.chiusure, {}))
        eseguiDopo(oggetto, std::move(chiusura));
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

void ElaborazioneInCorso::progressoConTastiera()
{
    if (attiva())
        filtro().progressoConTastiera = true;
}

void ElaborazioneInCorso::attivaAllaFine(QWidget *finestra)
{
    if (attiva())
        filtro().risultato = finestra;
    else if (finestra)
        portaAvanti(finestra);
}

void ElaborazioneInCorso::comandoDiChiusura(QAction *azione)
{
    if (azione)
        azione->setProperty(ProprietaChiusura, true);
}

void ElaborazioneInCorso::chiediChiusura(QObject *oggetto, std::function<void()> chiusura)
{
    Filtro &f = filtro();
    if (!attiva()) {
        chiusura();
        return;
    }
    Loading *l = progresso();
    if (!l || f.domandaInAttesa)
        return;
    // Asked at once, as a window asks before it closes; the run waits for the answer.
    QPointer<QObject> guardia(oggetto);
    f.domandaInAttesa = true;
    const Risposta r = Dialoghi().messaggio(l->domandaDiChiusura(), TitoloProgramma(), IconaMessaggio::Domanda,
                                            PulsantiMessaggio::SiNo, Risposta::No);
    f.domandaInAttesa = false;
    if (r != Risposta::Si || !guardia)
        return;
    if (Loading *ancora = progresso())
        ancora->Command27->click();
    if (attiva())
        f.chiusure.append({guardia, std::move(chiusura)});
    else
        eseguiDopo(guardia, std::move(chiusura));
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
