/*
 * Checks the number lists of NumeriFormazione and the bit masks of mascheraFormazione for the
 * formations of 1..90. Slots ending in _data fill a table, and the slot of the same name runs once
 * per row of it; the last two slots have no table. The tests look at the same formations from
 * several sides: coverage without gaps, membership of single numbers, exact order of the lists,
 * and what an index out of range gives. They share no state, so their order does not matter.
 */
#include "stats10/Formazioni.h"
#include <QTest>

// QTest keeps table cells by metatype, so addColumn and QFETCH need the enum declared as one.
Q_DECLARE_METATYPE(TipoFormazione)

class TestFormazioni : public QObject
{
    Q_OBJECT
private slots:
    void partizioni_data();
    void partizioni();
    void appartenenza_data();
    void appartenenza();
    void elenchi_data();
    void elenchi();
    void gemelliSonoTerziRadicali();
    void fuoriIndice();
};

void TestFormazioni::partizioni_data()
{
    // da and a are the first and last valid index. Indices times members must give 90: decades
    // 0..8 are 9 x 10, cadences 1..10 are 10 x 9.
    QTest::addColumn<TipoFormazione>("tipo");
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("membri");
    QTest::newRow("decine") << TipoFormazione::Decina << 0 << 8 << 10;
    QTest::newRow("figure") << TipoFormazione::Figura << 1 << 9 << 10;
    QTest::newRow("cadenze") << TipoFormazione::Cadenza << 1 << 10 << 9;
    QTest::newRow("controfigure") << TipoFormazione::Controfigura << 1 << 10 << 9;
}

// Each kind divides 1..90: every number in exactly one formation, no 0, no repeats.
void TestFormazioni::partizioni()
{
    QFETCH(TipoFormazione, tipo);
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(int, membri);
    // One slot more than 90, so that a number is its own index; slot 0 stays unused.
    int volte[91] = {};
    for (int i = da; i <= a; ++i) {
        const auto v = NumeriFormazione(tipo, i);
        QCOMPARE(v.size(), membri);
        for (quint8 n : v) {
            // Must come before the increment: QVERIFY leaves the function on failure, which keeps
            // n inside volte.
            QVERIFY(n >= 1 && n <= 90);
            ++volte[n];
        }
        // The mask must hold as many bits as the list has numbers.
        QCOMPARE(contaBit(mascheraFormazione(tipo, i)), membri);
    }
    for (int n = 1; n <= 90; ++n)
        QVERIFY2(volte[n] == 1, qPrintable(QString::number(n)));
}

void TestFormazioni::appartenenza_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("decina");
    QTest::addColumn<int>("figura");
    QTest::addColumn<int>("cadenza");
    QTest::addColumn<int>("controfigura");
    QTest::addColumn<bool>("pari");
    QTest::addColumn<int>("fascia"); // 0: 1-30, 1: 31-60, 2: 61-90
    // The rows sit on borders: 90 falls in decade 0 and cadence 10, and in controfigura 2 because
    // 2 + 8 x 11 = 90. 11 and 88 close controfigure 3 and 10, and 30 and 31 lie on either side of
    // a range limit.
    QTest::newRow("90") << 90 << 0 << 9 << 10 << 2 << true << 2;
    QTest::newRow("11") << 11 << 1 << 2 << 1 << 3 << false << 0;
    QTest::newRow("88") << 88 << 8 << 7 << 8 << 10 << true << 2;
    QTest::newRow("1") << 1 << 0 << 1 << 1 << 1 << false << 0;
    QTest::newRow("30") << 30 << 3 << 3 << 10 << 8 << true << 0;
    QTest::newRow("31") << 31 << 3 << 4 << 1 << 9 << false << 1;
}

void TestFormazioni::appartenenza()
{
    QFETCH(int, numero);
    QFETCH(int, decina);
    QFETCH(int, figura);
    QFETCH(int, cadenza);
    QFETCH(int, controfigura);
    QFETCH(bool, pari);
    QFETCH(int, fascia);
    const Maschera b = bitNumero(numero);
    QVERIFY(mascheraFormazione(TipoFormazione::Decina, decina) & b);
    QVERIFY(mascheraFormazione(TipoFormazione::Figura, figura) & b);
    QVERIFY(mascheraFormazione(TipoFormazione::Cadenza, cadenza) & b);
    QVERIFY(mascheraFormazione(TipoFormazione::Controfigura, controfigura) & b);
    QCOMPARE(bool(mascheraFormazione(TipoFormazione::Pari) & b), pari);
    QCOMPARE(bool(mascheraFormazione(TipoFormazione::Dispari) & b), !pari);
    // The order must match the codes of the fascia column, since the loop compares the position
    // with it.
    const TipoFormazione fasce[3] = {TipoFormazione::Range1_30, TipoFormazione::Range31_60, TipoFormazione::Range61_90};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bool(mascheraFormazione(fasce[i]) & b), i == fascia);
}

void TestFormazioni::elenchi_data()
{
    QTest::addColumn<TipoFormazione>("tipo");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QVector<int>>("membri");
    // Order counts here, unlike in a mask: 90 leads decade 0, and controfigura 3 ends with 11
    // after 80.
    QTest::newRow("decina 0") << TipoFormazione::Decina << 0 << QVector<int>{90, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("cadenza 10") << TipoFormazione::Cadenza << 10 << QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90};
    QTest::newRow("controfigura 1") << TipoFormazione::Controfigura << 1 << QVector<int>{1, 12, 23, 34, 45, 56, 67, 78, 89};
    QTest::newRow("controfigura 2") << TipoFormazione::Controfigura << 2 << QVector<int>{2, 13, 24, 35, 46, 57, 68, 79, 90};
    QTest::newRow("controfigura 3") << TipoFormazione::Controfigura << 3 << QVector<int>{3, 14, 25, 36, 47, 58, 69, 80, 11};
    QTest::newRow("controfigura 10") << TipoFormazione::Controfigura << 10 << QVector<int>{10, 21, 32, 43, 54, 65, 76, 87, 88};
    QTest::newRow("figura 9") << TipoFormazione::Figura << 9 << QVector<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90};
    QTest::newRow("radicale 3") << TipoFormazione::Radicale << 3 << QVector<int>{3, 30, 33, 39};
    QTest::newRow("gemelli") << TipoFormazione::Gemelli << 0 << QVector<int>{11, 22, 33, 44, 55, 66, 77, 88};
}

void TestFormazioni::elenchi()
{
    QFETCH(TipoFormazione, tipo);
    QFETCH(int, indice);
    QFETCH(QVector<int>, membri);
    const auto v = NumeriFormazione(tipo, indice);
    QCOMPARE(QVector<int>(v.begin(), v.end()), membri);
}

void TestFormazioni::gemelliSonoTerziRadicali()
{
    QVector<int> terzi;
    // Position 2 holds the twin: radical 3 is 3, 30, 33, 39 and gives 33.
    for (int r = 1; r <= 8; ++r)
        terzi.append(NumeriFormazione(TipoFormazione::Radicale, r).at(2));
    const auto g = NumeriFormazione(TipoFormazione::Gemelli);
    QCOMPARE(QVector<int>(g.begin(), g.end()), terzi);
    QCOMPARE(NumeriFormazione(TipoFormazione::Pari).size(), 45);
    QCOMPARE(NumeriFormazione(TipoFormazione::Dispari).size(), 45);
}

void TestFormazioni::fuoriIndice()
{
    // Each index lies just outside its kind's range, and the answer is an empty list.
    QVERIFY(NumeriFormazione(TipoFormazione::Decina, 9).isEmpty());
    QVERIFY(NumeriFormazione(TipoFormazione::Figura, 0).isEmpty());
    QVERIFY(NumeriFormazione(TipoFormazione::Cadenza, 11).isEmpty());
    QVERIFY(NumeriFormazione(TipoFormazione::Radicale, 9).isEmpty());
    // 0 stands for an empty place and belongs to no formation.
    for (auto t : {TipoFormazione::Pari, TipoFormazione::Dispari, TipoFormazione::Range1_30, TipoFormazione::Decina})
        QVERIFY(!(mascheraFormazione(t, 0) & bitNumero(0)));
}

// No application object is needed, as only plain functions are called.
QTEST_APPLESS_MAIN(TestFormazioni)
#include "test_formazioni.moc"
