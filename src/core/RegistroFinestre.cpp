#include "core/RegistroFinestre.h"
#include "core/FuocoInVista.h"
#include "core/Tastiera.h"
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace {
// Tab stops on a child window's frame after the window's last control, and Shift+Tab before its first:
// the frame hands the keyboard on to the first control, or to the last, so that every stop of Tab is a
// control that shows it and Tab stays inside the window.
class TelaioPassaIlFuoco : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        auto *sub = qobject_cast<QMdiSubWindow *>(o);
        QWidget *finestra = sub ? sub->widget() : nullptr;
        if ((r != Qt::TabFocusReason && r != Qt::BacktabFocusReason) || !finestra)
            return false;
        if (QWidget *c = controlloDiTab(finestra, r == Qt::BacktabFocusReason))
            c->setFocus(r);
        return false;
    }
};
} // namespace

RegistroFinestre &Finestre()
{
    static RegistroFinestre r;
    return r;
}

void RegistroFinestre::registra(const QString &nome, Fabbrica fabbrica, const QString &voceMenu)
{
    m_voci.insert(nome, Voce{std::move(fabbrica), voceMenu});
}

bool RegistroFinestre::registrato(const QString &nome) const { return m_voci.contains(nome); }
QString RegistroFinestre::voceMenu(const QString &nome) const { return m_voci.value(nome).voceMenu; }
QStringList RegistroFinestre::nomi() const { return m_voci.keys(); }

void RegistroFinestre::impostaArea(QMdiArea *area)
{
    m_area = area;
    if (!area)
        return;
    // Beside a maximised window the window that becomes active is maximised too, as the area does by
    // itself, except a window of fixed size (no maximise button): it keeps its own frame and caption,
    // and the maximised window stays behind it.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        QMdiSubWindow *prima = m_attiva;
        m_attiva = sub;
        if (!sub || !prima || prima == sub || !prima->isMaximized() || sub->isMaximized() || sub->isMinimized())
            return;
        QWidget *w = sub->widget();
        const bool fissa = !(sub->windowFlags() & Qt::WindowMaximizeButtonHint) || (w && w->minimumSize() == w->maximumSize());
        if (!fissa)
            sub->showMaximized();
    });
    areaSegueIlFuoco(area);
}

QWidget *RegistroFinestre::trova(const QString &nome) const
{
    QWidget *w = m_aperte.value(nome);
    return w;
}

QWidget *RegistroFinestre::crea(const QString &nome) const
{
    const auto it = m_voci.constFind(nome);
    if (it == m_voci.constEnd() || !it->fabbrica)
        return nullptr;
    QWidget *w = it->fabbrica();
    if (w && w->objectName().isEmpty())
        w->setObjectName(nome);
    return w;
}

QWidget *RegistroFinestre::mostra(const QString &nome, const PrimaDiMostrare &primaDiMostrare)
{
    if (QWidget *w = trova(nome)) {
        if (primaDiMostrare && !w->isVisible() && !primaDiMostrare(w))
            return w;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            sub->showNormal();
            sub->show();
            if (m_area)
                m_area->setActiveSubWindow(sub);
        } else {
            w->show();
            w->raise();
            w->activateWindow();
        }
        return w;
    }
    const auto it = m_voci.constFind(nome);
    if (it == m_voci.constEnd() || !it->fabbrica)
        return nullptr;
    QWidget *w = it->fabbrica();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(nome);
    m_aperte.insert(nome, w);
    connect(w, &QObject::destroyed, this, [this, nome, w] { dimentica(nome, w); });
    if (primaDiMostrare && !primaDiMostrare(w)) {
        // Never shown: it goes, so the next opening makes it anew with all its set-up.
        m_aperte.remove(nome);
        w->deleteLater();
        return nullptr;
    }
    aggiungiFiglia(w, nome);
    emit aperta_(nome);
    return w;
}

QMdiSubWindow *RegistroFinestre::aggiungiFiglia(QWidget *finestra, const QString &nome)
{
    if (!nome.isEmpty() && finestra->objectName().isEmpty())
        finestra->setObjectName(nome);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    // Every parentless widget counts as a window; only dialogs, tool windows and the like stay separate.
    const Qt::WindowType tipo = finestra->windowType();
    const bool separata = tipo != Qt::Window && tipo != Qt::Widget;
    if (separata || !m_area) {
        m_separate.append(finestra);
        finestra->show();
        finestra->raise();
        return nullptr;
    }
    QMdiSubWindow *sub = m_area->addSubWindow(finestra);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(new TelaioPassaIlFuoco(sub));

    sub->setWindowIcon(m_area->window()->windowIcon());
    finestra->show();
    sub->show();
    m_area->setActiveSubWindow(sub);
    return sub;
}

void RegistroFinestre::dimentica(const QString &nome, QObject *finestra)
{
    const auto it = m_aperte.find(nome);
    if (it == m_aperte.end() || (!it->isNull() && it->data() != finestra))
        return; // already replaced by a newer window of the same name
    m_aperte.erase(it);
    emit chiusa(nome);
}

QWidget *RegistroFinestre::finestraAttiva() const
{
    if (!m_area)
        return nullptr;
    QMdiSubWindow *sub = m_area->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

bool RegistroFinestre::chiudiTutte(const QWidget *tranne)
{
    if (m_area) {
        const auto subs = m_area->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            QWidget *w = sub->widget();
            if (tranne && (w == tranne || sub == tranne))
                continue;
            if (!sub->close())
                return false;
            // Closed windows are deleted later: forget them now, so that a window shown right after
            // this is loaded afresh instead of the closing one coming back.
            const QString nome = m_aperte.key(w);
            if (!nome.isEmpty())
                dimentica(nome, w);
        }
    }
    const auto separate = m_separate;
    for (const QPointer<QWidget> &w : separate) {
        if (w && w != tranne && w->isVisible() && !w->close())
            return false;
    }
    m_separate.removeAll(nullptr);
    return true;
}

void massimizzaFiglia(QWidget *finestra)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(finestra->parentWidget());
    if (!sub)
        return;
    const QRect controlli = finestra->childrenRect();
    finestra->setMinimumSize(controlli.right() + 1, controlli.bottom() + 1);
    // Maximised already (beside another maximised window): the frame took the area's size before the
    // window had its room, and keeps it; maximised afresh, it takes that room and the area scrolls to it.
    if (sub->isMaximized())
        sub->showNormal();
    // A maximised window starts at the area's corner.
    if (QMdiArea *area = sub->mdiArea())
        scorrimentoAllInizio(area);
    sub->showMaximized();
}

void scorrimentoAllInizio(QMdiArea *area)
{
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
}

QSize spazioPerFinestra(const QWidget *finestra)
{
    const QWidget *principale = finestra->window()->parentWidget() ? finestra->window()->parentWidget()->window() : finestra;
    const QScreen *schermo = principale->screen() ? principale->screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // Room for the borders and the caption that the desktop draws around a window.
    constexpr int Bordi = 16, Titolo = 40;
    return schermo->availableGeometry().size() - QSize(Bordi, Titolo);
}

bool schermoStretto()
{
    const QWidget *principale = Finestre().area() ? Finestre().area()->window() : nullptr;
    const QScreen *schermo = principale && principale->screen() ? principale->screen() : QGuiApplication::primaryScreen();
    if (schermo && schermo->geometry().width() < 1024)
        return true;
    // A screen 1024 pixels wide but only 600 high: the largest designed window, with its frame, is
    // taller than what the area shows.
    constexpr int AltezzaProgettata = 510;
    const QSize spazio = spazioDellArea();
    return spazio.isValid() && spazio.height() < AltezzaProgettata;
}

QSize spazioDellArea()
{
    const QMdiArea *area = Finestre().area();
    return area ? area->maximumViewportSize() : QSize();
}

QMargins corniceFiglia()
{
    const QMdiArea *area = Finestre().area();
    const QStyle *stile = area ? area->style() : nullptr;
    if (!stile)
        return {};
    const int bordo = stile->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, area);
    return {bordo, stile->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area), bordo, bordo};
}

bool telaioNellArea(QSize telaio)
{
    const QSize spazio = spazioDellArea();
    return !spazio.isValid() || (telaio.width() <= spazio.width() && telaio.height() <= spazio.height());
}
