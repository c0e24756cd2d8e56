/*
 * Walks the visible controls of a window and collects, as lines of text, the captions and cells
 * that need more room than they have and the controls that lie outside their frames or the screen.
 * ispeziona is the way in: it has each page handed to controllaTutti, which sends a control down
 * two independent paths, controlla for its texts and raggiungibile for its position. The text path
 * measures with misura and compares with the room the style leaves; the position path climbs the
 * parents up to the window. Counters and lists add up over successive calls, so one inspector can
 * serve many windows and be read at the end.
 */
#pragma once
// Control by control, in every page of a window: the texts that do not fit their room, and the controls
// that cannot be reached.
#include "RitagliProva.h"
#include "TestiDipinti.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

// Gives the caption as it appears on screen, without the marks of its shortcut keys: "Apri &&
// &Chiudi" becomes "Apri & Chiudi".
inline QString senzaAcceleratore(QString t)
{
    // A doubled "&" stands for a real one, so it is parked as \x01 before the single marks are
    // removed and put back afterwards. In another order it would vanish with them.
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// The size a text takes in a font. With a positive larghezzaACapo it is wrapped at blanks within
// that width; with zero or less it breaks at its own newlines only.
inline QSize misura(const QFont &f, const QString &testo, int larghezzaACapo = 0)
{
    const QFontMetrics fm(f);
    // The height of 100000 is there only to leave room for the lines; the width is what bounds the
    // layout. A word longer than the width still makes the result wider than it.
    if (larghezzaACapo > 0)
        return fm.boundingRect(QRect(0, 0, larghezzaACapo, 100000), Qt::TextWordWrap | Qt::AlignLeft, testo).size();
    const QStringList righe = testo.split(QLatin1Char('\n'));
    int w = 0;
    for (const QString &r : righe)
        w = qMax(w, fm.horizontalAdvance(r));
    // Widest line by number of lines: three lines in a font 15 pixels high need 45. An empty text
    // still counts as one line, of width 0.
    return {w, int(righe.size()) * fm.height()};
}

class Ispettore
{
public:
    // Calls of ispeziona, whatever they found.
    int finestre = 0;
    // Counts comparisons, not widgets: a combo box adds one for each entry with a text, a grid one
    // for each header and cell measured.
    int controlli = 0;
    // Empty when no text failed. A grid cell can add two lines, one for its size and one for what
    // was drawn.
    QStringList difetti;
    // Goes up before the verdict, so it counts the controls and windows whose position was tested,
    // those listed in `fuori` included.
    int raggiunti = 0;
    QStringList fuori; // controls that cannot be reached

    void ispeziona(const QString &finestra, QWidget *radice)
    {
        ++finestre;
        // Geometry is read straight after this, so pending show, resize and layout events have to
        // be delivered first.
        QCoreApplication::processEvents();
        visitaPagine(finestra, radice);
    }

private:
    // The caller's name for the window under inspection. It opens each message, so visitaPagine
    // sets it before the first check runs.
    QString m_finestra;

    // Every page of every tab control is checked as it is shown.
    void visitaPagine(const QString &finestra, QWidget *radice)
    {
        m_finestra = finestra;
        perOgniPagina(radice, [this](QWidget *w) { controllaTutti(w); });
    }

    void controllaTutti(QWidget *radice)
    {
        // The search is recursive but leaves out the root itself, hence the prepend. Controls on
        // pages not shown are not visible and drop out here; they are met when their own page is
        // up.
        QList<QWidget *> tutti = radice->findChildren<QWidget *>();
        tutti.prepend(radice);
        for (QWidget *w : tutti)
            if (w->isVisible() && w->width() > 0 && w->height() > 0) {
                controlla(w);
                raggiungibile(w);
            }
    }

    // A control can be reached when it lies whole inside every frame around it and its window lies
    // inside the screen, or inside what the main window's area shows or scrolls to. A control inside
    // a list or grid that scrolls is reached through that list.
    void raggiungibile(QWidget *w)
    {
        // A window has no frame around it to lie in, so it is judged against the screen alone. A
        // child window of the area goes on to the climb below like a control.
        if (w->isWindow() && !qobject_cast<QMdiSubWindow *>(w))
            return raggiungibileFinestra(w);
        // A bare container shows nothing of its own: its controls count.
        if (dentroUnoScorrimento(w) || (w->metaObject() == &QWidget::staticMetaObject && !w->autoFillBackground()))
            return;
        ++raggiunti;
        // The control and the frames around it are all put in the coordinates of their common
        // window, so the rectangles compare directly. A control from x 380 to 420 does not lie in
        // a frame that ends at 400.
        QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        // The climb takes in the window itself as the last frame and then stops, so a dialog is
        // not measured against the window that owns it.
        for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            auto *area = qobject_cast<QMdiArea *>(p->parentWidget());
            // The area can scroll, so what lies outside its viewport now may still be reached.
            // From here on sottoLArea decides, and the frames further out are not tested.
            if (area && p == area->viewport())
                return sottoLArea(w, area, r);
            if (auto *sub = qobject_cast<QMdiSubWindow *>(p); sub && sub->isMaximized())
                continue; // its frame is the area's
            const QRect cornice(p->mapTo(p->window(), QPoint(0, 0)), p->size());
            if (!cornice.contains(r)) {
                // Only the innermost frame that cuts the control is reported, so a control gives
                // one line even when outer frames cut it too.
                nonRaggiunto(w, QStringLiteral("at %1,%2 %3x%4 outside %5 (%6,%7 %8x%9)")
                                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(nomeDi(p))
                                    .arg(cornice.x()).arg(cornice.y()).arg(cornice.width()).arg(cornice.height()));
                return;
            }
        }
        raggiungibileFinestra(w->window(), w);
    }

    // Inside the main window's area: what the area shows at one end of its scroll bars or the other.
    void sottoLArea(QWidget *w, QMdiArea *area, QRect r)
    {
        // From window coordinates to those of the viewport, which the scroll range below is
        // expressed in.
        r.moveTopLeft(w->mapTo(area->viewport(), QPoint(0, 0)));
        const QScrollBar *o = area->horizontalScrollBar(), *v = area->verticalScrollBar();
        const QSize vista = area->viewport()->size();
        // The viewport stretched by what can still be scrolled each way. With a view 400 wide and
        // a bar from 0 to 200 standing at 50, it starts at -50 and is 600 wide: 50 pixels back,
        // 150 forward.
        const QRect raggiunta(-(o->value() - o->minimum()), -(v->value() - v->minimum()),
                              vista.width() + (o->maximum() - o->minimum()), vista.height() + (v->maximum() - v->minimum()));
        if (!raggiunta.contains(r))
            nonRaggiunto(w, QStringLiteral("at %1,%2 %3x%4 in the area, which reaches %5,%6 %7x%8")
                                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                .arg(raggiunta.x()).arg(raggiunta.y()).arg(raggiunta.width()).arg(raggiunta.height()));
        else
            raggiungibileFinestra(area->window(), w);
    }

    // Without `controllo` the window itself is under test and is counted here; with it, the
    // control was already counted by raggiungibile and a failure is reported in its name.
    void raggiungibileFinestra(QWidget *finestra, QWidget *controllo = nullptr)
    {
        const QScreen *s = finestra->screen();
        // Without a screen the rectangle is empty and contains nothing, so the window is reported
        // rather than passed over.
        const QRect schermo = s ? s->availableGeometry() : QRect();
        if (!controllo)
            ++raggiunti;
        // The window has to lie whole on the screen; one that sticks out by a part fails, and so
        // does each control tested through it.
        if (!schermo.contains(finestra->geometry()))
            nonRaggiunto(controllo ? controllo : finestra,
                         QStringLiteral("its window %1 at %2,%3 %4x%5 is off the screen %6x%7")
                             .arg(nomeDi(finestra)).arg(finestra->x()).arg(finestra->y()).arg(finestra->width())
                             .arg(finestra->height()).arg(schermo.width()).arg(schermo.height()));
    }

    static bool dentroUnoScorrimento(QWidget *w)
    {
        // Only what lies under the viewport is exempt. Scroll bars and headers stand beside it and
        // are still tested. QMdiArea is a scroll area too, but is left out because sottoLArea
        // works out its real reach.
        for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            auto *s = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
            if (s && p == s->viewport() && !qobject_cast<QMdiArea *>(s))
                return true;
        }
        return false;
    }

    static QString nomeDi(QWidget *w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    void nonRaggiunto(QWidget *w, const QString &dove)
    {
        fuori << QStringLiteral("%1 / %2 %3").arg(m_finestra, nomeDi(w), dove);
    }

    void difetto(QWidget *w, const QString &testo, QSize serve, QSize spazio)
    {
        const QString nome = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        difetti << QStringLiteral("%1 / %2: \"%3\" needs %4x%5, has %6x%7")
                       .arg(m_finestra, nome, testo.left(60))
                       .arg(serve.width()).arg(serve.height()).arg(spazio.width()).arg(spazio.height());
    }

    void confronta(QWidget *w, const QString &testo, QSize serve, QSize spazio)
    {
        // Needing 101 pixels where there are 100 passes; needing 102 is reported. Width and height
        // are judged separately, and either is enough.
        ++controlli;
        // One pixel of anti-aliasing either way is not a cut.
        if (serve.width() > spazio.width() + 1 || serve.height() > spazio.height() + 1)
            difetto(w, testo, serve, spazio);
    }

    // None of these classes derives from another, so a widget takes one branch at most and their
    // order is free. Derived widgets such as QTableWidget or QListWidget go with their base; other
    // types have no text measured.
    void controlla(QWidget *w)
    {
        if (auto *l = qobject_cast<QLabel *>(w))
            return etichetta(l);
        if (auto *c = qobject_cast<QComboBox *>(w))
            return elenco(c);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return cornice(g);
        if (auto *t = qobject_cast<QTableView *>(w))
            return griglia(t);
        if (auto *l = qobject_cast<QListView *>(w))
            return lista(l);
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return pulsante(b);
    }

    void etichetta(QLabel *l)
    {
        if (l->text().trimmed().isEmpty() || !l->pixmap().isNull())
            return;
        QString testo = l->text();
        // Follows the label's own choice between plain and rich text. Without the conversion the
        // tags would be measured as if they were shown; line breaks in the HTML become newlines,
        // which misura counts as lines.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(testo))) {
            QTextDocument d;
            d.setDefaultFont(l->font());
            d.setHtml(testo);
            testo = d.toPlainText();
        }
        // A label treats "&" as a shortcut mark only when it has a buddy; otherwise the sign is
        // drawn and takes room.
        if (l->buddy())
            testo = senzaAcceleratore(testo);
        const int m = l->margin();
        // The margin is taken off each side: a margin of 4 in a 100x20 contents area leaves 92x12.
        const QRect spazio = l->contentsRect().adjusted(m, m, -m, -m);
        confronta(l, testo, misura(l->font(), testo.trimmed(), l->wordWrap() ? spazio.width() : 0), spazio.size());
    }

    void pulsante(QAbstractButton *b)
    {
        const QString testo = senzaAcceleratore(b->text()).trimmed();
        if (testo.isEmpty())
            return;
        // The icon stands beside the caption with a gap of 4, so widths add up while the taller of
        // the two sets the height: a 16x16 icon with a 50x15 caption needs 70x16.
        const QSize icona = b->icon().isNull() ? QSize() : b->iconSize() + QSize(4, 0);
        QRect spazio;
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            // The style is asked what is left inside the border, since that differs from one style
            // to another.
            QStyleOptionButton o;
            o.initFrom(p);
            o.features = p->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
            spazio = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
        } else if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            // The contents rectangle leaves out the box or dot drawn before the caption.
            QStyleOptionButton o;
            o.initFrom(b);
            spazio = b->style()->subElementRect(qobject_cast<QCheckBox *>(b) ? QStyle::SE_CheckBoxContents
                                                                            : QStyle::SE_RadioButtonContents,
                                                &o, b);
        } else if (auto *t = qobject_cast<QToolButton *>(b)) {
            // The caption is set but not drawn in this mode, so it cannot be cut.
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            // A fixed border of 3 pixels a side: a button of 60x24 leaves 54x18.
            spazio = t->rect().adjusted(3, 3, -3, -3);
        } else {
            spazio = b->rect();
        }
        // Buttons that wrap their caption over several lines say so.
        const bool aCapo = b->property("testoACapo").toBool() && b->icon().isNull();
        // When the caption wraps it is laid out in the width available, so too many lines show up
        // as missing height.
        const QSize serve = misura(b->font(), testo, aCapo ? spazio.width() : 0);
        confronta(b, testo, QSize(serve.width() + icona.width(), qMax(serve.height(), icona.height())), spazio.size());
    }

    void cornice(QGroupBox *g)
    {
        if (g->title().trimmed().isEmpty())
            return;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // Without this flag the style would place the title as if no check box stood before it,
        // and the room would come out too wide.
        if (g->isCheckable())
            o.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect etichetta = g->style()->subControlRect(QStyle::CC_GroupBox, &o,
                                                            QStyle::SC_GroupBoxLabel, g);
        // The title's room runs from where the style puts it to the frame's right edge.
        const QString testo = senzaAcceleratore(g->title()).trimmed();
        const QFontMetrics fm(g->font());
        // Only the width can fail here, as the height offered is never below the font's. A box 200
        // wide with its title starting at 12 has 188 for it.
        confronta(g, testo, QSize(fm.horizontalAdvance(testo), fm.height()),
                  QSize(g->width() - etichetta.left(), qMax(etichetta.height(), fm.height())));
    }

    void elenco(QComboBox *c)
    {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        // What the closed box leaves for the entry, without frame and arrow.
        const QRect spazio = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        // Whichever entry is chosen shows in the closed box. A list that shortens a long entry with "…"
        // (the whole entry in its tooltip and in the open list) is checked for height only.
        const bool abbrevia = c->property("testoAbbreviato").toBool();
        for (int i = 0; i < c->count(); ++i) {
            const QString testo = c->itemText(i).trimmed();
            if (testo.isEmpty())
                continue;
            const int icona = c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4;
            const QSize serve = misura(c->font(), testo);
            // A text of 80 with a 16 pixel icon needs 80 + 20 + 2 = 102. A width of 0 always
            // passes, which leaves the height as the only test for shortened entries.
            confronta(c, testo, QSize(abbrevia ? 0 : serve.width() + icona + 2, serve.height()), spazio.size());
        }
    }

    void lista(QListView *l)
    {
        if (l->viewMode() == QListView::IconMode || !l->model())
            return;
        const QStyle *s = l->style();
        // The item delegate keeps this margin on both sides of a text, hence the doubling: a style
        // margin of 2 gives 6 in all.
        const int margine = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        // A list that scrolls sideways shows its longest entry whole.
        const bool scorre = !l->isWrapping() && l->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        // With a grid size each item has that width. Otherwise it is the viewport plus how far it
        // scrolls: 150 visible and 80 of scrolling give 230.
        const int spazioLargo = l->gridSize().isValid() ? l->gridSize().width()
                                                         : l->viewport()->width() + (scorre ? l->horizontalScrollBar()->maximum() : 0);
        const QAbstractItemModel *m = l->model();
        for (int r = 0; r < m->rowCount(l->rootIndex()); ++r) {
            const QModelIndex i = m->index(r, l->modelColumn(), l->rootIndex());
            if (l->isRowHidden(r))
                continue;
            const QString testo = i.data(Qt::DisplayRole).toString().trimmed();
            if (testo.isEmpty())
                continue;
            const QVariant f = i.data(Qt::FontRole);
            // The model may give an item a font of its own, and a bold item is wider than the
            // list's font would tell.
            const QFont font = f.isValid() ? f.value<QFont>() : l->font();
            int extra = margine;
            if (i.data(Qt::DecorationRole).isValid())
                extra += l->iconSize().isValid() ? l->iconSize().width() + 4 : 20;
            if (i.data(Qt::CheckStateRole).isValid()) // a check box drawn before the text
                extra += s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, l) + 4;
            const QSize serve = misura(font, testo);
            // Without a grid size the height offered is at least what the text needs, so only the
            // width can fail.
            const int alto = l->gridSize().isValid() ? l->gridSize().height() : qMax(l->visualRect(i).height(), serve.height());
            confronta(l, testo, QSize(serve.width() + extra, serve.height()), QSize(spazioLargo, alto));
        }
    }

    void griglia(QTableView *t)
    {
        const QAbstractItemModel *m = t->model();
        if (!m)
            return;
        const int margine = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
        // Real headers.
        for (QHeaderView *h : {t->horizontalHeader(), t->verticalHeader()}) {
            if (!h->isVisible())
                continue;
            // Headers are checked in full, sections scrolled out of view included, unlike the
            // cells below.
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s))
                    continue;
                const QString testo = m->headerData(s, h->orientation(), Qt::DisplayRole).toString().trimmed();
                if (testo.isEmpty())
                    continue;
                // The room the style leaves for the label inside the section.
                QStyleOptionHeader o;
                o.initFrom(h);
                o.orientation = h->orientation();
                o.section = s;
                o.text = testo;
                // Only the size of the section matters, so it is placed at the origin. A column
                // header has its own width and the header's height, a row header the reverse.
                o.rect = h->orientation() == Qt::Horizontal ? QRect(0, 0, h->sectionSize(s), h->height())
                                                             : QRect(0, 0, h->width(), h->sectionSize(s));
                const QRect spazio = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
                confronta(t, testo, misura(h->font(), testo), spazio.size());
            }
        }
        // The cells on screen, fixed rows and columns (the grids' own headers) included.
        const QRect vista = t->viewport()->rect();
        // rowAt gives -1 where there is no row. At the top that becomes row 0; at the bottom it
        // means the rows end before the view does, so the last one is taken. With no rows the loop
        // does not run.
        const int r0 = qMax(0, t->rowAt(0)), r1 = t->rowAt(vista.bottom()) < 0 ? m->rowCount() - 1 : t->rowAt(vista.bottom());
        QList<QRect> viste;
        const int c0 = qMax(0, t->columnAt(0)),
                  c1 = t->columnAt(vista.right()) < 0 ? m->columnCount() - 1 : t->columnAt(vista.right());
        for (int r = r0; r <= r1; ++r) {
            if (t->isRowHidden(r))
                continue;
            for (int c = c0; c <= c1; ++c) {
                if (t->isColumnHidden(c))
                    continue;
                const QModelIndex i = m->index(r, c);
                const QString testo = i.data(Qt::DisplayRole).toString().trimmed();
                if (testo.isEmpty())
                    continue;
                // The cells of a merged area share its rectangle and show one text.
                const QRect cella = t->visualRect(i);
                if (cella.isEmpty() || !cella.intersects(vista) || viste.contains(cella))
                    continue;
                // Remembered so that the next cell of the same merged area, which has the same
                // rectangle, is skipped.
                viste.append(cella);
                const QVariant f = i.data(Qt::FontRole);
                const QFont font = f.isValid() ? f.value<QFont>() : t->font();
                const QStringList dipinti = testiDipinti(t->viewport(), cella);
                // Cells wrap their text at blanks when the grid lets them; a word still has to fit a line.
                // A text the grid draws whole over several lines (a column of numbers broken where its
                // delegate lets it) has to fit the cell on as many lines.
                const bool suPiuRighe = t->wordWrap() && dipinti.size() > 1 && senzaInterruzioni(dipinti.join(QString())) == senzaInterruzioni(testo);
                // The margin comes off before wrapping and is added back for the comparison: a
                // cell 100 wide with a margin of 6 wraps at 94, and the result plus 6 is held
                // against 100.
                const QSize serve = t->wordWrap() && testo.contains(QLatin1Char(' '))
                                        ? misura(font, testo, cella.width() - margine)
                                    : suPiuRighe
                                        ? QFontMetrics(font).boundingRect(QRect(0, 0, cella.width() - margine, 100000), Qt::TextWrapAnywhere, testo).size()
                                        : misura(font, testo);
                controllaCella(t, r, c, testo, serve + QSize(margine, 0), cella.size());
                // A second test beside the measure: it looks at the texts drawn, so it also
                // catches one shortened although its size seemed to fit.
                dipinta(t, r, c, testo, dipinti);
            }
        }
    }

    // A text without its blanks and its invisible break points.
    static QString senzaInterruzioni(QString t) { return t.remove(QLatin1Char(' ')).remove(QChar(0x200B)); }

    // What the grid really draws in the cell: its whole text, not one the view shortened ("1.…").
    void dipinta(QTableView *t, int r, int c, const QString &testo, const QStringList &dipinti)
    {
        // The drawn lines are joined and blanks ignored on both sides, so where a text was broken
        // does not matter: "10 20 30" drawn as "10 20" and "30" passes.
        const QString disegnato = dipinti.join(QLatin1Char(' ')).simplified();
        if (senzaInterruzioni(disegnato) != senzaInterruzioni(testo.simplified())) {
            const QString nome = (t->objectName().isEmpty() ? QStringLiteral("grid") : t->objectName())
                                 + QStringLiteral("[%1,%2]").arg(r).arg(c);
            difetti << QStringLiteral("%1 / %2: \"%3\" drawn as \"%4\"").arg(m_finestra, nome, testo.left(80), disegnato.left(80));
        }
    }

    // Same count and one pixel tolerance as confronta, but the message names the cell by row and
    // column, both from 0.
    void controllaCella(QTableView *t, int r, int c, const QString &testo, QSize serve, QSize spazio)
    {
        ++controlli;
        if (serve.width() > spazio.width() + 1 || serve.height() > spazio.height() + 1) {
            const QString nome = (t->objectName().isEmpty() ? QStringLiteral("grid") : t->objectName())
                                 + QStringLiteral("[%1,%2]").arg(r).arg(c);
            difetti << QStringLiteral("%1 / %2: \"%3\" needs %4x%5, has %6x%7")
                           .arg(m_finestra, nome, testo.left(60))
                           .arg(serve.width()).arg(serve.height()).arg(spazio.width()).arg(spazio.height());
        }
    }
};
