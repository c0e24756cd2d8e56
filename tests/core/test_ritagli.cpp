// Nothing clipped: every window of the program, with its tabs and the dialogs it opens, at 800x600
// and at the other sizes that CMake runs it at (800x570, 800x580, 1024x768, 1024x600, 1366x768, 1600x1000),
// checked control by control: no label, button, check box, list entry, grid cell or
// grid header whose text is wider or taller than its room. The text is measured with the control's
// own font; the room is what the style leaves for the text inside the control. A grid cell is also read
// as the grid draws it, so a text the view shortens ("1.…") counts as cut. And nothing out of reach:
// every control lies whole inside the frames around it, and its window inside the screen or inside what
// the main window's area shows or scrolls to. And the largest windows in view: every button and every
// grid column shows without scrolling, on the small screen too.
#include "Azioni.h"
#include "CartellaProva.h"
#include "GuidaDialoghi.h"
#include "TestiDipinti.h"
#include "archive/ArchivioIcona.h"
#include "core/Conferma.h"
#include "core/DialoghiQt.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/About.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "series/SerieFile.h"
#include "series/Ricerca2.h"
#include "slips/ContabilitaFile.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SpoglioFinestre.h"
#include "tables/FormazioniFile.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

QString senzaAcceleratore(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

QSize misura(const QFont &f, const QString &testo, int larghezzaACapo = 0)
{
    const QFontMetrics fm(f);
    if (larghezzaACapo > 0)
        return fm.boundingRect(QRect(0, 0, larghezzaACapo, 100000), Qt::TextWordWrap | Qt::AlignLeft, testo).size();
    const QStringList righe = testo.split(QLatin1Char('\n'));
    int w = 0;
    for (const QString &r : righe)
        w = qMax(w, fm.horizontalAdvance(r));
    return {w, int(righe.size()) * fm.height()};
}

// Runs `controlla` on `radice`, then on every other page of each tab control shown in it, each page shown
// in its turn; every tab control is left on the page it had.
void perOgniPagina(QWidget *radice, const std::function<void(QWidget *)> &controlla)
{
    controlla(radice);
    for (QTabWidget *t : radice->findChildren<QTabWidget *>()) {
        if (!t->isVisible())
            continue;
        const int prima = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == prima || !t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            controlla(t->widget(i));
        }
        t->setCurrentIndex(prima);
        QCoreApplication::processEvents();
    }
}

class Ispettore
{
public:
    int finestre = 0;
    int controlli = 0;
    QStringList difetti;
    int raggiunti = 0;
    QStringList fuori; // controls that cannot be reached

    void ispeziona(const QString &finestra, QWidget *radice)
    {
        ++finestre;
        QCoreApplication::processEvents();
        visitaPagine(finestra, radice);
    }

private:
    QString m_finestra;

    // Every page of every tab control is checked as it is shown.
    void visitaPagine(const QString &finestra, QWidget *radice)
    {
        m_finestra = finestra;
        perOgniPagina(radice, [this](QWidget *w) { controllaTutti(w); });
    }

    void controllaTutti(QWidget *radice)
    {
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
        if (w->isWindow() && !qobject_cast<QMdiSubWindow *>(w))
            return raggiungibileFinestra(w);
        // A bare container shows nothing of its own: its controls count.
        if (dentroUnoScorrimento(w) || (w->metaObject() == &QWidget::staticMetaObject && !w->autoFillBackground()))
            return;
        ++raggiunti;
        QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        for (QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            auto *area = qobject_cast<QMdiArea *>(p->parentWidget());
            if (area && p == area->viewport())
                return sottoLArea(w, area, r);
            if (auto *sub = qobject_cast<QMdiSubWindow *>(p); sub && sub->isMaximized())
                continue; // its frame is the area's
            const QRect cornice(p->mapTo(p->window(), QPoint(0, 0)), p->size());
            if (!cornice.contains(r)) {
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
        r.moveTopLeft(w->mapTo(area->viewport(), QPoint(0, 0)));
        const QScrollBar *o = area->horizontalScrollBar(), *v = area->verticalScrollBar();
        const QSize vista = area->viewport()->size();
        const QRect raggiunta(-(o->value() - o->minimum()), -(v->value() - v->minimum()),
                              vista.width() + (o->maximum() - o->minimum()), vista.height() + (v->maximum() - v->minimum()));
        if (!raggiunta.contains(r))
            nonRaggiunto(w, QStringLiteral("at %1,%2 %3x%4 in the area, which reaches %5,%6 %7x%8")
                                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                .arg(raggiunta.x()).arg(raggiunta.y()).arg(raggiunta.width()).arg(raggiunta.height()));
        else
            raggiungibileFinestra(area->window(), w);
    }

    void raggiungibileFinestra(QWidget *finestra, QWidget *controllo = nullptr)
    {
        const QScreen *s = finestra->screen();
        const QRect schermo = s ? s->availableGeometry() : QRect();
        if (!controllo)
            ++raggiunti;
        if (!schermo.contains(finestra->geometry()))
            nonRaggiunto(controllo ? controllo : finestra,
                         QStringLiteral("its window %1 at %2,%3 %4x%5 is off the screen %6x%7")
                             .arg(nomeDi(finestra)).arg(finestra->x()).arg(finestra->y()).arg(finestra->width())
                             .arg(finestra->height()).arg(schermo.width()).arg(schermo.height()));
    }

    static bool dentroUnoScorrimento(QWidget *w)
    {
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
        ++controlli;
        // One pixel of anti-aliasing either way is not a cut.
        if (serve.width() > spazio.width() + 1 || serve.height() > spazio.height() + 1)
            difetto(w, testo, serve, spazio);
    }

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
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(testo))) {
            QTextDocument d;
            d.setDefaultFont(l->font());
            d.setHtml(testo);
            testo = d.toPlainText();
        }
        if (l->buddy())
            testo = senzaAcceleratore(testo);
        const int m = l->margin();
        const QRect spazio = l->contentsRect().adjusted(m, m, -m, -m);
        confronta(l, testo, misura(l->font(), testo.trimmed(), l->wordWrap() ? spazio.width() : 0), spazio.size());
    }

    void pulsante(QAbstractButton *b)
    {
        const QString testo = senzaAcceleratore(b->text()).trimmed();
        if (testo.isEmpty())
            return;
        const QSize icona = b->icon().isNull() ? QSize() : b->iconSize() + QSize(4, 0);
        QRect spazio;
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            QStyleOptionButton o;
            o.initFrom(p);
            o.features = p->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
            spazio = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
        } else if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            QStyleOptionButton o;
            o.initFrom(b);
            spazio = b->style()->subElementRect(qobject_cast<QCheckBox *>(b) ? QStyle::SE_CheckBoxContents
                                                                            : QStyle::SE_RadioButtonContents,
                                                &o, b);
        } else if (auto *t = qobject_cast<QToolButton *>(b)) {
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                return;
            spazio = t->rect().adjusted(3, 3, -3, -3);
        } else {
            spazio = b->rect();
        }
        // Buttons that wrap their caption over several lines say so.
        const bool aCapo = b->property("testoACapo").toBool() && b->icon().isNull();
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
        if (g->isCheckable())
            o.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect etichetta = g->style()->subControlRect(QStyle::CC_GroupBox, &o,
                                                            QStyle::SC_GroupBoxLabel, g);
        // The title's room runs from where the style puts it to the frame's right edge.
        const QString testo = senzaAcceleratore(g->title()).trimmed();
        const QFontMetrics fm(g->font());
        confronta(g, testo, QSize(fm.horizontalAdvance(testo), fm.height()),
                  QSize(g->width() - etichetta.left(), qMax(etichetta.height(), fm.height())));
    }

    void elenco(QComboBox *c)
    {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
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
            confronta(c, testo, QSize(abbrevia ? 0 : serve.width() + icona + 2, serve.height()), spazio.size());
        }
    }

    void lista(QListView *l)
    {
        if (l->viewMode() == QListView::IconMode || !l->model())
            return;
        const QStyle *s = l->style();
        const int margine = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        // A list that scrolls sideways shows its longest entry whole.
        const bool scorre = !l->isWrapping() && l->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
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
            const QFont font = f.isValid() ? f.value<QFont>() : l->font();
            int extra = margine;
            if (i.data(Qt::DecorationRole).isValid())
                extra += l->iconSize().isValid() ? l->iconSize().width() + 4 : 20;
            if (i.data(Qt::CheckStateRole).isValid()) // a check box drawn before the text
                extra += s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, l) + 4;
            const QSize serve = misura(font, testo);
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
                o.rect = h->orientation() == Qt::Horizontal ? QRect(0, 0, h->sectionSize(s), h->height())
                                                             : QRect(0, 0, h->width(), h->sectionSize(s));
                const QRect spazio = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
                confronta(t, testo, misura(h->font(), testo), spazio.size());
            }
        }
        // The cells on screen, fixed rows and columns (the grids' own headers) included.
        const QRect vista = t->viewport()->rect();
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
                viste.append(cella);
                const QVariant f = i.data(Qt::FontRole);
                const QFont font = f.isValid() ? f.value<QFont>() : t->font();
                const QStringList dipinti = testiDipinti(t->viewport(), cella);
                // Cells wrap their text at blanks when the grid lets them; a word still has to fit a line.
                // A text the grid draws whole over several lines (a column of numbers broken where its
                // delegate lets it) has to fit the cell on as many lines.
                const bool suPiuRighe = t->wordWrap() && dipinti.size() > 1 && senzaInterruzioni(dipinti.join(QString())) == senzaInterruzioni(testo);
                const QSize serve = t->wordWrap() && testo.contains(QLatin1Char(' '))
                                        ? misura(font, testo, cella.width() - margine)
                                    : suPiuRighe
                                        ? QFontMetrics(font).boundingRect(QRect(0, 0, cella.width() - margine, 100000), Qt::TextWrapAnywhere, testo).size()
                                        : misura(font, testo);
                controllaCella(t, r, c, testo, serve + QSize(margine, 0), cella.size());
                dipinta(t, r, c, testo, dipinti);
            }
        }
    }

    // A text without its blanks and its invisible break points.
    static QString senzaInterruzioni(QString t) { return t.remove(QLatin1Char(' ')).remove(QChar(0x200B)); }

    // What the grid really draws in the cell: its whole text, not one the view shortened ("1.…").
    void dipinta(QTableView *t, int r, int c, const QString &testo, const QStringList &dipinti)
    {
        const QString disegnato = dipinti.join(QLatin1Char(' ')).simplified();
        if (senzaInterruzioni(disegnato) != senzaInterruzioni(testo.simplified())) {
            const QString nome = (t->objectName().isEmpty() ? QStringLiteral("grid") : t->objectName())
                                 + QStringLiteral("[%1,%2]").arg(r).arg(c);
            difetti << QStringLiteral("%1 / %2: \"%3\" drawn as \"%4\"").arg(m_finestra, nome, testo.left(80), disegnato.left(80));
        }
    }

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

// A program folder with the real archive and a main window of the given size over it.
struct Banco
{
    CartellaProva c;
    std::unique_ptr<MDIForm1> m;
    QSize fatta; // the main window's size as it was made, before the bench sets it
    explicit Banco(QSize schermo)
    {
        m = std::make_unique<MDIForm1>(c.cartella());
        fatta = m->size();
        m->impostaAnimazione(false);
        m->impostaSchermo(schermo);
        m->setGeometry(QRect(QPoint(0, 0), schermo));
        m->show();
        m->setGeometry(QRect(QPoint(0, 0), schermo));
        QCoreApplication::processEvents();
    }
    // A registered window opened as its menu item opens it.
    QWidget *apri(const QString &nome)
    {
        if (nome != QLatin1String("Ortogonali10elotto"))
            return Finestre().mostra(nome);
        m->NuovoSistema();
        return Finestre().finestraAttiva();
    }
    ~Banco()
    {
        m->ChiudiFinestre();
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The modal archive-scrutiny window is inspected while its run waits for it.
Ispettore risultatiDialogo;

Ortogonali10elotto *sistemaSviluppato(Banco &b) { return ::sistemaSviluppato(*b.m, 12); }

// A system window with something in every tab: 12 numbers developed under every condition (their boxes
// and the groups' list shown), scrutinised against 20 drawn numbers, its slips ready to print.
Ortogonali10elotto *sistemaPieno(Banco &b)
{
    b.m->NuovoSistema();
    auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    for (int n = 1; n <= 12; ++n)
        emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
    QStringList pari, consecutivi;
    for (int e = 0; e <= 10; ++e)
        pari << QStringLiteral("%1 - %2").arg(e).arg(10 - e);
    for (int c = 0; c <= 9; ++c)
        consecutivi << QString::number(c);
    StatoCondizioni &c = w->statoCondizioni();
    c.SalvaPresenze({QStringLiteral("1")}, true);
    c.SalvaPariDispari({QStringLiteral("4 - 6"), QStringLiteral("5 - 5"), QStringLiteral("6 - 4")}, pari, true);
    c.SalvaConsecutivi({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}, consecutivi, true);
    c.SalvaGruppi(3, {QStringLiteral("-1-2-3"), QStringLiteral("-4-5-6"), QStringLiteral("-7-8-9")},
                  {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")},
                  {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}, true);
    w->aggiornaColoriCondizioni();
    premi(w, QStringLiteral("Command4"));
    auto *sortiti = w->paginaSpoglio()->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
    for (int n = 1; n <= 20; ++n)
        emit sortiti->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
    premi(w, QStringLiteral("Command12"));
    premi(w, QStringLiteral("Command5")); // "Gioca Sistema", its question answered OK
    const auto mostrato = [w](const char *tipo, const char *nome) {
        QWidget *c = w->findChild<QWidget *>(QLatin1String(nome));
        if (!c || c->isHidden()) // shown on its tab, whichever tab is in front
            qFatal("the filled system window shows no %s %s", tipo, nome);
    };
    for (const char *nome : {"Combo3(0)", "Combo3(1)", "Combo3(3)", "List4"})
        mostrato("condition", nome);
    mostrato("slip choice", "Frame38");
    if (w->paginaSpoglio()->findChild<QLabel *>(QStringLiteral("Label9"))->text() != QLatin1String("12"))
        qFatal("the filled system window's scrutiny found no 12 numbers");
    return w;
}

// A window in a state that fills it: a computed table, a development, saved data in the lists.
struct Scena
{
    QString nome;
    std::function<QWidget *(Banco &)> prepara;
};

QList<Scena> scene()
{
    auto statistica = [](int opzione, int capogioco) {
        return [=](Banco &) -> QWidget * {
            QWidget *w = mostra("DieciStat");
            if (capogioco > 0)
                w->findChild<QComboBox *>(QStringLiteral("Combo2"))->setCurrentIndex(capogioco - 1);
            w->findChild<QRadioButton *>(QStringLiteral("Option1(%1)").arg(opzione))->click();
            QCoreApplication::processEvents();
            return w;
        };
    };
    QList<Scena> out{
        {QStringLiteral("DieciStat Figure"), statistica(1, 0)},
        {QStringLiteral("DieciStat Cadenze"), statistica(2, 0)},
        {QStringLiteral("DieciStat Controfigure"), statistica(3, 0)},
        {QStringLiteral("DieciStat Estratti"), statistica(4, 0)},
        {QStringLiteral("DieciStat Ambi"), statistica(5, 0)},
        {QStringLiteral("DieciStat Ambi Capogioco 1"), statistica(6, 1)},
        {QStringLiteral("Archivio, entering a draw"),
         [](Banco &) {
             QWidget *w = mostra("Archivio");
             premi(w, QStringLiteral("Inserisci"));
             return w;
         }},
        {QStringLiteral("Archivio, modifying draw 7440"),
         [](Banco &) {
             QWidget *w = mostra("Archivio");
             w->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(7440);
             premi(w, QStringLiteral("Command3"));
             return w;
         }},
        {QStringLiteral("Contabilita with entries"),
         [](Banco &b) {
             RecordGiocata r;
             ContabilitaFile::preparaVoce(QStringLiteral("28"), QStringLiteral("12"), QStringLiteral("2009"),
                                          QStringLiteral("1250,50"), QStringLiteral("12500,00"), QStringLiteral("Sistema"), r);
             const QString file = b.c.percorso(QStringLiteral("Impostazioni/Contabilita"));
             ContabilitaFile::scrivi(file, 1, r);
             ContabilitaFile::scrivi(file, 2, r);
             return mostra("Contabilita");
         }},
        {QStringLiteral("Serie and Ricerca2 with a series of 20"),
         [](Banco &b) {
             QVector<int> numeri;
             for (int i = 0; i < 20; ++i)
                 numeri.append(71 + i);
             SerieFile::accoda(b.c.percorso(QStringLiteral("Impostazioni/Serie")), SerieFile::recordDaNumeri(numeri));
             QWidget *serie = mostra("Serie");
             premi(serie, QStringLiteral("Command1(0)")); // "Elabora": the search window of the series
             return Finestre().finestraAttiva();
         }},
        {QStringLiteral("Serie with saved series"),
         [](Banco &b) {
             QVector<int> numeri;
             for (int i = 0; i < 20; ++i)
                 numeri.append(71 + i);
             SerieFile::accoda(b.c.percorso(QStringLiteral("Impostazioni/Serie")), SerieFile::recordDaNumeri(numeri));
             return mostra("Serie");
         }},
        {QStringLiteral("Dieci with saved series"),
         [](Banco &b) {
             QVector<int> numeri;
             for (int i = 0; i < 20; ++i)
                 numeri.append(71 + i);
             SerieFile::accoda(b.c.percorso(QStringLiteral("Impostazioni/Serie")), SerieFile::recordDaNumeri(numeri));
             return mostra("Dieci");
         }},
        {QStringLiteral("PersonaliF with a table"),
         [](Banco &b) {
             FormazioniFile::SalvaFormazione(b.c.percorso(QStringLiteral("Impostazioni/Formazioni")),
                                             QStringLiteral("TABELLA DI PROVA"),
                                             {QStringLiteral(" 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90"),
                                              QStringLiteral(" 1 2 3")});
             QWidget *w = mostra("PersonaliF");
             w->findChild<QTabWidget *>()->setCurrentIndex(1);
             return w;
         }},
        {QStringLiteral("DieciStat Personali with a table"),
         [](Banco &b) {
             FormazioniFile::SalvaFormazione(b.c.percorso(QStringLiteral("Impostazioni/Formazioni")),
                                             QStringLiteral("TABELLA DI PROVA"),
                                             {QStringLiteral(" 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90")});
             QWidget *w = mostra("DieciStat");
             w->findChild<QTabWidget *>()->setCurrentIndex(1);
             return w;
         }},
        {QStringLiteral("Backup with a backup"),
         [](Banco &b) {
             QDir(b.c.percorso(QStringLiteral("Backup"))).mkpath(QStringLiteral("21_8_2026_BK"));
             return mostra("Backup");
         }},
        {QStringLiteral("Ortogonali10elotto developed"), [](Banco &b) -> QWidget * { return sistemaSviluppato(b); }},
        {QStringLiteral("ArchivioSistemi10eLotto with a saved system"),
         [](Banco &b) {
             Ortogonali10elotto *w = sistemaSviluppato(b);
             w->SalvaSistema(b.c.percorso(QStringLiteral("Sistema di prova.ten")));
             b.m->ChiudiFinestre();
             return mostra("ArchivioSistemi10eLotto");
         }},
        {QStringLiteral("SchedineV"),
         [](Banco &b) -> QWidget * {
             Ortogonali10elotto *w = sistemaSviluppato(b);
             auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
             for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 41, 42})
                 emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
             premi(w, QStringLiteral("Command12"));
             premi(w, QStringLiteral("Command22"));
             return SchedineV::corrente();
         }},
        {QStringLiteral("SpoglioArchivio10elotto"),
         [](Banco &b) -> QWidget * {
             Ortogonali10elotto *w = sistemaSviluppato(b);
             GuidaDialoghi guida;
             guida.poi<SpoglioArchivio10elotto>([](SpoglioArchivio10elotto *d) {
                 // Inspected while it is open, then closed.
                 Ispettore i;
                 i.ispeziona(QStringLiteral("SpoglioArchivio10elotto"), d);
                 risultatiDialogo = i;
             });
             premi(w, QStringLiteral("Command21"));
             if (const QString e = guida.difetti(); !e.isEmpty())
                 risultatiDialogo.difetti << e;
             return nullptr;
         }},
        {QStringLiteral("HELP showing a topic"), [](Banco &) -> QWidget * { return MostraGuida(QStringLiteral("Presentazione")); }},
        {QStringLiteral("Form41"),
         [](Banco &) -> QWidget * { return Form41::apri(10); }},
    };
    // Every kind of the formations card.
    for (int k = 1; k < 13; ++k)
        out.append({QStringLiteral("FormazioniNumeriche kind %1").arg(k), [k](Banco &) {
                        QWidget *w = mostra("FormazioniNumeriche");
                        w->findChild<QListWidget *>(QStringLiteral("List2"))->setCurrentRow(k);
                        return w;
                    }});
    return out;
}

} // namespace

// The size of the headless screen, and of the main window on it: "-schermo LxA" on the command line,
// 800x600 when not given.
QSize Schermo(800, 600);

class TestRitagli : public QObject
{
    Q_OBJECT
private slots:
    void nienteTagliato();
    void raggiungibiliDopoAltre();
    void messaggiInteri_data();
    void messaggiInteri();
    void tuttoInVista_data();
    void tuttoInVista();
    void ripristinataNelloSchermo();
};

void TestRitagli::nienteTagliato()
{
    const QSize schermo = Schermo;
    Banco b(schermo);
    QVERIFY(qAbs(b.m->width() - schermo.width()) <= 8); // the frame of a maximised window aside
    Ispettore isp;
    isp.ispeziona(QStringLiteral("MDIForm1"), b.m.get());

    // Every window of the registry, as its menu opens it.
    QStringList nomi = Finestre().nomi();
    nomi.sort();
    for (const QString &nome : std::as_const(nomi)) {
        QWidget *w = b.apri(nome);
        QVERIFY2(w, qPrintable(nome));
        isp.ispeziona(nome, w);
        b.m->ChiudiFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The windows again with what a user puts in them.
    for (const Scena &sc : scene()) {
        if (QWidget *w = sc.prepara(b)) {
            isp.ispeziona(sc.nome, w);
            b.m->ChiudiFinestre();
            Form41::chiudiSeAperto();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    isp.finestre += std::exchange(risultatiDialogo.finestre, 0);
    isp.controlli += std::exchange(risultatiDialogo.controlli, 0);
    isp.difetti += std::exchange(risultatiDialogo.difetti, {});
    isp.raggiunti += std::exchange(risultatiDialogo.raggiunti, 0);
    isp.fuori += std::exchange(risultatiDialogo.fuori, {});

    // The shared small windows.
    {
        auto *a = new About;
        a->show();
        isp.ispeziona(QStringLiteral("About"), a);
        a->close();
        Conferma *k = Conferma::mostra();
        isp.ispeziona(QStringLiteral("Conferma"), k);
        k->close();
        Loading *l = Loading::apri(10);
        isp.ispeziona(QStringLiteral("Loading"), l);
        Loading::chiudiSeAperto();
    }

    qInfo("%d windows, %d controls inspected at %dx%d", isp.finestre, isp.controlli, schermo.width(), schermo.height());
    for (const QString &d : std::as_const(isp.difetti))
        qWarning("clipped: %s", qPrintable(d));
    qInfo("%d controls checked for reach", isp.raggiunti);
    for (const QString &d : std::as_const(isp.fuori))
        qWarning("out of reach: %s", qPrintable(d));
    QVERIFY2(isp.difetti.isEmpty(), qPrintable(QStringLiteral("%1 clipped texts").arg(isp.difetti.size())));
    QVERIFY2(isp.fuori.isEmpty(), qPrintable(QStringLiteral("%1 controls out of reach").arg(isp.fuori.size())));
}

// Every window again, opened after a maximised window that the user scrolled to its far corner, once
// that window was closed and once while it stays open: whatever came before, every control is reached.
// The main window itself is made within the screen.
void TestRitagli::raggiungibiliDopoAltre()
{
    const QSize schermo = Schermo;
    Banco b(schermo);
    QVERIFY2(b.fatta.width() <= schermo.width() && b.fatta.height() <= schermo.height(),
             qPrintable(QStringLiteral("main window made %1x%2").arg(b.fatta.width()).arg(b.fatta.height())));
    QMdiArea *area = Finestre().area();
    QVERIFY(area);
    Ispettore isp;
    QStringList nomi = Finestre().nomi();
    nomi.sort();
    for (const QString &nome : std::as_const(nomi)) {
        const QString prima = nome == QLatin1String("Dieci") ? QStringLiteral("ArchivioEsteso") : QStringLiteral("Dieci");
        for (const bool chiusa : {true, false}) {
            QWidget *p = Finestre().mostra(prima);
            QVERIFY(p);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            for (QScrollBar *s : {area->horizontalScrollBar(), area->verticalScrollBar()})
                s->setValue(s->maximum());
            QCoreApplication::processEvents();
            if (chiusa) {
                QVERIFY(p->parentWidget()->close());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
            }
            QWidget *w = b.apri(nome);
            QVERIFY2(w, qPrintable(nome));
            QCoreApplication::processEvents();
            isp.ispeziona(QStringLiteral("%1 after %2 (%3)").arg(nome, prima, chiusa ? QStringLiteral("closed") : QStringLiteral("open")), w);
            b.m->ChiudiFinestre();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    qInfo("%d windows, %d controls checked for reach at %dx%d", isp.finestre, isp.raggiunti, schermo.width(), schermo.height());
    for (const QString &d : std::as_const(isp.fuori))
        qWarning("out of reach: %s", qPrintable(d));
    for (const QString &d : std::as_const(isp.difetti))
        qWarning("clipped: %s", qPrintable(d));
    QVERIFY2(isp.fuori.isEmpty(), qPrintable(QStringLiteral("%1 controls out of reach").arg(isp.fuori.size())));
    QVERIFY2(isp.difetti.isEmpty(), qPrintable(QStringLiteral("%1 clipped texts").arg(isp.difetti.size())));
}

Q_DECLARE_METATYPE(IconaMessaggio)
Q_DECLARE_METATYPE(PulsantiMessaggio)

namespace {
constexpr int Intera = 0, Tagliato = 1, Indirizzo = 2; // how a message must show
}

void TestRitagli::messaggiInteri_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<IconaMessaggio>("icona");
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    // Intera: every word and address whole on its line. Tagliato: an address wider than the screen with
    // nowhere to break, shown whole but cut where it must. Indirizzo: an address on one line where the
    // screen holds it, else broken only after "/", "-" or "_".
    QTest::addColumn<int>("forma");
    const QString collegamento = QStringLiteral("Impossibile aprire il collegamento:\n%1\nNessun programma del sistema ha aperto l'indirizzo.");
    QTest::newRow("restore question") << QStringLiteral("Ripristinare il backup relativo\nalla seguente cartella\n21_8_2026_BK")
                                      << IconaMessaggio::Domanda << PulsantiMessaggio::SiNo << Intera;
    QTest::newRow("link with no browser") << collegamento.arg(QStringLiteral("https://www.zentrova.it/software-gratuito/"))
                                          << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("Scarica Backup, Yes, no browser")
        << collegamento.arg(QStringLiteral("https://download.zentrova.it/archivio/backup-completo/Zentrova_archivio_21_8_2026_BK.zip"))
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("replace the PDF") << QStringLiteral("Il file listing13.pdf esiste già.\nSostituirlo?")
                                     << IconaMessaggio::Domanda << PulsantiMessaggio::SiNo << Intera;
    QTest::newRow("long sentences, CR LF")
        << QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\nVerificare connessione o contattare l'assistenza per il "
                          "supporto,riavviare il programma")
        << IconaMessaggio::Errore << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("a path with blanks after words")
        << QStringLiteral("Il Backup è stato eseguito con successo \nE' stata creata la nuova cartella 21_8_2026_BK\n"
                          "al seguente indirizzo: /home/utente/Documenti/Zentrova programma per il lotto/Backup")
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("an address wider than the screen")
        << collegamento.arg(QStringLiteral("https://www.zentrova.it/") + QString(160, QLatin1Char('x')) + QStringLiteral("/fine.html"))
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Tagliato;
    // 158 characters: on one line at 1600x1000, past the 1000 pixels the box used to stop at.
    QTest::newRow("a 158-character link")
        << collegamento.arg(QStringLiteral("https://www.estrazioni-lotto-archivio.example.it/download/archivio_storico/"
                                           "estrazioni-lotto-dal-1871/backup_completo_zentrova/Zentrova_archivio_21_8_26_BK.zip"))
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Indirizzo;
    QString numeri;
    for (int n = 10901; n <= 10916; ++n)
        numeri += QStringLiteral(" N° %1,").arg(n);
    QTest::newRow("draw numbers")
        << QStringLiteral("Lotto.dat: le estrazioni%1 non seguono la precedente.").arg(numeri.chopped(1))
        << IconaMessaggio::Errore << PulsantiMessaggio::Ok << Intera;
}

// Every word of a message box shows: the box is grabbed as shown, and its text, laid out as the label
// lays it out in the room it has, fits that room, and the label and the box fit the box and the screen.
// A path or an address on a line of its own stays whole on one line.
void TestRitagli::messaggiInteri()
{
    QFETCH(QString, testo);
    QFETCH(IconaMessaggio, icona);
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(int, forma);
    // Shown with every word and address whole on one line; else the characters all show.
    const bool paroleIntere = forma == Intera || (forma == Indirizzo && Schermo.width() >= 1600);
    QStringList difetti;
    GuidaDialoghi guida;
    guida.poi<QMessageBox>([&](QMessageBox *box) {
        const QPixmap immagine = box->grab();
        auto *l = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (immagine.isNull() || !l) {
            difetti << QStringLiteral("no box or no label");
            box->reject();
            return;
        }
        const QRect spazio = l->contentsRect();
        const QRect schermo = box->screen()->availableGeometry();
        if (!schermo.contains(box->frameGeometry()))
            difetti << QStringLiteral("box at %1,%2 %3x%4 off the screen").arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height());
        if (!box->rect().contains(QRect(l->mapTo(box, QPoint(0, 0)), l->size())))
            difetti << QStringLiteral("label cut by the box %1 label %2,%3 %4x%5").arg(box->width()).arg(l->x()).arg(l->y()).arg(l->width()).arg(l->height());
        // The lines as the label lays them out.
        QStringList righe;
        qreal alto = 0;
        for (const QString &paragrafo : l->text().split(QLatin1Char('\n'))) {
            QTextLayout disposizione(paragrafo, l->font());
            QTextOption o;
            o.setWrapMode(l->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
            disposizione.setTextOption(o);
            disposizione.beginLayout();
            for (QTextLine riga = disposizione.createLine(); riga.isValid(); riga = disposizione.createLine()) {
                riga.setLineWidth(spazio.width());
                const QString r = paragrafo.mid(riga.textStart(), riga.textLength());
                righe << r.trimmed();
                if (riga.naturalTextWidth() > spazio.width() + 0.5)
                    difetti << QStringLiteral("\"%1\" needs %2 px, has %3").arg(r).arg(riga.naturalTextWidth()).arg(spazio.width());
                alto += riga.height();
            }
            disposizione.endLayout();
        }
        if (alto > spazio.height() + 1)
            difetti << QStringLiteral("%1 lines need %2 px, have %3").arg(righe.size()).arg(alto).arg(spazio.height());
        const QString mostrato = righe.join(QLatin1Char(' ')).simplified(), atteso = QString(testo).simplified();
        if (paroleIntere ? mostrato != atteso : QString(mostrato).remove(QLatin1Char(' ')) != QString(atteso).remove(QLatin1Char(' ')))
            difetti << QStringLiteral("shown \"%1\"").arg(mostrato);
        // A path or an address, from its first character to the end of its line, is on one line; one
        // too wide for the screen breaks after "/", "-" or "_" only.
        static const QRegularExpression percorso(QStringLiteral("(?:^|\\s)((?:/|\\S*://).*)$"));
        for (const QString &r : testo.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const QString p = percorso.match(r).captured(1).trimmed();
            if (p.isEmpty() || forma == Tagliato)
                continue;
            if (paroleIntere && !std::any_of(righe.cbegin(), righe.cend(), [&](const QString &x) { return x.contains(p); }))
                difetti << QStringLiteral("\"%1\" broken").arg(p);
            if (!paroleIntere) {
                QString resto = p;
                for (const QString &x : std::as_const(righe)) {
                    if (resto.isEmpty() || !resto.startsWith(x) || x.isEmpty())
                        continue;
                    resto.remove(0, x.size());
                    if (!resto.isEmpty() && !QStringLiteral("/-_").contains(x.back()))
                        difetti << QStringLiteral("\"%1\" broken after \"%2\"").arg(p, x);
                }
                if (!resto.isEmpty())
                    difetti << QStringLiteral("\"%1\" not shown in whole lines").arg(p);
            }
        }
        // "N°" stays with its number.
        for (const QString &x : std::as_const(righe))
            if (x.endsWith(QStringLiteral("N°")))
                difetti << QStringLiteral("\"%1\" parted from its number").arg(x);
        box->reject();
    });
    DialoghiQt d;
    d.messaggio(testo, QStringLiteral("Zentrova"), icona, pulsanti, Risposta::Ok);
    QCOMPARE(guida.difetti(), QString());
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QStringLiteral("; "))));
}

namespace {

// Whether every button, list box and grid column of a window shows as it opens, without scrolling:
// the window inside what the main window's area shows with its scroll bars at rest (no scroll bar at
// all), or a separate window inside the screen; each control whole inside every frame around it; and
// each column of a grid inside the frames and inside the grid's own view, not behind its scroll bar.
class InVista
{
public:
    QStringList fuori;
    int controlli = 0;

    void ispeziona(QWidget *finestra)
    {
        QCoreApplication::processEvents();
        finestraInVista(finestra);
        perOgniPagina(finestra, [this](QWidget *w) { tutti(w); });
    }

private:
    void tutti(QWidget *radice)
    {
        for (QWidget *w : radice->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || dentroUnaVista(w))
                continue;
            if (auto *t = qobject_cast<QTableView *>(w))
                colonne(t);
            else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QListView *>(w))
                controllo(w, QRect(QPoint(0, 0), w->size()), nomeDi(w));
        }
    }

    // The part of `r` (in w's coordinates) that the frames around w let through, in the window's coordinates.
    static QRect inVista(QWidget *w, QRect r)
    {
        r.moveTopLeft(w->mapTo(w->window(), r.topLeft()));
        for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            r &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
        return r;
    }

    void controllo(QWidget *w, const QRect &r, const QString &nome)
    {
        ++controlli;
        QRect intero(w->mapTo(w->window(), r.topLeft()), r.size());
        const QRect visto = inVista(w, r);
        if (visto != intero)
            fuori << QStringLiteral("%1 at %2,%3 %4x%5 shows only %6,%7 %8x%9")
                         .arg(nome).arg(intero.x()).arg(intero.y()).arg(intero.width()).arg(intero.height())
                         .arg(visto.x()).arg(visto.y()).arg(visto.width()).arg(visto.height());
    }

    // Every column a grid shows: all of them where it scrolls sideways, those that start in its view
    // where it cannot (a column kept beyond the view by design is not one it shows).
    void colonne(QTableView *t)
    {
        const bool scorre = t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (scorre && t->horizontalScrollBar()->maximum() > 0)
            fuori << QStringLiteral("%1 scrolls sideways by %2 px").arg(nomeDi(t)).arg(t->horizontalScrollBar()->maximum());
        QWidget *v = t->viewport();
        const int alto = qMin(v->height(), qMax(1, t->rowHeight(0)));
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) <= 0)
                continue;
            const int x = t->columnViewportPosition(c);
            if (!scorre && x >= v->width())
                continue;
            const QRect colonna(x, 0, t->columnWidth(c), alto);
            ++controlli;
            if (!v->rect().contains(colonna))
                fuori << QStringLiteral("%1 column %2 at %3 (%4 px) outside its view (%5 px)")
                             .arg(nomeDi(t)).arg(c).arg(x).arg(colonna.width()).arg(v->width());
            else
                controllo(v, colonna, QStringLiteral("%1 column %2").arg(nomeDi(t)).arg(c));
        }
    }

    void finestraInVista(QWidget *finestra)
    {
        QWidget *esterna = finestra->window();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(finestra->parentWidget())) {
            QMdiArea *area = sub->mdiArea();
            const QRect vista = area->viewport()->rect();
            if (!vista.contains(sub->geometry()) || area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0)
                fuori << QStringLiteral("window %1x%2 at %3,%4: the area shows %5x%6, scroll bars %7 and %8")
                             .arg(sub->width()).arg(sub->height()).arg(sub->x()).arg(sub->y())
                             .arg(vista.width()).arg(vista.height())
                             .arg(area->horizontalScrollBar()->maximum()).arg(area->verticalScrollBar()->maximum());
            return;
        }
        const QRect schermo = esterna->screen()->availableGeometry();
        if (!schermo.contains(esterna->frameGeometry()))
            fuori << QStringLiteral("window at %1,%2 %3x%4 off the screen %5x%6")
                         .arg(esterna->x()).arg(esterna->y()).arg(esterna->frameGeometry().width())
                         .arg(esterna->frameGeometry().height()).arg(schermo.width()).arg(schermo.height());
    }

    static bool dentroUnaVista(QWidget *w)
    {
        for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (qobject_cast<QAbstractItemView *>(p))
                return true;
        return false;
    }

    static QString nomeDi(QWidget *w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }
};

// The windows that hold the most on a small screen, in the states that fill them.
QWidget *scenaInVista(Banco &b, const QString &nome, QStringList &fuoriDialogo)
{
    if (nome == QLatin1String("Ortogonali10elotto developed"))
        return sistemaSviluppato(b);
    if (nome == QLatin1String("Ortogonali10elotto with every tab filled"))
        return sistemaPieno(b);
    if (nome == QLatin1String("SpoglioArchivio10elotto")) {
        Ortogonali10elotto *w = sistemaSviluppato(b);
        GuidaDialoghi guida;
        guida.poi<SpoglioArchivio10elotto>([&fuoriDialogo](SpoglioArchivio10elotto *d) {
            InVista v;
            v.ispeziona(d);
            fuoriDialogo = v.fuori;
            if (v.controlli < 20)
                fuoriDialogo << QStringLiteral("only %1 controls seen").arg(v.controlli);
            d->reject();
        });
        premi(w, QStringLiteral("Command21"));
        if (const QString e = guida.difetti(); !e.isEmpty())
            fuoriDialogo << e;
        return nullptr;
    }
    if (nome == QLatin1String("Archivio"))
        return mostra("Archivio");
    if (nome == QLatin1String("Archivio, entering a draw")) {
        QWidget *w = mostra("Archivio");
        premi(w, QStringLiteral("Inserisci"));
        return w;
    }
    if (nome == QLatin1String("Archivio, modifying draw 7440")) {
        QWidget *w = mostra("Archivio");
        w->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(7440);
        premi(w, QStringLiteral("Command3"));
        return w;
    }
    if (nome.startsWith(QLatin1String("DieciStat option "))) {
        QWidget *w = mostra("DieciStat");
        w->findChild<QRadioButton *>(QStringLiteral("Option1(%1)").arg(nome.mid(17)))->click();
        QCoreApplication::processEvents();
        return w;
    }
    if (nome == QLatin1String("DieciStat Personali with a table")) {
        FormazioniFile::SalvaFormazione(b.c.percorso(QStringLiteral("Impostazioni/Formazioni")), QStringLiteral("TABELLA DI PROVA"),
                                        {QStringLiteral(" 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90"),
                                         QStringLiteral(" 1 2 3")});
        QWidget *w = mostra("DieciStat");
        w->findChild<QTabWidget *>()->setCurrentIndex(1);
        return w;
    }
    // Any other window of the menus, as its menu item opens it, or a scene of the clipping check.
    if (Finestre().registrato(nome))
        return b.apri(nome);
    for (const Scena &sc : scene())
        if (sc.nome == nome)
            return sc.prepara(b);
    return nullptr;
}

} // namespace

void TestRitagli::tuttoInVista_data()
{
    QTest::addColumn<QString>("scena");
    for (const char *s : {"Ortogonali10elotto developed", "Ortogonali10elotto with every tab filled", "SpoglioArchivio10elotto",
                          "Archivio", "Archivio, entering a draw", "Archivio, modifying draw 7440",
                          "DieciStat option 0", "DieciStat option 1", "DieciStat option 2", "DieciStat option 3",
                          "DieciStat option 4", "DieciStat option 5", "DieciStat option 6", "DieciStat Personali with a table"})
        QTest::newRow(s) << QString::fromLatin1(s);
    // The two boards, maximised, the windows wider than an 800-pixel screen's area, and the options just
    // lower than its area below a window manager's title bar.
    for (const char *s : {"ArchivioEsteso", "Dieci", "Prontuario10elotto", "SchedinaE", "frmOptions",
                          "Serie and Ricerca2 with a series of 20"})
        QTest::newRow(s) << QString::fromLatin1(s);
}

// The system window, the archive scrutiny, the archive window, the statistics window, the boards and
// the windows just wider than a small screen's area show every button and every column as they open,
// with nothing else open: none behind a scroll bar, at every size of screen (where the designed layout
// does not fit, they are laid out tighter).
void TestRitagli::tuttoInVista()
{
    QFETCH(QString, scena);
    Banco b(Schermo);
    QStringList fuori;
    QWidget *w = scenaInVista(b, scena, fuori);
    if (w) {
        InVista v;
        v.ispeziona(w);
        fuori = v.fuori;
        QVERIFY2(v.controlli >= 10, qPrintable(QStringLiteral("only %1 controls seen").arg(v.controlli)));
    }
    for (const QString &f : std::as_const(fuori))
        qWarning("not in view: %s", qPrintable(f));
    QVERIFY2(fuori.isEmpty(), qPrintable(QStringLiteral("%1 not in view at %2x%3").arg(fuori.size()).arg(Schermo.width()).arg(Schermo.height())));
}

// The main window as the program makes it, maximised, then restored by the desktop to the geometry
// it was made with (as a window manager does): its frame, title bar included, ends up inside what the
// screen shows, where the user can take it.
void TestRitagli::ripristinataNelloSchermo()
{
    CartellaProva c;
    MDIForm1 m(c.cartella());
    m.impostaAnimazione(false);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QVERIFY(m.isMaximized());
    const QRect fatta = m.normalGeometry();
    m.showNormal();
    m.setGeometry(fatta);
    const QRect schermo = m.screen()->availableGeometry();
    QTRY_VERIFY2(schermo.contains(m.frameGeometry()),
                 qPrintable(QStringLiteral("frame at %1,%2 %3x%4, the screen shows %5,%6 %7x%8")
                                .arg(m.frameGeometry().x()).arg(m.frameGeometry().y()).arg(m.frameGeometry().width())
                                .arg(m.frameGeometry().height()).arg(schermo.x()).arg(schermo.y()).arg(schermo.width())
                                .arg(schermo.height())));
    QVERIFY(!m.isMaximized());
}

int main(int argc, char **argv)
{
    QList<char *> argomenti;
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "-schermo") == 0 && i + 1 < argc) {
            const QList<QByteArray> p = QByteArray(argv[++i]).split('x');
            Schermo = QSize(p.value(0).toInt(), p.value(1).toInt());
            continue;
        }
        argomenti << argv[i];
    }
    QTemporaryFile configurazione(QDir::tempPath() + QStringLiteral("/schermo-XXXXXX.json"));
    if (!configurazione.open())
        return 1;
    configurazione.write(QStringLiteral(R"({"screens": [{"name": "prova", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                             .arg(Schermo.width())
                             .arg(Schermo.height())
                             .toUtf8());
    configurazione.flush();
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configurazione.fileName()));
    int n = int(argomenti.size());
    QApplication app(n, argomenti.data());
    TestRitagli t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, n, argomenti.data());
}

#include "test_ritagli.moc"
