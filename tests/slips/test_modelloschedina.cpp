/*
 * Follows a played number from its cell on the slip to a dot on paper: the grid gives a centre,
 * marking stores it in the model, and printing turns the stored points into device positions
 * through Parametri. Printing goes to a recording surface whose shared job lists elements, pages
 * and whether the document was ended, so no printer is needed. Around that path the tests fix how
 * numbers are read from text lines, how dot sizes are rounded, and what the summary lines contain.
 * Marks add up in a model until they are cleared, so each test starts from its own.
 */
#include "slips/ModelloSchedina.h"
#include "slips/StampaSchedine.h"
#include "systems/Spoglio.h"
#include "ui/Stampante.h"
#include "StampaProva.h"
#include <QTest>

using namespace schedina;

// A slot ending in _data supplies the rows for the slot of the same name without the suffix, so
// the two must be renamed together.
class TestModelloSchedina : public QObject
{
    Q_OBJECT
private slots:
    void centri_data();
    void centri();
    void fuoriGrigliaNonMarca();
    void posizioniStampa_data();
    void posizioniStampa();
    void diametri_data();
    void diametri();
    void millimetriSuOgniStampante_data();
    void millimetriSuOgniStampante();
    void arrotondaPari();
    void valoreTesto_data();
    void valoreTesto();
    void numeriDaTesto_data();
    void numeriDaTesto();
    void colonnaDaRiga_data();
    void colonnaDaRiga();
    void urnaAccesaSpentaRiaccesa();
    void capacitaMille();
    void stampaSaltaYZero();
    void intestazione_data();
    void intestazione();
    void nessunaPaginaVuota();
    void guastoStampante();
    void righeRiepilogo_data();
    void righeRiepilogo();
};

void TestModelloSchedina::centri_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // The grid has 15 columns and 6 rows: x = 0.68 + 0.615 × column, counted from 0, and y = 1.58
    // + 0.444 × row, counted from 1. For 45, column 14 and row 3 give 9.29 and 2.912.
    QTest::newRow("1") << 1 << 0.68 << 2.024;
    QTest::newRow("15") << 15 << 9.29 << 2.024;
    QTest::newRow("16") << 16 << 0.68 << 2.468;
    QTest::newRow("45") << 45 << 9.29 << 2.912;
    QTest::newRow("76") << 76 << 0.68 << 4.244;
    QTest::newRow("90") << 90 << 9.29 << 4.244;
}

void TestModelloSchedina::centri()
{
    QFETCH(int, n);
    QFETCH(double, x);
    QFETCH(double, y);
    const auto c = CentroCasella(n);
    QVERIFY(c);
    QVERIFY(qAbs(c->x() - x) < 1e-9);
    QVERIFY(qAbs(c->y() - y) < 1e-9);
    // The row-by-row lookup lands on the same point.
    ModelloSchedina m;
    // The lookups take their number from NumeroCorrente and leave the result in PosizioneX and
    // PosizioneY, so it has to be set before they are called.
    m.NumeroCorrente = static_cast<qint16>(n);
    m.Trova_yPos();
    m.Trova_xPos();
    QVERIFY(qAbs(m.PosizioneX - x) < 1e-9);
    QVERIFY(qAbs(m.PosizioneY - y) < 1e-9);
}

void TestModelloSchedina::fuoriGrigliaNonMarca()
{
    ModelloSchedina m;
    QVERIFY(m.MarcaNumero(45));
    for (int n : {0, 91, -3, 1000})
        QVERIFY(!m.MarcaNumero(n));
    // A refused number returns false and uses up no mark.
    QCOMPARE(m.Quantita, 1);
    // The lookups alone leave the position where it was.
    m.NumeroCorrente = 91;
    m.Trova_yPos();
    m.Trova_xPos();
    // These are still the coordinates of 45, column 14 and row 3. A caller that ignores the range
    // would therefore mark the previous cell again.
    QCOMPARE(m.PosizioneX, 9.29);
    QCOMPARE(m.PosizioneY, 1.58 + 0.444 * 3);
}

void TestModelloSchedina::posizioniStampa_data()
{
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::addColumn<double>("sinistro");
    QTest::addColumn<double>("superiore");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Default offsets: left -28, top 1269 hundredths of a centimetre.
    QTest::newRow("sistema 1") << 565.0 << 569.0 << -0.28 << 12.69 << 1 << 226.0 << 8372.266;
    QTest::newRow("sistema 90") << 565.0 << 569.0 << -0.28 << 12.69 << 90 << 5090.65 << 9635.446;
    QTest::newRow("sistema 45") << 565.0 << 569.0 << -0.28 << 12.69 << 45 << 5090.65 << 8877.538;
    QTest::newRow("schedina 1") << 567.0 << 567.0 << -0.28 << 12.69 << 1 << 226.8 << 8342.838;
    QTest::newRow("schedina 90") << 567.0 << 567.0 << -0.28 << 12.69 << 90 << 5108.67 << 9601.578;
    QTest::newRow("schedina 76") << 567.0 << 567.0 << -0.28 << 12.69 << 76 << 226.8 << 9601.578;
    QTest::newRow("schedina alto 10") << 567.0 << 567.0 << 0.0 << 10.0 << 1 << 385.56 << 6817.608;
}

void TestModelloSchedina::posizioniStampa()
{
    QFETCH(double, fx);
    QFETCH(double, fy);
    QFETCH(double, sinistro);
    QFETCH(double, superiore);
    QFETCH(int, n);
    QFETCH(double, x);
    QFETCH(double, y);
    const Parametri p{fx, fy, 15, sinistro, superiore};
    const QPointF c = *CentroCasella(n);
    const QPointF q = PosizioneStampa(c.x(), c.y(), p);
    // The tolerance leaves room for single precision: between 8192 and 16384 neighbouring floats
    // are 1/1024 apart, so rounding moves a value by less than 0.0005.
    QVERIFY2(qAbs(q.x() - x) < 0.002, qPrintable(QString::number(q.x(), 'f', 4)));
    QVERIFY2(qAbs(q.y() - y) < 0.002, qPrintable(QString::number(q.y(), 'f', 4)));
    if (QByteArray(QTest::currentDataTag()) == "sistema 1") {
        // Held in single precision: 8372.266 becomes 8372.265625.
        QVERIFY(q.y() == 8372.265625);
        QVERIFY(q.x() == 226.0);
    }

    // And the dot printed for a mark of n lands there.
    ModelloSchedina m;
    m.MarcaNumero(n);
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    QVERIFY(m.StampaTutto(s, p));
    QCOMPARE(lavoro->elementi.size(), 1);
    QCOMPARE(lavoro->elementi[0].x, q.x());
    QCOMPARE(lavoro->elementi[0].y, q.y());
    // The third field of Parametri, 15, becomes a printed diameter of 3 × 15 = 45.
    QCOMPARE(lavoro->elementi[0].diametro, 45);
}

void TestModelloSchedina::diametri_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<int>("schermo");
    QTest::addColumn<int>("carta");
    // On screen the diameter is half the setting, with ties going to the even number: 2.5 gives 2,
    // 5.5 gives 6, 6.5 gives 6. On paper it is three times the setting. Neither falls below 1, so
    // a missing setting still leaves a visible dot.
    QTest::newRow("5") << 5.0 << 2 << 15;
    QTest::newRow("9") << 9.0 << 4 << 27;
    QTest::newRow("11") << 11.0 << 6 << 33;
    QTest::newRow("13") << 13.0 << 6 << 39;
    QTest::newRow("14") << 14.0 << 7 << 42;
    QTest::newRow("15") << 15.0 << 8 << 45;
    QTest::newRow("17") << 17.0 << 8 << 51;
    QTest::newRow("20") << 20.0 << 10 << 60;
    QTest::newRow("0 (setting missing)") << 0.0 << 1 << 1;
    QTest::newRow("1") << 1.0 << 1 << 3;
}

void TestModelloSchedina::diametri()
{
    QFETCH(double, m);
    QFETCH(int, schermo);
    QFETCH(int, carta);
    QCOMPARE(DiametroSchermo(m), schermo);
    QCOMPARE(DiametroStampa(m), carta);
}

// A slip reader reads millimetres: the dot is as large on paper at every resolution as on 600 dpi.
void TestModelloSchedina::millimetriSuOgniStampante_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("millimetri");
    for (int dpi : {300, 600, 1200, 360}) {
        QTest::addRow("15 at %d dpi", dpi) << 15.0 << dpi << 1.905; // 45 pixels at 600 dpi
        QTest::addRow("13 at %d dpi", dpi) << 13.0 << dpi << 1.651;
    }
    // A resolution of 0 is treated as 600 dpi, which also keeps it out of the division in the
    // check.
    QTest::newRow("15, resolution unknown") << 15.0 << 0 << 1.905;
}

void TestModelloSchedina::millimetriSuOgniStampante()
{
    QFETCH(double, m);
    QFETCH(int, dpi);
    QFETCH(double, millimetri);
    // The result has to stay fractional: 45 pixels at 600 dpi are 22.5 at 300, and rounding that
    // to 22 or 23 would miss the 1e-9 tolerance in millimetres.
    const double pixel = DiametroSulDispositivo(DiametroStampa(m), dpi);
    QVERIFY2(qAbs(pixel * 25.4 / (dpi > 0 ? dpi : 600) - millimetri) < 1e-9, qPrintable(QString::number(pixel)));
}

void TestModelloSchedina::arrotondaPari()
{
    // Ties go to the even neighbour, so 2.5 falls and 3.5 rises; std::round would give 3 for the
    // first.
    QCOMPARE(ArrotondaPari(2.5), 2LL);
    QCOMPARE(ArrotondaPari(3.5), 4LL);
    QCOMPARE(ArrotondaPari(-2.5), -2LL);
    QCOMPARE(ArrotondaPari(-28.4), -28LL);
    QCOMPARE(ArrotondaPari(1268.6), 1269LL);
}

void TestModelloSchedina::valoreTesto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("valore");
    QTest::newRow("intero") << "15" << 15.0;
    QTest::newRow("blank") << " 1269 " << 1269.0;
    QTest::newRow("negativo") << "-28" << -28.0;
    QTest::newRow("vuoto") << "" << 0.0;
    QTest::newRow("lettere") << "abc" << 0.0;
    // Reading takes the number at the start and stops at the first character that cannot belong to
    // it; text with no leading number is worth 0, not an error.
    QTest::newRow("coda") << "12xyz" << 12.0;
    QTest::newRow("decimale") << "12.5" << 12.5;
}

void TestModelloSchedina::valoreTesto()
{
    QFETCH(QString, testo);
    QFETCH(double, valore);
    QCOMPARE(ValoreTesto(testo), valore);
}

void TestModelloSchedina::numeriDaTesto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QVector<int>>("numeri");
    QTest::newRow("ricerca serie") << "7 - 45 - 90 - " << QVector<int>{7, 45, 90};
    // The capital S ends the reading, so the 12 of the label is not taken for a played number.
    QTest::newRow("archivio serie") << "- 7 - 45 - 90          S_12" << QVector<int>{7, 45, 90};
    // A capital R ends it too, here before the first number, whereas the lower-case r and s in the
    // next row merely separate.
    QTest::newRow("R iniziale") << "R7 8 9" << QVector<int>{};
    QTest::newRow("minuscole separano") << "7r8s9 " << QVector<int>{7, 8, 9};
    QTest::newRow("ultimo senza separatore") << "1 2 3" << QVector<int>{1, 2, 3};
    QTest::newRow("zeri iniziali") << "007 " << QVector<int>{7};
    // The parser does not check the grid's range; 0 and 91 come through and are turned away later
    // by MarcaNumero.
    QTest::newRow("fuori griglia presi") << "0 91 5 " << QVector<int>{0, 91, 5};
    QTest::newRow("vuoto") << "" << QVector<int>{};
    QVector<int> novanta;
    QString cento;
    for (int i = 0; i < 100; ++i) {
        cento += QString::number(i % 9 + 1) + QLatin1Char(' ');
        if (i < 90)
            novanta << i % 9 + 1;
    }
    // The text is 200 characters long, below the limit on length, so it is the count of 90 that
    // cuts the list.
    QTest::newRow("al massimo 90") << cento << novanta;
    // 300 characters: only the first 254 are read.
    QString lungo;
    while (lungo.size() < 300)
        lungo += QStringLiteral("12 ");
    // 84 groups of three fill 252 characters and the 85th 12 ends exactly at 254. It counts
    // although its blank lies beyond the limit.
    QTest::newRow("254 caratteri") << lungo << QVector<int>(85, 12);
    // A number cut by the limit is not taken.
    QString tagliato;
    while (tagliato.size() < 300)
        tagliato += QStringLiteral("123 ");
    // 63 groups of four fill 252 characters; the limit then falls after the 12 of a 123, and that
    // fragment must not turn into a number 12.
    QTest::newRow("numero tagliato") << tagliato << QVector<int>(63, 123);
}

void TestModelloSchedina::numeriDaTesto()
{
    QFETCH(QString, testo);
    QFETCH(QVector<int>, numeri);
    QCOMPARE(NumeriDaTesto(testo), numeri);
}

void TestModelloSchedina::colonnaDaRiga_data()
{
    QTest::addColumn<QString>("riga");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QVector<int>>("numeri");
    QTest::newRow("dieci") << "   1 > 1-2-3-4-5-6-7-8-9-10" << true << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("blank") << "12 >  5 - 17 - 90" << true << QVector<int>{5, 17, 90};
    QTest::newRow("undici") << "1 > 1-2-3-4-5-6-7-8-9-10-11" << false << QVector<int>{};
    // A line without the > sign is accepted but gives no numbers: digits count only after the
    // sign.
    QTest::newRow("senza maggiore") << "1-2-3" << true << QVector<int>{};
    // The slip marks a repeated number in turn; a hyphen after the tenth number opens no eleventh.
    QTest::newRow("ripetuto") << "2 > 5-5-7" << true << QVector<int>{5, 5, 7};
    QTest::newRow("trattino finale") << "1 > 1-2-3-4-5-6-7-8-9-10-" << true << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // One number out of range refuses the whole line; the 1 before it is not kept.
    QTest::newRow("oltre 255") << "1 > 1-300" << false << QVector<int>{};
}

void TestModelloSchedina::colonnaDaRiga()
{
    QFETCH(QString, riga);
    QFETCH(bool, valida);
    QFETCH(QVector<int>, numeri);
    const ColonnaLetta c = LeggiColonna(riga.toLatin1());
    QCOMPARE(c.esito != ColonnaLetta::NonConforme, valida);
    // The list is compared for accepted lines only; a refused one promises nothing about its
    // numbers.
    if (valida)
        QCOMPARE(c.elenco(), numeri);
}

void TestModelloSchedina::urnaAccesaSpentaRiaccesa()
{
    ModelloSchedina m;
    // ClickUrna returns true when the click lights the ball and adds a mark. A lit ball is -1 and
    // an unlit one 0.
    QVERIFY(m.ClickUrna(6));
    QCOMPARE(m.StatoUrna[6], qint16(-1));
    QVERIFY(!m.ClickUrna(6)); // un-lighting removes nothing
    QCOMPARE(m.StatoUrna[6], qint16(0));
    QCOMPARE(m.Quantita, 1);
    QVERIFY(m.ClickUrna(6));
    QCOMPARE(m.Quantita, 2);
    QCOMPARE(m.StatoUrna[6], qint16(-1));
    QCOMPARE(m.NumeroUrna, qint16(0));
    // Marks are stored from index 1, so the first two are 1 and 2, and a ball lit again is marked
    // twice in the same place.
    QCOMPARE(m.PuntoX[1], m.PuntoX[2]);
    QCOMPARE(m.PuntoY[1], m.PuntoY[2]);
    // Index 6 falls in the seventh column, at 4.37: the drum counts from 0, while MarcaNumero
    // counts from 1.
    QCOMPARE(m.PuntoX[1], 0.68 + 0.615 * 6);
    // Both dots print, at the same place.
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    QVERIFY(m.StampaTutto(s, Parametri{}));
    QCOMPARE(lavoro->elementi.size(), 2);
    QCOMPARE(lavoro->elementi[0].x, lavoro->elementi[1].x);
}

void TestModelloSchedina::capacitaMille()
{
    ModelloSchedina m;
    for (int i = 0; i < 1000; ++i)
        QVERIFY(m.MarcaNumero(i % 90 + 1));
    // Both ways of adding a mark must respect the limit of 1000, since either one alone could
    // write past the last slot.
    QVERIFY(!m.MarcaNumero(5));
    QVERIFY(!m.AggiungiMarca());
    QCOMPARE(m.Quantita, 1000);
    m.CancellaMarche();
    QCOMPARE(m.Quantita, 0);
    QVERIFY(!m.HaMarcaConX());
    // Clearing resets the stored points as well as the count, up to the last slot, index 1000.
    QCOMPARE(m.PuntoY[1000], 0.0);
}

void TestModelloSchedina::stampaSaltaYZero()
{
    ModelloSchedina m;
    m.PosizioneX = 3.0;
    m.PosizioneY = 0; // the very top edge
    // AggiungiMarca stores the current position as it is, without going through the grid, which is
    // how a mark with y at 0 can arise.
    m.AggiungiMarca();
    m.MarcaNumero(10);
    // This check looks at x alone, so it does not tell whether anything will be printed: the first
    // mark has an x but is skipped for its zero y.
    QVERIFY(m.HaMarcaConX());
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    QVERIFY(m.StampaTutto(s, Parametri{}));
    QCOMPARE(lavoro->elementi.size(), 1);
    QCOMPARE(lavoro->pagine, 1);
    QVERIFY(lavoro->finito);
}

void TestModelloSchedina::intestazione_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("testo");
    // Index 0 prints the surface's page number, 1 here; another index is printed itself. Both have
    // a blank in front.
    QTest::newRow("TUTTE: numero di pagina") << 0 << " 1";
    QTest::newRow("scheda 7") << 7 << " 7";
    QTest::newRow("scheda 286") << 286 << " 286";
}

void TestModelloSchedina::intestazione()
{
    QFETCH(int, indice);
    QFETCH(QString, testo);
    ModelloSchedina m;
    CaricaColonna(m, {1, 2, 3});
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    QVERIFY(m.StampaTuttoS(s, Parametri{}, indice));
    // The heading comes first, followed by the three dots of the column.
    QCOMPARE(lavoro->elementi.size(), 4);
    const ElementoStampa &t = lavoro->elementi.first();
    QCOMPARE(t.tipo, ElementoStampa::Testo);
    QCOMPARE(t.testo, testo);
    QCOMPARE(t.x, 0.0);
    QCOMPARE(t.y, 567.0);
    // StampaTutto ends the document itself; StampaTuttoS leaves it open so that several slips can
    // go into one job.
    QVERIFY(!lavoro->finito); // the caller ends the document
}

void TestModelloSchedina::nessunaPaginaVuota()
{
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    QCOMPARE(s.numeroPagina(), 1);
    s.punto(100, 100, 5);
    s.nuovaPagina();
    s.nuovaPagina(); // nothing drawn in between: still one new page to come
    // The page number already counts the page that is waiting for something to be drawn on it.
    QCOMPARE(s.numeroPagina(), 2);
    s.punto(100, 100, 5);
    s.nuovaPagina();
    QVERIFY(s.fine());
    // A page is opened by the first thing drawn on it, so the last nuovaPagina, with nothing after
    // it, adds none.
    QCOMPARE(lavoro->pagine, 2);
    QVERIFY(lavoro->finito);

    // A job that draws nothing still ends with its one page: an empty slip prints as a blank slip.
    auto vuoto = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata v(vuoto);
    ModelloSchedina m;
    QVERIFY(m.StampaTutto(v, Parametri{}));
    QCOMPARE(vuoto->pagine, 1);
    QVERIFY(vuoto->elementi.isEmpty());
    QVERIFY(vuoto->finito);
}

void TestModelloSchedina::guastoStampante()
{
    ModelloSchedina m;
    for (int n : {1, 2, 3})
        m.MarcaNumero(n);
    auto lavoro = std::make_shared<LavoroRegistrato>();
    // The second argument makes the surface fail during the job.
    SuperficieRegistrata s(lavoro, 1);
    QVERIFY(!m.StampaTutto(s, Parametri{}));
    QVERIFY(!s.ok());
    QVERIFY(!lavoro->finito);
    // Printing does not consume the marks, so the same slip can be sent again after a failure.
    QCOMPARE(m.Quantita, 3); // the marks stay
}

void TestModelloSchedina::righeRiepilogo_data()
{
    QTest::addColumn<QVector<int>>("numeri");
    QTest::addColumn<QStringList>("righeNumeri");
    // The numbers arrive out of order and must come out ascending, five to a line, with the
    // remainder on the last one.
    QTest::newRow("11") << QVector<int>{11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}
                        << QStringList{"1-2-3-4-5", "6-7-8-9-10", "11"};
    QTest::newRow("14") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}
                        << QStringList{"1-2-3-4-5", "6-7-8-9-10", "11-12-13-14"};
    QTest::newRow("15") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
                        << QStringList{"1-2-3-4-5", "6-7-8-9-10", "11-12-13-14-15"};
}

void TestModelloSchedina::righeRiepilogo()
{
    QFETCH(QVector<int>, numeri);
    QFETCH(QStringList, righeNumeri);
    const QStringList r = RigheRiepilogo(QDate(2026, 12, 16), QStringLiteral("Ditta"), numeri, QStringLiteral("286,00"));
    // The expected date is built with the default locale, so the comparison holds whatever the
    // regional settings of the machine.
    QStringList atteso{QLocale().toString(QDate(2026, 12, 16), QLocale::ShortFormat), "Zentrova    Ditta", "",
                       "Numeri in gioco:"};
    atteso << righeNumeri << "" << "Costo sistema: 286,00";
    QCOMPARE(r, atteso);
}

// No application object is created, so code tested here must not depend on one, as widgets or an
// event loop would.
QTEST_APPLESS_MAIN(TestModelloSchedina)
#include "test_modelloschedina.moc"
