// The integral engine: order and lines of the columns, counts, the filter chain on masks against the
// chain on plain columns, and the hooks at their exact counts.
#include "core/Combinatoria.h"
#include "systems/ColonneSviluppate.h"
#include "systems/Condizioni.h"
#include "systems/MotoreIntegrale.h"
#include <QRandomGenerator>
#include <QTest>
#include <numeric>

// Checks the integral engine against results worked out independently: binomial counts, an
// enumerator of position sets, and hand-written verdicts. A condition state and an ascending list
// of numbers are compiled into a filter, the engine runs over the number of positions, and
// accepted columns land in a store that is read back as text or as arrays. The filter is asked
// twice, once with plain numbers and once with a bit mask of positions, and both answers must
// agree. The filter must be compiled from the same list that the store receives, since positions
// have meaning only relative to that list.
static std::vector<int> primi(int n, int da = 1)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), da);
    return v;
}

// Compiles the conditions, runs the engine with no hooks set and returns the filled store. The
// engine's result is copied out only when the caller passes a pointer.
static ColonneSviluppate sviluppa(const std::vector<int> &elementi, const StatoCondizioni &s = {}, EsitoMotore *esito = nullptr)
{
    FiltroCompilato f;
    // QVERIFY would expand to a plain return, which a function returning a value cannot use, so a
    // failed compile aborts the run.
    if (!f.compila(s, elementi))
        qFatal("compila");
    ColonneSviluppate c(elementi);
    const EsitoMotore e = Integrale(f, int(elementi.size()), &c, GanciMotore{});
    if (esito)
        *esito = e;
    return c;
}

// Every 10 of the positions 0..n-1 in lexicographic order, as nested loops would give them.
static std::vector<std::array<int, 10>> combinazioni(int n)
{
    // Needs n of at least 10. With a smaller n the end test below never matches and the loop would
    // not stop.
    std::vector<std::array<int, 10>> r;
    std::array<int, 10> a{};
    for (int i = 0; i < 10; ++i)
        a[i] = i;
    for (;;) {
        r.push_back(a);
        int i = 9;
        // Position i can hold at most n - 10 + i. With n = 11 and 0..8,10 the last slot is at its
        // limit 10, so the search stops at slot 8.
        while (i >= 0 && a[i] == n - 10 + i)
            --i;
        if (i < 0)
            return r;
        ++a[i];
        // Slots to the right restart at the smallest values that keep the order ascending: in that
        // example slot 8 becomes 9 and slot 9 becomes 10.
        for (int j = i + 1; j < 10; ++j)
            a[j] = a[j - 1] + 1;
    }
}

// Qt Test runs the private slots as test functions. The slot ending in _data is not a test itself:
// it supplies the rows for filtroCasi, so the two names must stay paired.
class TestMotore : public QObject
{
    Q_OBJECT
private slots:
    void undiciNumeri();
    void dodiciNumeriInOrdine();
    void conteggiIntegrali();
    void ventiquattroNumeri();
    void filtroCasi_data();
    void filtroCasi();
    void maschereComeColonne();
    void ganciAiConteggiEsatti();
    void interruzione();
};

void TestMotore::undiciNumeri()
{
    const ColonneSviluppate c = sviluppa(primi(11));
    QCOMPARE(c.righe(), 11);
    QCOMPARE(c.riga(0), QStringLiteral("1\t>   1-2-3-4-5-6-7-8-9-10"));
    QCOMPARE(c.riga(1), QStringLiteral("2\t>   1-2-3-4-5-6-7-8-9-11"));
    QCOMPARE(c.riga(2), QStringLiteral("3\t>   1-2-3-4-5-6-7-8-10-11"));
    QCOMPARE(c.riga(10), QStringLiteral("11\t>   2-3-4-5-6-7-8-9-10-11"));
    // Each column leaves out one number, from the eleventh down to the first.
    for (int i = 0; i < 11; ++i) {
        const auto col = c.colonna(i);
        QVERIFY(std::find(col.begin(), col.end(), 11 - i) == col.end());
    }
}

void TestMotore::dodiciNumeriInOrdine()
{
    // Irregular gaps make numbers and positions differ, so a store that printed positions instead
    // of numbers would fail here.
    const std::vector<int> el = {3, 9, 14, 22, 27, 35, 48, 51, 60, 72, 85, 90};
    const ColonneSviluppate c = sviluppa(el);
    const auto attese = combinazioni(12);
    // C(12,10) = 66, small enough to compare the text of each row.
    QCOMPARE(c.righe(), 66);
    for (int i = 0; i < 66; ++i) {
        QString atteso = QString::number(i + 1) + QStringLiteral("\t>   ");
        for (int k = 0; k < 10; ++k)
            atteso += (k ? QStringLiteral("-") : QString()) + QString::number(el[std::size_t(attese[std::size_t(i)][k])]);
        QCOMPARE(c.riga(i), atteso);
    }
}

void TestMotore::conteggiIntegrali()
{
    FiltroCompilato f;
    // Counting stores no columns, so the range can go up to 30 numbers, where C(30,10) =
    // 30,045,015. The lower end, n = 10, has exactly one column.
    for (int n = 10; n <= 30; ++n) {
        QVERIFY(f.compila(StatoCondizioni{}, primi(n)));
        QCOMPARE(quint64(ContaIntegrale(f, n)), CalcolaFattoriale(n, 10));
    }
    // This range does store the columns, so it ends at C(18,10) = 43,758. With no condition
    // active, candidates and stored rows must both equal the binomial.
    for (int n = 11; n <= 18; ++n) {
        EsitoMotore e;
        // Numbers start at 40, so the counts cannot depend on the list beginning at 1.
        const ColonneSviluppate c = sviluppa(primi(n, 40), {}, &e);
        QCOMPARE(quint64(e.candidati), CalcolaFattoriale(n, 10));
        QCOMPARE(quint64(c.righe()), CalcolaFattoriale(n, 10));
    }
}

void TestMotore::ventiquattroNumeri()
{
    std::vector<int> el;
    for (int i = 0; i < 24; ++i)
        el.push_back(2 + 3 * i); // 2, 5, ..., 71
    EsitoMotore e;
    const ColonneSviluppate c = sviluppa(el, {}, &e);
    // C(24,10) = 1,961,256. The stored rows, the accepted count and the candidate count must all
    // agree on it.
    QCOMPARE(c.righe(), 1961256);
    QCOMPARE(e.ContaColonne, 1961256);
    QCOMPARE(e.candidati, 1961256);
    QCOMPARE(c.riga(0), QStringLiteral("1\t>   2-5-8-11-14-17-20-23-26-29"));
    // The last column holds the fifteenth to the twenty-fourth number.
    QCOMPARE(c.riga(1961255), QStringLiteral("1961256\t>   44-47-50-53-56-59-62-65-68-71"));
    // The limit leaves a little over 5 bytes per column. Ten 4-byte ints each would need about 78
    // million bytes, so the store has to stay packed.
    QVERIFY(c.byteOccupati() < 10u * 1024 * 1024);
}

// Conditions by kind, a column in slot order, the verdict.
void TestMotore::filtroCasi_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("valori");
    QTest::addColumn<QList<int>>("colonna");
    QTest::addColumn<bool>("passa");
    const QList<int> c1 = {5, 17, 20, 21, 30, 40, 50, 60, 70, 80};
    QTest::newRow("fisse 5 17 ok") << "fisse" << "5 17" << c1 << true;
    QTest::newRow("fisse 5 manca 17") << "fisse" << "5 17" << QList<int>{5, 16, 20, 21, 30, 40, 50, 60, 70, 80} << false;
    // Eleven fixed numbers can never fit in ten slots. 81 is also absent from the chosen numbers,
    // yet the compile must still succeed and the verdict be false.
    QTest::newRow("fisse undici") << "fisse" << "5 17 20 21 30 40 50 60 70 80 81" << c1 << false;
    // The value is the exact count of even numbers allowed: 2, 4, 6 and 8 give four.
    QTest::newRow("pari 4-6 ok") << "pari" << "4" << QList<int>{2, 4, 6, 8, 11, 13, 15, 17, 19, 21} << true;
    QTest::newRow("pari 4-6 cinque pari") << "pari" << "4" << QList<int>{2, 4, 6, 8, 10, 13, 15, 17, 19, 21} << false;
    QTest::newRow("pari 90 pari") << "pari" << "5" << QList<int>{2, 4, 6, 8, 90, 13, 15, 17, 19, 21} << true;
    // An active condition with no allowed count rejects every column.
    QTest::newRow("pari nessuno ammesso") << "pari" << "" << c1 << false;
    // Adjacent pairs are counted, not runs: 1-2 and 2-3 make two. Ten numbers can give at most
    // nine.
    QTest::newRow("consecutivi 2") << "cons" << "2" << QList<int>{1, 2, 3, 10, 20, 30, 40, 50, 60, 89} << true;
    QTest::newRow("consecutivi non 1") << "cons" << "1" << QList<int>{1, 2, 3, 10, 20, 30, 40, 50, 60, 89} << false;
    // 90 and 1 are not neighbours, so the count does not wrap round and stays 0.
    QTest::newRow("consecutivi 90 e 1 no") << "cons" << "0" << QList<int>{1, 5, 10, 20, 30, 40, 50, 60, 70, 90} << true;
    QTest::newRow("consecutivi nove") << "cons" << "9" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << true;
    // The same numbers as the first consecutive case, out of order, must still give two pairs.
    QTest::newRow("consecutivi ordine") << "cons" << "2" << QList<int>{89, 3, 60, 2, 50, 40, 30, 20, 10, 1} << true;
    // A group is written as numbers, minimum hits, maximum hits. Here 3 and 7 are two hits, inside
    // 1 to 2.
    QTest::newRow("gruppo 3 e 7") << "gruppi" << "-3-7-12:1:2" << QList<int>{3, 7, 20, 21, 30, 40, 50, 60, 70, 80} << true;
    QTest::newRow("gruppo tutti") << "gruppi" << "-3-7-12:1:2" << QList<int>{3, 7, 12, 21, 30, 40, 50, 60, 70, 80} << false;
    QTest::newRow("gruppo nessuno") << "gruppi" << "-3-7-12:1:2" << c1 << false;
    QTest::newRow("gruppo 0-0 nessuno") << "gruppi" << "-3-7-12:0:0" << c1 << true;
    QTest::newRow("gruppo 0-0 uno") << "gruppi" << "-3-7-12:0:0" << QList<int>{12, 17, 20, 21, 30, 40, 50, 60, 70, 80} << false;
    // Every group must hold: the second accepts any count, but the first needs a 3 that the column
    // lacks.
    QTest::newRow("primo gruppo fallisce") << "gruppi" << "-3:1:1 -5:0:10" << c1 << false;
    QTest::newRow("due gruppi ok") << "gruppi" << "-5-17:2:2 -20-21-99:1:2" << c1 << true;
    QTest::newRow("trattino finale") << "gruppi" << "-5-:1:1" << c1 << true;
    // A number listed twice counts twice, so the single 5 gives two hits. A mask with one bit per
    // position cannot carry that by itself.
    QTest::newRow("numero ripetuto conta due") << "gruppi" << "-5-5:2:2" << c1 << true;
    // With the condition on but zero groups there is nothing to fail, so the column passes.
    QTest::newRow("nessun gruppo") << "gruppi" << "" << c1 << true;
}

static StatoCondizioni statoDaCaso(const QString &tipo, const QString &valori)
{
    StatoCondizioni s;
    // Skipping empty parts matters for an empty value: otherwise one blank part would remain, and
    // the group branch would read limits that do not exist.
    const QStringList parti = valori.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tipo == QLatin1String("fisse")) {
        s.CondizioneFisse = true;
        // Fixed numbers fill slots from 1 upwards, hence k + 1. Groups below are numbered from 1
        // as well.
        for (int k = 0; k < parti.size(); ++k)
            s.Fisse[std::size_t(k + 1)] = parti[k].toInt();
    } else if (tipo == QLatin1String("pari")) {
        s.CondizionePariDispari = true;
        // Each value is an index into a table of flags, so several counts can be allowed together.
        for (const QString &p : parti)
            s.PariDispariAmmessi[std::size_t(p.toInt())] = true;
    } else if (tipo == QLatin1String("cons")) {
        s.CondizioneConsecutivi = true;
        for (const QString &p : parti)
            s.ConsecutiviAmmessi[std::size_t(p.toInt())] = true;
    } else {
        s.CondizioneGruppi = true;
        s.QuantitaGruppi = int(parti.size());
        for (int g = 1; g <= s.QuantitaGruppi; ++g) {
            const QStringList d = parti[g - 1].split(QLatin1Char(':'));
            s.DefinizioneGruppo[std::size_t(g)] = d[0];
            s.MinGruppo[std::size_t(g)] = d[1].toInt();
            s.MaxGruppo[std::size_t(g)] = d[2].toInt();
        }
    }
    return s;
}

void TestMotore::filtroCasi()
{
    QFETCH(QString, tipo);
    QFETCH(QString, valori);
    QFETCH(QList<int>, colonna);
    QFETCH(bool, passa);
    const StatoCondizioni s = statoDaCaso(tipo, valori);

    // Each row must supply exactly ten numbers, because the copy is not bounded by the array size.
    std::array<int, 10> col{};
    std::copy(colonna.begin(), colonna.end(), col.begin());
    // The chosen numbers: the column's and a few more, ascending, so the column is one of the candidates.
    std::vector<int> el(col.begin(), col.end());
    for (int x : {11, 33, 45, 88})
        if (std::find(el.begin(), el.end(), x) == el.end())
            el.push_back(x);
    // Sorting fixes the position of each number, which the mask below relies on.
    std::sort(el.begin(), el.end());

    FiltroCompilato f;
    QVERIFY(f.compila(s, el));
    QCOMPARE(f.passaColonna(col), passa);
    std::uint32_t m = 0;
    // The mask takes each number's position in the sorted list, not the number itself, and the
    // list size must match the compiled one.
    for (int x : col)
        m |= bitPosizione(int(std::find(el.begin(), el.end(), x) - el.begin()), int(el.size()));
    QCOMPARE(f.passa(m), passa);
}

// Random conditions over 14 chosen numbers: the masks give the same verdict as the plain chain for
// every one of the 1,001 candidates.
void TestMotore::maschereComeColonne()
{
    // The fixed seed repeats the same 300 trials on each run, so a failure can be reproduced.
    // Adding or removing a draw changes the trials that follow.
    QRandomGenerator rng(20261216);
    for (int prova = 0; prova < 300; ++prova) {
        std::vector<int> el;
        while (el.size() < 14) {
            const int x = int(rng.bounded(1, 91));
            if (std::find(el.begin(), el.end(), x) == el.end())
                el.push_back(x);
        }
        std::sort(el.begin(), el.end());
        // Every third trial replaces the random numbers with 40..47 and 51..56, since random picks
        // seldom form long runs.
        if (prova % 3 == 0) // runs of consecutive numbers
            for (int i = 0; i < 14; ++i)
                el[std::size_t(i)] = 40 + i + (i > 7 ? 3 : 0);
        StatoCondizioni s;
        s.CondizioneFisse = rng.bounded(3) == 0;
        // The limit is drawn again on each pass, and its largest value is 3, so at most three
        // slots are filled.
        for (int k = 1; k <= int(rng.bounded(4)); ++k)
            s.Fisse[std::size_t(k)] = rng.bounded(6) ? el[rng.bounded(14)] : int(rng.bounded(1, 91));
        s.CondizionePariDispari = rng.bounded(2);
        for (int e = 0; e <= 10; ++e)
            s.PariDispariAmmessi[std::size_t(e)] = rng.bounded(2);
        s.CondizioneConsecutivi = rng.bounded(2);
        for (int c = 0; c <= 9; ++c)
            s.ConsecutiviAmmessi[std::size_t(c)] = rng.bounded(2);
        s.CondizioneGruppi = rng.bounded(2);
        s.QuantitaGruppi = int(rng.bounded(4));
        for (int g = 1; g <= s.QuantitaGruppi; ++g) {
            QString d;
            // One to six numbers, with repeats possible. About a quarter come from 1..90 at large
            // and may lie outside the chosen numbers.
            for (int k = int(rng.bounded(1, 7)); k > 0; --k)
                d += QLatin1Char('-') + QString::number(rng.bounded(4) ? el[rng.bounded(14)] : int(rng.bounded(1, 91)));
            s.DefinizioneGruppo[std::size_t(g)] = d;
            s.MinGruppo[std::size_t(g)] = rng.bounded(3);
            // The maximum is never below the minimum, so no group is impossible merely because its
            // limits are reversed.
            s.MaxGruppo[std::size_t(g)] = s.MinGruppo[std::size_t(g)] + rng.bounded(4);
        }
        FiltroCompilato f;
        QVERIFY(f.compila(s, el));
        const auto tutte = combinazioni(14);
        EsitoMotore e;
        const ColonneSviluppate c = sviluppa(el, s, &e);
        int r = 0;
        for (const auto &pos : tutte) {
            std::array<int, 10> col{};
            for (int k = 0; k < 10; ++k)
                col[std::size_t(k)] = el[std::size_t(pos[std::size_t(k)])];
            if (f.passaColonna(col)) {
                // Checked before reading column r, which would otherwise lie past the end of the
                // store.
                QVERIFY2(r < c.righe(), "fewer columns than the plain chain accepts");
                QCOMPARE(c.colonna(r), col);
                ++r;
            }
        }
        // The loop catches missing or misplaced columns; this catches surplus ones.
        QCOMPARE(c.righe(), r);
        QCOMPARE(qint64(r), ContaIntegrale(f, 14));
    }
}

void TestMotore::ganciAiConteggiEsatti()
{
    // 15 numbers, fixed number 1: C(14,9) = 2,002 accepted columns among 3,003 candidates.
    StatoCondizioni s;
    s.CondizioneFisse = true;
    s.Fisse[1] = 1;
    FiltroCompilato f;
    QVERIFY(f.compila(s, primi(15)));
    QList<qint32> progresso, contatore;
    int eventi = 0;
    GanciMotore g;
    g.progresso = [&](qint32 v) { progresso << v; };
    g.contatore = [&](qint32 v) { contatore << v; };
    g.eventi = [&] { ++eventi; };
    g.budgetMs = 0;
    // A null store makes the engine only count and call the hooks.
    const EsitoMotore e = Integrale(f, 15, nullptr, g);
    QCOMPARE(e.ContaColonne, 2002);
    QCOMPARE(e.candidati, 3003);
    // 3003 / 256 = 11 calls, with values 255, 511, up to 2815.
    QCOMPARE(progresso.size(), 3003 / 256);
    for (int i = 0; i < progresso.size(); ++i)
        QCOMPARE(progresso[i], 256 * i + 255);
    // Calls come at counts 15, 31, 47 and so on. 2002 is 125 full sixteens with remainder 2, so
    // there are 125 calls; a remainder of 15 would add one more.
    QCOMPARE(contatore.size(), 2002 / 16 + (2002 % 16 >= 15));
    for (int i = 0; i < contatore.size(); ++i)
        QCOMPARE(contatore[i], 16 * i + 15);
    // One full block of 2048 candidates fits in 3003, so one call.
    QCOMPARE(eventi, 3003 / 2048);

    // 40 accepted columns: the live count shows 15 and 31 only.
    s.Fisse = {};
    s.CondizioneFisse = false;
    s.CondizioneGruppi = true;
    s.QuantitaGruppi = 1;
    s.DefinizioneGruppo[1] = QStringLiteral("-1-2-3-4-5-6");
    s.MinGruppo[1] = 6;
    s.MaxGruppo[1] = 6;
    QVERIFY(f.compila(s, primi(14))); // C(8,4) = 70 columns hold 1..6
    // The hooks still append to the same list, so the first run's values must go.
    contatore.clear();
    QCOMPARE(Integrale(f, 14, nullptr, g).ContaColonne, 70);
    // The next value would be 79, beyond the 70 accepted columns.
    QCOMPARE(contatore, (QList<qint32>{15, 31, 47, 63}));
}

void TestMotore::interruzione()
{
    FiltroCompilato f;
    QVERIFY(f.compila(StatoCondizioni{}, primi(16)));
    bool stop = false;
    GanciMotore g;
    // The engine holds a pointer to the local flag, so the flag must outlive both runs.
    g.interrompi = &stop;
    // A stop requested while a column is handled: that column is kept and the engine returns.
    g.contatore = [&](qint32 v) {
        if (v == 31)
            stop = true;
    };
    ColonneSviluppate c(primi(16));
    EsitoMotore e = Integrale(f, 16, &c, g);
    QVERIFY(e.interrotto);
    QCOMPARE(e.ContaColonne, 31);
    QCOMPARE(c.righe(), 31);
    // With no conditions each candidate is accepted, yet the one during which the stop arrives is
    // kept as column 31 and not included in the candidate count.
    QCOMPARE(e.candidati, 30);

    // Stop already requested: the first candidate is handled, nothing more.
    stop = true;
    // The old hook is removed so that only the flag set beforehand can end this run.
    g.contatore = nullptr;
    ColonneSviluppate d(primi(16));
    e = Integrale(f, 16, &d, g);
    QVERIFY(e.interrotto);
    QCOMPARE(d.righe(), 1);
}

// No application object is created, as nothing here needs an event loop. The moc include that
// follows is required because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestMotore)
#include "test_sistemi_motore.moc"
