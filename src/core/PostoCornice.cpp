#include "core/PostoCornice.h"
#include "core/DisegnoFuoco.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>

namespace {

const char *const PropColore = "coloreCorniceVoce";
const char *const PropVicino = "corniceVicino";
const char *const PropVoce = "corniceVoce";

// The glyphs of a line of `testo` in `f`, placed by `allineamento` in `r`.
QRect glifiAllineati(const QFont &f, const QString &testo, Qt::Alignment allineamento, const QRect &r,
                     Qt::LayoutDirection direzione)
{
    if (testo.isEmpty())
        return {};
    const QFontMetrics fm(f);
    const QRect riga = QStyle::alignedRect(direzione, allineamento, QSize(fm.horizontalAdvance(testo), fm.height()), r);
    return fm.tightBoundingRect(testo).translated(riga.left(), riga.top() + fm.ascent());
}

QString senzaAcceleratore(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// What a push button shows, in its own coordinates, laid out as the style lays it: its picture and its
// caption side by side in the middle, or the caption alone in the middle (over several lines where the
// button wraps it).
QRect contenutoDelPulsante(const QPushButton *b)
{
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    if (b->isFlat())
        o.features |= QStyleOptionButton::Flat;
    if (b->autoDefault() || b->isDefault())
        o.features |= QStyleOptionButton::AutoDefaultButton;
    const QStyle *stile = b->style();
    const QRect spazio = stile->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    const QFontMetrics fm(b->font());
    int allineamento = Qt::AlignVCenter | Qt::TextShowMnemonic;
    QRect testo = spazio, r;
    if (!o.icon.isNull()) {
        // The picture and the caption, four pixels apart, as one block in the middle.
        const QSize icona = o.icon.actualSize(o.iconSize);
        const int largo = icona.width() + (o.text.isEmpty() ? 0 : fm.boundingRect(spazio, allineamento, o.text).width() + 4);
        r = QRect(spazio.x() + (spazio.width() - largo) / 2, spazio.y() + (spazio.height() - icona.height()) / 2,
                  icona.width(), icona.height());
        testo.setLeft(r.right() + 1 + 4);
        allineamento |= Qt::AlignLeft;
    } else {
        allineamento |= Qt::AlignHCenter;
        if (b->property("testoACapo").toBool())
            allineamento |= Qt::TextWordWrap;
    }
    if (!o.text.isEmpty())
        r |= fm.boundingRect(testo, allineamento, o.text);
    return r;
}

// The same for a tool button (the program's and Qt's dialogs' show a picture only): its picture in the
// middle, or its caption where it has no picture; its whole panel while the button is down or checked,
// which that panel shows (Qt's file picker keeps its view's button down).
QRect contenutoDelloStrumento(const QToolButton *b)
{
    if (b->isDown() || b->isChecked())
        return b->rect();
    QStyleOptionToolButton o;
    o.initFrom(b);
    o.subControls = QStyle::SC_ToolButton;
    const QStyle *stile = b->style();
    const int bordo = stile->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, b);
    const QRect spazio = stile->subControlRect(QStyle::CC_ToolButton, &o, QStyle::SC_ToolButton, b).adjusted(bordo, bordo, -bordo, -bordo);
    if (!b->icon().isNull())
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, b->icon().actualSize(spazio.size().boundedTo(b->iconSize())), spazio);
    return b->text().isEmpty() ? QRect() : b->fontMetrics().boundingRect(spazio, Qt::AlignCenter | Qt::TextShowMnemonic, b->text());
}

// A scroll bar that shows only its two arrows, with no room for a slider between them: an up-down
// control.
bool soloFrecce(const QScrollBar *b)
{
    QStyleOptionSlider o;
    o.initFrom(b);
    o.orientation = b->orientation();
    if (o.orientation == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = b->minimum();
    o.maximum = b->maximum();
    o.sliderPosition = o.sliderValue = b->value();
    o.singleStep = b->singleStep();
    o.pageStep = b->pageStep();
    o.subControls = QStyle::SC_All;
    const QStyle *stile = b->style();
    const QRect scanalatura = stile->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, b);
    const int lungo = o.orientation == Qt::Horizontal ? scanalatura.width() : scanalatura.height();
    return lungo < stile->pixelMetric(QStyle::PM_ScrollBarSliderMin, &o, b);
}

// Qt 6 has no public way to the options a view and its delegate give an item (each kind sets its own).
struct OpzioniVista : QAbstractItemView
{
    using QAbstractItemView::initViewItemOption;
};
struct OpzioniDelegato : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

// The glyphs of the item's text inside `spazio`, laid out as the style lays them: a margin at each side,
// wrapped where the item wraps, placed by its alignment.
QRect glifi(const QStyleOptionViewItem &o, const QRect &spazio, const QStyle *stile, const QWidget *w)
{
    if (o.text.isEmpty())
        return {};
    const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect r = spazio.adjusted(margine, 0, -margine, 0);
    QString testo = o.text;
    testo.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption opzione;
    opzione.setWrapMode(o.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap : QTextOption::ManualWrap);
    opzione.setTextDirection(o.direction);
    opzione.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
    QTextLayout impaginato(testo, o.font);
    impaginato.setTextOption(opzione);
    impaginato.beginLayout();
    qreal altezza = 0, larghezza = 0;
    for (QTextLine riga = impaginato.createLine(); riga.isValid(); riga = impaginato.createLine()) {
        riga.setLineWidth(r.width());
        riga.setPosition(QPointF(0, altezza));
        altezza += riga.height();
        larghezza = qMax(larghezza, riga.naturalTextWidth());
    }
    impaginato.endLayout();
    const QRect posto = QStyle::alignedRect(o.direction, o.displayAlignment,
                                            QSize(int(std::ceil(larghezza)), int(std::ceil(altezza))), r);
    QRectF inchiostro;
    for (const QGlyphRun &g : impaginato.glyphRuns())
        inchiostro |= g.boundingRect();
    // A text wider than its room is cut or shortened by the style: no glyph outside the room.
    return inchiostro.translated(posto.topLeft()).toAlignedRect().intersected(r);
}

} // namespace

QRect contenutoDellaVoce(const QAbstractItemView *vista, const QModelIndex &i)
{
    if (!i.isValid())
        return {};
    QStyleOptionViewItem o;
    (vista->*(&OpzioniVista::initViewItemOption))(&o);
    o.rect = vista->visualRect(i);
    if (auto *d = qobject_cast<QStyledItemDelegate *>(vista->itemDelegateForIndex(i)))
        (d->*(&OpzioniDelegato::initStyleOption))(&o, i);
    else
        o.text = i.data().toString();
    const QStyle *stile = vista->style();
    QRect r = glifi(o, stile->subElementRect(QStyle::SE_ItemViewItemText, &o, vista), stile, vista);
    if (o.features & QStyleOptionViewItem::HasDecoration)
        r |= stile->subElementRect(QStyle::SE_ItemViewItemDecoration, &o, vista);
    if (o.features & QStyleOptionViewItem::HasCheckIndicator)
        r |= stile->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, vista);
    return r;
}

GeometriaCornice::Cornice corniceDellaVoce(const QAbstractItemView *vista, const QModelIndex &i)
{
    const QRect cella = vista->visualRect(i);
    if (!i.isValid() || cella.isEmpty())
        return {};
    const QRect contenuto = contenutoDellaVoce(vista, i);
    return GeometriaCornice::nellaVista(GeometriaCornice::intorno(cella, contenuto), contenuto, vista->viewport()->rect());
}

namespace {

// The first row of a box below its title (0 for a box without one).
int sottoIlTitolo(const QGroupBox *g)
{
    if (g->title().isEmpty())
        return 0;
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.textAlignment = g->alignment();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g).bottom() + 1;
}

// A label that paints a background or a border of its own (a value in a dark box): it shows its whole
// rectangle.
bool etichettaPiena(const QLabel *l)
{
    return l->autoFillBackground() || l->testAttribute(Qt::WA_StyledBackground) || l->frameShape() != QFrame::NoFrame;
}

// What the control `w` shows that its frame must leave whole, in its parent's coordinates: a button's
// caption and picture, which may reach its edge; the whole of an up-down control (a scroll bar of two
// arrows, a spin box), of a text box (whose text and cursor reach the inside of its border) and of a grid
// of colours; a label's text, or its whole box where it fills one. Nothing for the rest, framed along
// their edge.
QRect contenutoDelControllo(const QWidget *w)
{
    QRect r;
    if (const auto *p = qobject_cast<const QPushButton *>(w))
        r = contenutoDelPulsante(p);
    else if (const auto *t = qobject_cast<const QToolButton *>(w))
        r = contenutoDelloStrumento(t);
    else if (const auto *b = qobject_cast<const QScrollBar *>(w); (b && soloFrecce(b)) || qobject_cast<const QAbstractSpinBox *>(w)
                                                                 || qobject_cast<const QLineEdit *>(w) || grigliaDiColori(w))
        r = w->rect();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        r = etichettaPiena(l) ? l->rect() : glifiAllineati(l->font(), l->text(), l->alignment(), l->contentsRect(), l->layoutDirection());
    return r.translated(w->pos());
}

// `r`, the frame round `contenuto`, kept off the other controls of `w`'s parent (`vicino` apart): a side
// that would lie over one stops short of it.
QRect lontanoDagliAltri(QRect r, const QRect &contenuto, const QWidget *w, const QWidget *vicino)
{
    const QWidget *padre = w->parentWidget();
    if (!padre || contenuto.isEmpty())
        return r;
    for (const QWidget *a : padre->findChildren<QWidget *>()) {
        if (a == w || a == vicino || a->isWindow() || !(a->focusPolicy() & Qt::TabFocus) || !a->isVisible()
            || w->isAncestorOf(a) || (vicino && vicino->isAncestorOf(a)))
            continue;
        const QRect altro(a->mapTo(padre, QPoint(0, 0)), a->size());
        if (!altro.intersects(r) || altro.intersects(contenuto))
            continue;
        if (altro.right() < contenuto.left())
            r.setLeft(altro.right() + 1);
        else if (altro.left() > contenuto.right())
            r.setRight(altro.left() - 1);
        else if (altro.bottom() < contenuto.top())
            r.setTop(altro.bottom() + 1);
        else
            r.setBottom(altro.top() - 1);
    }
    return r;
}

} // namespace

GeometriaCornice::Cornice corniceDelControllo(const QWidget *w)
{
    // Inside the parent, and in a box with a title below the title, which the frame would cover.
    QRect vista = w->parentWidget() ? w->parentWidget()->rect() : w->geometry();
    if (const auto *g = qobject_cast<const QGroupBox *>(w->parentWidget()))
        vista.setTop(sottoIlTitolo(g));
    const int s = GeometriaCornice::Spessore;
    QRect cella = w->geometry(), contenuto;
    if (const auto *g = qobject_cast<const QGroupBox *>(w); g && !g->title().isEmpty()) {
        const int sotto = sottoIlTitolo(g);
        cella = QRect(0, sotto, w->width(), w->height() - sotto).translated(w->pos());
    } else if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const bool spunta = qobject_cast<const QCheckBox *>(w);
        QStyleOptionButton o;
        o.initFrom(w);
        o.text = static_cast<const QAbstractButton *>(w)->text();
        const QRect casella = w->style()->subElementRect(spunta ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, w);
        const QRect etichetta = w->style()->subElementRect(spunta ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, w);
        contenuto = (casella | glifiAllineati(w->font(), senzaAcceleratore(o.text), Qt::AlignLeft | Qt::AlignVCenter, etichetta,
                                              w->layoutDirection()))
                        .translated(w->pos());
        cella = contenuto.adjusted(-s, -s, s, s);
    } else if (contenuto = contenutoDelControllo(w); !contenuto.isEmpty()) {
        cella |= contenuto.adjusted(-s, -s, s, s);
    }
    const QWidget *v = w->property(PropVicino).value<QPointer<QWidget>>().data();
    if (v && v->isVisible() && v->parentWidget() == w->parentWidget()) {
        cella |= v->geometry();
        if (const QRect c = contenutoDelControllo(v); !c.isEmpty()) {
            contenuto |= c;
            cella |= c.adjusted(-s, -s, s, s);
        }
    }
    return GeometriaCornice::nellaVista(lontanoDagliAltri(GeometriaCornice::intorno(cella, contenuto), contenuto, w, v),
                                        contenuto, vista);
}

bool grigliaDiColori(const QWidget *w)
{
    return w && (w->focusPolicy() & Qt::TabFocus) && qobject_cast<const QColorDialog *>(w->window())
           && !qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QAbstractSpinBox *>(w)
           && !qobject_cast<const QLineEdit *>(w);
}

void corniceComprende(QWidget *controllo, QWidget *vicino)
{
    controllo->setProperty(PropVicino, QVariant::fromValue(QPointer<QWidget>(vicino)));
}

void coloreCorniceVoce(QAbstractItemView *vista, const QColor &colore) { vista->setProperty(PropColore, colore); }

CorniceVoce::CorniceVoce(QAbstractItemView *vista) : QWidget(vista->viewport()), m_vista(vista)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    vista->installEventFilter(this);
    vista->viewport()->installEventFilter(this);
    vista->setProperty(PropVoce, QVariant::fromValue(QPointer<QWidget>(this)));
    aggiorna();
}

CorniceVoce *corniceVoce(QAbstractItemView *vista)
{
    if (QWidget *c = vista->property(PropVoce).value<QPointer<QWidget>>())
        return static_cast<CorniceVoce *>(c);
    return new CorniceVoce(vista);
}

QAbstractItemView *CorniceVoce::vistaViva() const { return qobject_cast<QAbstractItemView *>(m_vista.data()); }

bool CorniceVoce::eventFilter(QObject *o, QEvent *e)
{
    QAbstractItemView *v = vistaViva();
    if (!v) {
        // Being destroyed, the view is by now only a widget, which gives up the keyboard: no longer a
        // view to lay the frame over, nor watched, before its viewport and this frame go.
        if (m_vista) {
            m_vista->removeEventFilter(this);
            if (parentWidget())
                parentWidget()->removeEventFilter(this);
            m_vista = nullptr;
        }
        return false;
    }
    if (o != v && o != v->viewport())
        return false;
    switch (e->type()) {
    case QEvent::Paint:
    case QEvent::Resize:
        chiediAggiornamento();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        aggiorna();
        break;
    default:
        break;
    }
    return false;
}

// After the view has painted or moved: laying the frame while it paints would paint again.
void CorniceVoce::chiediAggiornamento()
{
    if (m_inAttesa)
        return;
    m_inAttesa = true;
    QTimer::singleShot(0, this, [this] {
        m_inAttesa = false;
        aggiorna();
    });
}

void CorniceVoce::adatta(QAbstractItemView *v, const QModelIndex &i)
{
    // A few steps at most: a view that scrolls by whole rows moves one row at a time.
    for (int passo = 0; passo < 4; ++passo) {
        const QRect cella = v->visualRect(i);
        const QPoint d = GeometriaCornice::spostamento(GeometriaCornice::intorno(cella, contenutoDellaVoce(v, i)),
                                                       v->viewport()->rect());
        bool mosso = false;
        const auto scorri = [&](QScrollBar *b, int quanto, bool perPixel) {
            if (quanto == 0 || !b)
                return;
            const int prima = b->value();
            b->setValue(prima - (perPixel ? quanto : (quanto > 0 ? 1 : -1) * b->singleStep()));
            mosso |= b->value() != prima;
        };
        scorri(v->verticalScrollBar(), d.y(), v->verticalScrollMode() == QAbstractItemView::ScrollPerPixel);
        scorri(v->horizontalScrollBar(), d.x(), v->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel);
        if (!mosso)
            return;
    }
}

void CorniceVoce::aggiorna()
{
    // At once when the keyboard moves to another item; after a paint for whatever else moves it.
    QAbstractItemView *v = vistaViva();
    if (v && v->selectionModel() != m_selezione) {
        if (m_selezione)
            disconnect(m_selezione, nullptr, this, nullptr);
        m_selezione = v->selectionModel();
        if (m_selezione)
            connect(m_selezione, &QItemSelectionModel::currentChanged, this, &CorniceVoce::aggiorna);
    }
    GeometriaCornice::Cornice c;
    if (v && v->hasFocus() && v->isEnabled()) {
        const QModelIndex i = v->currentIndex();
        if (i.isValid() && i != QModelIndex(m_ultima)) {
            m_ultima = i;
            adatta(v, i);
        }
        c = corniceDellaVoce(v, i);
    }
    const bool visibile = !c.isEmpty();
    if (visibile) {
        if (geometry() != c.rettangolo || m_lati != c.lati) {
            m_lati = c.lati;
            setGeometry(c.rettangolo);
            update();
        }
        raise();
        show();
    } else {
        hide();
    }
    if (visibile != m_visibile) {
        m_visibile = visibile;
        if (mostrata)
            mostrata(visibile);
    }
}

void CorniceVoce::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QVariant colore = m_vista ? m_vista->property(PropColore) : QVariant();
    if (colore.isValid())
        disegnaFuoco(p, rect(), m_lati, colore.value<QColor>(), false);
    else
        disegnaFuoco(p, rect(), m_lati);
}
