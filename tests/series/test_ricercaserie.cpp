/*
 * Checks the counting behind the series search: for each number of a series, and for each class of
 * two to ten numbers, the present delay, the longest delay ended by a hit, and the hits. Small
 * draws built by hand give results that can be worked out on paper; random draws and the real
 * archive are compared with a second derivation kept here. In that derivation estratti turns a
 * draw into its twenty numbers or rejects it, and daColpi turns the hits per draw into the three
 * counters. The order of the draws matters throughout, since a delay is a run of consecutive
 * misses.
 */
#include "CartellaProva.h"
#include "core/ArchivioFile.h"
#include "series/RicercaSerie.h"
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

namespace {
using Terna = QVector<qint64>; // ritardo, storico, sortite

// A draw whose 10eLotto numbers are exactly `venti`: they stand at positions 1 and 2 of the wheels.
RecordEstrazione estrazioneDi(const QVector<int> &venti)
{
    // Ten wheels of five numbers: position p of wheel w, both from 0, is at w * 5 + p.
    QVector<int> n(50);
    for (int w = 0; w < 10; ++w) {
        n[w * 5] = venti[w];
        n[w * 5 + 1] = venti[10 + w];
        // The last three positions repeat numbers already placed. They have to be valid, or the
        // draw would be rejected, but they add nothing new to the twenty.
        for (int p = 2; p < 5; ++p)
            n[w * 5 + p] = venti[(w + p) % 20];
    }
    return estrazione(1, 1, 2000, n);
}
// Twenty consecutive numbers from primo, which can be 71 at most: da(71) ends at 90.
QVector<int> da(int primo)
{
    QVector<int> v;
    for (int i = 0; i < 20; ++i)
        v.append(primo + i);
    return v;
}
// The second wheel has only zeros, as if not drawn, and that makes the whole draw unusable.
RecordEstrazione senzaCagliari()
{
    RecordEstrazione r = estrazioneDi(da(1));
    for (int p = 1; p <= 5; ++p)
        r.setNumero(p, 2, 0);
    return r;
}
RecordEstrazione pocheDistinte() // 50 numbers, 15 different
{
    QVector<int> n(50);
    // Each number is valid, from 1 to 15; the draw is unusable only because twenty different ones
    // cannot be found.
    for (int i = 0; i < 50; ++i)
        n[i] = 1 + i % 15;
    return estrazione(2, 1, 2000, n);
}
Terna terna(const ContatoreSerie &c) { return {c.ritardo, c.storico, c.sortite}; }

// Independent derivation: scan positions then wheels, skipping repeats.
bool estratti(const RecordEstrazione &r, QVector<int> &out)
{
    out.clear();
    // One missing or invalid number rejects the whole draw, before anything is collected.
    for (int w = 1; w <= 10; ++w)
        for (int p = 1; p <= 5; ++p)
            if (r.numero(1, w) == 0 || r.numero(p, w) < 1 || r.numero(p, w) > 90)
                return false;
    // The order of the loops decides the result: the first position of all wheels comes before any
    // second position, and collecting stops at twenty.
    for (int p = 1; p <= 5; ++p)
        for (int w = 1; w <= 10; ++w)
            if (out.size() < 20 && !out.contains(r.numero(p, w)))
                out.append(r.numero(p, w));
    // With fewer than twenty different numbers the draw does not count, and what is in out must
    // not be used.
    return out.size() == 20;
}

// Delay convention from the list of hit flags: the maximum is the longest run of misses that a hit ended.
Terna daColpi(const QVector<qint64> &colpi)
{
    // For 1, 0, 0, 1, 0 the run of two misses is closed by the second hit, giving longest delay 2,
    // then one miss stays open: the result is {1, 2, 2}. An element greater than 1 adds that many
    // hits but closes a single run.
    qint64 corsa = 0, massimo = 0, sortite = 0;
    for (qint64 c : colpi) {
        if (c > 0) {
            massimo = std::max(massimo, corsa);
            corsa = 0;
            sortite += c;
        } else {
            ++corsa;
        }
    }
    return {corsa, massimo, sortite};
}
}

class TestRicercaSerie : public QObject
{
    Q_OBJECT
private slots:
    void casi_data();
    void casi();
    void estrazioniInutilizzabiliNonContano();
    void evidenziazione_data();
    void evidenziazione();
    void numeroFuoriIntervalloMaiEstratto();
    void controlloForzaBruta();
    void intervalloDelFile();
    void archivioRealeSommeDiClassi();
};

void TestRicercaSerie::casi_data()
{
    QTest::addColumn<QVector<QVector<int>>>("estrazioni");
    QTest::addColumn<QVector<int>>("serie");
    QTest::addColumn<QVector<Terna>>("numeri");
    QTest::addColumn<QVector<Terna>>("classi"); // AMBO .. DECINA
    // What one draw can give: a hit leaves no delay, a miss leaves a delay of 1 with no longest
    // delay yet.
    const Terna colpo{0, 0, 1}, mancato{1, 0, 0};
    // Three of the four numbers are in the draw: they form 3 pairs and 1 triple, and the classes
    // from four upwards are missed.
    QTest::newRow("one usable draw")
        << QVector<QVector<int>>{da(1)} << QVector<int>{1, 2, 3, 50}
        << QVector<Terna>{colpo, colpo, colpo, mancato}
        << QVector<Terna>{{0, 0, 3}, {0, 0, 1}, mancato, mancato, mancato, mancato, mancato, mancato, mancato};
    // Four numbers drawn give 6 pairs, 4 triples and 1 group of four. The two that were not drawn
    // stand at the ends, so their place in the series is checked too.
    QTest::newRow("four of the series")
        << QVector<QVector<int>>{da(1)} << QVector<int>{60, 1, 2, 3, 4, 50}
        << QVector<Terna>{mancato, colpo, colpo, colpo, colpo, mancato}
        << QVector<Terna>{{0, 0, 6}, {0, 0, 4}, {0, 0, 1}, mancato, mancato, mancato, mancato, mancato, mancato};
    QVector<Terna> tutte, classi;
    for (int i = 0; i < 20; ++i)
        tutte.append(colpo);
    // The ways to choose k numbers out of 20, for k from 2 to 10: 190 pairs up to 184756 groups of
    // ten.
    for (qint64 v : {190, 1140, 4845, 15504, 38760, 77520, 125970, 167960, 184756})
        classi.append({0, 0, v});
    QTest::newRow("series equal to the draw") << QVector<QVector<int>>{da(71)} << da(71) << tutte << classi;
    // Hit, miss, hit: delay 0, longest delay 1, two hits. Two numbers cannot form a class above
    // AMBO, so those classes are late by all three draws.
    QTest::newRow("two numbers, three draws")
        << QVector<QVector<int>>{da(1), da(41), da(1)} << QVector<int>{5, 6}
        << QVector<Terna>{{0, 1, 2}, {0, 1, 2}}
        << QVector<Terna>{{0, 1, 2}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}};
}

void TestRicercaSerie::casi()
{
    QFETCH(QVector<QVector<int>>, estrazioni);
    QFETCH(QVector<int>, serie);
    QFETCH(QVector<Terna>, numeri);
    QFETCH(QVector<Terna>, classi);
    QVector<RecordEstrazione> a;
    for (const auto &v : estrazioni)
        a.append(estrazioneDi(v));
    const RisultatoRicercaSerie r = CalcolaRicercaSerie(a.constData(), a.size(), serie);
    QCOMPARE(r.estrazioniUsate, estrazioni.size());
    QCOMPARE(r.numeri.size(), serie.size());
    for (int i = 0; i < serie.size(); ++i)
        QCOMPARE(terna(r.numeri[i]), numeri[i]);
    // classi is indexed by the size of the class, from 2 to 10, while the expected list starts at
    // 0.
    for (int k = 2; k <= 10; ++k)
        QCOMPARE(terna(r.classi[k]), classi[k - 2]);
}

void TestRicercaSerie::estrazioniInutilizzabiliNonContano()
{
    const QVector<int> serie{1, 2, 3, 4, 30, 45};
    const QVector<RecordEstrazione> pulite{estrazioneDi(da(1)), estrazioneDi(da(41)), estrazioneDi(da(3))};
    // The same three usable draws in the same order, with unusable ones before, between and after
    // them.
    QVector<RecordEstrazione> sporche{senzaCagliari(), estrazioneDi(da(1)), pocheDistinte(), estrazioneDi(da(41)),
                                      senzaCagliari(), estrazioneDi(da(3)), pocheDistinte()};
    RecordEstrazione fuori = estrazioneDi(da(1));
    fuori.setNumero(5, 7, 91); // a damaged number: the draw is passed over, never indexed
    sporche.append(fuori);
    const auto a = CalcolaRicercaSerie(pulite.constData(), pulite.size(), serie);
    const auto b = CalcolaRicercaSerie(sporche.constData(), sporche.size(), serie);
    // Three out of eight. Equal counters then show that a rejected draw neither lengthens a delay
    // nor breaks a run.
    QCOMPARE(b.estrazioniUsate, 3);
    QCOMPARE(b.numeri, a.numeri);
    QCOMPARE(b.classi, a.classi);
}

void TestRicercaSerie::evidenziazione_data()
{
    QTest::addColumn<QVector<QVector<int>>>("estrazioni");
    QTest::addColumn<Terna>("atteso"); // number 1
    QTest::addColumn<bool>("evidenziato");
    const auto colpo = da(1), vuota = da(41);
    // The rule under test is delay not less than longest delay: after hit, miss, hit, miss both
    // are 1, and equality is enough.
    QTest::newRow("delay equal to the maximum") << QVector<QVector<int>>{colpo, vuota, colpo, vuota} << Terna{1, 1, 2} << true;
    QTest::newRow("delay above the maximum") << QVector<QVector<int>>{colpo, vuota, colpo, vuota, vuota} << Terna{2, 1, 2} << true;
    QTest::newRow("delay below the maximum") << QVector<QVector<int>>{colpo, vuota, vuota, colpo, vuota} << Terna{1, 2, 2} << false;
    QTest::newRow("never drawn") << QVector<QVector<int>>{vuota, vuota, vuota} << Terna{3, 0, 0} << true;
    // The three misses at the end are not closed by a hit, so the longest delay stays 0 and the
    // delay of 3 exceeds it.
    QTest::newRow("running delay not folded in") << QVector<QVector<int>>{colpo, vuota, vuota, vuota} << Terna{3, 0, 1} << true;
}

void TestRicercaSerie::evidenziazione()
{
    QFETCH(QVector<QVector<int>>, estrazioni);
    QFETCH(Terna, atteso);
    QFETCH(bool, evidenziato);
    QVector<RecordEstrazione> a;
    for (const auto &v : estrazioni)
        a.append(estrazioneDi(v));
    const auto r = CalcolaRicercaSerie(a.constData(), a.size(), {1, 2});
    QCOMPARE(terna(r.numeri[0]), atteso);
    QCOMPARE(r.numeri[0].evidenziato(), evidenziato);
    QCOMPARE(terna(r.classi[2]), atteso); // 1 and 2 always come out together here
    QCOMPARE(r.classi[2].evidenziato(), evidenziato);
}

void TestRicercaSerie::numeroFuoriIntervalloMaiEstratto()
{
    const QVector<RecordEstrazione> a{estrazioneDi(da(1)), estrazioneDi(da(1))};
    // 255 and 0 keep their place in numeri but match no draw, so they are late by both draws.
    const auto r = CalcolaRicercaSerie(a.constData(), a.size(), {1, 255, 0, 2});
    QCOMPARE(terna(r.numeri[1]), (Terna{2, 0, 0}));
    QCOMPARE(terna(r.numeri[2]), (Terna{2, 0, 0}));
    // One pair in each of the two draws; a third matching number would have made it three pairs a
    // draw.
    QCOMPARE(terna(r.classi[2]), (Terna{0, 0, 2})); // only 1 and 2 count
    QCOMPARE(terna(r.classi[3]), (Terna{2, 0, 0}));
}

void TestRicercaSerie::controlloForzaBruta()
{
    // The fixed seed repeats the same cases on each run, so a failure can be reproduced.
    QRandomGenerator rng(20260701);
    for (int prova = 0; prova < 60; ++prova) {
        // Small pools make large overlaps likely.
        const int pool = 22 + int(rng.bounded(20));
        QVector<RecordEstrazione> a;
        const int quante = 1 + int(rng.bounded(40));
        for (int i = 0; i < quante; ++i) {
            QVector<int> n(50);
            for (int &x : n)
                x = 1 + int(rng.bounded(pool));
            // About one draw in eight gets a wheel whose first number is zero, so rejected draws
            // are mixed in with the usable ones.
            if (rng.bounded(8) == 0)
                n[5 * int(rng.bounded(10))] = 0; // a wheel not drawn
            a.append(estrazione(1, 1, 1900, n));
        }
        QVector<int> serie;
        // From 2 to 16 numbers. The loop below can always finish, because it picks among at least
        // 25 values.
        const int dim = 2 + int(rng.bounded(15));
        while (serie.size() < dim) {
            // Goes three beyond the pool, so that a series can contain numbers that never come
            // out.
            const int x = 1 + int(rng.bounded(pool + 3));
            if (!serie.contains(x))
                serie.append(x);
        }
        const auto r = CalcolaRicercaSerie(a.constData(), a.size(), serie);

        QVector<QVector<int>> usate;
        for (const auto &e : a) {
            QVector<int> v;
            if (estratti(e, v))
                usate.append(v);
        }
        QCOMPARE(r.estrazioniUsate, usate.size());
        for (int i = 0; i < serie.size(); ++i) {
            QVector<qint64> colpi;
            for (const auto &v : usate)
                colpi.append(v.contains(serie[i]) ? 1 : 0);
            QCOMPARE(terna(r.numeri[i]), daColpi(colpi));
        }
        // Every k-subset of the series, checked against each draw.
        const int n = int(serie.size());
        for (int k = 2; k <= 10; ++k) {
            // Stays all zeros when the series is shorter than k: a class that cannot be formed is
            // a miss in each draw.
            QVector<qint64> colpi(usate.size(), 0);
            if (k <= n) {
                QVector<int> idx(k);
                for (int j = 0; j < k; ++j)
                    idx[j] = j;
                while (true) {
                    for (int d = 0; d < usate.size(); ++d) {
                        bool tutti = true;
                        for (int j = 0; j < k && tutti; ++j)
                            tutti = usate[d].contains(serie[idx[j]]);
                        // Adds one for each subset found entirely in the draw, so the element is a
                        // count of hits and not a flag.
                        colpi[d] += tutti;
                    }
                    // Moves to the next subset: finds the rightmost index not yet at its limit, n
                    // - k + j, raises it and lines up the following ones behind it. With n = 4 and
                    // k = 2, after 0 3 comes 1 2; after 2 3 no index can move and the loop ends.
                    int j = k - 1;
                    while (j >= 0 && idx[j] == n - k + j)
                        --j;
                    if (j < 0)
                        break;
                    ++idx[j];
                    for (int m = j + 1; m < k; ++m)
                        idx[m] = idx[m - 1] + 1;
                }
            }
            // Prints the case first, because the failing QCOMPARE below leaves the function and
            // shows neither the series nor k.
            if (terna(r.classi[k]) != daColpi(colpi))
                qWarning() << "prova" << prova << "k" << k << serie;
            QCOMPARE(terna(r.classi[k]), daColpi(colpi));
        }
    }
}

void TestRicercaSerie::intervalloDelFile()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // The series 5, 6 hits draws 1, 3 and 5 and misses draws 2 and 4.
    c.scriviArchivio({estrazioneDi(da(1)), estrazioneDi(da(41)), estrazioneDi(da(1)), estrazioneDi(da(41)), estrazioneDi(da(1))});
    const QString f = c.percorso("Archivio/Lotto.dat");
    // Both ends are included and count from 1: draws 2 to 4 are miss, hit, miss. The opening run
    // of misses counts as a longest delay once the hit closes it.
    QCOMPARE(terna(RicercaSerie(f, 2, 4, {5, 6}).numeri[0]), (Terna{1, 1, 1}));
    QCOMPARE(terna(RicercaSerie(f, 1, 5, {5, 6}).numeri[0]), (Terna{0, 1, 3}));
    QCOMPARE(RicercaSerie(f, 4, 4, {5, 6}).estrazioniUsate, 1);
    QCOMPARE(RicercaSerie(f, 6, 9, {5, 6}).estrazioniUsate, 0); // past the end: nothing read
}

void TestRicercaSerie::archivioRealeSommeDiClassi()
{
    const QVector<RecordEstrazione> a = ArchivioFile::leggiTutte(archivioRealeLotto());
    QVERIFY(a.size() > 10000);
    const QVector<int> serie = da(1);
    const auto r = CalcolaRicercaSerie(a.constData(), a.size(), serie);
    QVector<QVector<qint64>> colpi(11);
    qint32 usate = 0;
    // Here a draw with h numbers of the series must give C(h, k) hits in class k. Listing the
    // subsets, as in controlloForzaBruta, would be far too slow with twenty numbers and more than
    // ten thousand draws.
    for (const auto &e : a) {
        QVector<int> v;
        if (!estratti(e, v))
            continue;
        ++usate;
        int h = 0;
        for (int x : serie)
            h += v.contains(x);
        for (int k = 2; k <= 10; ++k) {
            // With h = 5 and k = 2 this is 120 / (2 * 6) = 10 pairs. When h is below k the value
            // is not used and the draw is a miss.
            double c = 1; // C(h,k) by the product of factorials, in double
            if (h >= k) {
                double nf = 1, kf = 1, rf = 1;
                for (int i = 2; i <= h; ++i) nf *= i;
                for (int i = 2; i <= k; ++i) kf *= i;
                for (int i = 2; i <= h - k; ++i) rf *= i;
                c = nf / (kf * rf);
            }
            // Adding 0.5 before the cut rounds to the nearest integer, in case the division falls
            // just below it.
            colpi[k].append(h >= k ? qint64(c + 0.5) : 0);
        }
    }
    QCOMPARE(r.estrazioniUsate, usate);
    for (int k = 2; k <= 10; ++k)
        QCOMPARE(terna(r.classi[k]), daColpi(colpi[k]));
}

// No application object is created: the code tested here uses files and numbers, not windows.
QTEST_APPLESS_MAIN(TestRicercaSerie)
#include "test_ricercaserie.moc"
