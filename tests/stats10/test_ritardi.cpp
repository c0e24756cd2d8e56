#include "stats10/Ritardi.h"
#include <QTest>

class TestRitardi : public QObject
{
    Q_OBJECT
private slots:
    void regolaDiGruppo_data();
    void regolaDiGruppo();
    void pesi();
};

void TestRitardi::regolaDiGruppo_data()
{
    QTest::addColumn<QVector<int>>("h");          // numbers of the group in each counted draw
    QTest::addColumn<QVector<int>>("attesi");     // Attuale, Storico, Sortite for ambo, terno, quaterna, cinquina
    QTest::addColumn<QStringList>("storici");     // the four "Storico" texts
    QTest::addColumn<QVector<bool>>("evidenziati");

    QTest::newRow("never hit") << QVector<int>{0, 1, 1, 0}
                               << QVector<int>{4, 0, 0, 4, 0, 0, 4, 0, 0, 4, 0, 0}
                               << QStringList{"--", "--", "--", "--"} << QVector<bool>{false, false, false, false};
    QTest::newRow("hit in the first draw only") << QVector<int>{2, 0, 1}
                               << QVector<int>{2, 0, 1, 3, 0, 0, 3, 0, 0, 3, 0, 0}
                               << QStringList{"0", "--", "--", "--"} << QVector<bool>{true, false, false, false};
    QTest::newRow("hit in every draw") << QVector<int>{2, 3, 2}
                               << QVector<int>{0, 0, 5, 1, 1, 1, 3, 0, 0, 3, 0, 0}
                               << QStringList{"0", "1", "--", "--"} << QVector<bool>{false, false, false, false};
    QTest::newRow("current equals maximum") << QVector<int>{0, 0, 2, 1, 1}
                               << QVector<int>{2, 2, 1, 5, 0, 0, 5, 0, 0, 5, 0, 0}
                               << QStringList{"2", "--", "--", "--"} << QVector<bool>{false, false, false, false};
    QTest::newRow("one more draw goes beyond") << QVector<int>{0, 0, 2, 1, 1, 0}
                               << QVector<int>{3, 2, 1, 6, 0, 0, 6, 0, 0, 6, 0, 0}
                               << QStringList{"2", "--", "--", "--"} << QVector<bool>{true, false, false, false};
    QTest::newRow("three numbers") << QVector<int>{3}
                               << QVector<int>{0, 0, 3, 0, 0, 1, 1, 0, 0, 1, 0, 0}
                               << QStringList{"0", "0", "--", "--"} << QVector<bool>{false, false, false, false};
    QTest::newRow("seven count as five") << QVector<int>{0, 7}
                               << QVector<int>{0, 1, 10, 0, 1, 10, 0, 1, 5, 0, 1, 1}
                               << QStringList{"1", "1", "1", "1"} << QVector<bool>{false, false, false, false};
    QTest::newRow("shorter delay keeps the maximum") << QVector<int>{0, 0, 0, 2, 0, 2}
                               << QVector<int>{0, 3, 2, 6, 0, 0, 6, 0, 0, 6, 0, 0}
                               << QStringList{"3", "--", "--", "--"} << QVector<bool>{false, false, false, false};
    QTest::newRow("four then five") << QVector<int>{4, 1, 5}
                               << QVector<int>{0, 1, 16, 0, 1, 14, 0, 1, 6, 0, 2, 1}
                               << QStringList{"1", "1", "1", "2"} << QVector<bool>{false, false, false, false};
}

void TestRitardi::regolaDiGruppo()
{
    QFETCH(QVector<int>, h);
    QFETCH(QVector<int>, attesi);
    QFETCH(QStringList, storici);
    QFETCH(QVector<bool>, evidenziati);
    ContatoriGruppo g;
    for (int x : h)
        AggiornaRitardi(g, x);
    QVector<int> ottenuti;
    QStringList testi;
    QVector<bool> segni;
    for (int k = 2; k <= 5; ++k) {
        ottenuti << g[k].Attuale << g[k].Storico << g[k].Sortite;
        testi << testoStorico(g[k]);
        segni << storicoSuperato(g[k]);
    }
    QCOMPARE(ottenuti, attesi);
    QCOMPARE(testi, storici);
    QCOMPARE(segni, evidenziati);
}

void TestRitardi::pesi()
{
    // C(min(h,5),k)
    const int attesi[11][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {3, 1, 0, 0}, {6, 4, 1, 0}, {10, 10, 5, 1},
                               {10, 10, 5, 1}, {10, 10, 5, 1}, {10, 10, 5, 1}, {10, 10, 5, 1}, {10, 10, 5, 1}};
    for (int h = 0; h <= 10; ++h)
        for (int k = 2; k <= 5; ++k)
            QCOMPARE(pesoGruppo(h, k), attesi[h][k - 2]);
}

QTEST_APPLESS_MAIN(TestRitardi)
#include "test_ritardi.moc"
