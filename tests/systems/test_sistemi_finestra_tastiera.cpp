// The system window from the keyboard: Tab through the condition dialogs, Esc, the boards of the 90
// numbers.
#include "SistemaProva.h"
#include "Azioni.h"
#include "GuidaDialoghi.h"
#include "TestoIntero.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Tastiera.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Costi.h"
#include "systems/FiltroDialoghi.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SceltaNumeri.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

// Works the system window and its condition dialogs with the keyboard and checks where the focus
// goes and what the keys do. The dialog tests choose twelve numbers, open a dialog through
// suDialogo and wait for the focus to reach List1 before sending keys. What they see there is
// copied into local variables and compared once the dialog is done. The others close one of two
// open windows with Esc, and fill the two number boards up to their limits.
class TestFinestraSistemaTastiera : public ProvaSistema
{
    Q_OBJECT
private slots:
    // Tab goes through a condition dialog in the order its controls are read.
    void ordineDelTabNeiDialoghi_data()
    {
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<QStringList>("ordine");
        // The first name is repeated at the end, so the test also proves that Tab wraps round to
        // where it started and that no further control sits in between.
        QTest::newRow("Fisse") << QStringLiteral("Command15")
                               << QStringList{"List1", "Command1(3)", "Command1(2)", "Command1(1)", "List2", "Command5(0)",
                                              "Command4", "Check1", "List1"};
        QTest::newRow("Gruppi") << QStringLiteral("Command24")
                                << QStringList{"List1", "Command1(3)", "Command1(2)", "Command1(1)", "List2", "Command2",
                                               "Command5", "Combo1", "Combo2", "List3", "Command3(0)", "Command4", "Check1",
                                               "List1"};
    }

    // Records the object name of the focused control after each Tab and compares the whole
    // sequence at the end, so a failure shows the first place where the order differs.
    void ordineDelTabNeiDialoghi()
    {
        QFETCH(QString, pulsante);
        QFETCH(QStringList, ordine);
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        QStringList visti;
        QCOMPARE(suDialogo([&] {
            auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->List1));
            visti << QApplication::focusWidget()->objectName();
            for (int i = 1; i < ordine.size(); ++i) {
                // The key goes to whichever control has the focus at that moment, as it would for
                // a user, so one wrong step carries over into the names that follow.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                visti << QApplication::focusWidget()->objectName();
            }
        }, [&] { premi(w, qPrintable(pulsante)); }), QString());
        QCOMPARE(visti, ordine);
    }

    // Return on a condition dialog's list presses "OK", its default button, which closes it; on the
    // list of groups it shows the group and the dialog stays.
    void invioSullElenco_data()
    {
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<QString>("elenco");
        QTest::addColumn<bool>("ok");
        // Four dialogs by two lists give eight rows, all expecting "OK" to be pressed. The list of
        // groups is added separately as the one exception.
        for (const char *p : {"Command15", "Command16", "Command17", "Command24"})
            for (const char *l : {"List1", "List2"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(p), QLatin1String(l))))
                    << QString::fromLatin1(p) << QString::fromLatin1(l) << true;
        QTest::newRow("Command24, List3") << QStringLiteral("Command24") << QStringLiteral("List3") << false;
    }

    void invioSullElenco()
    {
        QFETCH(QString, pulsante);
        QFETCH(QString, elenco);
        QFETCH(bool, ok);
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        // The value -1 matches neither expected count, so a lambda that returns early on a failed
        // check cannot pass for "not pressed".
        int premuto = -1;
        bool aperto = false;
        QCOMPARE(suDialogo([&] {
            auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QVERIFY(d->Command4->isDefault());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->List1));
            QTest::mouseClick(d->aggiungi, Qt::LeftButton); // an entry in the chosen list
            // Only List3 needs a group to act on. One number is already in List2, and the maximum
            // goes to 1 because a group with 0 and 0 hits is refused.
            if (auto *g = qobject_cast<FiltroGruppi10 *>(d); g && elenco == QLatin1String("List3")) {
                g->Combo2->setCurrentIndex(1);
                QTest::mouseClick(g->Command2, Qt::LeftButton); // "Inserisci Gruppo"
                QCOMPARE(g->List3->count(), 1);
            }
            auto *l = figlio<QListWidget>(d, elenco);
            QVERIFY(tabFinoA(l));
            // The spy starts only after the list has been reached, so it counts what Return does
            // and nothing from the steps before.
            QSignalSpy spia(d->Command4, &QPushButton::clicked);
            tasto(l, Qt::Key_Return);
            premuto = spia.size();
            // Read inside the callback, right after the key, while the effect of Return can still
            // be told apart from any later closing of the dialog.
            aperto = d->isVisible();
        }, [&] { premi(static_cast<QObject *>(w), qPrintable(pulsante)); }), QString());
        QCOMPARE(premuto, ok ? 1 : 0);
        QCOMPARE(aperto, !ok);
        if (!ok)
            QVERIFY2(c->dialoghi.ultimo().startsWith(QStringLiteral("Gruppo_1----> Punti")), qPrintable(c->dialoghi.ultimo()));
    }

    // Two windows are open so that the test can show Esc closes the active one and leaves the
    // other alone.
    void escChiudeLaFinestra()
    {
        auto *altra = nuovoSistema();
        auto *w = nuovoSistema();
        // QPointer becomes null when the window is destroyed, which tells a real deletion from a
        // window that is merely hidden.
        QPointer<Ortogonali10elotto> guardia(w);
        principale->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principale));
        w->SSTab1->setCurrentIndex(1);
        // The subwindow is made active before the key is sent; w was opened second, and its parent
        // widget is the QMdiSubWindow that holds it.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        auto *chiudi = figlio<QPushButton>(w, QStringLiteral("Command13(1)"));
        chiudi->setFocus();
        QTest::keyClick(chiudi, Qt::Key_Escape);
        // Objects released with deleteLater() go only when their deferred delete event is handled,
        // so those events are delivered here before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guardia.isNull());
        // Entry 2 belongs to w, the second window opened, and must be non-zero once that window is
        // gone.
        QVERIFY(App().SistemiLiberi[2] != 0);
        QVERIFY(altra->isVisible());
    }

    // The boards of the 90 numbers taken by the keyboard alone: Tab reaches them, the focused number is
    // framed, the arrows move, Space and Return toggle as a click does, with the same limit.
    void tastieraSuiTabelloni_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("griglia");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("massimo");
        QTest::addColumn<QColor>("scelto");
        QTest::newRow("numbers of the system") << 0 << QStringLiteral("MSFlexGrid1") << QStringLiteral("Label1") << 30
                                               << QColor(0, 255, 0);
        QTest::newRow("drawn numbers") << 2 << QStringLiteral("MSFlexGrid2") << QStringLiteral("Label5") << 20
                                       << QColor(255, 0, 0);
    }

    // Runs the same steps on both boards; only the page, the limit, the label listing the choice
    // and the colour of a chosen number differ.
    void tastieraSuiTabelloni()
    {
        QFETCH(int, pagina);
        QFETCH(QString, griglia);
        QFETCH(QString, lista);
        QFETCH(int, massimo);
        QFETCH(QColor, scelto);
        auto *w = nuovoSistema();
        w->SSTab1->setCurrentIndex(pagina);
        auto *g = figlio<QTableWidget>(w, griglia);
        // The count without focus must be zero, or the pixels found after Tab could not be put
        // down to the frame.
        QCOMPARE(pixelDelFuoco(g), 0);
        QVERIFY2(tabFinoA(g), "Tab never reaches the board");
        QCOMPARE(QPoint(g->currentColumn(), g->currentRow()), QPoint(1, 1)); // on number 1, not on a header
        QVERIFY2(pixelDelFuoco(g) > 40, "the focused number is not framed");
        // Row 0 and column 0 are headers and each row holds ten numbers, so row 2, column 3 is (2
        // - 1) * 10 + 3 = 13.
        auto numero = [g] { return (g->currentRow() - 1) * 10 + g->currentColumn(); };
        // Space takes 1, two steps right reach 3, Return takes it, and one step down adds ten and
        // lands on 13.
        tasto(g, Qt::Key_Space);
        tasto(g, Qt::Key_Right);
        tasto(g, Qt::Key_Right);
        tasto(g, Qt::Key_Return);
        tasto(g, Qt::Key_Down);
        QCOMPARE(numero(), 13);
        tasto(g, Qt::Key_Space);
        QCOMPARE(testo(w, qPrintable(lista)), QStringLiteral("1 3 13 "));
        QCOMPARE(g->item(2, 3)->background().color(), scelto);
        tasto(g, Qt::Key_Space); // again: dropped
        QCOMPARE(testo(w, qPrintable(lista)), QStringLiteral("1 3 "));
        QCOMPARE(g->item(2, 3)->background().color(), QColor(255, 255, 255));
        // Up to the limit along the numbers; the next one is refused as a click is.
        tasto(g, Qt::Key_Home, Qt::ControlModifier);
        // The cursor starts on 1 and moves before each toggle, so turn n stands on number n + 1.
        // Turn 2 would switch 3 off again and is skipped. With a limit of 30 the board is full at
        // turn 29, on number 30; turns 30 to 32 try 31, 32 and 33 and are refused.
        for (int n = 1; n <= massimo + 2; ++n) {
            tasto(g, Qt::Key_Right);
            if (n != 2) // 3 is chosen already
                tasto(g, Qt::Key_Space);
        }
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Inserire massimo %1 elementi").arg(massimo));
        QCOMPARE(SceltaNumeri::leggiLista(testo(w, qPrintable(lista))).size(), massimo);
        // The cursor is still on the last number refused, which must keep the white background of
        // one not chosen.
        QCOMPARE(g->item(g->currentRow(), g->currentColumn())->background().color(), QColor(255, 255, 255));
        // Leaving the board takes the frame away.
        tasto(g, Qt::Key_Tab);
        // A QTableWidget by default uses Tab to move between cells; here it has to leave the
        // board, or the keyboard could not get past it.
        QVERIFY(!g->hasFocus());
        QCOMPARE(pixelDelFuoco(g), 0);
    }
};

ZENTROVA_TEST_MAIN(TestFinestraSistemaTastiera)
#include "test_sistemi_finestra_tastiera.moc"
