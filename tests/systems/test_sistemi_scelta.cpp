// The choice of the numbers of a system: clicks on the grid, the list text and its reading back.
#include "core/NumeriTastiera.h"
#include "systems/SceltaNumeri.h"
#include <QtTest>

using Esito = SceltaNumeri::Esito;

// Checks the choice of up to 30 numbers out of 90, from the click on a cell to the list text and
// back. Row 0 and column 0 are headers, and a cell stands for (row - 1) * 10 + column; clic
// toggles the numbers that numeriDelClic finds for the cell clicked. The list text, in which each
// number is followed by a blank, is then read back by leggiLista and verificaElementi. The last
// cases check the keyboard moves on the same board, which share its layout but no state with the
// choice.
class TestSceltaNumeri : public QObject
{
    Q_OBJECT
private slots:
    void numeriDelClic_data()
    {
        QTest::addColumn<int>("riga");
        QTest::addColumn<int>("colonna");
        QTest::addColumn<QVector<int>>("numeri");
        // The corner picks the diagonal, in steps of 11 from 1. There are nine rows, so it ends at
        // 89 in column 9 and never reaches column 10.
        QTest::newRow("angolo") << 0 << 0 << QVector<int>{1, 12, 23, 34, 45, 56, 67, 78, 89};
        QTest::newRow("colonna 3") << 0 << 3 << QVector<int>{3, 13, 23, 33, 43, 53, 63, 73, 83};
        QTest::newRow("colonna 10") << 0 << 10 << QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90};
        QTest::newRow("decina 9") << 9 << 0 << QVector<int>{81, 82, 83, 84, 85, 86, 87, 88, 89, 90};
        QTest::newRow("numero 90") << 9 << 10 << QVector<int>{90};
        QTest::newRow("numero 1") << 1 << 1 << QVector<int>{1};
        // The board has nine rows, so row 10 gives no numbers instead of values above 90.
        QTest::newRow("fuori") << 10 << 3 << QVector<int>{};
    }
    void numeriDelClic()
    {
        QFETCH(int, riga);
        QFETCH(int, colonna);
        QFETCH(QVector<int>, numeri);
        QCOMPARE(SceltaNumeri::numeriDelClic(riga, colonna), numeri);
    }

    void angoloSceglieETogliaLaDiagonale()
    {
        SceltaNumeri s;
        s.clic(0, 0);
        QCOMPARE(s.lista(), QStringLiteral("1 12 23 34 45 56 67 78 89 "));
        QCOMPARE(s.quantita(), 9);
        // Even numbers come first: 12, 34, 56 and 78 make 4, while 1, 23, 45, 67 and 89 make 5.
        QCOMPARE(s.pariDispari(), QStringLiteral("4 - 5"));
        // The same click again drops the nine numbers, since each of them is now chosen.
        s.clic(0, 0);
        QCOMPARE(s.lista(), QString());
        QCOMPARE(s.quantita(), 0);
        QCOMPARE(s.pariDispari(), QStringLiteral("0 - 0"));
    }

    void intestazioneDiRigaScambiaLoStato()
    {
        SceltaNumeri s;
        s.clic(2, 5);  // 15
        s.clic(2, 2);  // 12
        QCOMPARE(s.lista(), QStringLiteral("12 15 "));
        // A header flips each number by itself instead of setting the row to one state: 12 and 15
        // go and the other eight of 11 to 20 come in.
        s.clic(2, 0);
        QCOMPARE(s.lista(), QStringLiteral("11 13 14 16 17 18 19 20 "));
        QVERIFY(!s.selezionato(12) && !s.selezionato(15) && s.selezionato(11) && s.selezionato(20));
        QCOMPARE(s.quantita(), 8);
    }

    void oltreTrentaSiFerma()
    {
        SceltaNumeri s;
        // Takes 1-5, 11-15 and so on up to 41-45, 25 numbers in all, and leaves column 10 free for
        // the next step.
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                s.clic(r, c);
        QCOMPARE(s.quantita(), 25);
        // Column 10 is all unchosen: five are picked, the sixth (60) is refused and the rest untouched.
        const QVector<Esito> esiti = s.clic(0, 10);
        // There is one outcome for each number tried. The click ends at the first refusal, so 70,
        // 80 and 90 have none: 10 to 50 fill the last five places and 60 is the sixth outcome.
        QCOMPARE(esiti.size(), 6);
        QCOMPARE(esiti.last(), Esito::Rifiutato);
        QCOMPARE(s.quantita(), 30);
        QVERIFY(s.selezionato(50));
        QVERIFY(!s.selezionato(60) && !s.selezionato(90));
        QCOMPARE(SceltaNumeri::leggiLista(s.lista()).size(), 30);
        // Full: an unchosen number is refused, a chosen one can still be dropped.
        QCOMPARE(s.clic(9, 9), QVector<Esito>{Esito::Rifiutato});
        QCOMPARE(s.quantita(), 30);
        // The limit applies to additions only; otherwise a full choice could no longer be changed.
        QCOMPARE(s.clic(1, 1), QVector<Esito>{Esito::Tolto});
        QCOMPARE(s.quantita(), 29);
        QVERIFY(!s.lista().startsWith(QLatin1String("1 ")));
    }

    void listaSempreOrdinata()
    {
        SceltaNumeri s;
        // rigaDi and colonnaDi turn a number back into its cell: 47 is row 5, column 7, and 90 is
        // row 9, column 10, not row 10, column 0.
        for (int n : {90, 5, 47, 12, 1})
            s.clic(SceltaNumeri::rigaDi(n), SceltaNumeri::colonnaDi(n));
        QCOMPARE(s.lista(), QStringLiteral("1 5 12 47 90 "));
        QCOMPARE(s.pariDispari(), QStringLiteral("2 - 3"));
        s.deseleziona();
        QCOMPARE(s.quantita(), 0);
        QCOMPARE(s.lista(), QString());
    }

    void verificaElementi_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("nonConformi");
        QTest::addColumn<int>("quantita");
        QTest::addColumn<QString>("ricostruita");
        QTest::newRow("undici") << QStringLiteral("3 9 14 20 21 22 40 41 55 80 90 ") << false << 11
                                << QStringLiteral("3 9 14 20 21 22 40 41 55 80 90 ");
        // A valid list comes back in ascending order.
        QTest::newRow("disordinata") << QStringLiteral("30 2 17 ") << false << 3 << QStringLiteral("2 17 30 ");
        // A list with a fault comes back exactly as written, not sorted and without dropping
        // anything, and the quantity still counts all three entries.
        QTest::newRow("ripetuto") << QStringLiteral("5 7 5 ") << true << 3 << QStringLiteral("5 7 5 ");
        QTest::newRow("oltre 90") << QStringLiteral("5 7 95 ") << true << 3 << QStringLiteral("5 7 95 ");
        QTest::newRow("non numero") << QStringLiteral("5 x 9 ") << true << 3 << QStringLiteral("5 x 9 ");
    }
    void verificaElementi()
    {
        QFETCH(QString, lista);
        QFETCH(bool, nonConformi);
        QFETCH(int, quantita);
        QFETCH(QString, ricostruita);
        const SceltaNumeri::Verifica v = SceltaNumeri::verificaElementi(lista);
        QCOMPARE(v.ElementiNonConformi, nonConformi);
        QCOMPARE(v.QuantitaElementi, quantita);
        QCOMPARE(v.lista, ricostruita);
    }

    void verificaElementiTieneLOrdineDellaLista()
    {
        const SceltaNumeri::Verifica v = SceltaNumeri::verificaElementi(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 "));
        QCOMPARE(v.QuantitaElementi, 11);
        // The elements start at index 1, and the places after the last one stay 0 up to index 90.
        for (int i = 1; i <= 11; ++i)
            QCOMPARE(v.Elementi[i], i);
        for (int i = 12; i <= 90; ++i)
            QCOMPARE(v.Elementi[i], 0);
    }

    void listaLungaNonScriveOltreLeCaselle()
    {
        QString lunga;
        // Runs through 1 to 90 and then 1 to 30 again, which gives more entries than the 90
        // numbers of the board.
        for (int i = 0; i < 120; ++i)
            lunga += QString::number(i % 90 + 1) + QLatin1Char(' ');
        const SceltaNumeri::Verifica v = SceltaNumeri::verificaElementi(lunga);
        // The repeats alone make the list invalid. Reading stops at MassimoLetti entries, so a
        // longer text cannot fill more places than that.
        QVERIFY(v.ElementiNonConformi);
        QCOMPARE(SceltaNumeri::leggiLista(lunga).size(), SceltaNumeri::MassimoLetti);
    }

    void valore_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<qint64>("atteso");
        QTest::newRow("semplice") << QStringLiteral("12") << qint64(12);
        // Leading blanks are skipped and reading stops at the first character that is not part of
        // the number, so only the 7 counts.
        QTest::newRow("spazi") << QStringLiteral("  7 - 3") << qint64(7);
        QTest::newRow("testo") << QStringLiteral("Gruppo") << qint64(0);
        QTest::newRow("vuoto") << QString() << qint64(0);
        // A value too large is held at the highest signed 32-bit number, even though the result
        // type is wider.
        QTest::newRow("enorme") << QStringLiteral("99999999999999") << qint64(2147483647);
    }
    void valore()
    {
        QFETCH(QString, testo);
        QFETCH(qint64, atteso);
        QCOMPARE(SceltaNumeri::valore(testo), atteso);
    }

    void combinazioniIntegrali()
    {
        // The number of ways to take 10 out of n, as text with dots between the thousands. Fewer
        // than 10 numbers give 0, exactly 10 give 1, and 30, the most that can be chosen, give
        // 30.045.015.
        QCOMPARE(SceltaNumeri::combinazioniIntegrali(9), QStringLiteral("0"));
        QCOMPARE(SceltaNumeri::combinazioniIntegrali(10), QStringLiteral("1"));
        QCOMPARE(SceltaNumeri::combinazioniIntegrali(11), QStringLiteral("11"));
        QCOMPARE(SceltaNumeri::combinazioniIntegrali(24), QStringLiteral("1.961.256"));
        QCOMPARE(SceltaNumeri::combinazioniIntegrali(30), QStringLiteral("30.045.015"));
    }

    // The keyboard on the board of the 90 numbers (and on the urn): where each key leads.
    void tastieraSulTabellone_data()
    {
        QTest::addColumn<int>("da");
        QTest::addColumn<int>("tasto");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("a"); // 0: the key does not move the cursor
        // Left and right follow the numbers and not the row, so 10 leads to 11 on the row below.
        QTest::newRow("right across the row end") << 10 << int(Qt::Key_Right) << false << 11;
        QTest::newRow("left back to the row above") << 11 << int(Qt::Key_Left) << false << 10;
        // At the edges the key still counts as a move and returns the number it started from,
        // unlike space and tab below, which return nothing.
        QTest::newRow("left at 1 stays") << 1 << int(Qt::Key_Left) << false << 1;
        QTest::newRow("right at 90 stays") << 90 << int(Qt::Key_Right) << false << 90;
        QTest::newRow("up a row") << 57 << int(Qt::Key_Up) << false << 47;
        QTest::newRow("up on the first row stays") << 7 << int(Qt::Key_Up) << false << 7;
        QTest::newRow("down a row") << 57 << int(Qt::Key_Down) << false << 67;
        QTest::newRow("down on the last row stays") << 84 << int(Qt::Key_Down) << false << 84;
        // The row of 57 runs from 51 to 60, so Home and End lead to those two unless Ctrl widens
        // them to the whole board.
        QTest::newRow("home of the row") << 57 << int(Qt::Key_Home) << false << 51;
        QTest::newRow("end of the row") << 51 << int(Qt::Key_End) << false << 60;
        QTest::newRow("ctrl+home") << 57 << int(Qt::Key_Home) << true << 1;
        QTest::newRow("ctrl+end") << 57 << int(Qt::Key_End) << true << 90;
        QTest::newRow("page up: top of the column") << 57 << int(Qt::Key_PageUp) << false << 7;
        // The column is kept, so 7 leads to 87 on the last row and not to 90.
        QTest::newRow("page down: foot of the column") << 7 << int(Qt::Key_PageDown) << false << 87;
        QTest::newRow("space is no move") << 57 << int(Qt::Key_Space) << false << 0;
        QTest::newRow("tab is no move") << 57 << int(Qt::Key_Tab) << false << 0;
    }
    void tastieraSulTabellone()
    {
        QFETCH(int, da);
        QFETCH(int, tasto);
        QFETCH(bool, ctrl);
        QFETCH(int, a);
        const std::optional<int> n = NumeriTastiera::dopoTasto(da, tasto, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        // 0 is not a number on the board, so it can stand for the empty result without being
        // confused with a real destination.
        QCOMPARE(n.value_or(0), a);
    }
};

QTEST_APPLESS_MAIN(TestSceltaNumeri)
#include "test_sistemi_scelta.moc"
