// The largest windows in view: every button, list box and grid column of the windows that hold the
// most shows as they open, without scrolling, at 800x600 and at the other sizes that CMake runs it at,
// the small screen too; and the main window restored by the desktop stays inside the screen.
#include "RitagliProva.h"
#include "GuidaDialoghi.h"
#include "systems/SpoglioFinestre.h"
#include "tables/FormazioniFile.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

namespace {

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

} // namespace

class TestTuttoInVista : public QObject
{
    Q_OBJECT
private slots:
    void tuttoInVista_data();
    void tuttoInVista();
    void ripristinataNelloSchermo();
};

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
    // Any other window of the menus, as its menu item opens it, or the series with its search.
    if (Finestre().registrato(nome))
        return b.apri(nome);
    if (nome == QLatin1String("Serie and Ricerca2 with a series of 20"))
        return serieERicerca(b);
    return nullptr;
}

} // namespace

void TestTuttoInVista::tuttoInVista_data()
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
void TestTuttoInVista::tuttoInVista()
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
void TestTuttoInVista::ripristinataNelloSchermo()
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
    return provaSulloSchermo<TestTuttoInVista>(argc, argv);
}

#include "test_tutto_in_vista.moc"
