/*
 * Checks how draw results are taken from clipboard text and from web pages, then validated and
 * shown, using Qt Test data tables. Builders make a text of fifty wheel numbers plus five
 * Nazionale ones, and the readers' cells are compared as one flat list of 55 strings, wheels
 * first. Page tests follow the path from raw bytes to a date, two cut-out texts, and the clipboard
 * text that the cell reader takes in turn. The rest covers the check of typed cells with the grid
 * position it reports, the counts kept by the in-memory archive, and date and number formatting.
 */
#include "CartellaProva.h"
#include "archive/ArchivioMemoria.h"
#include "archive/ImportaEstrazione.h"
#include <QTest>

using namespace Importa;

namespace {
// "BARI 1 2 3 4 5 CAGLIARI 6 7 ... VENEZIA 46 47 48 49 50" with `numeri` wheel numbers.
QString ruote(int numeri = 50, int primo = 1)
{
    QString t;
    for (int i = 0; i < numeri; ++i) {
        // Every fifth number opens a new wheel, and names are indexed from 1: i = 5 gives
        // NomiRuote[2]. With 49 numbers the last wheel is still named but gets only four.
        if (i % 5 == 0)
            t += QStringLiteral("\n") + QString::fromLatin1(NomiRuote[i / 5 + 1]).toUpper();
        t += QStringLiteral(" ") + QString::number(primo + i);
    }
    return t;
}
const QString Naz = QStringLiteral("\nNAZIONALE 51 52 53 54 55");

// Flattens the cells so that one comparison covers them all: indices 0 to 49 are the wheels, 50 to
// 54 the Nazionale. The expected lists and the single-cell changes below rely on this order.
QStringList elenco(const Celle &c)
{
    QStringList l;
    for (const QString &s : c.ruote)
        l << s;
    for (const QString &s : c.nazionale)
        l << s;
    return l;
}
QStringList attesi(std::initializer_list<std::pair<int, int>> sequenze, int totale = 55)
{
    // Runs of consecutive numbers from given start: pair(start, count); the rest empty.
    QStringList l;
    for (auto [da, n] : sequenze)
        for (int i = 0; i < n; ++i)
            l << QString::number(da + i);
    // Padding only lengthens the list and never cuts it, so a caller joining two lists must give
    // each its own total, such as 50 and 5.
    while (l.size() < totale)
        l << QString();
    return l;
}
}

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the slot
// with the same name before it, so the two names must stay paired.
class TestImporta : public QObject
{
    Q_OBJECT
private slots:
    void appunti_data();
    void appunti();
    void appuntiNumeriEnormi();
    void pagina_data();
    void pagina();
    void paginaTesti();
    void paginaSenzaNumeri_data();
    void paginaSenzaNumeri();
    void controllo_data();
    void controllo();
    void memoriaReale();
    void testoData();
};

void TestImporta::appunti_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("celle");
    QTest::addColumn<bool>("valido");

    QTest::newRow("full draw") << ruote() + Naz << attesi({{1, 55}}) << true;
    QString zeri = ruote() + Naz;
    // Only Bari's last number matches: 15, 25 and the like have a digit, not a blank, before the
    // 5. The expected cell is still "5", so leading zeros are dropped.
    zeri.replace(QStringLiteral(" 5\n"), QStringLiteral(" 005\n"));
    QTest::newRow("leading zeros") << zeri << attesi({{1, 55}}) << true;
    // Wheel reading does not stop at NAZ: the missing fiftieth number is filled by 51, while the
    // Nazionale is read on its own from 51 again. All 55 cells are then filled with acceptable
    // numbers, so the text passes as valid.
    QStringList c49 = attesi({{1, 49}, {51, 1}, {51, 5}});
    QTest::newRow("49 wheel numbers") << ruote(49) + Naz << c49 << true;
    // Here the wheels take 44 numbers and then the five of the Nazionale, 49 in all. The fiftieth
    // cell stays empty, and that makes the result invalid.
    QStringList c44 = attesi({{1, 44}, {51, 5}}, 49);
    c44 << QString() << attesi({{51, 5}}, 5);
    QTest::newRow("44 wheel numbers") << ruote(44) + Naz << c44 << false;
    QString c91 = ruote() + Naz;
    c91.replace(QStringLiteral(" 12 "), QStringLiteral(" 91 "));
    QStringList a91 = attesi({{1, 55}});
    // The number 12 sits at index 11. An out-of-range number is kept in its cell for the user to
    // see, and only the validity flag changes.
    a91[11] = QStringLiteral("91");
    QTest::newRow("91") << c91 << a91 << false;
    QTest::newRow("empty") << QString() << attesi({}) << false;
    QTest::newRow("no NAZ") << ruote() << attesi({{1, 50}}, 50) + attesi({}, 5) << false;
    QTest::newRow("Nazionale first") << QStringLiteral("NAZIONALE 51 52 53 54 55\n") + ruote() << attesi({{1, 55}}) << true;
    // The "ba" inside "sabato" is taken as the start of Bari, whatever its case, so 16, 10 and
    // 2010 fill the first three cells. Only 1 to 47 then fit in the remaining wheel cells.
    QStringList sab = attesi({{16, 1}, {10, 1}, {2010, 1}, {1, 47}}, 50) + attesi({{51, 5}}, 5);
    QTest::newRow("date before BARI") << QStringLiteral("sabato 16/10/2010") + ruote() + Naz << sab << false;
    QString senza = QStringLiteral(" ");
    for (int i = 1; i <= 50; ++i)
        senza += QString::number(i) + QStringLiteral(" ");
    // Without a BA the wheels are read from the beginning of the text, and the short form NAZ is
    // enough to find the Nazionale.
    QTest::newRow("no BA, leading blank") << senza + QStringLiteral("NAZ 51 52 53 54 55") << attesi({{1, 55}}) << true;
    // A run made only of zeros still takes a cell, as "0". Skipping it would shift 52 to 55 one
    // place left and hide which number is wrong.
    QTest::newRow("00 is a run") << ruote() + QStringLiteral("\nNAZIONALE 00 52 53 54 55")
                                  << attesi({{1, 50}}, 50) + QStringList{QStringLiteral("0")} + attesi({{52, 4}}, 4) << false;
}

void TestImporta::appunti()
{
    QFETCH(QString, testo);
    QFETCH(QStringList, celle);
    QFETCH(bool, valido);
    const EsitoAppunti e = leggiAppunti(testo);
    QCOMPARE(elenco(e.celle), celle);
    QCOMPARE(e.valido, valido);
}

void TestImporta::appuntiNumeriEnormi()
{
    // A run far beyond any integer stays a text and fails the check without overflowing.
    QString t = ruote() + Naz;
    t.replace(QStringLiteral(" 7 "), QStringLiteral(" 99999999999999999999999 "));
    const EsitoAppunti e = leggiAppunti(t);
    // The 7 that was replaced is the seventh wheel number, hence index 6.
    QCOMPARE(e.celle.ruote[6], QStringLiteral("99999999999999999999999"));
    QVERIFY(!e.valido);
    QCOMPARE(valoreCella(QStringLiteral("99999999999999999999999")) > 90, true);
    QCOMPARE(valoreCella(QStringLiteral("65537")), 65537);
    QVERIFY(!cellaValida(QStringLiteral("65537")));   // would wrap to 1 in 16 bits
    // A "BA" beyond character 32767 does not count: the wheels are read from the start.
    const QString lungo = QString(40000, QLatin1Char('x')) + QStringLiteral("BARI 9 9 9");
    QCOMPARE(leggiAppunti(QStringLiteral("1 2 3 ") + lungo).celle.ruote[0], QStringLiteral("1"));
    // Only ASCII digits make runs.
    QVERIFY(leggiAppunti(QStringLiteral("BARI \u0661\u0662")).celle.ruote[0].isEmpty());
}

void TestImporta::pagina_data()
{
    QTest::addColumn<QByteArray>("pagina");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("data");

    const QByteArray corpo = " BARI 1 2 3 4 5 VENEZIA 46 47 48 49 50 NAZIONALE 51 52 53 54 55 fine";
    QTest::newRow("16/10/2010") << QByteArray("ESTRAZIONE DEL 16/10/2010 ") + corpo << true << "16-10-2010";
    QTest::newRow("lower case") << QByteArray("Estrazione del 16/10/2010 ") + corpo << true << "16-10-2010";
    QTest::newRow("05/10/2010 BARI") << QByteArray("ESTRAZIONE DEL 05/10/2010 BARI 1 2") << false << "";
    QTest::newRow("16 - 10 - 2010") << QByteArray("ESTRAZIONE DEL 16 - 10 - 2010 ") + corpo << false << "";
    // A true ok does not promise a calendar date: this row is accepted with month 0 and year 2, so
    // callers must check the date themselves.
    QTest::newRow("6 OTTOBRE 2010") << QByteArray("ESTRAZIONE DEL 6 OTTOBRE 2010 ") + corpo << true << "6-0-2";
    // DEL counts only after ESTRAZIONE, and here none follows it, so neither date is taken.
    QTest::newRow("DEL before ESTRAZIONE") << QByteArray("DEL 16/10/2010 ESTRAZIONE 17/10/2010") << false << "";
    // The second ESTRAZIONE cancels the DEL already seen. The date right after it is passed over,
    // and the one after the next DEL is used.
    QTest::newRow("second ESTRAZIONE disarms")
        << QByteArray("ESTRAZIONE DEL x ESTRAZIONE 16/10/2010 DEL 17/10/2010 ") + corpo << true << "17-10-2010";
    QTest::newRow("empty page") << QByteArray() << false << "";
    QTest::newRow("no date") << QByteArray("<html>ESTRAZIONE DEL LOTTO</html>") << false << "";
    QTest::newRow("year over 32767") << QByteArray("ESTRAZIONE DEL 1/1/99999 ") + corpo << false << "";
    QTest::newRow("day 40 dropped, then 4") << QByteArray("ESTRAZIONE DEL 40/1/2010 ") + corpo << false << "";
    // The year is complete even when the page ends right after its last digit, and a page with a
    // date but no wheels is still ok.
    QTest::newRow("year at end of page") << QByteArray("ESTRAZIONE DEL 21/8/2026") << true << "21-8-2026";
    QTest::newRow("Nazionale run over 32767")
        << QByteArray("ESTRAZIONE DEL 16/10/2010 BARI 1 VE 1 2 3 4 5 NAZ 123456 ") << false << "";
}

void TestImporta::pagina()
{
    QFETCH(QByteArray, pagina);
    QFETCH(bool, ok);
    QFETCH(QString, data);
    const EsitoPagina e = leggiPagina(pagina);
    QCOMPARE(e.ok, ok);
    // Rows that must fail carry an empty date, since the date fields are compared only on success.
    // The numbers are printed without padding, so a month of 08 would read 8.
    if (ok)
        QCOMPARE(QStringLiteral("%1-%2-%3").arg(e.giorno).arg(e.mese).arg(e.anno), data);
}

void TestImporta::paginaTesti()
{
    // The wheel text runs from BA to the first non-digit after the fifth run after VE; the Nazionale
    // text from NAZ over five runs. A page made like the provider's.
    const QByteArray p = "testata ESTRAZIONE DEL 16/10/2010\nBARI 1 2 3 4 5\nCAGLIARI 6 7 8 9 10\n"
                         "VENEZIA 46 47 48 49 50\nNAZIONALE 51 52 53 54 55\npiede 99";
    EsitoPagina e = leggiPagina(p);
    QVERIFY(e.ok);
    QCOMPARE(e.testoRuote, QByteArray("BARI 1 2 3 4 5\nCAGLIARI 6 7 8 9 10\nVENEZIA 46 47 48 49 50\n"));
    QCOMPARE(e.testoNazionale, QByteArray("NAZIONALE 51 52 53 54 55\n"));
    // Latin-1 serves for the comparison because this page is plain ASCII; the last check of this
    // test covers a byte where the two encodings differ.
    QCOMPARE(e.testoAppunti(), QString::fromLatin1(e.testoRuote + e.testoNazionale));

    // A Nazionale preceded by a run above 90 starts again at the next NAZ.
    e = leggiPagina("ESTRAZIONE DEL 16/10/2010 BARI 1 VENEZIA 1 2 3 4 5 NAZIONALE 2010 x NAZ 1 2 3 4 5 z");
    QVERIFY(e.ok);
    QCOMPARE(e.testoNazionale, QByteArray("NAZ 1 2 3 4 5 "));
    // No VE after the date: the wheel text runs to the end of the page; no BA: it is empty.
    e = leggiPagina("ESTRAZIONE DEL 16/10/2010 BARI 1 2 3");
    QCOMPARE(e.testoRuote, QByteArray("BARI 1 2 3"));
    e = leggiPagina("ESTRAZIONE DEL 16/10/2010 1 2 3");
    QVERIFY(e.testoRuote.isEmpty());
    // A very long run of zeros is read in one pass and keeps its value.
    e = leggiPagina("ESTRAZIONE DEL 16/10/2010 BARI 1 NAZ " + QByteArray(300000, '0') + "7 1 2 3 4 x");
    QVERIFY(e.ok);
    QVERIFY(e.testoNazionale.endsWith("7 1 2 3 4 "));
    // The page text keeps all the zeros, and it is the clipboard reader that reduces the run to
    // "7".
    QCOMPARE(leggiAppunti(e.testoAppunti()).celle.nazionale[0], QStringLiteral("7"));
    // Bytes above 127 are Windows-1252 characters on the clipboard.
    e = leggiPagina("ESTRAZIONE DEL 16/10/2010 BARI \x80 1");
    QCOMPARE(e.testoAppunti(), QStringLiteral("BARI € 1"));
}

// A page put up before the draw shows the date with every number 0: that is told apart from a page with
// some numbers wrong or missing, which the clipboard check warns about as ever.
void TestImporta::paginaSenzaNumeri_data()
{
    QTest::addColumn<QByteArray>("ruote");
    QTest::addColumn<QByteArray>("nazionale");
    QTest::addColumn<bool>("senzaNumeri");
    QByteArray zeri, doppi, bari;
    // Wheel names start at index 1, so the loop runs up to and including NumeroRuote.
    for (int w = 1; w <= NumeroRuote; ++w) {
        zeri += QByteArray(NomiRuote[w]).toUpper() + " 0 0 0 0 0\n";
        doppi += QByteArray(NomiRuote[w]).toUpper() + " 00 00 00 00 00\n";
        // Only Bari has numbers here, to show that a single drawn wheel is enough to clear the
        // flag.
        bari += QByteArray(NomiRuote[w]).toUpper() + (w == 1 ? " 1 2 3 4 5\n" : " 0 0 0 0 0\n");
    }
    QTest::newRow("all 0") << zeri << QByteArray("NAZIONALE 0 0 0 0 0\n") << true;
    QTest::newRow("all 00") << doppi << QByteArray("NAZIONALE 00 00 00 00 00\n") << true;
    QTest::newRow("no Nazionale row") << zeri << QByteArray() << true;
    QTest::newRow("Bari drawn") << bari << QByteArray("NAZIONALE 0 0 0 0 0\n") << false;
    QTest::newRow("Nazionale drawn") << zeri << QByteArray("NAZIONALE 1 2 3 4 5\n") << false;
    QTest::newRow("drawn") << ruote(50).toLatin1() + "\n" << QByteArray("NAZIONALE 51 52 53 54 55\n") << false;
    // Dashes give no digit runs at all. The flag needs zeros actually read, so a page without
    // numbers is not reported as one awaiting the draw.
    QTest::newRow("no numbers yet, as dashes") << QByteArray("BARI - - - - -\nVENEZIA - - - - -\n")
                                               << QByteArray("NAZIONALE - - - - -\n") << false;
}

void TestImporta::paginaSenzaNumeri()
{
    QFETCH(QByteArray, ruote);
    QFETCH(QByteArray, nazionale);
    QFETCH(bool, senzaNumeri);
    const EsitoPagina e = leggiPagina("ESTRAZIONE DEL 22/08/2026 sabato\n" + ruote + nazionale + "fine");
    // Each row must be a readable page, the one without numbers included: senzaNumeri is told
    // apart from a failed reading, not a form of it.
    QVERIFY(e.ok);
    QCOMPARE(e.senzaNumeri, senzaNumeri);
}

void TestImporta::controllo_data()
{
    QTest::addColumn<int>("indice"); // cell changed (0..54), -1 none
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("griglia");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::newRow("valid") << -1 << "" << true << 0 << 0 << 0;
    QTest::newRow("empty Bari I") << 0 << "" << false << 1 << 2 << 1;
    // Positions follow the grid: index 37 is the eighth wheel, 37 / 5 + 1, shown on row 9 because
    // Bari is on row 2, and its column is 37 % 5 + 1 = 3.
    QTest::newRow("00 Roma III") << 37 << "00" << false << 1 << 9 << 3;
    QTest::newRow("91 Venezia V") << 49 << "91" << false << 1 << 11 << 5;
    // Index 20 already holds 21. A repeat is reported at the last wheel cell, row 11 column 5, and
    // not at the repeated cell, which would be row 6 column 2.
    QTest::newRow("repeat on Milano") << 21 << "21" << false << 1 << 11 << 5;
    // The Nazionale is grid 3, with row 0 and columns counted from 1.
    QTest::newRow("empty Nazionale 3") << 52 << "" << false << 3 << 0 << 3;
    QTest::newRow("repeat Nazionale") << 54 << "51" << false << 3 << 0 << 5;
    // This is 2^32 + 1, which would wrap to 1 in 32 bits and look like a repeat of Bari's first
    // number instead of a value out of range.
    QTest::newRow("huge") << 3 << "4294967297" << false << 1 << 2 << 4;
    // Numbers must differ only within a wheel: 1 is on Bari too, and the draw stays valid.
    QTest::newRow("same on two wheels") << 35 << "1" << true << 0 << 0 << 0;
    QTest::newRow("Nazionale equal to a wheel number") << 50 << "7" << true << 0 << 0 << 0;
}

void TestImporta::controllo()
{
    QFETCH(int, indice);
    QFETCH(QString, testo);
    QFETCH(bool, ok);
    QFETCH(int, griglia);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    Celle c;
    for (int i = 0; i < 50; ++i)
        c.ruote[i] = QString::number(i + 1);
    for (int i = 0; i < 5; ++i)
        c.nazionale[i] = QString::number(51 + i);
    // A leading zero must be accepted and read as 1, which the success branch confirms through
    // numero(1, 1).
    c.ruote[0] = QStringLiteral("01");
    if (indice >= 50)
        c.nazionale[indice - 50] = testo;
    else if (indice >= 0)
        c.ruote[indice] = testo;
    const EsitoControllo e = controllaInserimento(c);
    QCOMPARE(e.ok, ok);
    if (!ok) {
        QCOMPARE(e.griglia, griglia);
        QCOMPARE(e.riga, riga);
        QCOMPARE(e.colonna, colonna);
    } else {
        QCOMPARE(int(e.estrazione.numero(1, 1)), 1);
        // The position within the wheel comes first and the wheel second, both from 1: the fifth
        // number of the tenth wheel is 50. The Nazionale array below counts from 0.
        QCOMPARE(int(e.estrazione.numero(5, 10)), 50);
        QCOMPARE(int(e.nazionale[4]), 55);
    }
}

void TestImporta::memoriaReale()
{
    ArchivioMemoria m;
    m.carica(archivioRealeLotto(), archivioRealeNazionale());
    QCOMPARE(m.totale(), 10913);
    // The title takes only the last draw as argument and prints its day and month unpadded, unlike
    // the opening date.
    QCOMPARE(titoloArchivio(m.ultima()), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 21/8/2026"));
    QCOMPARE(m.ordinaleAnnuale(10571), 209); // 31/12/2024, the last draw of 2024
    // Draws are numbered from 1 across the whole archive, and both counts start again at 1 with
    // the first draw of the new year.
    QCOMPARE(m.ordinaleAnnuale(10572), 1);
    QCOMPARE(m.ordinaleMensile(10572), 1);
    QCOMPARE(m.ordinaleAnnuale(1), 1);
    QCOMPARE(m.ordinaleMensile(1), 1);
    // Draws before 7440 have no Nazionale and give a null pointer, so test the result before
    // reading its numbers.
    QVERIFY(!m.nazionale(7439));
    QVERIFY(m.nazionale(7440));
    QCOMPARE(int(m.nazionale(7440)->Numeri[0]), 72);
    QCOMPARE(int(m.nazionale(10913)->Numeri[4]), 37);

    // The monthly count compares the month only: January 1871 then January 1872 run on.
    ArchivioMemoria s;
    s.imposta({estrazione(28, 1, 1871, {}), estrazione(4, 1, 1872, {}), estrazione(11, 1, 1872, {})}, {});
    QCOMPARE(s.ordinaleMensile(3), 3);
    // The yearly count does restart when the year changes, so the third draw is the second of
    // 1872.
    QCOMPARE(s.ordinaleAnnuale(3), 2);
    QCOMPARE(titoloArchivio(estrazione(2, 1, 2010, {})), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 2/1/2010"));
}

void TestImporta::testoData()
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    // The leading :: is needed because this slot has the same name as the free function and would
    // hide it.
    QCOMPARE(::testoData(QDate(2010, 10, 26), it), QStringLiteral("mar   26/10/2010"));
    QCOMPARE(::testoData(QDate(1871, 1, 7), it), QStringLiteral("sab   07/01/1871"));
    QCOMPARE(giornoBreve(QDate(2010, 10, 23), it), QStringLiteral("sab"));
    // Zero stands for a number not present and is shown as a dash.
    QCOMPARE(testoNumero(0), QStringLiteral("-"));
    QCOMPARE(testoNumero(7), QStringLiteral("7"));
}

// No application object is created, so tests added here must not depend on one or on its event
// loop.
QTEST_APPLESS_MAIN(TestImporta)
#include "test_importa.moc"
