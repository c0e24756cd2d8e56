// The scrutiny without its window: drawn numbers, work-file lines, hits by prize category, the
// winning-slip lines and the scan of the last draws of the archive.
#include "CartellaProva.h"
#include "systems/Spoglio.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString lista(const QVector<int> &v)
{
    QString t;
    for (int n : v)
        t += QString::number(n) + QLatin1Char(' ');
    return t;
}
QVector<int> da(int a, int b)
{
    QVector<int> v;
    for (int i = a; i <= b; ++i)
        v << i;
    return v;
}
// A work-file line as the development writes it.
QByteArray riga(int n, const QVector<int> &numeri)
{
    QByteArray r = QByteArray::number(n) + "\t>   ";
    for (int i = 0; i < numeri.size(); ++i)
        r += (i ? "-" : "") + QByteArray::number(numeri[i]);
    return r;
}
Maschera maschera(const QVector<int> &v) { return mascheraDi(v.begin(), v.end()); }
bool scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}
// 50 numbers, wheel by wheel, whose 10eLotto numbers are base+1 .. base+20 (base + 1..10 first).
QVector<int> ruote(int base)
{
    QVector<int> v;
    for (int w = 0; w < 10; ++w)
        v << base + w + 1 << base + w + 11 << (base + w + 21 - 1) % 90 + 1 << (base + w + 31 - 1) % 90 + 1
          << (base + w + 41 - 1) % 90 + 1;
    return v;
}
}

class TestSpoglio : public QObject
{
    Q_OBJECT
private slots:
    void sortitiDaiClic()
    {
        SortitiSpoglio s;
        for (int n : {23, 5, 17})
            QCOMPARE(s.alterna(n), SortitiSpoglio::Esito::Aggiunto);
        QCOMPARE(s.lista(), QStringLiteral("23 5 17 "));
        QCOMPARE(s.alterna(17), SortitiSpoglio::Esito::Tolto);
        QCOMPARE(s.lista(), QStringLiteral("5 23 "));
        QCOMPARE(s.quantita(), 2);
        s.alterna(5);
        s.alterna(23);
        QCOMPARE(s.lista(), QString());
        QCOMPARE(s.quantita(), 0);

        for (int n = 40; n >= 21; --n)
            s.alterna(n);
        QCOMPARE(s.quantita(), 20);
        QCOMPARE(s.alterna(7), SortitiSpoglio::Esito::Rifiutato);
        QCOMPARE(s.quantita(), 20);
        QVERIFY(!s.sortito(7));
        QCOMPARE(s.lista(), lista({40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21}));
        s.alterna(30);
        QCOMPARE(s.quantita(), 19);
        QCOMPARE(s.lista(), lista(da(21, 29) + da(31, 40)));
    }

    void caricaRifiutaColonneNonValide()
    {
        SortitiSpoglio s;
        s.alterna(3);
        std::array<quint8, 20> c{};
        for (int i = 0; i < 20; ++i)
            c[i] = quint8(60 - i);
        QVERIFY(s.carica(c));
        QCOMPARE(s.quantita(), 20);
        QVERIFY(!s.sortito(3));
        c[5] = c[4];
        QVERIFY(!s.carica(c));
        c[5] = 91;
        QVERIFY(!s.carica(c));
        QCOMPARE(s.quantita(), 20); // unchanged
    }

    void colonnaCasualeRipetibile()
    {
        Casuale().riparti();
        const auto a = ColonnaCasuale(Casuale());
        const auto b = ColonnaCasuale(Casuale());
        Casuale().riparti();
        QCOMPARE(ColonnaCasuale(Casuale()), a);
        QVERIFY(a != b);
        for (const auto &c : {a, b}) {
            Maschera m = 0;
            for (quint8 n : c) {
                QVERIFY(n >= 1 && n <= 90);
                m |= bitNumero(n);
            }
            QCOMPARE(contaBit(m), 20);
        }
    }

    void colonnaDaArchivio()
    {
        // Cagliari's first number equals Bari's: taken once, Firenze's first comes next.
        QVector<int> v = ruote(0);
        v[5] = v[0];
        const auto c = ColonnaDaArchivio(estrazione(5, 1, 2024, v));
        QVERIFY(c);
        QCOMPARE(int((*c)[0]), 1);
        QCOMPARE(int((*c)[1]), 3);
        v = ruote(0);
        v[45] = 0; // Venezia not drawn
        QVERIFY(!ColonnaDaArchivio(estrazione(5, 1, 2024, v)));
        QVERIFY(!ColonnaDaArchivio(estrazione(5, 1, 2024, QVector<int>(50, 7))));
    }

    void leggiSortiti_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QVector<int>>("numeri");
        QTest::newRow("list order kept") << "23 5 17 " << true << QVector<int>{23, 5, 17};
        QTest::newRow("twenty") << lista(da(71, 90)) << true << da(71, 90);
        QTest::newRow("empty") << "" << false << QVector<int>{};
        QTest::newRow("only blank") << " " << false << QVector<int>{};
        QTest::newRow("not a number") << "4 x 9 " << false << QVector<int>{};
        QTest::newRow("zero") << "4 0 9 " << false << QVector<int>{};
        QTest::newRow("above 90") << "4 91 " << false << QVector<int>{};
        QTest::newRow("repeated") << "4 9 4 " << false << QVector<int>{};
        QTest::newRow("double blank") << "4  9 " << false << QVector<int>{};
        QTest::newRow("twenty-one") << lista(da(1, 21)) << false << QVector<int>{};
        QTest::newRow("no trailing blank") << "4 9" << false << QVector<int>{};
    }
    void leggiSortiti()
    {
        QFETCH(QString, testo);
        QFETCH(bool, valida);
        QFETCH(QVector<int>, numeri);
        const LetturaSortiti l = LeggiSortiti(testo);
        QCOMPARE(l.valida, valida);
        QCOMPARE(l.numeri, numeri);
        QCOMPARE(l.maschera, mascheraDi(numeri.begin(), numeri.end()));
    }

    void leggiColonna_data()
    {
        QTest::addColumn<QByteArray>("riga");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QVector<int>>("numeri");
        QTest::newRow("work file line") << riga(7, da(1, 10)) << int(ColonnaLetta::Colonna) << da(1, 10);
        QTest::newRow("no >") << QByteArray("1\t  1-2-3") << int(ColonnaLetta::SenzaColonna) << QVector<int>{};
        QTest::newRow("empty") << QByteArray() << int(ColonnaLetta::SenzaColonna) << QVector<int>{};
        QTest::newRow("eleven numbers") << riga(1, da(1, 11)) << int(ColonnaLetta::NonConforme) << QVector<int>{};
        QTest::newRow("above 255") << riga(1, {1, 2, 300}) << int(ColonnaLetta::NonConforme) << QVector<int>{};
        QTest::newRow("short line, no leftovers") << riga(1, {4, 5}) << int(ColonnaLetta::Colonna) << QVector<int>{4, 5};
        QTest::newRow("trailing text and hyphen") << QByteArray("3\t>  12a-x7- 8 -") << int(ColonnaLetta::Colonna)
                                                  << QVector<int>{12, 8};
        QTest::newRow("later > passed over") << QByteArray("1\t> 1>-2") << int(ColonnaLetta::Colonna) << QVector<int>{1, 2};
        QTest::newRow("91..255 never hit") << riga(1, {200, 91, 90}) << int(ColonnaLetta::Colonna) << QVector<int>{90};
    }
    void leggiColonna()
    {
        QFETCH(QByteArray, riga);
        QFETCH(int, esito);
        QFETCH(QVector<int>, numeri);
        const ColonnaLetta c = LeggiColonna(riga);
        QCOMPARE(int(c.esito), esito);
        if (esito == ColonnaLetta::Colonna)
            QCOMPARE(c.maschera, mascheraDi(numeri.begin(), numeri.end()));
    }

    void categorie()
    {
        const int attese[12] = {0, -1, -1, -1, -1, 1, 2, 3, 4, 5, 6, -1};
        for (int h = 0; h <= 11; ++h)
            QCOMPARE(CategoriaSpoglio(h), attese[h]);
        QCOMPARE(RigaVincente(1, 7), QStringLiteral("\tPunti 5       Schedina N° 7"));
        QCOMPARE(RigaVincente(6, 12), QStringLiteral("\tPunti 10       Schedina N° 12"));
    }

    void spoglio_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("sortiti");
        QTest::addColumn<QVector<qint64>>("conteggi");
        QTest::addColumn<QStringList>("vincenti");
        // Drawn 1..20 against hand-worked columns: 10, 0, 5, 6, 3, 9, 7 and 8 hits.
        QByteArray f;
        const QVector<QVector<int>> colonne{da(1, 10), da(21, 30), da(1, 5) + da(21, 25), da(1, 6) + da(21, 24),
                                            da(1, 3) + da(21, 27), da(1, 9) + QVector<int>{90},
                                            da(14, 20) + da(50, 52), da(13, 20) + QVector<int>{89, 90}};
        for (int i = 0; i < colonne.size(); ++i)
            f += riga(i + 1, colonne[i]) + "\r\n";
        QTest::newRow("every category") << f << lista(da(1, 20)) << QVector<qint64>{1, 1, 1, 1, 1, 1, 1}
                                        << QStringList{"\tPunti 10       Schedina N° 1", "\tPunti 0       Schedina N° 2",
                                                       "\tPunti 5       Schedina N° 3", "\tPunti 6       Schedina N° 4",
                                                       "\tPunti 9       Schedina N° 6", "\tPunti 7       Schedina N° 7",
                                                       "\tPunti 8       Schedina N° 8"};
        // Twelve drawn numbers only: empty slots never match.
        QTest::newRow("twelve drawn") << f << lista(da(1, 12)) << QVector<qint64>{3, 1, 1, 0, 0, 1, 1}
                                      << QStringList{"\tPunti 0       Schedina N° 2", "\tPunti 5       Schedina N° 3",
                                                     "\tPunti 0       Schedina N° 7", "\tPunti 0       Schedina N° 8",
                                                     "\tPunti 6       Schedina N° 4", "\tPunti 9       Schedina N° 6",
                                                     "\tPunti 10       Schedina N° 1"};
        // An empty line takes a slip number but scores nothing; the next column is slip 3.
        QTest::newRow("empty line") << QByteArray(riga(1, da(1, 10)) + "\r\n\r\n" + riga(3, da(81, 90)) + "\r\n")
                                    << lista(da(1, 20)) << QVector<qint64>{1, 0, 0, 0, 0, 0, 1}
                                    << QStringList{"\tPunti 10       Schedina N° 1", "\tPunti 0       Schedina N° 3"};
    }
    void spoglio()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, sortiti);
        QFETCH(QVector<qint64>, conteggi);
        QFETCH(QStringList, vincenti);
        QTemporaryDir d;
        const QString p = d.filePath(QStringLiteral("Filen"));
        QVERIFY(scrivi(p, file));
        QStringList righe;
        GanciSpoglio g;
        g.vincente = [&](const QString &r) { righe << r; };
        const RisultatoSpoglio r = SpoglioSviluppo(p, LeggiSortiti(sortiti).maschera, g);
        QCOMPARE(r.esito, RisultatoSpoglio::Finito);
        QCOMPARE(QVector<qint64>(r.conteggi.begin(), r.conteggi.end()), conteggi);
        righe.sort();
        vincenti.sort();
        QCOMPARE(righe, vincenti);
        QVERIFY(!QFile::exists(p));
        // A second run gives the same counts: nothing accumulates.
        QVERIFY(scrivi(p, file));
        QCOMPARE(SpoglioSviluppo(p, LeggiSortiti(sortiti).maschera, {}).conteggi, r.conteggi);
    }

    void spoglioSviluppoIntegrale()
    {
        // The 66 integral columns of 1..12 against drawn 1..8 and 31..42: a column's hits are 8 less
        // those of its two left-out numbers that lie in 1..8.
        QTemporaryDir d;
        const QString p = d.filePath(QStringLiteral("Filen"));
        QByteArray f;
        int n = 0;
        for (int a = 1; a <= 12; ++a)
            for (int b = a + 1; b <= 12; ++b) {
                QVector<int> c;
                for (int x = 1; x <= 12; ++x)
                    if (x != a && x != b)
                        c << x;
                f += riga(++n, c) + "\r\n";
            }
        QVERIFY(scrivi(p, f));
        const RisultatoSpoglio r = SpoglioSviluppo(p, LeggiSortiti(lista(da(1, 8) + da(31, 42))).maschera, {});
        QCOMPARE(r.righe, qint64(66));
        // 8 hits: both left out among 9..12 (6); 7: one among 1..8 (8*4 = 32); 6: both among 1..8 (28).
        QCOMPARE(r.conteggi[4], qint64(6));
        QCOMPARE(r.conteggi[3], qint64(32));
        QCOMPARE(r.conteggi[2], qint64(28));
        QCOMPARE(r.conteggi[0] + r.conteggi[1] + r.conteggi[5] + r.conteggi[6], qint64(0));
    }

    void spoglioFallito()
    {
        QTemporaryDir d;
        const QString p = d.filePath(QStringLiteral("Filen"));
        // A line with eleven numbers: an error, counts so far kept, the file gone.
        QVERIFY(scrivi(p, riga(1, da(1, 10)) + "\r\n" + riga(2, da(1, 11)) + "\r\n" + riga(3, da(1, 10)) + "\r\n"));
        RisultatoSpoglio r = SpoglioSviluppo(p, LeggiSortiti(lista(da(1, 20))).maschera, {});
        QCOMPARE(r.esito, RisultatoSpoglio::Errore);
        QCOMPARE(r.conteggi[6], qint64(1));
        QVERIFY(!QFile::exists(p));
        // A missing file.
        QCOMPARE(SpoglioSviluppo(p, 0, {}).esito, RisultatoSpoglio::Errore);
        // A stop after the first line.
        QVERIFY(scrivi(p, riga(1, da(1, 10)) + "\r\n" + riga(2, da(1, 10)) + "\r\n"));
        bool stop = false;
        GanciSpoglio g;
        g.interrompi = &stop;
        g.eventi = [&] { stop = true; };
        r = SpoglioSviluppo(p, LeggiSortiti(lista(da(1, 20))).maschera, g);
        QCOMPARE(r.esito, RisultatoSpoglio::Interrotto);
        QCOMPARE(r.conteggi[6], qint64(1));
        QVERIFY(!QFile::exists(p));
    }

    void spoglioArchivio()
    {
        // Five draws: 10eLotto numbers 1..20, 21..40, none (Roma not drawn), 41..60, 61..80.
        QVector<RecordEstrazione> a;
        a << estrazione(5, 1, 2024, ruote(0)) << estrazione(6, 1, 2024, ruote(20));
        QVector<int> vuota = ruote(40);
        vuota[35] = 0;
        a << estrazione(9, 1, 2024, vuota) << estrazione(10, 1, 2024, ruote(40)) << estrazione(11, 1, 2024, ruote(60));
        // Chosen 1..12: 12 hits in draw 101 (no class), 0 in the others.
        const QVector<int> scelti = da(1, 12);
        const QVector<Maschera> colonne{maschera(da(1, 10)),
                                        maschera(da(3, 12)),
                                        maschera(da(16, 25)),
                                        maschera(da(81, 90))};
        const RisultatoSpoglioArchivio r = SpoglioArchivio(a, 101, scelti, colonne, {});
        QVERIFY(!r.interrotto);
        QCOMPARE(r.righe.size(), 4);
        QCOMPARE(r.righe[0].estrazione, 105);
        QCOMPARE(r.righe[3].estrazione, 101);
        QCOMPARE(r.righe[2].estrazione, 102);
        QCOMPARE(r.righe[3].data(), QStringLiteral("5/1/2024"));
        QCOMPARE(r.righe[3].testoColonna().left(12), QStringLiteral("1-2-3-4-5-6-"));
        QVERIFY(r.righe[3].testoColonna().endsWith(QLatin1String("20-")));
        // Draw 101: 10 hits, 10 hits, 5 hits, 0 hits; chosen numbers 12 hits: no class.
        QCOMPARE(r.righe[3].sviluppo, (std::array<qint64, 7>{1, 1, 0, 0, 0, 0, 2}));
        QCOMPARE(r.righe[3].pronostico, (std::array<int, 7>{}));
        // Draw 102 (21..40): 0, 0, 5, 0 hits; chosen 0 hits.
        QCOMPARE(r.righe[2].sviluppo, (std::array<qint64, 7>{3, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(r.righe[2].pronostico, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 0}));
        // A stop ends the scan without rows.
        bool stop = true;
        GanciSpoglioArchivio g;
        g.interrompi = &stop;
        QVERIFY(SpoglioArchivio(a, 101, scelti, colonne, g).interrotto);
    }

    void leggiColonneFile()
    {
        QTemporaryDir d;
        const QString p = d.filePath(QStringLiteral("Filen"));
        QVERIFY(scrivi(p, riga(1, da(1, 10)) + "\r\n\r\n" + riga(2, da(5, 14)) + "\r\n"));
        QVector<Maschera> c;
        QVERIFY(LeggiColonneFile(p, c));
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[1], maschera(da(5, 14)));
        QVERIFY(scrivi(p, riga(1, da(1, 11)) + "\r\n"));
        QVERIFY(!LeggiColonneFile(p, c));
        QVERIFY(!LeggiColonneFile(d.filePath(QStringLiteral("nessuno")), c));
    }
};

QTEST_APPLESS_MAIN(TestSpoglio)
#include "test_sistemi_spoglio.moc"
