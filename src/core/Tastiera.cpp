#include "core/Tastiera.h"
#include "core/DisegnoFuoco.h"
#include "core/NumeriTastiera.h"
#include "core/PostoCornice.h"
#include <algorithm>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSet>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTableWidget>
#include <QToolButton>

namespace {

const char *const PropRigaPulsanti = "rigaDeiPulsanti";
const char *const PropDopo = "tabDopo"; // the control that Tab goes to this one from
const char *const PropOrdineDiQt = "ordineDiQt";

// A window of its own, or a child window of the main window: Tab goes round its controls only.
bool ambitoProprio(const QWidget *w) { return w->isWindow() || qobject_cast<const QMdiSubWindow *>(w); }

// What Tab stops on: a control that takes the keyboard from Tab itself, or a control made of others
// that hands it to one of them (a tab control to its tabs, a spin box to its text).
bool prendeTab(const QWidget *w)
{
    if (!(w->focusPolicy() & Qt::TabFocus))
        return false;
    const QWidget *p = w->focusProxy();
    return !p || w->isAncestorOf(p);
}

// The control inside a compound control that takes its keyboard; the control itself when plain.
QWidget *delega(QWidget *w)
{
    while (QWidget *p = w->focusProxy())
        w = p;
    return w;
}

bool inRiga(const QWidget *w) { return w->property(PropRigaPulsanti).toBool(); }

// A child of a container with its rectangle and the controls it holds, in the order of the screen.
struct Voce
{
    QRect r;
    QList<QWidget *> controlli;
};

// The items cut into bands by lines that cross none of them (a band may overlap the next by two
// pixels): across the screen (rows, top to bottom) or down it (columns, left to right). Columns are cut
// only at the widest gap, so that a block of buttons beside a list stays one block, read by its rows.
QList<QList<Voce>> fasce(QList<Voce> voci, bool righe)
{
    const auto inizio = [righe](const Voce &v) { return righe ? v.r.top() : v.r.left(); };
    const auto fine = [righe](const Voce &v) { return righe ? v.r.top() + v.r.height() : v.r.left() + v.r.width(); };
    std::stable_sort(voci.begin(), voci.end(), [&](const Voce &a, const Voce &b) { return inizio(a) < inizio(b); });
    QList<QList<Voce>> out;
    QList<int> spazi; // before each band but the first
    int limite = 0;
    for (const Voce &v : std::as_const(voci)) {
        if (out.isEmpty() || inizio(v) >= limite - 2) {
            if (!out.isEmpty())
                spazi.append(inizio(v) - limite);
            out.append(QList<Voce>());
            limite = fine(v);
        } else {
            limite = qMax(limite, fine(v));
        }
        out.last().append(v);
    }
    if (righe || out.size() < 3)
        return out;
    // One cut, at the first of the widest gaps: the rest is read again as rows first, so buttons in a
    // grid beside a list, as evenly spaced as the list is from them, are read by their rows.
    const int largo = *std::max_element(spazi.cbegin(), spazi.cend());
    const qsizetype taglio = std::find_if(spazi.cbegin(), spazi.cend(), [largo](int s) { return s >= largo - 2; }) - spazi.cbegin() + 1;
    QList<QList<Voce>> colonne{{}, {}};
    for (qsizetype i = 0; i < out.size(); ++i)
        colonne[i < taglio ? 0 : 1] += out[i];
    return colonne;
}

// The order in which the eye reads the items: rows from the top, in each row from the left, and
// recursively inside each row or column. Items that lie over one another in a way no line parts are
// taken by their top, then their left edge; one that lies on the upper half of another comes just
// before it.
void leggi(QList<Voce> &voci)
{
    if (voci.size() < 2)
        return;
    for (const bool righe : {true, false}) {
        QList<QList<Voce>> parti = fasce(voci, righe);
        if (parti.size() < 2)
            continue;
        voci.clear();
        for (QList<Voce> &p : parti) {
            leggi(p);
            voci += p;
        }
        return;
    }
    std::stable_sort(voci.begin(), voci.end(), [](const Voce &a, const Voce &b) {
        return std::pair(a.r.top(), a.r.left()) < std::pair(b.r.top(), b.r.left());
    });
    const auto area = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    for (qsizetype i = 0; i < voci.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (voci[j].r.contains(voci[i].r) && area(voci[j].r) > area(voci[i].r)
                && voci[i].r.center().y() < voci[j].r.center().y()) {
                voci.move(i, j);
                break;
            }
}

// The controls inside `contenitore` in the order of the screen, a compound control's own before the
// ones it holds.
QList<QWidget *> controlliInOrdine(const QWidget *contenitore)
{
    QList<Voce> voci;
    for (QObject *o : contenitore->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || ambitoProprio(w) || w->isHidden())
            continue;
        Voce v{w->geometry(), {}};
        QList<QWidget *> dentro = controlliInOrdine(w);
        if (prendeTab(w) && delega(w) != w) {
            // A compound control, then the control it hands the keyboard to, then the rest.
            v.controlli << w;
            if (dentro.removeOne(delega(w)))
                v.controlli << delega(w);
        } else if (prendeTab(w)) {
            // A control on another one comes before it in its upper half (the date boxes on the heading
            // of the entry grid), after it in its lower half (the urn's "Reset" below its numbers).
            const auto sopra = [w](const QWidget *d) { return d->mapTo(w, QPoint(0, d->height() / 2)).y() < w->height() / 2; };
            const auto primoSotto = std::stable_partition(dentro.begin(), dentro.end(), sopra);
            dentro.insert(primoSotto, w);
        }
        v.controlli += dentro;
        if (!v.controlli.isEmpty())
            voci.append(v);
    }
    leggi(voci);
    QList<QWidget *> out;
    for (const Voce &v : std::as_const(voci))
        out += v.controlli;
    return out;
}

// The controls of `ambito` in the order of the screen, the window's row of buttons after all the others
// wherever it stands (beside a list, above a grid), and those that ordineDelTab ties to another after it.
QList<QWidget *> ordineDelloSchermo(const QWidget *ambito)
{
    QList<QWidget *> c = controlliInOrdine(ambito);
    std::stable_partition(c.begin(), c.end(), [](const QWidget *w) { return !inRiga(w); });
    // A tie holds only while its whole chain is there: with an entry's amounts hidden, its note and
    // "Salva" keep their places on the screen. Which ties hold is settled once; only the order changes.
    QSet<const QWidget *> legati;
    for (const QWidget *w : std::as_const(c)) {
        bool intera = w->property(PropDopo).value<QPointer<QWidget>>();
        for (const QWidget *p = w->property(PropDopo).value<QPointer<QWidget>>(); intera && p;
             p = p->property(PropDopo).value<QPointer<QWidget>>())
            intera = c.contains(p);
        if (intera)
            legati.insert(w);
    }
    // Again while a move upsets one made before: a tied control may follow one tied in its turn.
    for (qsizetype giro = 0; !legati.isEmpty() && giro <= c.size(); ++giro) {
        bool mosso = false;
        for (const QWidget *w : QList<QWidget *>(c)) {
            if (!legati.contains(w))
                continue;
            const QWidget *prima = w->property(PropDopo).value<QPointer<QWidget>>();
            const qsizetype i = c.indexOf(prima), j = c.indexOf(w);
            if (j == i + 1)
                continue;
            c.move(j, j < i ? i : i + 1);
            mosso = true;
        }
        if (!mosso)
            break;
    }
    return c;
}

// The nearest window or child window around `w` (itself included) whose Tab follows the screen; none
// inside one of Qt's own dialogs.
QWidget *ambitoDi(QWidget *w)
{
    while (w && !ambitoProprio(w))
        w = w->parentWidget();
    return w && !w->window()->property(PropOrdineDiQt).toBool() ? w : nullptr;
}

// The chain that Qt's Tab walks, put in the order of the screen for the controls of `ambito`. A
// compound control moves with the control it hands the keyboard to, which then leads on.
void riordina(QWidget *ambito)
{
    const QList<QWidget *> c = ordineDelloSchermo(ambito);
    QWidget *prima = nullptr;
    for (QWidget *w : c) {
        if (prima == w)
            continue; // the control a compound one just before it hands the keyboard to
        if (prima && prima->nextInFocusChain() != w)
            QWidget::setTabOrder(prima, w);
        prima = delega(w);
    }
}

class TabInOrdine : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
            if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && o == QApplication::focusWidget())
                if (QWidget *a = ambitoDi(static_cast<QWidget *>(o)))
                    riordina(a);
        } else if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            // Before a dialog looks for the control it starts on.
            if (QWidget *a = ambitoDi(static_cast<QWidget *>(o)))
                riordina(a);
        }
        return false;
    }
};

} // namespace

QWidget *controlloDiTab(QWidget *finestra, bool ultimo)
{
    const QList<QWidget *> c = ordineDelloSchermo(finestra);
    const auto puo = [](const QWidget *w) { return w->isVisible() && w->isEnabled() && !w->focusProxy(); };
    if (ultimo) {
        for (auto i = c.crbegin(); i != c.crend(); ++i)
            if (puo(*i))
                return *i;
        return nullptr;
    }
    for (QWidget *w : c)
        if (puo(w))
            return w;
    return nullptr;
}

void ordineDiQt(QWidget *dialogo) { dialogo->setProperty(PropOrdineDiQt, true); }

void ordineDelTab(std::initializer_list<QWidget *> controlli)
{
    QWidget *prima = nullptr;
    for (QWidget *w : controlli) {
        if (prima && w)
            w->setProperty(PropDopo, QVariant::fromValue(QPointer<QWidget>(prima)));
        prima = w;
    }
}

void rigaDeiPulsanti(std::initializer_list<QWidget *> pulsanti)
{
    for (QWidget *w : pulsanti)
        if (w)
            w->setProperty(PropRigaPulsanti, true);
}

void tabInOrdineDelloSchermo(QObject *proprietario) { qApp->installEventFilter(new TabInOrdine(proprietario)); }

QString stileFuocoStrumento()
{
    return QStringLiteral("QToolButton:focus { border: 2px solid %1; border-radius: 3px; }").arg(coloreFuoco().name());
}

bool tastoDiPressione(const QKeyEvent *e)
{
    const bool tasto = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    return tasto && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

CorniceFuoco::CorniceFuoco(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CorniceFuoco::cornice(const QRect &r, const QMargins &lati)
{
    if (r.isEmpty()) {
        hide();
        return;
    }
    m_lati = lati;
    setGeometry(r);
    raise();
    show();
    update();
}

void CorniceFuoco::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    disegnaFuoco(p, rect(), m_lati);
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

class PartenzaSulPrimoValore : public QObject
{
public:
    PartenzaSulPrimoValore(QTableView *griglia, std::function<QPoint()> primo)
        : QObject(griglia), m_griglia(griglia), m_primo(std::move(primo))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Before the view picks its first cell, a heading.
        if (e->type() != QEvent::FocusIn || !nonDalMouse(static_cast<QFocusEvent *>(e)) || !m_griglia->model())
            return false;
        const QPoint p = m_primo();
        const QModelIndex ora = m_griglia->currentIndex();
        if (ora.isValid() && ora.row() >= p.y() && ora.column() >= p.x())
            return false;
        const QModelIndex primo = m_griglia->model()->index(p.y(), p.x(), m_griglia->rootIndex());
        if (primo.isValid() && m_griglia->selectionModel())
            m_griglia->selectionModel()->setCurrentIndex(primo, QItemSelectionModel::NoUpdate);
        return false;
    }

private:
    QTableView *m_griglia;
    std::function<QPoint()> m_primo;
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
        const QEvent::Type t = e->type();
        if (o == m_controllo && (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show || t == QEvent::Hide
                                 || t == QEvent::WindowStateChange))
            posa();
        return false;
    }

private:
    // A control of a window: not a window, nor the area that holds the child windows, nor the list of an
    // open drop-down or menu, which shows its own entry. A child window's frame is followed too: as an
    // icon its controls are hidden and the keyboard stays on the title bar that shows (see posa).
    static bool controllo(const QWidget *w)
    {
        if (qobject_cast<const QMdiSubWindow *>(w))
            return true;
        return w && !w->isWindow() && (w->focusPolicy() & Qt::TabFocus) && w->window()->windowType() != Qt::Popup
               && !qobject_cast<const QMdiArea *>(w);
    }

    // The control's frame, over the control where it lies inside it, over its parent where it goes round
    // more (a check box's box, the value beside a control); none while a list frames its entry.
    void posa()
    {
        if (!m_controllo || !m_cornice)
            return;
        const GeometriaCornice::Cornice c = corniceDelControllo(m_controllo);
        // A child window's frame shows the keyboard only as an icon; otherwise a control inside takes it.
        const auto *sub = qobject_cast<const QMdiSubWindow *>(m_controllo.data());
        if (m_voceMostrata || !m_controllo->isVisible() || c.isEmpty() || (sub && !sub->isMinimized())) {
            m_cornice->hide();
            return;
        }
        QWidget *sopra = m_controllo->geometry().contains(c.rettangolo) ? m_controllo.data() : m_controllo->parentWidget();
        if (m_cornice->parentWidget() != sopra)
            m_cornice->setParent(sopra);
        m_cornice->cornice(sopra == m_controllo ? c.rettangolo.translated(-m_controllo->pos()) : c.rettangolo, c.lati);
    }

    void segui(QWidget *ora)
    {
        if (m_controllo) {
            m_controllo->removeEventFilter(this);
            disconnect(m_controllo, nullptr, this, nullptr);
        }
        m_controllo = controllo(ora) ? ora : nullptr;
        m_voceMostrata = false;
        // A list or grid frames its entry, and the whole list only while it shows none.
        if (auto *vista = qobject_cast<QAbstractItemView *>(m_controllo.data())) {
            CorniceVoce *voce = corniceVoce(vista);
            voce->mostrata = [io = QPointer<FuocoIncorniciato>(this), vista](bool si) {
                if (io && io->m_controllo == vista) {
                    io->m_voceMostrata = si;
                    io->posa();
                }
            };
            m_voceMostrata = !voce->isHidden(); // shown with the window, when that is still to show
        }
        if (!m_controllo) {
            if (m_cornice)
                m_cornice->hide();
            return;
        }
        // One frame, over the control that has the keyboard or its parent: it goes with a control that goes.
        if (!m_cornice)
            m_cornice = new CorniceFuoco(ora);
        ora->installEventFilter(this);
        // A tool button shows its whole panel while it is down or checked: laid again once a press or a
        // toggle is over, after the slots it runs (Qt's file picker keeps its view's button down from its
        // click on).
        if (auto *b = qobject_cast<QToolButton *>(ora)) {
            const auto riposa = [this] { posa(); };
            connect(b, &QAbstractButton::pressed, this, riposa, Qt::QueuedConnection);
            connect(b, &QAbstractButton::released, this, riposa, Qt::QueuedConnection);
            connect(b, &QAbstractButton::toggled, this, riposa, Qt::QueuedConnection);
        }
        posa();
    }

    QPointer<QWidget> m_controllo;
    QPointer<CorniceFuoco> m_cornice;
    bool m_voceMostrata = false;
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

// Not the style's thin dotted line: the frame goes round the cell over the view (CorniceVoce).
void DelegatoFuoco::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    QStyleOptionViewItem senza(o);
    senza.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(p, senza, i);
}

void cellaIncorniciata(QAbstractItemView *griglia)
{
    griglia->setItemDelegate(new DelegatoFuoco(griglia));
    corniceVoce(griglia);
}

void selezioneSegueFuoco(QAbstractItemView *elenco)
{
    elenco->installEventFilter(new SelezioneSegueFuoco(elenco));
}

void partenzaSulPrimoValore(QTableView *griglia, std::function<QPoint()> primo)
{
    griglia->installEventFilter(new PartenzaSulPrimoValore(griglia, std::move(primo)));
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
