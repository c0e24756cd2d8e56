// The catalogue of systems, the stake check and the costs of a development.
#include "systems/Catalogo.h"
#include "systems/Costi.h"
#include <QTest>

// The catalogue, the stake and the costs are checked through free functions with no shared state.
// Expected texts use the Italian notation, dots between thousands and a comma before decimals, and
// must match to the character.
class TestCosti : public QObject
{
    Q_OBJECT
private slots:
    void catalogo();
    void puntata_data();
    void puntata();
    void costi_data();
    void costi();
    void notazione();
};

// Fixes the exact texts for some counts, then checks the number of entries and the leading count
// for every n from 11 to 30.
void TestCosti::catalogo()
{
    using namespace Catalogo;
    QCOMPARE(VociCatalogo(11), QStringList{QStringLiteral("11 numeri sistema Integrale")});
    QCOMPARE(VociCatalogo(14), (QStringList{QStringLiteral("14 numeri sistema Integrale"),
                                            QStringLiteral("14 numeri in 5 decine a garanzia 5 con 6 estratti"),
                                            QStringLiteral("14 numeri in 8 decine a garanzia 10 con 13 estratti"),
                                            QStringLiteral("14 numeri in 14 decine a garanzia 5 con 5 estratti"),
                                            QStringLiteral("14 numeri in 29 decine a garanzia 6 con 6 estratti")}));
    QCOMPARE(VociCatalogo(20).size(), 5);
    QCOMPARE(VociCatalogo(20).last(), QStringLiteral("20 numeri in 105 decine a garanzia 5 con 5 estratti"));
    QCOMPARE(VociCatalogo(25), (QStringList{QStringLiteral("25 numeri in 8 decine a garanzia 5 con 10 estratti"),
                                            QStringLiteral("25 numeri in 45 decine a garanzia 6 con 10 estratti")}));
    // These counts have no system, but the list still holds one entry, the message, so its size is
    // 1 and not 0.
    for (int n : {26, 28, 29})
        QCOMPARE(VociCatalogo(n), QStringList{QStringLiteral("Nessun sistema disponibile")});
    QCOMPARE(VociCatalogo(27), QStringList{QStringLiteral("27 numeri in 35 decine a garanzia 5 con 10 estratti")});
    QCOMPARE(VociCatalogo(30), QStringList{QStringLiteral("30 numeri in 40 decine a garanzia 5 con 9 estratti")});
    // Entries expected for 11 to 30 numbers, found at n - 11: for 14 the index is 3 and the size
    // is 5.
    const int attese[] = {1, 1, 5, 5, 2, 4, 2, 2, 2, 5, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1};
    for (int n = 11; n <= 30; ++n) {
        const QStringList v = VociCatalogo(n);
        QCOMPARE(v.size(), attese[n - 11]);
        // The comparison works both ways: up to 24 the full system must come first, and from 25 on
        // it must not.
        QCOMPARE(v.first() == VoceIntegrale(n), n <= 24);
        for (const QString &t : v)
            if (t != QLatin1String(NessunSistema))
                QCOMPARE(t.left(2).toInt(), n); // loading a system takes the count from here
    }
    // A count below the range gives an empty list, unlike 26, 28 and 29, which give the message.
    QVERIFY(VociCatalogo(10).isEmpty());
    QCOMPARE(ConteggiElementi().size(), 20);
    QCOMPARE(DidascaliaCatalogo(14), QStringLiteral("Sistemi disponibili con 14 numeri"));
    // The first argument is the position in the list and the second the count: only position 0
    // with at most 24 numbers is a full development.
    QVERIFY(SviluppoIntegrale(0, 24));
    QVERIFY(!SviluppoIntegrale(0, 25));
    QVERIFY(!SviluppoIntegrale(1, 14));
}

void TestCosti::puntata_data()
{
    // The rows show the value of each of the six boxes in order: 0,50, 1, 5, 3, 4 and 2. They are
    // not in ascending order, so the position matters.
    QTest::addColumn<QList<bool>>("spuntate");
    QTest::addColumn<QString>("label18");
    QTest::addColumn<double>("costo");
    QTest::addColumn<int>("rifiuto");
    QTest::newRow("1") << QList<bool>{false, true, false, false, false, false} << "1" << 100.0 << int(Costi::Puntata::Nessuno);
    // The cost of a column is the stake times 100: 0,50 + 1 gives the text "1,5" and 150.
    QTest::newRow("0,50 + 1") << QList<bool>{true, true, false, false, false, false} << "1,5" << 150.0 << int(Costi::Puntata::Nessuno);
    QTest::newRow("5+3+2") << QList<bool>{false, false, true, true, false, true} << "10" << 1000.0 << int(Costi::Puntata::Nessuno);
    // Ten is the highest stake accepted. At 11 the stake is refused, but the text and the cost are
    // still filled in.
    QTest::newRow("5+4+2") << QList<bool>{false, false, true, false, true, true} << "11" << 1100.0 << int(Costi::Puntata::OltreDieci);
    QTest::newRow("none") << QList<bool>{false, false, false, false, false, false} << "" << 0.0 << int(Costi::Puntata::Zero);
}

void TestCosti::puntata()
{
    QFETCH(QList<bool>, spuntate);
    QFETCH(QString, label18);
    QFETCH(double, costo);
    QFETCH(int, rifiuto);
    std::array<bool, 6> a{};
    // std::copy does not check the size of the target, so a row must never hold more than six
    // values.
    std::copy(spuntate.begin(), spuntate.end(), a.begin());
    const Costi::Puntata p = Costi::ControllaPuntata(a);
    QCOMPARE(int(p.rifiuto), rifiuto);
    // The label is to be updated exactly when there is a text for it, which includes the refused
    // stake of 11.
    QCOMPARE(p.aggiorna, !label18.isEmpty());
    QCOMPARE(p.label18, label18);
    QCOMPARE(p.CostoColonna, costo);
    QCOMPARE(p.messaggio, rifiuto == Costi::Puntata::Zero ? Costi::RifiutoZero
                          : rifiuto == Costi::Puntata::OltreDieci ? Costi::RifiutoOltreDieci : QString());
}

void TestCosti::costi_data()
{
    QTest::addColumn<qint64>("giocate");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("stake");
    // In order: columns played, columns of the full system, their two costs, the difference and
    // the percentage saved.
    QTest::addColumn<QStringList>("attesi"); // Label2, Label13, Label10, Label14, Label15, Label8
    const QString e = QStringLiteral("   €");
    QTest::newRow("24 at 2 euro") << qint64(1961256) << 24 << 200.0
        << QStringList{"1.961.256", "1.961.256", "3.922.512,00" + e, "3.922.512,00" + e, "0,00" + e, "0,00 %"};
    QTest::newRow("12 at 1 euro") << qint64(66) << 12 << 100.0
        << QStringList{"66", "66", "66,00" + e, "66,00" + e, "0,00" + e, "0,00 %"};
    // With nothing played the saving is the whole cost: 286 columns at 1 euro, 100 percent.
    QTest::newRow("none passes") << qint64(0) << 13 << 100.0
        << QStringList{"0", "286", "0,00" + e, "286,00" + e, "286,00" + e, "100,00 %"};
    // 16 numbers make 8008 columns; at 0,50 they cost 4004,00, the 1001 played cost 500,50, and
    // the 3503,50 saved is 87,5 percent.
    QTest::newRow("87.5 percent") << qint64(1001) << 16 << 50.0
        << QStringList{"1.001", "8.008", "500,50" + e, "4.004,00" + e, "3.503,50" + e, "87,50 %"};
}

void TestCosti::costi()
{
    QFETCH(qint64, giocate);
    QFETCH(int, n);
    QFETCH(double, stake);
    QFETCH(QStringList, attesi);
    // The full count is passed as formatted text, such as "8.008", so its dot must be taken as a
    // thousands separator and not as a decimal point.
    const TestiCosti t = VisualizzaCosti(giocate, Costi::TestoIntegrali(n), stake);
    QCOMPARE((QStringList{t.Label2, t.Label13, t.Label10, t.Label14, t.Label15, t.Label8}), attesi);
}

void TestCosti::notazione()
{
    // A column takes ten numbers: nine make none, ten make exactly one, and thirty make
    // 30.045.015.
    QCOMPARE(Costi::TestoIntegrali(9), QStringLiteral("0"));
    QCOMPARE(Costi::TestoIntegrali(10), QStringLiteral("1"));
    QCOMPARE(Costi::TestoIntegrali(30), QStringLiteral("30.045.015"));
    QCOMPARE(Costi::LeggiNumero(QStringLiteral("30.045.015")), 30045015.0);
    // Reading drops the thousands dots, takes the comma as the decimal mark and ignores the blanks
    // and euro sign at the end.
    QCOMPARE(Costi::LeggiNumero(QStringLiteral("3.922.512,00   €")), 3922512.0);
    QCOMPARE(Costi::LeggiNumero(QStringLiteral("1,5")), 1.5);
    // An empty text reads as zero and not as an error.
    QCOMPARE(Costi::LeggiNumero(QStringLiteral("")), 0.0);
    QCOMPARE(Costi::FormatoBreve(0.5), QStringLiteral("0,5"));
}

QTEST_APPLESS_MAIN(TestCosti)
#include "test_sistemi_costi.moc"
