#include "principale/MDIForm1.h"
#include "archive/BackupLogica.h"
#include "principale/About.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/Dialoghi.h"
#include "core/Esplosione.h"
#include "principale/HELP.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Intervallo.h"
#include "core/Loading.h"
#include "core/MenuExtended.h"
#include "core/FinestreFiglie.h"
#include "core/ModificaArchivio.h"
#include "core/RegistroFinestre.h"
#include "core/SerieCorrente.h"
#include "core/Slot.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "series/SerieFile.h"
#include "ui/Collegamenti.h"
#include "ui/Display.h"
#include "ui/Shell.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

// The main window's window commands: icons, cascade, restore, closing every child window, new system.

void MDIForm1::DisponiIcone()
{
    // Minimised child windows in rows along the bottom edge of the client area, each as large as the
    // toolkit makes an icon (a title bar with its buttons), a row above the other where one is full.
    int x = 0;
    int basso = m_area->viewport()->height();
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize d(qMax(sub->width(), sub->style()->pixelMetric(QStyle::PM_MdiSubWindowMinimizedWidth, nullptr, sub)),
                      qMax(sub->height(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub)));
        if (x + d.width() > m_area->viewport()->width() && x > 0) {
            x = 0;
            basso -= d.height();
        }
        sub->setGeometry(QRect(QPoint(x, basso - d.height()), d));
        x += d.width();
    }
}

void MDIForm1::RiduciIcona()
{
    QMdiSubWindow *attiva = m_area->activeSubWindow();
    const auto subs = m_area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it)
        (*it)->showMinimized();
    if (HELP *g = GuidaAperta())
        g->showMinimized();
    DisponiIcone();
    // The keyboard stays with the window that had it, on its icon, where Return restores it.
    if (attiva && attiva->isVisible()) {
        m_area->setActiveSubWindow(attiva);
        attiva->setFocus(Qt::OtherFocusReason);
    }
}

void MDIForm1::ArrangiaFinestre()
{
    // The toolkit's cascade sizes a window by its size hint, which a window laid out by hand does not
    // have: it would shrink to its title bar. Here each window takes the size its contents need, within
    // the area, one title bar's step below and right of the one before; the last is in front.
    const int passo = qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 20);
    const QSize area = m_area->viewport()->size();
    QMdiSubWindow *ultima = nullptr;
    int k = 0;
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || sub->isMinimized())
            continue;
        sub->showNormal();
        QPoint posto(k * passo, k * passo);
        if (posto.x() + 200 > area.width() || posto.y() + 150 > area.height()) {
            k = 0;
            posto = QPoint(0, 0);
        }
        QWidget *w = sub->widget();
        const QSize cornice = w ? sub->size() - w->size() : QSize();
        QSize contenuto = w ? w->sizeHint() : QSize();
        if (w) {
            const QRect figli = w->childrenRect();
            contenuto = contenuto.expandedTo(QSize(figli.right() + 1, figli.bottom() + 1)).expandedTo(w->minimumSize());
            contenuto = contenuto.boundedTo(w->maximumSize());
        }
        const QSize spazio = area - QSize(posto.x(), posto.y());
        const QSize dimensione = (contenuto + cornice).boundedTo(spazio).expandedTo(sub->minimumSizeHint()).expandedTo(sub->minimumSize());
        sub->setGeometry(QRect(posto, dimensione));
        sub->raise();
        ultima = sub;
        ++k;
    }
    if (ultima)
        m_area->setActiveSubWindow(ultima);
}

void MDIForm1::RipristinaFinestre()
{
    const auto subs = m_area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it)
        if ((*it)->isMinimized())
            (*it)->showNormal();
    if (HELP *g = GuidaAperta(); g && g->isMinimized())
        g->showNormal();
}

bool MDIForm1::chiudiFiglie()
{
    // Every window but this one, each through its own closing; a refusing window stays open and the
    // others still close. The registry's walk goes first (it forgets at once what it closed) and stops
    // at a refusing window; the windows after that one are closed here, each asked once.
    const QList<QMdiSubWindow *> subs = m_area->subWindowList(QMdiArea::CreationOrder);
    bool tutte = Finestre().chiudiTutte();
    if (!tutte) {
        bool dopoIlRifiuto = false;
        for (QMdiSubWindow *sub : subs) {
            if (!dopoIlRifiuto) {
                dopoIlRifiuto = sub->isVisible(); // the first one still open is the one that refused
                continue;
            }
            sub->close();
        }
    }
    const QWidgetList finestre = QApplication::topLevelWidgets();
    for (QWidget *w : finestre) {
        if (w == this || !w->isVisible() || qobject_cast<QMenu *>(w) || w->windowType() == Qt::Popup
            || w->windowType() == Qt::ToolTip)
            continue;
        if (!w->close())
            tutte = false;
    }
    // The filter dialogs of the slots are loaded without being shown.
    Stato &s = App();
    for (auto *lista : {&s.FiltriGruppi, &s.FiltriConsecutivi, &s.FiltriPariDispari, &s.FiltriPresenze})
        for (const QPointer<QObject> &o : std::as_const(*lista))
            if (auto *w = qobject_cast<QWidget *>(o.data()); w && w->isVisible())
                w->close();
    Loading::chiudiSeAperto();
    return tutte;
}

bool MDIForm1::ChiudiFinestre()
{
    Stato &s = App();
    s.InterrompiElaborazione = true;
    const bool tutte = chiudiFiglie();
    s.ContatoreRicerche = 0;
    if (Toolbar4->isVisible()) {
        // The keyboard leaves the bar before it hides, not for whatever control follows it.
        if (fuocoNellaBarra())
            fuocoFuoriDallaBarra(false);
        Toolbar4->hide();
        if (QAction *a = voce(QStringLiteral("mnuIntervalloRicerca")))
            a->setEnabled(true);
    }
    tastieraSenzaFinestre();
    return tutte;
}

void MDIForm1::NuovoSistema()
{
    if (!Finestre().registrato(QStringLiteral("Ortogonali10elotto")))
        return;
    Stato &s = App();
    const int slot = SlotSistemaLibero(s);
    const QString tag = QString::number(slot);
    auto *finestra = qobject_cast<QWidget *>(s.FinestreSistema[slot].data());
    if (!finestra) {
        finestra = Finestre().crea(QStringLiteral("Ortogonali10elotto"));
        if (!finestra) {
            LiberaSlotSistema(s, slot);
            return;
        }
        s.FinestreSistema[slot] = finestra;
    }
    finestra->setProperty("Tag", tag);
    finestra->setWindowTitle(QStringLiteral("Sistema 10eLotto ") + tag);
    Finestre().aggiungiFiglia(finestra);
    const std::pair<QVector<QPointer<QObject>> *, const char *> dialoghi[] = {
        {&s.FiltriGruppi, "FiltroGruppi10"},
        {&s.FiltriConsecutivi, "FiltroConsecutivi210"},
        {&s.FiltriPariDispari, "FiltroPariDispari210"},
        {&s.FiltriPresenze, "FiltroPresenzeSuper10"},
    };
    for (const auto &[lista, nome] : dialoghi) {
        QObject *d = (*lista)[slot].data();
        if (!d) {
            // Separate windows, owned by this one: they stay for the next window of the slot.
            if (QWidget *w = Finestre().crea(QLatin1String(nome))) {
                w->setParent(this, w->windowFlags());
                d = w;
            }
            (*lista)[slot] = d;
        }
        if (d)
            d->setProperty("Tag", tag);
    }
}
