/*
 * Checks the arithmetic of draw intervals: start and end presets, shifting and stepping, repairing
 * a saved start, and the date and year texts. Draws are numbered from 1, and where the size of the
 * archive matters it is passed in as a plain int. Qt Test runs a test slot once for each row added
 * by the slot of the same name ending in _data. A refusal comes back as an empty optional, which
 * the tests turn into -1 because no draw has that number.
 */
#include "CartellaProva.h"
#include "core/Intervallo.h"
#include <QTest>

using Intervallo::Valori;

class TestIntervallo : public QObject
{
    Q_OBJECT
private slots:
    void presetInizio_data();
    void presetInizio();
    void presetCorrispondenti();
    void presetFine_data();
    void presetFine();
    void trasla_data();
    void trasla();
    void step_data();
    void step();
    void inizioValido_data();
    void inizioValido();
    void testiDate();
    void anni();
    void primaEstrazioneDellAnno_data();
    void primaEstrazioneDellAnno();
};

// A relative preset counts draws back from the last one, both ends included: 10913 - 10906 + 1 = 8
// draws for one month, 52 for six months, 1040 for ten years. Indexes 8 and 12 are fixed draws,
// which don't move with the total.
void TestIntervallo::presetInizio_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("totale");
    QTest::addColumn<int>("inizio");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1 mese") << 0 << 10913 << 10906 << "1 mese";
    QTest::newRow("6 mesi") << 1 << 10913 << 10862 << "6 mesi";
    QTest::newRow("10 anni") << 7 << 10913 << 9874 << "10 anni";
    QTest::newRow("12-03-1997") << 8 << 10913 << 6584 << "12-03-1997";
    QTest::newRow("07-01-1871") << 12 << 10913 << 1 << "07-01-1871";
    // An archive shorter than the preset starts at draw 1, never before it.
    QTest::newRow("10 anni on 30 draws") << 7 << 30 << 1 << "10 anni";
    // A fixed draw past the end falls back to the last draw, here 6584 to 30, so the start stays
    // inside the archive.
    QTest::newRow("fixed beyond a short archive") << 8 << 30 << 30 << "12-03-1997";
}

void TestIntervallo::presetInizio()
{
    QFETCH(int, preset);
    QFETCH(int, totale);
    QFETCH(int, inizio);
    QFETCH(QString, caption);
    QCOMPARE(Intervallo::inizioDelPreset(preset, totale), inizio);
    QCOMPARE(QString::fromLatin1(Intervallo::presetInizio(preset).caption), caption);
}

// The reverse lookup, from a draw number to the preset that gives it, with -1 when none does. 6585
// is one past the fixed draw 6584, so a near miss must not count as a match.
void TestIntervallo::presetCorrispondenti()
{
    QCOMPARE(Intervallo::presetInizioCorrispondente(10906, 10913), 0);
    QCOMPARE(Intervallo::presetInizioCorrispondente(6584, 10913), 8);
    QCOMPARE(Intervallo::presetInizioCorrispondente(6585, 10913), -1);
    // A start that is both a relative preset and a fixed draw checks the relative one.
    QCOMPARE(Intervallo::presetInizioCorrispondente(174, 181), 0);
    QCOMPARE(Intervallo::presetFineCorrispondente(10913, 10913), 0);
    // End presets lie a set number of draws before the last: 10913 - 18 = 10895 is index 7, 10913
    // - 9 = 10904 is index 6.
    QCOMPARE(Intervallo::presetFineCorrispondente(10895, 10913), 7);
    QCOMPARE(Intervallo::presetFineCorrispondente(10904, 10913), 6);
    QCOMPARE(Intervallo::presetFineCorrispondente(10900, 10913), -1);
    QCOMPARE(Intervallo::captionPresetFine(0), QStringLiteral("Tutte"));
    QCOMPARE(Intervallo::captionPresetFine(7), QStringLiteral("Tutte-18"));
}

// The start must not lie after the end that the preset gives. For 10913 - 18 = 10895 a start of
// 10900 is refused, while 10895 is taken, since one draw is a valid interval.
void TestIntervallo::presetFine_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("fine"); // -1: refused
    QTest::newRow("Tutte") << 0 << 10900 << 10913;
    QTest::newRow("Tutte-18 start too late") << 7 << 10900 << -1;
    QTest::newRow("Tutte-18 start just in") << 7 << 10895 << 10895;
    QTest::newRow("Tutte-5 start exactly 5 back") << 5 << 10908 << 10908;
    QTest::newRow("Tutte-5 start 4 back") << 5 << 10909 << -1;
}

void TestIntervallo::presetFine()
{
    QFETCH(int, preset);
    QFETCH(int, inizio);
    QFETCH(int, fine);
    const std::optional<int> r = Intervallo::fineDelPreset(preset, inizio, 10913);
    QCOMPARE(r.value_or(-1), fine);
}

// The interval moves back by end minus start, so the new end is the old start: 100-110 moves by 10
// to 90-100. From 5-20 the start would become 5 - 15 = -10, so the result is 5-5 instead.
void TestIntervallo::trasla_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("fine");
    QTest::addColumn<int>("nuovoInizio");
    QTest::addColumn<int>("nuovaFine");
    QTest::newRow("100-110") << 100 << 110 << 90 << 100;
    QTest::newRow("5-20 falls before draw 1") << 5 << 20 << 5 << 5;
    QTest::newRow("one draw") << 50 << 50 << 50 << 50;
    QTest::newRow("exactly to draw 1") << 11 << 21 << 1 << 11;
}

void TestIntervallo::trasla()
{
    QFETCH(int, inizio);
    QFETCH(int, fine);
    QFETCH(int, nuovoInizio);
    QFETCH(int, nuovaFine);
    QCOMPARE(Intervallo::trasla({inizio, fine}), (Valori{nuovoInizio, nuovaFine}));
}

// A positive step goes back. From several draws the new start is start - step, 983 - 18 = 965;
// from a single draw it is one higher, 1000 + 1 - 18 = 983, so that 983-1000 is 18 draws with the
// old one included. A result outside the archive is refused and not clamped: 10 - 18 lies below 1,
// 10910 + 5 above 10913.
void TestIntervallo::step_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("conteggio");
    QTest::addColumn<int>("passo");
    QTest::addColumn<int>("atteso"); // -1: refused, interval unchanged
    QTest::newRow("one draw, step 18") << 1000 << 1 << 18 << 983;
    QTest::newRow("18 draws, step 18") << 983 << 18 << 18 << 965;
    QTest::newRow("one draw, step 1") << 1000 << 1 << 1 << 1000;
    QTest::newRow("below draw 1") << 10 << 5 << 18 << -1;
    QTest::newRow("negative step forwards") << 100 << 10 << -5 << 105;
    QTest::newRow("negative step beyond the end") << 10910 << 4 << -5 << -1;
}

void TestIntervallo::step()
{
    QFETCH(int, inizio);
    QFETCH(int, conteggio);
    QFETCH(int, passo);
    QFETCH(int, atteso);
    QCOMPARE(Intervallo::step(inizio, conteggio, passo, 10913).value_or(-1), atteso);
}

// A saved start is clamped to 1..totale. With an empty archive that range is empty too, and the
// lower bound wins: the answer is 1.
void TestIntervallo::inizioValido_data()
{
    QTest::addColumn<int>("salvato");
    QTest::addColumn<int>("totale");
    QTest::addColumn<int>("atteso");
    QTest::newRow("inside") << 10704 << 10913 << 10704;
    QTest::newRow("missing key") << 0 << 10913 << 1;
    QTest::newRow("negative") << -5 << 10913 << 1;
    QTest::newRow("restored archive shorter") << 10704 << 500 << 500;
    QTest::newRow("no draws") << 10704 << 0 << 1;
}

void TestIntervallo::inizioValido()
{
    QFETCH(int, salvato);
    QFETCH(int, totale);
    QFETCH(int, atteso);
    QCOMPARE(Intervallo::inizioValido(salvato, totale), atteso);
}

void TestIntervallo::testiDate()
{
    RecordEstrazione r;
    r.Giorno = 7;
    r.Mese = 1;
    r.Anno = 1871;
    QCOMPARE(Intervallo::etichetta(QStringLiteral("Inizio: "), r, 1), QStringLiteral("Inizio: sab 07/01/1871 ( 1 )"));
    // The last argument drops the blanks inside the brackets; the date keeps its leading zeros
    // either way.
    QCOMPARE(Intervallo::etichetta(QStringLiteral("Inizio: "), r, 1, true), QStringLiteral("Inizio: sab 07/01/1871 (1)"));
    // The month is still 1 from above, so this is 2 January 2010. The panel writes day and month
    // without leading zeros, unlike etichetta.
    r.Giorno = 2;
    r.Anno = 2010;
    QCOMPARE(Intervallo::pannelloUltimaEstrazione(r), QStringLiteral(" Ultima Estrazione : sab 2/1/2010 "));
    QCOMPARE(Intervallo::pannelloTotale(10913), QStringLiteral(" Estrazioni in Archivio : 10913 "));
    const char *giorni[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
    for (int g = 0; g < 7; ++g) // 3..9 August 2026 run from Monday to Sunday
        QCOMPARE(Intervallo::giornoBreve(3 + g, 8, 2026), QString::fromLatin1(giorni[g]));
    QCOMPARE(Intervallo::giornoBreve(0, 0, 0), QString());
}

void TestIntervallo::anni()
{
    // Both ends count: 2026 - 1871 + 1 = 156 years, so a year's index is the year minus 1871. A
    // last year before 1871 gives an empty list.
    const QStringList a = Intervallo::anni(2026);
    QCOMPARE(a.size(), 156);
    QCOMPARE(a.first(), QStringLiteral("1871"));
    QCOMPARE(a.at(1939 - 1871), QStringLiteral("1939"));
    QVERIFY(Intervallo::anni(1870).isEmpty());
}

// The years 1871 to 1873 take up draws 1 to 156, so 1874 opens at 157. A year without draws gives
// 0, which is no draw's number.
void TestIntervallo::primaEstrazioneDellAnno_data()
{
    QTest::addColumn<int>("anno");
    QTest::addColumn<int>("estrazione");
    QTest::newRow("1871") << 1871 << 1;
    QTest::newRow("1874") << 1874 << 157;
    QTest::newRow("1939") << 1939 << 3549;
    QTest::newRow("2026") << 2026 << 10780;
    QTest::newRow("none") << 2030 << 0;
}

void TestIntervallo::primaEstrazioneDellAnno()
{
    QFETCH(int, anno);
    QFETCH(int, estrazione);
    QCOMPARE(Intervallo::primaEstrazioneDellAnno(archivioRealeLotto(), 10913, anno), estrazione);
}

// This main creates no application object, so the functions tested here have to work without a GUI
// or an event loop.
QTEST_APPLESS_MAIN(TestIntervallo)
#include "test_intervallo.moc"
