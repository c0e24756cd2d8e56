/*
 * Drives the application's windows for tests and reads back what they show. Input travels by
 * different routes: direct button clicks and emitted grid signals, simulated mouse and key events
 * sent to a widget or native window, and mouse events left in the queue. Windows are opened and
 * looked up through the shared Finestre() object, which cornicePrincipale must give an MDI area
 * before child windows are placed in it. Two watcher objects run a callback when a window gets a
 * close event or a progress bar reaches a threshold.
 */
#include "Azioni.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/DisegnoFuoco.h"
#include "principale/MDIForm1.h"
#include "series/SerieFile.h"
#include "systems/Ortogonali10elotto.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

QWidget *mostra(const char *nome) { return Finestre().mostra(QLatin1String(nome)); }

void premi(QWidget *finestra, const QString &nome)
{
    auto *b = finestra->findChild<QAbstractButton *>(nome);
    // Stops the test with the button's name instead of going on to a null dereference.
    if (!b)
        qFatal("no button %s", qPrintable(nome));
    b->click();
    QCoreApplication::processEvents();
}

Ortogonali10elotto *sistemaSviluppato(MDIForm1 &principale, int numeri)
{
    principale.NuovoSistema();
    auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    // Row 0 and column 0 are skipped, with ten numbers to a row: 10 is row 1, column 10, and 11 is
    // row 2, column 1.
    for (int n = 1; n <= numeri; ++n)
        emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
    premi(w, QStringLiteral("Command4"));
    return w;
}

// controllo only selects the window. The key enters through the native window, so Qt gives it to
// whichever widget has the focus there, as with real typing.
void tasto(QWidget *controllo, int chiave, Qt::KeyboardModifiers modificatori)
{
    QWidget *finestra = controllo->window();
    if (!finestra->windowHandle())
        qFatal("no window for the key");
    QTest::keyClick(finestra->windowHandle(), Qt::Key(chiave), modificatori);
    QCoreApplication::processEvents();
}

bool tabFinoA(QWidget *controllo)
{
    QWidget *finestra = controllo->window();
    // Without an active window QApplication::focusWidget() is null, and the loop below could not
    // succeed.
    if (QApplication::activeWindow() != finestra) {
        QApplication::setActiveWindow(finestra);
        if (!QTest::qWaitForWindowActive(finestra))
            return false;
    }
    // At most once round the window's controls.
    for (int i = 0; i < 200; ++i) {
        if (QApplication::focusWidget() == controllo)
            return true;
        tasto(finestra, Qt::Key_Tab);
    }
    return false;
}

int pixelDelFuoco(QWidget *controllo, const QRect &dove)
{
    // An empty dove means the whole widget, since grab() takes a size of -1 as "to the far edge".
    // RGB32 pixels are opaque, like coloreFuoco().rgb(), so they compare exactly; blended edge
    // pixels are not counted.
    const QImage immagine = controllo->grab(dove.isEmpty() ? QRect(QPoint(0, 0), QSize(-1, -1)) : dove)
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QRgb fuoco = coloreFuoco().rgb();
    int n = 0;
    for (int y = 0; y < immagine.height(); ++y)
        for (int x = 0; x < immagine.width(); ++x)
            n += immagine.pixel(x, y) == fuoco;
    return n;
}

std::unique_ptr<QMainWindow> cornicePrincipale()
{
    auto principale = std::make_unique<QMainWindow>();
    auto *area = new QMdiArea;
    principale->setCentralWidget(area);
    principale->resize(1400, 900);
    principale->show();
    // Finestre() gets a bare pointer to an area owned by the returned window, so the caller must
    // keep that window alive while the area is in use.
    Finestre().impostaArea(area);
    return principale;
}

Ortogonali10elotto *sistemaSviluppatoInCornice(const QVector<int> &numeri)
{
    App().SistemiLiberi.append(0);
    App().FinestreSistema.append(nullptr);
    auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
    if (!w)
        return nullptr;
    // The tag is the 1-based position of the slot just appended: with one entry already present,
    // the new window gets "2".
    w->setProperty("Tag", QString::number(App().FinestreSistema.size()));
    w->setWindowTitle(QStringLiteral("Sistema 10eLotto 1"));
    Finestre().aggiungiFiglia(w);
    auto *griglia = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    for (int n : numeri)
        emit griglia->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("Command4")), Qt::LeftButton); // Elabora
    return w;
}

QVector<int> primiNumeri(int quanti)
{
    QVector<int> v;
    for (int n = 1; n <= quanti; ++n)
        v << n;
    return v;
}

bool menuSiApre(QMainWindow *finestra)
{
    QMenuBar *barra = finestra->menuBar();
    QAction *primo = nullptr;
    for (QAction *a : barra->actions())
        if (a->isVisible() && a->menu()) {
            primo = a;
            break;
        }
    if (!primo || !finestra->windowHandle())
        return false;
    // The action's rectangle is relative to the menu bar, while the click below needs window
    // coordinates.
    const QPoint punto = barra->mapTo(finestra, barra->actionGeometry(primo).center());
    QTest::mouseClick(finestra->windowHandle(), Qt::LeftButton, {}, punto);
    auto *aperto = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    const bool si = aperto && aperto == primo->menu() && aperto->isVisible();
    // An open popup would take the next clicks, so it is closed before returning.
    if (aperto)
        aperto->close();
    return si;
}

// Only queues the press and release, which are delivered when events are next processed, possibly
// in the middle of a running command. The queue owns and deletes both events.
void clicInCoda(QWidget *finestra, const QPoint &punto)
{
    const QPointF locale(punto);
    const QPointF globale(finestra->mapToGlobal(punto));
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(finestra->windowHandle(),
                                    new QMouseEvent(t, locale, globale, Qt::LeftButton,
                                                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}

AllaChiusura::AllaChiusura(QWidget *finestra, std::function<void()> azione) : m_azione(std::move(azione))
{
    // Inside an MDI area the close event goes first to the subwindow frame, so that is what gets
    // watched.
    QWidget *cornice = qobject_cast<QMdiSubWindow *>(finestra->parentWidget()) ? finestra->parentWidget() : finestra;
    cornice->installEventFilter(this);
}

bool AllaChiusura::eventFilter(QObject *, QEvent *e)
{
    if (e->type() == QEvent::Close)
        m_azione();
    // Returning false lets the close go on after the action has run.
    return false;
}

AlValore::AlValore(int soglia, std::function<void(Loading *)> azione)
{
    if (!azione)
        azione = [](Loading *l) { QTest::mouseClick(l->Command27, Qt::LeftButton); };
    // The bar is watched from the first time the command lets events through with the window open;
    // from then on the action runs as the bar reaches the threshold, before the command goes on.
    m_guardia.setInterval(0);
    connect(&m_guardia, &QTimer::timeout, this, [this, soglia, azione] {
        Loading *l = Loading::corrente();
        if (!l || !l->isVisible())
            return;
        // Stopped before connecting, so the bar is connected only once.
        m_guardia.stop();
        const auto controlla = [this, soglia, azione, l] {
            // A positive valore also marks the action as done. With a threshold of 30 and steps
            // 10, 20, 35, it runs at 35 and ignores later changes.
            if (valore > 0 || l->ProgressBar1->value() < soglia)
                return;
            // Both values are stored before the action, which may close the window or move the bar
            // again.
            valore = l->ProgressBar1->value();
            massimo = l->ProgressBar1->maximum();
            azione(l);
        };
        connect(l->ProgressBar1, &QProgressBar::valueChanged, this, controlla);
        // The bar may already be at the threshold, in which case no further change need arrive.
        controlla();
    });
    m_guardia.start();
}

// Asks the style where it would draw the close button, in the subwindow's own coordinates. The
// title bar is taken as inset 4 pixels on each side, so a width of 400 gives a bar of 392.
QPoint pulsanteDiChiusura(QMdiSubWindow *sub)
{
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = sub->windowState();
    o.rect = QRect(4, 4, sub->width() - 8, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, sub).center();
}

void salvaSerie(const QString &cartella)
{
    QVector<int> numeri;
    // Gives the twenty consecutive numbers 71 to 90.
    for (int i = 0; i < 20; ++i)
        numeri.append(71 + i);
    SerieFile::accoda(QDir(cartella).filePath(QStringLiteral("Impostazioni/Serie")), SerieFile::recordDaNumeri(numeri));
}

QWidget *serieERicerca(const QString &cartella)
{
    // The series is written before the window opens, and premi processes pending events before the
    // active window is read.
    salvaSerie(cartella);
    premi(mostra("Serie"), QStringLiteral("Command1(0)")); // "Elabora": the search window of the series
    return Finestre().finestraAttiva();
}
