/*
 * Turns a GrigliaDati into the items, sizes and spans of a table widget, and reports a click or a
 * key press on a cell through one signal. imposta keeps its own copy of the table in m_dati, which
 * the width calculation, the starting cell and dati() read afterwards. The widths depend both on
 * that table and on the maximum set from outside, so applicaLarghezze runs when either of them
 * changes.
 */
#include "stats10/GrigliaFlex.h"
#include "core/Tastiera.h"
#include "core/Twip.h"
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>


namespace {
const QColor coloreFisso(0xD4, 0xD0, 0xC8);
}

GrigliaFlex::GrigliaFlex(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false); // Tab leaves the grid; the arrows move inside it
    cellaIncorniciata(this);
    // The fixed rows and columns are read from m_dati at each call, so the starting cell follows
    // the table being shown.
    partenzaSulPrimoValore(this, [this] { return QPoint(m_dati.colonneFisse, m_dati.righeFisse); });
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setMinimumSectionSize(4);
    // Beyond its last row and column the grid shows dark grey, each cell its own background.
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #808080; background: #808080; }"
                                 "QTableWidget::item:selected { background: #000080; color: white; }"));
    connect(this, &QTableWidget::cellClicked, this, &GrigliaFlex::cliccata);
}

void GrigliaFlex::keyPressEvent(QKeyEvent *e)
{
    if (tastoDiPressione(e) && currentRow() >= 0 && currentColumn() >= 0) {
        // A key held down emits once. Its repeats are still accepted, so that the base class does
        // not act on them.
        if (!e->isAutoRepeat())
            emit cliccata(currentRow(), currentColumn());
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void GrigliaFlex::pulisci()
{
    clearSpans();
    clear();
    setRowCount(0);
    setColumnCount(0);
    // The copy is emptied together with the widget; otherwise dati() would still describe the old
    // table.
    m_dati = GrigliaDati();
}

bool GrigliaFlex::imposta(const GrigliaDati &g, const std::function<bool()> &pausa, int ogniMs)
{
    QElapsedTimer orologio;
    orologio.start();
    // Between two rows: true to go on.
    const auto avanti = [&] {
        // Without `pausa` the filling never stops. The clock restarts after `pausa` returns, so
        // the time spent inside it does not count towards the next interval.
        if (!pausa || orologio.elapsed() < ogniMs)
            return true;
        const bool ancora = pausa();
        orologio.restart();
        return ancora;
    };
    // The previous state is restored on both ways out, so a caller that had already turned drawing
    // off keeps it off.
    const bool aggiornamenti = updatesEnabled();
    setUpdatesEnabled(false);
    clearSpans();
    clear();
    // Must come before applicaLarghezze, which reads m_dati and not `g`.
    m_dati = g;
    // The old rows go first: columns added or removed across thousands of rows move every row's cells.
    setRowCount(0);
    setColumnCount(g.colonne);
    setRowCount(g.righe);
    const int altezzaStandard = twip(255);
    applicaLarghezze();
    for (int r = 0; r < g.righe; ++r) {
        const int a = g.altezze.value(r, -1);
        setRowHeight(r, a > 0 ? twip(a) : altezzaStandard);
    }
    for (int r = 0; r < g.righe; ++r) {
        // When stopped here, m_dati holds the whole table but the remaining rows have no items,
        // and no merge has been applied.
        if (!avanti()) {
            setUpdatesEnabled(aggiornamenti);
            return false;
        }
        for (int c = 0; c < g.colonne; ++c) {
            const CellaGriglia &cella = g.cella(r, c);
            auto *it = new QTableWidgetItem(cella.testo);
            it->setTextAlignment(Qt::AlignCenter);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            const bool fissa = r < g.righeFisse || c < g.colonneFisse;
            // A cell's own background wins, in fixed rows and columns too.
            if (cella.sfondo >= 0)
                it->setBackground(QColor(QRgb(cella.sfondo)));
            else
                it->setBackground(fissa ? coloreFisso : QColor(Qt::white));
            if (cella.colore >= 0)
                it->setForeground(QColor(QRgb(cella.colore)));
            if (cella.punti > 0 || cella.grassetto) {
                QFont f = font();
                if (cella.punti > 0)
                    f.setPointSizeF(cella.punti);
                f.setBold(cella.grassetto);
                it->setFont(f);
            }
            // The table takes ownership of the item and deletes it when it is cleared or replaced.
            setItem(r, c, it);
        }
    }
    for (const UnioneCelle &u : g.unioni())
        setSpan(u.riga, u.colonna, u.righe, u.colonne);
    setUpdatesEnabled(aggiornamenti);
    return true;
}

void GrigliaFlex::impostaLarghezzaMassima(int pixel)
{
    if (pixel == m_larghezzaMassima)
        return;
    m_larghezzaMassima = pixel;
    // Applied at once only if the widget's columns are those of m_dati; otherwise the new maximum
    // waits for the next imposta.
    if (columnCount() == m_dati.colonne && m_dati.colonne > 0)
        applicaLarghezze();
}

void GrigliaFlex::applicaLarghezze()
{
    const GrigliaDati &g = m_dati;
    QVector<int> larghezze(g.colonne);
    int colonne = 0, fisse = 0;
    for (int c = 0; c < g.colonne; ++c) {
        // A width that is missing or 0, as dimensiona leaves it, becomes 960 twips.
        larghezze[c] = twip(g.larghezze.value(c) > 0 ? g.larghezze[c] : 960);
        colonne += larghezze[c];
        if (c < g.colonneFisse)
            fisse += larghezze[c];
    }
    int controllo = g.larghezzaControllo > 0 ? twip(g.larghezzaControllo) : 0;
    // Narrowing needs a control width asked for by the table and at least one column that is not
    // fixed, which also keeps the divisor below above zero.
    if (m_larghezzaMassima > 0 && controllo > m_larghezzaMassima && colonne > fisse) {
        // The room beyond the columns stays; the other columns share what is left.
        const int perColonne = m_larghezzaMassima - (controllo - colonne);
        if (perColonne < colonne) {
            // Control 600, columns 560 of which 60 fixed, maximum 400: the columns get 400 - 40 =
            // 360, the factor is 300 / 500 = 0.6, and a column of 100 becomes 60. Cutting to whole
            // pixels keeps the sum within the room.
            const double fattore = double(perColonne - fisse) / double(colonne - fisse);
            for (int c = g.colonneFisse; c < g.colonne; ++c)
                larghezze[c] = int(larghezze[c] * fattore);
        }
        controllo = m_larghezzaMassima;
    }
    for (int c = 0; c < g.colonne; ++c)
        setColumnWidth(c, larghezze[c]);
    if (controllo > 0)
        resize(controllo, height());
}

QString GrigliaFlex::testo(int r, int c) const
{
    // A cell may have no item, after pulisci or a stopped filling: the text is then empty, and
    // sfondo gives an invalid colour.
    const QTableWidgetItem *it = item(r, c);
    return it ? it->text() : QString();
}

QColor GrigliaFlex::sfondo(int r, int c) const
{
    const QTableWidgetItem *it = item(r, c);
    return it ? it->background().color() : QColor();
}
