#include "core/FinestraFiglia.h"
#include "core/ElaborazioneInCorso.h"
#include "core/FuocoInVista.h"
#include "core/Principale.h"
#include "core/Tastiera.h"
#include "core/RegistroFinestre.h"
#include "core/TastoEsc.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QTimer>

FinestraFiglia::FinestraFiglia(Sistemazione sistemazione, QWidget *parent, Qt::WindowFlags f)
    : QWidget(parent, f), m_sistemazione(sistemazione)
{
}

FinestraFiglia::~FinestraFiglia() { abilitaVoceMenu(true); }

QMdiSubWindow *FinestraFiglia::telaio() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

QWidget *FinestraFiglia::esterna()
{
    QMdiSubWindow *sub = telaio();
    return sub ? static_cast<QWidget *>(sub) : this;
}

bool FinestraFiglia::chiudi() { return esterna()->close(); }

void FinestraFiglia::legaVoceMenu(const QString &nome)
{
    m_voceMenu = nome;
    abilitaVoceMenu(false);
}

void FinestraFiglia::abilitaVoceMenu(bool abilita)
{
    if (m_voceMenu.isEmpty())
        return;
    if (Principale *m = FinestraPrincipale())
        m->abilitaVoceFinestra(m_voceMenu, abilita);
}

void FinestraFiglia::prendiIconaPrincipale()
{
    if (Principale *m = FinestraPrincipale())
        setWindowIcon(m->windowIcon());
}

void FinestraFiglia::escChiude(bool neiControlli)
{
    m_esc = true;
    if (!neiControlli)
        return;
    // The window sees the key presses of its controls before they do.
    m_escNeiControlli = true;
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void FinestraFiglia::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_sistemata)
        return;
    m_sistemata = true;
    primaApparizione();
    if (m_sistemazione == Sistemazione::Propria) {
        sistemaNellArea();
        return;
    }
    // Queued: the frame is set up once the registry has shown the window in it.
    QMetaObject::invokeMethod(this, &FinestraFiglia::sistemaNellArea, Qt::QueuedConnection);
}

void FinestraFiglia::sistemaNellArea()
{
    if (QMdiSubWindow *sub = telaio()) {
        // Windows place their frames in what the area shows: in an area scrolled by another window a
        // frame put at its corner would leave a gap above it, within the scroll bars' reach.
        QMdiArea *area = sub->mdiArea();
        if (area)
            scorrimentoAllInizio(area);
        sistemaTelaio(sub);
        mostraIlFuoco(area);
    }
    seguiAttivazione();
}

void FinestraFiglia::seguiAttivazione()
{
    QMdiSubWindow *sub = telaio();
    if (!sub)
        return;
    // Queued: the frame gives the focus to a control of its own choice first, which may be none (the
    // first control it finds being disabled).
    const auto dopo = [this] { QMetaObject::invokeMethod(this, &FinestraFiglia::prendiTastiera, Qt::QueuedConnection); };
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [dopo](Qt::WindowStates prima, Qt::WindowStates ora) {
        if ((ora & Qt::WindowActive) && !(prima & Qt::WindowActive))
            dopo();
    });
    if (QWidget *cima = sub->window(); cima && cima != sub)
        cima->installEventFilter(this);
    dopo();
}

void FinestraFiglia::prendiTastiera()
{
    // Not under a long run, which puts the focus back where it was as it ends: once it has ended.
    if (ElaborazioneInCorso::attiva()) {
        QTimer::singleShot(50, this, &FinestraFiglia::prendiTastiera);
        return;
    }
    QMdiSubWindow *sub = telaio();
    const QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area || area->activeSubWindow() != sub || !isVisible() || !isEnabled())
        return;
    const auto puo = [](const QWidget *w) { return w && w->isVisible() && w->isEnabled(); };
    const QWidget *ora = window()->focusWidget();
    if (puo(ora) && (ora == this || isAncestorOf(ora)))
        return;
    QWidget *c = focusWidget();
    if (!puo(c) || c == this)
        c = controlloDiTab(this);
    (c ? c : this)->setFocus(Qt::OtherFocusReason);
}

void FinestraFiglia::sistemaTelaio(QMdiSubWindow *sub)
{
    if (m_sistemazione == Sistemazione::Massimizzata) {
        sub->setWindowIcon(windowIcon());
        massimizzaFiglia(this);
    } else if (m_sistemazione == Sistemazione::InAlto) {
        incorniciaInAlto(sub, true);
        if (m_attivaInAlto)
            attivaFinestra(this);
    }
}

void FinestraFiglia::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_sistemazione == Sistemazione::Massimizzata) {
        const QMdiSubWindow *sub = telaio();
        if (!sub || !sub->isMaximized())
            return;
    }
    disponi();
}

void FinestraFiglia::closeEvent(QCloseEvent *e)
{
    abilitaVoceMenu(true);
    e->accept();
}

void FinestraFiglia::keyPressEvent(QKeyEvent *e)
{
    if (m_esc && e->key() == Qt::Key_Escape) {
        chiudi();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool FinestraFiglia::eventFilter(QObject *o, QEvent *e)
{
    if (o == window() && o != this) {
        // The main window became active: the keyboard goes into its active child window.
        if (e->type() == QEvent::WindowActivate)
            QMetaObject::invokeMethod(this, &FinestraFiglia::prendiTastiera, Qt::QueuedConnection);
        return false;
    }
    if (m_escNeiControlli && escPerLaFinestra(e)) {
        chiudi();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

namespace {
// A frame held at its window's size would shrink, as an icon, to its bare borders (its window hidden):
// the icon takes the toolkit's size, and the size is held again once the window shows restored.
void iconaNonBloccata(QMdiSubWindow *sub)
{
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates, Qt::WindowStates ora) {
        QLayout *l = sub->layout();
        if (!l)
            return;
        if (ora & Qt::WindowMinimized) {
            l->setSizeConstraint(QLayout::SetDefaultConstraint);
            sub->setMinimumSize(0, 0);
            sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            sub->resize(sub->minimumSizeHint());
        } else {
            l->setSizeConstraint(QLayout::SetFixedSize);
        }
    });
}

void bordoFisso(QMdiSubWindow *sub, bool riduciAIcona)
{
    Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (riduciAIcona)
        flags |= Qt::WindowMinimizeButtonHint;
    sub->setWindowFlags(flags);
}
} // namespace

void FinestraFiglia::incorniciaInAlto(QMdiSubWindow *sub, bool riduciAIcona)
{
    bordoFisso(sub, riduciAIcona);
    sub->adjustSize();
    sub->move(0, 0);
    sub->show();
}

void FinestraFiglia::incorniciaBloccata(QMdiSubWindow *sub, bool riduciAIcona,
                                        const std::function<QPoint(const QMdiSubWindow *)> &posto)
{
    // New flags hide the frame, and the area activates another window meanwhile.
    QMdiArea *area = sub->mdiArea();
    const bool attiva = area && area->activeSubWindow() == sub;
    bordoFisso(sub, riduciAIcona);
    if (QLayout *l = sub->layout()) {
        l->setSizeConstraint(QLayout::SetFixedSize);
        if (!sub->property("iconaNonBloccata").toBool()) {
            sub->setProperty("iconaNonBloccata", true);
            iconaNonBloccata(sub);
        }
    }
    sub->adjustSize();
    sub->move(posto ? posto(sub) : QPoint(0, 0));
    sub->show();
    if (attiva)
        area->setActiveSubWindow(sub);
}

void attivaFinestra(QWidget *finestra)
{
    auto *sub = finestra ? qobject_cast<QMdiSubWindow *>(finestra->parentWidget()) : nullptr;
    if (!sub)
        return;
    if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub)
        area->setActiveSubWindow(sub);
}
