// The prize table: multipliers by numbers played and drawn, the grid's cells and merges, and the
// window opened from the main window's "Prontuario Vincite".
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "TestiDipinti.h"
#include "core/RegistroFinestre.h"
#include "principale/MDIForm1.h"
#include "systems/Prontuario10elotto.h"
#include "systems/TabellaPremi.h"
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace TabellaPremi;

class TestProntuario : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void moltiplicatori_data();
    void moltiplicatori();
    void nienteOltreIGiocati();
    void settePronosticati();
    void celle_data();
    void celle();
    void aspetto();
    void fusioni();
    void misure();
    void testiInteri();
    void finestra();
};

void TestProntuario::moltiplicatori_data()
{
    QTest::addColumn<int>("giocati");
    QTest::addColumn<int>("estratti");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("1 giocato, 0 estratti") << 1 << 0 << "---";
    QTest::newRow("1 giocato, 1 estratto") << 1 << 1 << "3";
    QTest::newRow("2 su 1") << 2 << 1 << "1";
    QTest::newRow("2 su 2") << 2 << 2 << "7";
    QTest::newRow("3 su 1") << 3 << 1 << "---";
    QTest::newRow("3 su 3") << 3 << 3 << "50";
    QTest::newRow("4 su 2") << 4 << 2 << "1";
    QTest::newRow("5 su 4") << 5 << 4 << "15";
    QTest::newRow("6 su 2") << 6 << 2 << "---";
    QTest::newRow("6 su 6") << 6 << 6 << "2.000";
    QTest::newRow("8 su 0") << 8 << 0 << "1";
    QTest::newRow("8 su 4") << 8 << 4 << "---";
    QTest::newRow("8 su 8") << 8 << 8 << "20.000";
    QTest::newRow("9 su 0") << 9 << 0 << "2";
    QTest::newRow("9 su 9") << 9 << 9 << "100.000";
    QTest::newRow("10 su 5") << 10 << 5 << "5";
    QTest::newRow("10 su 8") << 10 << 8 << "1.500";
    QTest::newRow("10 su 9") << 10 << 9 << "30.000";
    QTest::newRow("10 su 10") << 10 << 10 << "1.000.000";
    QTest::newRow("fuori tabella") << 11 << 5 << "---";
}

void TestProntuario::moltiplicatori()
{
    QFETCH(int, giocati);
    QFETCH(int, estratti);
    QFETCH(QString, atteso);
    QCOMPARE(Moltiplicatore(giocati, estratti), atteso);
    if (giocati <= 10)
        QCOMPARE(TestoCella(giocati + 2, estratti + 1), atteso);
}

void TestProntuario::nienteOltreIGiocati()
{
    int pagati = 0;
    for (int g = 1; g <= 10; ++g) {
        for (int e = 0; e <= 10; ++e) {
            if (e > g)
                QCOMPARE(Moltiplicatore(g, e), Nessuna);
            else if (Moltiplicatore(g, e) != Nessuna)
                ++pagati;
        }
        // The top category always pays.
        QVERIFY(Moltiplicatore(g, g) != Nessuna);
    }
    QCOMPARE(pagati, 39);
    // Texts as written, whatever the notation of the system.
    QLocale::setDefault(QLocale(QLocale::English));
    QCOMPARE(Moltiplicatore(6, 6), QStringLiteral("2.000"));
    QLocale::setDefault(QLocale::system());
}

void TestProntuario::settePronosticati()
{
    QStringList riga;
    for (int e = 0; e <= 10; ++e)
        riga << Moltiplicatore(7, e);
    QCOMPARE(riga, (QStringList{"1", "---", "---", "---", "4", "40", "400", "4.000", "---", "---", "---"}));
    // The note quotes the same figures.
    QVERIFY(TestoNota().contains(QStringLiteral("di 0, 4, 5, 6 o 7 numeri")));
    QVERIFY(TestoNota().contains(QStringLiteral("per 1-4-40-400 o 4.000 la posta")));
}

void TestProntuario::celle_data()
{
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("atteso");
    const QString titolo =
        QStringLiteral("TABELLA DEI MOLTIPLICATORI DELL'IMPORTO GIOCATO ( al netto delle ritenute previste )");
    QTest::newRow("titolo 0") << 0 << 0 << titolo;
    QTest::newRow("titolo 11") << 0 << 11 << titolo;
    QTest::newRow("pronosticati 1") << 1 << 0 << "Numeri pronosticati";
    QTest::newRow("pronosticati 2") << 2 << 0 << "Numeri pronosticati";
    QTest::newRow("categorie 1") << 1 << 1 << "CATEGORIE DI VINCITA";
    QTest::newRow("categorie 11") << 1 << 11 << "CATEGORIE DI VINCITA";
    QTest::newRow("estratti 0") << 2 << 1 << "0";
    QTest::newRow("estratti 10") << 2 << 11 << "10";
    QTest::newRow("giocati 1") << 3 << 0 << "1";
    QTest::newRow("giocati 10") << 12 << 0 << "10";
    QTest::newRow("corpo") << 12 << 11 << "1.000.000";
    QTest::newRow("fuori") << 13 << 0 << "";
}

void TestProntuario::celle()
{
    QFETCH(int, riga);
    QFETCH(int, colonna);
    QFETCH(QString, atteso);
    QCOMPARE(TestoCella(riga, colonna), atteso);
}

void TestProntuario::aspetto()
{
    QCOMPARE(Aspetto(0, 5), (AspettoCella{-1, false, 12}));
    QCOMPARE(Aspetto(1, 0), (AspettoCella{0xFF0000, false, 8}));
    QCOMPARE(Aspetto(2, 0), (AspettoCella{0xFF0000, true, 8}));
    QCOMPARE(Aspetto(1, 4), (AspettoCella{0x0000C0, true, 0}));
    QCOMPARE(Aspetto(2, 4), (AspettoCella{0x0000C0, true, 14}));
    QCOMPARE(Aspetto(7, 0), (AspettoCella{0xFF0000, true, 0}));
    QCOMPARE(Aspetto(7, 3), AspettoCella{});
}

void TestProntuario::fusioni()
{
    // The title across row 0, the heading across columns 1-11 of row 1, "Numeri pronosticati" down rows 1-2.
    QCOMPARE(Fusioni(), (QVector<Fusione>{{0, 0, 1, 12}, {1, 1, 1, 11}, {1, 0, 2, 1}}));
}

void TestProntuario::misure()
{
    QCOMPARE(LarghezzaColonna(11775), 975);
    QCOMPARE(AltezzaRiga(4815), 370);
    // A half goes to the even neighbour.
    QCOMPARE(LarghezzaColonna(110), 2);  // 2,5
    QCOMPARE(LarghezzaColonna(122), 4);  // 3,5
    QCOMPARE(AltezzaRiga(45), 3); // 3,46
    QCOMPARE(AltezzaRiga(46), 4); // 3,54
}

// What the grid paints, read from its drawing: every cell's text drawn whole, none shortened ("1.…",
// "pronostic…") or cut at a line it has no room for: the top prize and "Numeri pronosticati" included.
void TestProntuario::testiInteri()
{
    CartellaProva c; // the program's fonts
    Prontuario10elotto w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *g = w.findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    QVERIFY(g);
    QVERIFY(w.rect().contains(g->geometry()));
    // The cells in sight: the grid shows every row and column without scrolling.
    QVERIFY(g->horizontalHeader()->length() <= g->viewport()->width());
    QVERIFY(g->verticalHeader()->length() <= g->viewport()->height());

    QStringList tagliati;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int col = 0; col < g->columnCount(); ++col) {
            const QTableWidgetItem *it = g->item(r, col);
            if (!it || it->text().isEmpty() || g->rowSpan(r, col) == 0 || (r > 0 && g->rowSpan(r - 1, col) > 1)
                || (col > 0 && g->columnSpan(r, col - 1) > 1))
                continue; // a cell hidden under a merged one
            const QRect cella = g->visualRect(g->model()->index(r, col));
            const QStringList righe = testiDipinti(g->viewport(), cella);
            if (righe.join(QLatin1Char(' ')).simplified() != it->text().simplified())
                tagliati << QStringLiteral("%1 drawn as %2").arg(it->text(), righe.join(QLatin1Char('|')));
        }
    QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QStringLiteral("; "))));
}

void TestProntuario::finestra()
{
    CartellaProva c;
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QAction *voce = m->findChild<QAction *>(QStringLiteral("mnuProntuario10eLotto"));
    QVERIFY(voce && voce->isEnabled());
    voce->trigger();
    auto *w = qobject_cast<Prontuario10elotto *>(Finestre().trova(QStringLiteral("Prontuario10elotto")));
    QVERIFY(w);
    QVERIFY(!voce->isEnabled()); // one instance
    QCOMPARE(w->windowTitle(), QStringLiteral("Prontuario Vincite"));

    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QTRY_VERIFY(!(sub->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QCOMPARE(sub->pos(), QPoint(0, 0));
    const QSize prima = sub->size();
    sub->resize(prima + QSize(100, 100));
    QCOMPARE(sub->size(), prima);

    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    QVERIFY(g);
    QCOMPARE(g->rowCount(), 13);
    QCOMPARE(g->columnCount(), 12);
    QCOMPARE(g->item(3, 1)->text(), QStringLiteral("---"));
    QCOMPARE(g->item(3, 2)->text(), QStringLiteral("3"));
    QCOMPARE(g->item(12, 11)->text(), QStringLiteral("1.000.000"));
    QCOMPARE(g->item(2, 11)->text(), QStringLiteral("10"));
    QCOMPARE(g->columnSpan(0, 0), 12);
    QCOMPARE(g->columnSpan(1, 1), 11);
    QCOMPARE(g->rowSpan(1, 0), 2);
    QCOMPARE(g->rowSpan(3, 0), 1);
    QCOMPARE(g->item(2, 5)->foreground().color(), QColor(0, 0, 192));
    QVERIFY(g->item(2, 5)->font().bold());
    QCOMPARE(g->item(2, 5)->font().pointSizeF(), 14.0);
    QCOMPARE(g->item(5, 0)->foreground().color(), QColor(255, 0, 0));
    // Every cell in sight, no scrolling.
    QVERIFY(g->horizontalHeader()->length() <= g->viewport()->width());
    QVERIFY(g->verticalHeader()->length() <= g->viewport()->height());
    QVERIFY(g->geometry().bottom() < w->findChild<QLabel *>(QStringLiteral("Label1"))->geometry().top());

    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label1"))->text(), TestoNota());
    QVERIFY(TestoNota().contains(QStringLiteral("gioco.              N.B. Viene")));
    auto *chiudi = w->findChild<QPushButton *>(QStringLiteral("Command1"));
    QCOMPARE(chiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(chiudi->toolTip(), QStringLiteral("Chiudi Finestra"));
    QVERIFY(w->rect().contains(chiudi->geometry()));

    QTest::mouseClick(chiudi, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!Finestre().aperta(QStringLiteral("Prontuario10elotto")));
    QTRY_VERIFY(voce->isEnabled());
    voce->trigger(); // opens again
    QVERIFY(Finestre().aperta(QStringLiteral("Prontuario10elotto")));
    QVERIFY(!voce->isEnabled());

    QVERIFY(m->ChiudiFinestre());
    QTRY_VERIFY(voce->isEnabled());
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ZENTROVA_TEST_MAIN(TestProntuario)
#include "test_prontuario.moc"
