// Every control reached and seen, on every screen CMake runs it at, the screens lower than the windows
// too (1366x768 at 150%, where windows have 911x512; 1600x1000 at 200%: 800x500): in every window the
// menus open, on every tab, a round of Tab reaches each control that takes the keyboard, and each time
// the control that has it (in a list or grid its entry, also as the arrows move it down) lies within
// what the main window's area shows and within the screen.
#include "FermateTab.h"
#include "ProvaFinestre.h"
#include "RitagliProva.h"
#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>

namespace {

// The windows the menus open, the system window's condition dialogs, and the states that show more.
const char *const Scene[] = {
    "Archivio", "Archivio, entering a draw", "Archivio, modifying draw 7440", "Backup", "DieciStat",
    "FormazioniNumeriche", "Dieci", "ArchivioEsteso", "Serie", "Serie and Ricerca2 with a series of 20", "PersonaliF",
    "SchedinaE", "Contabilita", "Ortogonali10elotto", "Ortogonali10elotto developed", "Prontuario10elotto",
    "ArchivioSistemi10eLotto", "frmOptions", "HELP", "FiltroPresenzeSuper10", "FiltroPariDispari210",
    "FiltroConsecutivi210", "FiltroGruppi10",
    // The main window itself, with no child window: its toolbar, the search bar and its buttons.
    "MDIForm1",
};

QWidget *apriScena(Banco &b, const QString &scena)
{
    if (scena == QLatin1String("Archivio, entering a draw")) {
        QWidget *w = mostra("Archivio");
        premi(w, QStringLiteral("Inserisci"));
        return w;
    }
    if (scena == QLatin1String("Archivio, modifying draw 7440")) {
        QWidget *w = mostra("Archivio");
        w->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(7440);
        premi(w, QStringLiteral("Command3"));
        return w;
    }
    if (scena == QLatin1String("Ortogonali10elotto developed"))
        return sistemaSviluppato(b);
    if (scena == QLatin1String("Serie and Ricerca2 with a series of 20"))
        return serieERicerca(b);
    if (scena == QLatin1String("MDIForm1")) {
        tasto(b.m.get(), Qt::Key_F9); // the keyboard on the search bar
        return b.m.get();
    }
    if (scena.startsWith(QLatin1String("Filtro"))) {
        QWidget *d = Finestre().crea(scena);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        return d;
    }
    return b.apri(scena);
}

QString nomeDi(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What shows that `c` has the keyboard, in its own coordinates: in a list or grid the entry that has it,
// as much of it as the list shows; otherwise, or in a list with no such entry, the whole control.
QRect conIlFuoco(const QWidget *c)
{
    if (auto *v = qobject_cast<const QAbstractItemView *>(c); v && v->currentIndex().isValid()) {
        const QRect voce = v->visualRect(v->currentIndex()) & v->viewport()->rect();
        if (!voce.isEmpty())
            return voce.translated(v->viewport()->mapTo(v, QPoint(0, 0)));
    }
    return QRect(QPoint(0, 0), c->size());
}

// What of it the user does not see: the part cut off by a frame around it (the main window's area among
// them) or by the screen's edge. Empty when it shows whole, or, larger than the area, from its start.
QString nascosto(const QWidget *c)
{
    const QRect parte = conIlFuoco(c);
    const QRect r(c->mapToGlobal(parte.topLeft()), parte.size());
    const QRect schermo = c->screen()->availableGeometry();
    const QMdiArea *area = Finestre().area();
    QRect visto = r, dellArea;
    for (const QWidget *p = c->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        const QRect suo(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (area && p == area->viewport())
            dellArea = suo & schermo;
        visto &= suo;
    }
    visto &= schermo;
    if (visto == r)
        return {};
    // Larger than what the area shows, across or down: it shows from its start, cut by the area's edge
    // alone, and only that way.
    if (!dellArea.isEmpty() && visto == (r & dellArea) && visto.topLeft() == r.topLeft()
        && (visto.width() == r.width() || r.width() > dellArea.width())
        && (visto.height() == r.height() || r.height() > dellArea.height()))
        return {};
    return QStringLiteral("%1 at %2,%3 %4x%5 on the screen shows %6,%7 %8x%9")
        .arg(nomeDi(c)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
        .arg(visto.x()).arg(visto.y()).arg(visto.width()).arg(visto.height());
}

// A round of Tab through the window `ambito` from the control that has the keyboard: the stops it never
// reached, and each stop where the control with the keyboard did not show.
QStringList giroDiTab(QWidget *ambito)
{
    QStringList difetti;
    QList<QWidget *> attese;
    for (QWidget *c : ambito->findChildren<QWidget *>())
        if (fermata(c, ambito))
            attese << c;
    if (attese.isEmpty())
        return {QStringLiteral("no control takes the keyboard")};
    QWidget *inizio = QApplication::focusWidget();
    if (!attese.contains(inizio)) {
        attese.constFirst()->setFocus(Qt::TabFocusReason);
        inizio = attese.constFirst();
    }
    const auto guarda = [&difetti](QWidget *c) {
        // The area scrolls once the control's window has laid it out.
        QString fuori;
        if (!QTest::qWaitFor([&] { return (fuori = nascosto(c)).isEmpty(); }, 2000))
            difetti << QStringLiteral("not seen: ") + fuori;
    };
    const auto fermo = [&guarda](QWidget *c) {
        guarda(c);
        // In a list or grid the arrows take the keyboard down its entries: the area follows.
        auto *v = qobject_cast<QAbstractItemView *>(c);
        for (int passo = 0; v && passo < 12 && QApplication::focusWidget() == v; ++passo) {
            const QModelIndex prima = v->currentIndex();
            tasto(v, Qt::Key_Down);
            if (v->currentIndex() == prima)
                break;
            guarda(v);
        }
    };
    fermo(inizio);
    QList<QWidget *> giro{inizio};
    for (int i = 0; i <= attese.size() + 2; ++i) {
        tasto(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget *ora = QApplication::focusWidget();
        if (!ora || !ambito->isAncestorOf(ora)) {
            difetti << QStringLiteral("Tab from %1 leaves the window for %2").arg(nomeDi(giro.constLast()), ora ? nomeDi(ora) : QStringLiteral("nothing"));
            break;
        }
        if (ora == inizio)
            break;
        fermo(ora);
        giro << ora;
    }
    for (QWidget *c : std::as_const(attese))
        if (!giro.contains(c))
            difetti << QStringLiteral("never reached: ") + nomeDi(c);
    return difetti;
}

} // namespace

class TestTabInVista : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void ogniFinestraDeiMenu();
    void tabInVista_data();
    void tabInVista();
};

// The table holds every window of the registry.
void TestTabInVista::ogniFinestraDeiMenu()
{
    Banco b(Schermo);
    QStringList scene;
    for (const char *s : Scene)
        scene << QString::fromLatin1(s);
    for (const QString &nome : Finestre().nomi())
        QVERIFY2(scene.contains(nome), qPrintable(nome));
}

void TestTabInVista::tabInVista_data()
{
    QTest::addColumn<QString>("scena");
    for (const char *s : Scene)
        QTest::newRow(s) << QString::fromLatin1(s);
}

void TestTabInVista::tabInVista()
{
    QFETCH(QString, scena);
    Banco b(Schermo);
    QApplication::setActiveWindow(b.m.get());
    QVERIFY(QTest::qWaitForWindowActive(b.m.get()));
    QWidget *w = apriScena(b, scena);
    QVERIFY(w);
    QCoreApplication::processEvents();
    QWidget *ambito = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w->window();
    // The main window fits the screen, its bars' last buttons too.
    if (w == b.m.get())
        QTRY_VERIFY2(w->screen()->availableGeometry().contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("the main window is %1x%2 on a screen of %3x%4")
                                    .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())
                                    .arg(Schermo.width()).arg(Schermo.height())));
    QApplication::setActiveWindow(w->window());
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    QStringList difetti;
    int giri = 0;
    QSize scorre; // how far the main window's area scrolls, across and down
    perOgniPagina(w, [&](QWidget *pagina) {
        const QString dove = pagina == w ? QString() : QStringLiteral("on tab %1: ").arg(nomeDi(pagina));
        for (const QString &d : giroDiTab(ambito))
            difetti << dove + d;
        ++giri;
        if (QMdiArea *a = Finestre().area(); a && a->isAncestorOf(ambito))
            scorre = scorre.expandedTo(QSize(a->horizontalScrollBar()->maximum(), a->verticalScrollBar()->maximum()));
    });
    if (scorre.width() > 0 || scorre.height() > 0)
        qInfo("the area scrolls by %d x %d px", scorre.width(), scorre.height());
    for (const QString &d : std::as_const(difetti))
        qWarning("%s", qPrintable(d));
    QVERIFY2(difetti.isEmpty(), qPrintable(QStringLiteral("%1 faults in %2 rounds of Tab at %3x%4")
                                               .arg(difetti.size()).arg(giri).arg(Schermo.width()).arg(Schermo.height())));
}

int main(int argc, char **argv)
{
    return provaSulloSchermo<TestTabInVista>(argc, argv);
}

#include "test_tab_in_vista.moc"
