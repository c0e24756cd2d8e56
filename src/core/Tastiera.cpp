#include "core/Tastiera.h"
#include "core/NumeriTastiera.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOption>
#include <QTableWidget>

QColor coloreFuoco() { return QColor(0, 0, 160); }

QWidget *controlloDiTab(QWidget *finestra, bool ultimo)
{
    QWidget *trovato = nullptr;
    for (QWidget *w = finestra->nextInFocusChain(); w && w != finestra; w = w->nextInFocusChain())
        if (finestra->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->isWindow() && !w->focusProxy()) {
            trovato = w;
            if (!ultimo)
                break;
        }
    return trovato;
}

void ordineDelTab(std::initializer_list<QWidget *> controlli)
{
    QWidget *prima = nullptr;
    for (QWidget *w : controlli) {
        if (prima)
            QWidget::setTabOrder(prima, w);
        prima = w;
    }
}

QString stileFuocoStrumento()
{
    return QStringLiteral("QToolButton:focus { border: 2px solid %1; border-radius: 3px; }").arg(coloreFuoco().name());
}

bool tastoDiPressione(const QKeyEvent *e)
{
    const bool tasto = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    return tasto && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void disegnaFuoco(QPainter &p, const QRect &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(coloreFuoco(), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(2, 2, -3, -3));
    p.restore();
}

CorniceFuoco::CorniceFuoco(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CorniceFuoco::cornice(const QRect &r)
{
    if (r.isEmpty()) {
        hide();
        return;
    }
    setGeometry(r);
    raise();
    show();
    update();
}

void CorniceFuoco::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    disegnaFuoco(p, rect());
}

namespace {

bool nonDalMouse(const QFocusEvent *f) { return f->reason() != Qt::MouseFocusReason; }

class SelezioneSegueFuoco : public QObject
{
public:
    explicit SelezioneSegueFuoco(QAbstractItemView *elenco) : QObject(elenco), m_elenco(elenco) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn || !nonDalMouse(static_cast<QFocusEvent *>(e)))
            return false;
        QAbstractItemModel *modello = m_elenco->model();
        QItemSelectionModel *selezione = m_elenco->selectionModel();
        if (!modello || !selezione || modello->rowCount(m_elenco->rootIndex()) == 0)
            return false;
        QModelIndex corrente = m_elenco->currentIndex();
        if (!corrente.isValid())
            corrente = modello->index(0, 0, m_elenco->rootIndex());
        if (!selezione->isSelected(corrente))
            selezione->setCurrentIndex(corrente, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return false;
    }

private:
    QAbstractItemView *m_elenco;
};

bool tastoMenu(const QKeyEvent *k)
{
    const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Menu && m == Qt::NoModifier) || (k->key() == Qt::Key_F10 && m == Qt::ShiftModifier);
}

class TastoMenu : public QObject
{
public:
    TastoMenu(QObject *elenco, std::function<void()> azione) : QObject(elenco), m_azione(std::move(azione)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && tastoMenu(static_cast<QKeyEvent *>(e))) {
            if (!static_cast<QKeyEvent *>(e)->isAutoRepeat())
                m_azione();
            return true;
        }
        // The window system's own event for the Menu key: the key press has run the command already.
        return e->type() == QEvent::ContextMenu
               && static_cast<QContextMenuEvent *>(e)->reason() == QContextMenuEvent::Keyboard;
    }

private:
    std::function<void()> m_azione;
};

class InvioPremePulsanti : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *b = qobject_cast<QAbstractButton *>(o);
        // A check box or an option is not pressed by Return, anywhere.
        if (!b || !b->hasFocus() || !b->isEnabled() || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            return false;
        if (auto *p = qobject_cast<QPushButton *>(b); p && (p->autoDefault() || p->isDefault()))
            return false;
        // One press for one key, as a click: a key held down does not press again and again.
        if (!k->isAutoRepeat())
            b->click();
        return true;
    }
};

class FuocoIncorniciato : public QObject
{
public:
    explicit FuocoIncorniciato(QObject *proprietario) : QObject(proprietario)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ora) { segui(ora); });
        segui(QApplication::focusWidget());
    }
    ~FuocoIncorniciato() override { delete m_cornice; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_controllo && e->type() == QEvent::Resize && m_cornice)
            m_cornice->cornice(rettangolo(m_controllo));
        return false;
    }

private:
    // A control of a window: not a window, nor a child window's frame or the area that holds them, nor
    // the list of an open drop-down or menu, which shows its own entry.
    static bool controllo(const QWidget *w)
    {
        return w && !w->isWindow() && (w->focusPolicy() & Qt::TabFocus) && w->window()->windowType() != Qt::Popup
               && !qobject_cast<const QMdiSubWindow *>(w) && !qobject_cast<const QMdiArea *>(w);
    }

    // The whole control; a check box or an option from the gap after its box or circle on, and a box
    // with a title (the urn) from below its title on, which the frame would cut.
    static QRect rettangolo(const QWidget *w)
    {
        if (const auto *g = qobject_cast<const QGroupBox *>(w); g && !g->title().isEmpty()) {
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = g->title();
            o.textAlignment = g->alignment();
            o.lineWidth = 1;
            o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const int sotto = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g).bottom() + 1;
            return QRect(0, sotto, w->width(), w->height() - sotto);
        }
        const bool spunta = qobject_cast<const QCheckBox *>(w);
        if (!spunta && !qobject_cast<const QRadioButton *>(w))
            return w->rect();
        QStyleOptionButton o;
        o.initFrom(w);
        o.text = static_cast<const QAbstractButton *>(w)->text();
        const QStyle::SubElement contenuto = spunta ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        const QRect testo = w->style()->subElementRect(contenuto, &o, w);
        if (o.text.isEmpty() || testo.left() < 4)
            return w->rect();
        return QRect(testo.left() - 4, 0, w->width() - testo.left() + 4, w->height());
    }

    void segui(QWidget *ora)
    {
        if (m_controllo)
            m_controllo->removeEventFilter(this);
        m_controllo = controllo(ora) ? ora : nullptr;
        if (!m_controllo) {
            if (m_cornice)
                m_cornice->hide();
            return;
        }
        // One frame, a child of the control that has the keyboard: it goes with a control that goes.
        if (!m_cornice)
            m_cornice = new CorniceFuoco(ora);
        else if (m_cornice->parentWidget() != ora)
            m_cornice->setParent(ora);
        ora->installEventFilter(this);
        m_cornice->cornice(rettangolo(ora));
    }

    QPointer<QWidget> m_controllo;
    QPointer<CorniceFuoco> m_cornice;
};

constexpr int Righe = NumeriTastiera::Ultimo / NumeriTastiera::PerRiga;
bool cellaNumero(int riga, int colonna)
{
    return riga >= 1 && riga <= Righe && colonna >= 1 && colonna <= NumeriTastiera::PerRiga;
}
int numeroDi(int riga, int colonna) { return (riga - 1) * NumeriTastiera::PerRiga + colonna; }

class NumeriDaTastiera : public QObject
{
public:
    NumeriDaTastiera(QTableWidget *griglia, std::function<void(int, int)> premi)
        : QObject(griglia), m_griglia(griglia), m_premi(std::move(premi))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // Before the view picks its first cell, a header.
            if (!cellaNumero(m_griglia->currentRow(), m_griglia->currentColumn()))
                vaiA(1);
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const int riga = m_griglia->currentRow(), colonna = m_griglia->currentColumn();
        // A header clicked last: the keys start from the nearest number.
        const int numero = cellaNumero(riga, colonna) ? numeroDi(riga, colonna)
                                                      : numeroDi(qBound(1, riga, Righe), qBound(1, colonna, NumeriTastiera::PerRiga));
        if (const std::optional<int> nuovo = NumeriTastiera::dopoTasto(numero, k->key(), k->modifiers())) {
            vaiA(*nuovo);
            return true;
        }
        if (tastoDiPressione(k)) {
            // One toggle for one press, as a click: a key held down does not toggle on and off.
            if (!k->isAutoRepeat()) {
                vaiA(numero);
                m_premi((numero - 1) / NumeriTastiera::PerRiga + 1, (numero - 1) % NumeriTastiera::PerRiga + 1);
            }
            return true;
        }
        return false;
    }

private:
    void vaiA(int numero)
    {
        m_griglia->setCurrentCell((numero - 1) / NumeriTastiera::PerRiga + 1, (numero - 1) % NumeriTastiera::PerRiga + 1);
    }

    QTableWidget *m_griglia;
    std::function<void(int, int)> m_premi;
};

} // namespace

// The focused cell framed, not the style's thin dotted line.
void DelegatoFuoco::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    QStyleOptionViewItem senza(o);
    senza.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(p, senza, i);
    if (o.state & QStyle::State_HasFocus)
        disegnaFuoco(*p, o.rect);
}

void cellaIncorniciata(QAbstractItemView *griglia)
{
    griglia->setItemDelegate(new DelegatoFuoco(griglia));
}

void selezioneSegueFuoco(QAbstractItemView *elenco)
{
    elenco->installEventFilter(new SelezioneSegueFuoco(elenco));
}

void collegaTastoMenu(QWidget *elenco, std::function<void()> azione)
{
    elenco->installEventFilter(new TastoMenu(elenco, std::move(azione)));
}

void fuocoIncorniciato(QObject *proprietario) { new FuocoIncorniciato(proprietario); }

void invioPremePulsanti(QObject *proprietario)
{
    qApp->installEventFilter(new InvioPremePulsanti(proprietario));
}

void numeriDaTastiera(QTableWidget *griglia, std::function<void(int, int)> premi)
{
    griglia->setFocusPolicy(Qt::StrongFocus);
    griglia->setTabKeyNavigation(false); // Tab leaves the board
    cellaIncorniciata(griglia);
    griglia->installEventFilter(new NumeriDaTastiera(griglia, std::move(premi)));
}
