/*
 * Draws a table whose cells are described by a rule instead of being stored. Qt asks the model for
 * a role, and valore() answers it from cella(), both for the data and for the header, which is row
 * 0 of the same numbering. The view copies its palette and font into the model, fixes the column
 * widths in pixels, and keeps their sum so that it can later resize itself by the difference
 * alone. dimensiona sets the full size, and adattaLarghezza then fits it to a given room.
 */
#include "stats10/GrigliaAspetto.h"
#include "core/Tastiera.h"
#include "core/Twip.h"
#include "ui/Caratteri.h"
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <numeric>

namespace {
const QColor SfondoCelle(0xE0, 0xE0, 0xE0);
const QColor SfondoFisse(0x40, 0x40, 0x40);
const QColor InchiostroFisse(0x00, 0xFF, 0xFF);
constexpr int AltezzaIntestazione = 500;

// The value carries no alpha; QColor built from a QRgb ignores that part and is opaque.
QColor rgb(qint64 c) { return QColor(QRgb(quint32(c))); }
} // namespace

QVariant ModelloAspetto::headerData(int sezione, Qt::Orientation o, int ruolo) const
{
    // Sections across are cells of row 0. The vertical header has no texts of its own, as the row
    // headings are in column 0.
    return o == Qt::Horizontal ? valore(0, sezione, ruolo) : QVariant();
}

QColor ModelloAspetto::sfondo(int r, int c) const
{
    const qint64 s = cella(r, c).sfondo;
    // A negative value means that the cell has no background of its own; row 0 and column 0 then
    // take the dark one.
    if (s >= 0)
        return rgb(s);
    return r == 0 || c == 0 ? SfondoFisse : SfondoCelle;
}

QColor ModelloAspetto::inchiostro(int r, int c, const QPalette &p) const
{
    const qint64 s = cella(r, c).inchiostro;
    if (s >= 0)
        return rgb(s);
    // InchiostroEvidenziato is one of the negative values, so it is reached only after the test
    // for a real colour. The ink is then chosen against the cell's actual background, and the
    // masks strip the alpha from the three colours.
    if (s == InchiostroEvidenziato)
        return rgb(inchiostroLeggibile(sfondo(r, c).rgb() & 0xFFFFFF, p.color(QPalette::HighlightedText).rgb() & 0xFFFFFF,
                                       p.color(QPalette::Text).rgb() & 0xFFFFFF));
    return r == 0 || c == 0 ? InchiostroFisse : p.color(QPalette::Text);
}

QVariant ModelloAspetto::valore(int r, int c, int ruolo) const
{
    switch (ruolo) {
    case Qt::DisplayRole:
        return cella(r, c).testo;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return QBrush(sfondo(r, c));
    case Qt::ForegroundRole:
        return QBrush(inchiostro(r, c, tavolozza));
    case Qt::FontRole: {
        const AspettoCella a = cella(r, c);
        // Verdana wins over bold: a cell with both flags gets the Verdana font only.
        if (a.verdana)
            return Caratteri::carattere(QStringLiteral("Verdana"), 10);
        if (a.grassetto) {
            QFont f = carattereGriglia;
            f.setBold(true);
            return f;
        }
        return {};
    }
    default:
        return {};
    }
}

GrigliaAspetto::GrigliaAspetto(ModelloAspetto *modello, const std::function<int(int)> &larghezze, QWidget *parent)
    : QTableView(parent)
    , m_aspetto(modello)
{
    // The view owns the model from here on and deletes it with itself. The palette and font are
    // copies taken now, which data() uses for painting, while inchiostro() of the view reads the
    // palette current at the call.
    modello->setParent(this);
    modello->tavolozza = palette();
    modello->carattereGriglia = font();
    setModel(modello);
    verticalHeader()->hide();
    // The minimum is lowered before any size is set, as a section cannot be made smaller than it.
    verticalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(twip(AltezzaRiga));
    QHeaderView *h = horizontalHeader();
    h->setMinimumSectionSize(4);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setFixedHeight(twip(AltezzaIntestazione));
    for (int c = 0; c < modello->colonne(); ++c) {
        setColumnWidth(c, twip(larghezze(c)));
        // Two sums are kept: m_larghezzaVista adds widths already rounded to pixels,
        // m_larghezzaColonne adds twips and is converted once in dimensiona. They may differ by a
        // few pixels, so they are not interchangeable.
        m_progettate.append(twip(larghezze(c)));
        m_larghezzaVista += twip(larghezze(c));
        m_larghezzaColonne += larghezze(c);
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false); // Tab leaves the grid; the arrows move inside it
    cellaIncorniciata(this);
    partenzaSulPrimoValore(this, [] { return QPoint(1, 0); }); // column 0 holds the rows' headings
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Grid lines and the area beyond the cells silver, the fixed row dark grey with cyan text, a
    // selected cell red.
    setStyleSheet(QStringLiteral(
        "QTableView { background: #C0C0C0; gridline-color: #C0C0C0; selection-background-color: #FF0000;"
        " selection-color: palette(highlighted-text); }"
        "QHeaderView::section { background: #404040; color: #00FFFF; border: 0px;"
        " border-right: 1px solid #C0C0C0; border-bottom: 1px solid #C0C0C0; padding: 0px; }"));
}

QString GrigliaAspetto::testo(int r, int c) const { return m_aspetto->cella(r, c).testo; }
QColor GrigliaAspetto::sfondo(int r, int c) const { return m_aspetto->sfondo(r, c); }
QColor GrigliaAspetto::inchiostro(int r, int c) const { return m_aspetto->inchiostro(r, c, palette()); }

void GrigliaAspetto::dimensiona(int righe)
{
    constexpr int BarraVerticale = 380; // twips
    // adattaLarghezza may have narrowed some columns, so the designed widths are put back along
    // with the full size.
    for (int c = 0; c < m_progettate.size(); ++c)
        setColumnWidth(c, m_progettate[c]);
    m_larghezzaVista = std::accumulate(m_progettate.cbegin(), m_progettate.cend(), 0);
    // The row height is converted before the multiplication, to match the pixel height that each
    // row really has.
    resize(twip(BarraVerticale + m_larghezzaColonne), twip(AltezzaRiga) * righe + twip(30));
}

bool GrigliaAspetto::adattaLarghezza(int massimo)
{
    // From the designed widths each time.
    const int colonne = model()->columnCount();
    int larga = 0;
    for (int c = 0; c < colonne; ++c) {
        setColumnWidth(c, m_progettate.value(c));
        larga += m_progettate.value(c);
    }
    // The control is wider than its columns by the scroll bar and the borders. Swapping only the
    // old sum of columns for the new one keeps that extra room as it is.
    resize(width() - m_larghezzaVista + larga, height());
    m_larghezzaVista = larga;
    if (width() <= massimo)
        return true;
    int stretta = width();
    // The number columns are not marked anywhere: they are those that share the smallest width.
    for (int c = 0; c < colonne; ++c)
        stretta = std::min(stretta, columnWidth(c));
    QList<int> numeri;
    for (int c = 0; c < colonne; ++c)
        if (columnWidth(c) == stretta)
            numeri.append(c);
    if (numeri.isEmpty())
        return false;
    // A number of two digits, and the bold header "20", with the room the view leaves around a text.
    QFont grassetto = font();
    grassetto.setBold(true);
    const int margini = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const int serve = std::max(fontMetrics().horizontalAdvance(QStringLiteral("88")),
                               QFontMetrics(grassetto).horizontalAdvance(QStringLiteral("20"))) + margini;
    // Rounded up, so that the columns together give back at least the excess: 25 pixels too many
    // over 10 columns take (25 + 9) / 10 = 3 from each.
    const int togliere = (width() - massimo + int(numeri.size()) - 1) / int(numeri.size());
    const int nuova = std::max(serve, stretta - togliere);
    for (int c : std::as_const(numeri))
        setColumnWidth(c, nuova);
    // The sum and the control shrink by the same amount, which keeps the next call's difference
    // right.
    m_larghezzaVista -= int(numeri.size()) * (stretta - nuova);
    resize(width() - int(numeri.size()) * (stretta - nuova), height());
    return width() <= massimo;
}
