// Where the keyboard goes as the main window's child windows or its search bar go, and that it is seen
// there: on the search bar's start bar while the bar is shown, otherwise on the toolbar's first button,
// framed; a child window still open keeps it. With the toolbar hidden too nothing is left to frame: the
// keyboard is on the area, where Alt alone gives it to the menu bar. Each key goes the way a real key
// press goes.
#include "Azioni.h"
#include "PrincipaleProva.h"
#include "ProvaFinestre.h"
#include "core/FinestraFiglia.h"
#include "core/Tastiera.h"
#include "core/TastoEsc.h"
#include "ui/StileProgramma.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {
enum class Gesto {
    Avvio,              // none: the program has just started
    CtrlCConFinestre,   // "Chiudi Finestre" by its key, a child window open
    CtrlCSenzaFinestre, // the same with none, the keyboard left on the empty area
    ChiudiDellaBarra,   // the bar's "Chiudi" pressed from the keyboard, no child window open
    ChiudiConFinestra,  // the same, the keyboard brought to the bar from a child window by F9
    EscUltima,          // the last child window closed by Esc
    CroceUltima,        // the last child window closed by the close button of its frame
};
enum class Posto { Barra, Strumento, Finestra, Area };

// How the windows of a fixed size frame themselves.
struct TelaioFisso : FinestraFiglia
{
    using FinestraFiglia::incorniciaBloccata;
};

QString nome(const QWidget *w)
{
    return w ? QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName()) : QStringLiteral("nothing");
}
} // namespace

Q_DECLARE_METATYPE(Gesto)
Q_DECLARE_METATYPE(Posto)

class TestTastieraInVista : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase() { installaStileProgramma(); } // as the program starts
    void tastieraInVista_data();
    void tastieraInVista();
    void icone_data();
    void icone();
};

void TestTastieraInVista::tastieraInVista_data()
{
    QTest::addColumn<bool>("barra");     // the search bar shown before
    QTest::addColumn<bool>("strumenti"); // the toolbar shown ("Barra Strumenti")
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<Posto>("posto");
    QTest::newRow("start") << true << true << Gesto::Avvio << Posto::Barra;
    QTest::newRow("bar shown, Ctrl+C with a window") << true << true << Gesto::CtrlCConFinestre << Posto::Strumento;
    QTest::newRow("bar shown, Ctrl+C with none") << true << true << Gesto::CtrlCSenzaFinestre << Posto::Strumento;
    QTest::newRow("bar hidden, Ctrl+C with a window") << false << true << Gesto::CtrlCConFinestre << Posto::Strumento;
    QTest::newRow("bar hidden, Ctrl+C with none") << false << true << Gesto::CtrlCSenzaFinestre << Posto::Strumento;
    QTest::newRow("bar's Chiudi, no window") << true << true << Gesto::ChiudiDellaBarra << Posto::Strumento;
    QTest::newRow("bar's Chiudi, back to the window") << true << true << Gesto::ChiudiConFinestra << Posto::Finestra;
    QTest::newRow("bar shown, last window by Esc") << true << true << Gesto::EscUltima << Posto::Barra;
    QTest::newRow("bar shown, last window by its close button") << true << true << Gesto::CroceUltima << Posto::Barra;
    QTest::newRow("bar hidden, last window by Esc") << false << true << Gesto::EscUltima << Posto::Strumento;
    QTest::newRow("bar hidden, last window by its close button") << false << true << Gesto::CroceUltima << Posto::Strumento;
    QTest::newRow("no toolbar, Ctrl+C with a window") << true << false << Gesto::CtrlCConFinestre << Posto::Area;
    QTest::newRow("no toolbar, bar's Chiudi") << true << false << Gesto::ChiudiDellaBarra << Posto::Area;
    QTest::newRow("no toolbar, bar shown, last window by Esc") << true << false << Gesto::EscUltima << Posto::Barra;
    QTest::newRow("no toolbar, bar hidden, last window by Esc") << false << false << Gesto::EscUltima << Posto::Area;
    QTest::newRow("no toolbar, bar hidden, last window by its close button") << false << false << Gesto::CroceUltima << Posto::Area;
}

void TestTastieraInVista::tastieraInVista()
{
    QFETCH(bool, barra);
    QFETCH(bool, strumenti);
    QFETCH(Gesto, gesto);
    QFETCH(Posto, posto);
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    QToolBar *tb = t.m->toolbarStrumenti();
    // The first button that does not end the program ("Nuovo Sistema", after "Chiudi Programma").
    QWidget *primo = tb->widgetForAction(t.m->voce(QStringLiteral("Toolbar1_new")));
    QVERIFY(primo);
    if (!strumenti)
        t.m->voce(QStringLiteral("mnuBarraStrumenti"))->trigger();
    QCOMPARE(tb->isVisible(), strumenti);
    if (!barra)
        QTest::mouseClick(t.b->Command7[0], Qt::LeftButton); // the bar's "Chiudi"
    QCOMPARE(t.m->toolbarRicerca()->isVisible(), barra);

    // A child window with a text box and Esc closing it, as the program's windows have.
    QLineEdit *campo = nullptr;
    if (gesto == Gesto::Avvio) {
        // As it opens.
    } else if (gesto != Gesto::CtrlCSenzaFinestre && gesto != Gesto::ChiudiDellaBarra) {
        t.m->voce(QStringLiteral("mnumatrice(1)"))->trigger();
        QMdiSubWindow *sub = t.m->area()->activeSubWindow();
        sub->showNormal();
        sub->resize(400, 300); // the stand-in has no size of its own
        QWidget *figlia = sub->widget();
        campo = new QLineEdit(figlia);
        campo->move(20, 20);
        campo->show();
        collegaEsc(figlia, [figlia] { figlia->parentWidget()->close(); });
        QVERIFY(tabFinoA(campo));
    } else {
        t.m->area()->setFocus(); // where nothing shows the keyboard
    }

    switch (gesto) {
    case Gesto::Avvio:
        break;
    case Gesto::CtrlCConFinestre:
    case Gesto::CtrlCSenzaFinestre:
        tasto(t.m.get(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(t.m->area()->subWindowList().isEmpty() || !t.m->area()->subWindowList().constFirst()->isVisible());
        QVERIFY(t.m->toolbarRicerca()->isHidden());
        break;
    case Gesto::ChiudiDellaBarra:
    case Gesto::ChiudiConFinestra:
        tasto(t.m.get(), Qt::Key_F9);
        QVERIFY(tabFinoA(t.b->Command7[0]));
        tasto(t.b->Command7[0], Qt::Key_Space);
        QVERIFY(t.m->toolbarRicerca()->isHidden());
        break;
    case Gesto::EscUltima:
        tasto(campo, Qt::Key_Escape);
        break;
    case Gesto::CroceUltima: {
        QMdiSubWindow *sub = t.m->area()->subWindowList().constFirst();
        QTest::mouseMove(sub, pulsanteDiChiusura(sub)); // the frame presses the button the pointer is on
        QTest::mouseClick(sub, Qt::LeftButton, {}, pulsanteDiChiusura(sub));
        break;
    }
    }
    QTRY_VERIFY(t.m->area()->subWindowList().isEmpty() || posto == Posto::Finestra);
    QCoreApplication::processEvents();

    switch (posto) {
    case Posto::Barra:
        QTRY_COMPARE(QApplication::focusWidget(), t.b->HScroll1);
        QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show the keyboard");
        break;
    case Posto::Strumento:
        QTRY_COMPARE(QApplication::focusWidget(), primo);
        QVERIFY2(pixelDelFuoco(tb, primo->geometry().adjusted(-4, -4, 4, 4)) > 20, "the toolbar's \"Nuovo Sistema\" shows no frame");
        break;
    case Posto::Finestra:
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(campo));
        QVERIFY2(pixelDelFuoco(campo->parentWidget()) > 20, "the window's control shows no frame");
        break;
    case Posto::Area:
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.m->area()));
        tasto(t.m.get(), Qt::Key_Alt, Qt::AltModifier); // Alt pressed and let go alone
        QTRY_VERIFY(t.m->menuBar()->hasFocus());
        QCOMPARE(titoliEvidenziati(t.m->menuBar()), QList<int>{0}); // "Esci"
        return;
    }
    // And Tab goes on to another control of the main window that shows it.
    if (posto == Posto::Finestra)
        return;
    QWidget *ora = QApplication::focusWidget();
    tasto(ora, Qt::Key_Tab);
    QWidget *dopo = QApplication::focusWidget();
    QVERIFY2(dopo && dopo != ora && dopo->isVisible() && dopo != t.m->area(), qPrintable(QStringLiteral("Tab went to ") + nome(dopo)));
    QVERIFY2(pixelDelFuoco(dopo->parentWidget()) > 20, qPrintable(nome(dopo) + QStringLiteral(" took the keyboard and shows no frame")));
}

void TestTastieraInVista::icone_data()
{
    QTest::addColumn<QStringList>("voci");   // the child windows opened, the last one active
    QTest::addColumn<bool>("massimizzata"); // the active one maximised first
    QTest::addColumn<bool>("disponi");      // "Disponi Icone" (Ctrl+D) after "Riduci ad Icona"
    QTest::addColumn<bool>("bloccata");     // the windows framed at their fixed size, as the system window
    const QStringList una{QStringLiteral("mnumatrice(1)")};
    const QStringList due{QStringLiteral("mnumatrice(1)"), QStringLiteral("mnuGestioneSerie")};
    QTest::newRow("no window") << QStringList() << false << false << false;
    QTest::newRow("one window") << una << false << false << false;
    QTest::newRow("one window maximised") << una << true << false << false;
    QTest::newRow("two windows") << due << false << false << false;
    QTest::newRow("two windows maximised") << due << true << false << false;
    QTest::newRow("two windows, then Disponi Icone") << due << false << true << false;
    // More icons than a row holds.
    const QStringList quattro = due + QStringList{QStringLiteral("mnuFormazioni"), QStringLiteral("mnuDieciArchivioSistemi")};
    QTest::newRow("four windows") << quattro << false << false << false;
    QTest::newRow("four windows, then Disponi Icone") << quattro << true << true << false;
    QTest::newRow("one window of fixed size") << una << false << false << true;
    QTest::newRow("two windows of fixed size, then Disponi Icone") << due << false << true << true;
}

// "Riduci ad Icona" (Ctrl+I) leaves the keyboard on the icon of the window that had it, framed, each icon
// whole inside the area at the size of a title bar, none over another, also after "Disponi Icone";
// Return restores that window with the keyboard back on its control. With no window the keyboard stays
// on the search bar.
void TestTastieraInVista::icone()
{
    QFETCH(QStringList, voci);
    QFETCH(bool, massimizzata);
    QFETCH(bool, disponi);
    QFETCH(bool, bloccata);
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    QLineEdit *campo = nullptr;
    QMdiSubWindow *attiva = nullptr;
    for (const QString &v : std::as_const(voci)) {
        t.m->voce(v)->trigger();
        attiva = t.m->area()->activeSubWindow();
        QVERIFY(attiva);
        attiva->showNormal();
        attiva->resize(400, 300); // the stand-in has no size of its own
        campo = new QLineEdit(attiva->widget());
        campo->move(20, 20);
        campo->show();
        if (bloccata) {
            attiva->widget()->setFixedSize(400, 300);
            TelaioFisso::incorniciaBloccata(attiva, true);
        }
    }
    if (attiva) {
        if (massimizzata)
            attiva->showMaximized();
        QVERIFY(tabFinoA(campo));
    }
    tasto(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    if (disponi)
        tasto(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (!attiva) {
        QTRY_COMPARE(QApplication::focusWidget(), t.b->HScroll1);
        QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show the keyboard");
        return;
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(attiva));
    const QRect vista = t.m->area()->viewport()->rect();
    const int titolo = attiva->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, attiva);
    QList<QRect> posti;
    for (QMdiSubWindow *sub : t.m->area()->subWindowList()) {
        QVERIFY(sub->isMinimized());
        const QRect g = sub->geometry();
        const QString dove = QStringLiteral("icon at %1,%2 %3x%4 in an area of %5x%6")
                                 .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(vista.width()).arg(vista.height());
        QVERIFY2(vista.contains(g) && g.width() >= 100 && g.height() >= titolo, qPrintable(dove));
        for (const QRect &altro : std::as_const(posti))
            QVERIFY2(!altro.intersects(g), qPrintable(dove + QStringLiteral(" over another")));
        posti << g;
    }
    QVERIFY2(pixelDelFuoco(attiva) > 20, "the icon with the keyboard shows no frame");
    for (QMdiSubWindow *sub : t.m->area()->subWindowList())
        if (sub != attiva)
            QCOMPARE(pixelDelFuoco(sub), 0);

    tasto(attiva, Qt::Key_Return);
    QTRY_VERIFY(!attiva->isMinimized());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(campo));
    QVERIFY2(pixelDelFuoco(campo->parentWidget()) > 20, "the restored window's control shows no frame");
    if (bloccata) // held at its size again
        QTRY_COMPARE(attiva->widget()->size(), QSize(400, 300));
    QCOMPARE(pixelDelFuoco(attiva, QRect(0, 0, attiva->width(), titolo)), 0);
}

ZENTROVA_TEST_MAIN(TestTastieraInVista)
#include "test_tastiera_in_vista.moc"
