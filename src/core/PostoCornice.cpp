#include "core/PostoCornice.h"
#include "core/Tastiera.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QScrollBar>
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

// The options a view and its delegate give an item to draw, which both keep to themselves.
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

GeometriaCornice::Cornice corniceDelControllo(const QWidget *w)
{
    const QRect vista = w->parentWidget() ? w->parentWidget()->rect() : w->geometry();
    QRect cella = w->geometry(), contenuto;
    if (const auto *g = qobject_cast<const QGroupBox *>(w); g && !g->title().isEmpty()) {
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.textAlignment = g->alignment();
        o.lineWidth = 1;
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const int sotto = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g).bottom() + 1;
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
        const int s = GeometriaCornice::Spessore;
        cella = contenuto.adjusted(-s, -s, s, s);
    }
    if (const auto *v = w->property(PropVicino).value<QPointer<QWidget>>().data(); v && v->isVisible() && v->parentWidget() == w->parentWidget()) {
        cella |= v->geometry();
        if (const auto *l = qobject_cast<const QLabel *>(v))
            contenuto |= glifiAllineati(l->font(), l->text(), l->alignment(), l->contentsRect(), l->layoutDirection()).translated(l->pos());
    }
    return GeometriaCornice::nellaVista(GeometriaCornice::intorno(cella, contenuto), contenuto, vista);
}

void corniceComprende(QWidget *controllo, QWidget *vicino)
{
    controllo->setProperty(PropVicino, QVariant::fromValue(QPointer<QWidget>(vicino)));
}

bool haVicino(const QWidget *controllo) { return controllo->property(PropVicino).value<QPointer<QWidget>>(); }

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

bool CorniceVoce::eventFilter(QObject *o, QEvent *e)
{
    if (!m_vista || (o != m_vista && o != m_vista->viewport()))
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

void CorniceVoce::adatta(const QModelIndex &i)
{
    // A few steps at most: a view that scrolls by whole rows moves one row at a time.
    for (int passo = 0; passo < 4; ++passo) {
        const QRect cella = m_vista->visualRect(i);
        const QPoint d = GeometriaCornice::spostamento(GeometriaCornice::intorno(cella, contenutoDellaVoce(m_vista, i)),
                                                       m_vista->viewport()->rect());
        bool mosso = false;
        const auto scorri = [&](QScrollBar *b, int quanto, bool perPixel) {
            if (quanto == 0 || !b)
                return;
            const int prima = b->value();
            b->setValue(prima - (perPixel ? quanto : (quanto > 0 ? 1 : -1) * b->singleStep()));
            mosso |= b->value() != prima;
        };
        scorri(m_vista->verticalScrollBar(), d.y(), m_vista->verticalScrollMode() == QAbstractItemView::ScrollPerPixel);
        scorri(m_vista->horizontalScrollBar(), d.x(), m_vista->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel);
        if (!mosso)
            return;
    }
}

void CorniceVoce::aggiorna()
{
    // At once when the keyboard moves to another item; after a paint for whatever else moves it.
    if (m_vista && m_vista->selectionModel() != m_selezione) {
        if (m_selezione)
            disconnect(m_selezione, nullptr, this, nullptr);
        m_selezione = m_vista->selectionModel();
        if (m_selezione)
            connect(m_selezione, &QItemSelectionModel::currentChanged, this, &CorniceVoce::aggiorna);
    }
    GeometriaCornice::Cornice c;
    if (m_vista && m_vista->hasFocus() && m_vista->isEnabled()) {
        const QModelIndex i = m_vista->currentIndex();
        if (i.isValid() && i != QModelIndex(m_ultima)) {
            m_ultima = i;
            adatta(i);
        }
        c = corniceDellaVoce(m_vista, i);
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
