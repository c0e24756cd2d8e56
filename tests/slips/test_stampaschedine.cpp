// Printing a developed system: slip pages, the summary page, intervals, and the PDF as it comes out.
#include "ProvaFinestre.h"
#include "ProgrammiEsterni.h"
#include "slips/StampaSchedine.h"
#include "ui/StampaQt.h"
#include "StampaProva.h"
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace schedina;

namespace {
// The integral system of 13 numbers: 286 columns of ten.
Colonne integrale13()
{
    // In rising order, and the loops keep it, so the numbers of each column rise too.
    const QVector<int> numeri{3, 8, 14, 22, 29, 37, 45, 51, 60, 68, 75, 83, 90};
    Colonne out;
    // The three indices are the numbers left out, not those played: C(13,3) = 286 choices, each
    // leaving ten. The first, 0-1-2, drops 3, 8 and 14 and keeps 22 to 90.
    for (int a = 0; a < 13; ++a)
        for (int b = a + 1; b < 13; ++b)
            for (int c = b + 1; c < 13; ++c) {
                QVector<int> col;
                for (int i = 0; i < 13; ++i)
                    if (i != a && i != b && i != c)
                        col << numeri[i];
                out << col;
            }
    // After this the first column is 3 to 68, the one that drops 75, 83 and 90.
    std::reverse(out.begin(), out.end()); // any order: the slips follow the list
    return out;
}

// Handed over uncalled to the functions that print many slips, which take something they can call;
// StampaTuttoS and PosizioneStampa take the values themselves.
Parametri predefiniti() { return Parametri{565, 569, 15, -0.28, 12.69}; }

// Pages count from 1. The same number as first and last page limits the text to that page, and the
// final "-" sends it to standard output instead of a file.
QString testoPagina(const QString &pdf, int pagina)
{
    return eseguiProgramma(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina),
                                                         QStringLiteral("-l"), QString::number(pagina),
                                                         QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}
} // namespace

// Two kinds of surface are used: a recorded one, whose elements can be compared one by one and
// which can be made to fail, and a real PDF, read back with external programs.
class TestStampaSchedine : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void tutteRegistrate();
    void tuttePdf();
    void intervalloUnaPagina();
    void intervalloRegistrato();
    void puntiRasterizzati_data();
    void puntiRasterizzati();
    void colonnaNonValida();
    void guastoAMetaLavoro();
};

void TestStampaSchedine::tutteRegistrate()
{
    const Colonne colonne = integrale13();
    QCOMPARE(colonne.size(), 286);
    ModelloSchedina m;
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    int mostrate = 0;
    const QStringList riepilogo = RigheRiepilogo(QDate(2026, 1, 2), QString(), {3, 8, 14, 22, 29, 37, 45, 51, 60, 68, 75, 83, 90},
                                                 QStringLiteral("286,00"));
    const auto e = StampaTutteLeSchede(s, m, colonne, predefiniti, riepilogo,
                                       [&](int k, const ModelloSchedina &mm) {
                                           // Counted before the comparison: a QCOMPARE that fails
                                           // inside the lambda leaves only the lambda, so the job
                                           // goes on and the test is still marked as failed.
                                           ++mostrate;
                                           QCOMPARE(mm.Quantita, colonne[k - 1].size());
                                       });
    QCOMPARE(e, EsitoStampa::Riuscita);
    QCOMPARE(mostrate, 286);
    // 286 slips and the summary page after them.
    QCOMPARE(lavoro->pagine, 287);
    QVERIFY(lavoro->finito);
    for (int k = 1; k <= 286; ++k) {
        const auto el = lavoro->dellaPagina(k);
        // The slip's number comes first and the ten dots follow, which is why dot i is element i +
        // 1.
        QCOMPARE(el.size(), 11);
        QCOMPARE(el[0].testo, QStringLiteral(" %1").arg(k));
        // The ten dots of column k, where the model puts them.
        for (int i = 0; i < 10; ++i) {
            const QPointF c = *CentroCasella(colonne[k - 1][i]);
            const QPointF q = PosizioneStampa(c.x(), c.y(), predefiniti());
            QCOMPARE(el[i + 1].tipo, ElementoStampa::Punto);
            QCOMPARE(el[i + 1].x, q.x());
            QCOMPARE(el[i + 1].y, q.y());
            QCOMPARE(el[i + 1].diametro, 45);
        }
    }
    const QStringList ultima = lavoro->testiDellaPagina(287);
    // The 13 numbers are broken into lines of five: 5 + 5 + 3.
    QCOMPARE(ultima, (QStringList{QLocale().toString(QDate(2026, 1, 2), QLocale::ShortFormat), "Zentrova    ",
                                  "Numeri in gioco:", "3-8-14-22-29", "37-45-51-60-68", "75-83-90", "Costo sistema: 286,00"}));
    const auto primaRiga = lavoro->dellaPagina(287).first();
    QCOMPARE(primaRiga.y, 567.0);
    QVERIFY(primaRiga.font.grassetto);
    QCOMPARE(primaRiga.font.punti, 10.0);
    // After the whole system the model is left empty, while an interval leaves its last slip
    // marked.
    QCOMPARE(m.Quantita, 0);
}

void TestStampaSchedine::tuttePdf()
{
    QTemporaryDir dir;
    StampaPdf pdf(dir.path());
    pdf.dpi = 300;
    ModelloSchedina m;
    auto s = pdf.apri(QStringLiteral("Sistema"));
    const auto e = StampaTutteLeSchede(*s, m, integrale13(), predefiniti,
                                       RigheRiepilogo(QDate::currentDate(), QString(), {1, 2}, QStringLiteral("1")));
    QCOMPARE(e, EsitoStampa::Riuscita);
    // The surface is let go before other programs open the file, so that they read a finished PDF.
    s.reset();
    QCOMPARE(pagineDelPdf(pdf.file.first()), 287);
    // Each slip page holds its number alone; the last one the summary.
    const QStringList pagine = eseguiProgramma(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-layout"), pdf.file.first(), QStringLiteral("-")})
                                   .split(QLatin1Char('\f'));
    // pdftotext closes a page with a form feed, so the split can give one more, empty piece after
    // the 287 pages.
    QVERIFY(pagine.size() >= 287);
    for (int k = 1; k <= 286; ++k)
        QCOMPARE(pagine[k - 1].trimmed(), QString::number(k));
    QVERIFY(pagine[286].contains(QStringLiteral("Numeri in gioco:")));
    QVERIFY(pagine[286].contains(QStringLiteral("Costo sistema: 1")));
}

void TestStampaSchedine::intervalloUnaPagina()
{
    QTemporaryDir dir;
    StampaPdf pdf(dir.path());
    ModelloSchedina m;
    auto s = pdf.apri(QStringLiteral("Intervallo"));
    // Both ends are included: from 2 to 2 is one page, and it carries the slip's place in the
    // list, not the page number.
    QCOMPARE(StampaIntervalloSchede(*s, m, integrale13(), 2, 2, predefiniti), EsitoStampa::Riuscita);
    s.reset();
    QCOMPARE(pagineDelPdf(pdf.file.first()), 1);
    QCOMPARE(testoPagina(pdf.file.first(), 1).trimmed(), QStringLiteral("2"));
}

void TestStampaSchedine::intervalloRegistrato()
{
    const Colonne colonne = integrale13();
    ModelloSchedina m;
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    // Slips 5 to 9 make five pages; page 1 carries number 5 and page 5 number 9, hence p + 4.
    QCOMPARE(StampaIntervalloSchede(s, m, colonne, 5, 9, predefiniti), EsitoStampa::Riuscita);
    QCOMPARE(lavoro->pagine, 5);
    for (int p = 1; p <= 5; ++p)
        QCOMPARE(lavoro->testiDellaPagina(p), QStringList{QStringLiteral(" %1").arg(p + 4)});
    // The slip last printed stays marked.
    QCOMPARE(m.Quantita, 10);
    // The model's dots count from 1 and the lists from 0: dot 10 is the tenth number of the ninth
    // column.
    QCOMPARE(QPointF(m.PuntoX[10], m.PuntoY[10]), *CentroCasella(colonne[8][9]));
}

void TestStampaSchedine::puntiRasterizzati_data()
{
    QTest::addColumn<int>("risoluzione"); // of the printer, which the dots' size on paper does not follow
    for (int dpi : {300, 600, 1200})
        QTest::addRow("%d dpi", dpi) << dpi;
}

void TestStampaSchedine::puntiRasterizzati()
{
    QFETCH(int, risoluzione);
    QTemporaryDir dir;
    StampaPdf pdf(dir.path());
    pdf.dpi = risoluzione;
    ModelloSchedina m;
    const QVector<int> colonna{1, 15, 16, 33, 45, 58, 67, 76, 82, 90};
    QVERIFY(CaricaColonna(m, colonna));
    auto s = pdf.apri(QStringLiteral("Punti"));
    QVERIFY(m.StampaTuttoS(*s, predefiniti(), 4));
    // A slip printed straight from the model does not close the job, so the test does it.
    QVERIFY(s->fine());
    s.reset();
    const int dpi = 150;
    const QString base = dir.filePath(QStringLiteral("pagina"));
    // With -singlefile the image is named base.png, without a page number, and can be opened by
    // that name below.
    eseguiProgramma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdf.file.first(), base});
    const QImage img(base + QStringLiteral(".png"));
    QVERIFY(!img.isNull());
    // 45 printer pixels at 600 dpi, 1.905 mm: 11.25 pixels here, at every printer's resolution.
    const double raggioAtteso = 45.0 / 600 * dpi / 2;
    for (int n : colonna) {
        const QPointF c = *CentroCasella(n);
        const QPointF q = PosizioneStampa(c.x(), c.y(), predefiniti());
        // Positions are in 1440ths of an inch: 1440 becomes 150 pixels at this resolution.
        const QPointF atteso(q.x() / 1440 * dpi, q.y() / 1440 * dpi);
        double sx = 0, sy = 0, peso = 0;
        // A square of 25 pixels a side: a dot about 11 pixels wide fits in it even when it lies a
        // few pixels off.
        for (int y = int(atteso.y()) - 12; y <= int(atteso.y()) + 12; ++y)
            for (int x = int(atteso.x()) - 12; x <= int(atteso.x()) + 12; ++x) {
                // From 0 for white to 1 for black, so the grey pixels of a smoothed edge count in
                // part.
                const double nero = 1.0 - qGray(img.pixel(x, y)) / 255.0;
                // Half a pixel is added because the ink lies around the pixel's centre, not its
                // corner; without it the centre found would be shifted.
                sx += (x + 0.5) * nero;
                sy += (y + 0.5) * nero;
                peso += nero;
            }
        // The summed ink is the dot's area in pixels, turned into the diameter of a disc: an area
        // of 99.4 gives 11.25 pixels, that is 1.905 mm.
        const double millimetri = 2 * std::sqrt(peso / M_PI) / dpi * 25.4;
        QVERIFY2(qAbs(millimetri - 1.905) < 0.15, qPrintable(QStringLiteral("%1: %2 mm").arg(n).arg(millimetri)));
        // No division by zero: a square without ink measures 0 mm and has already failed the size
        // check.
        const QPointF trovato(sx / peso, sy / peso);
        // One pixel here is about 0.17 mm on paper.
        QVERIFY2(QLineF(trovato, atteso).length() <= 1.0,
                 qPrintable(QStringLiteral("%1: %2,%3 vs %4,%5").arg(n).arg(trovato.x()).arg(trovato.y())
                                .arg(atteso.x()).arg(atteso.y())));
    }
}

void TestStampaSchedine::colonnaNonValida()
{
    Colonne colonne = integrale13();
    // The fourth column, so that three good slips come before it.
    colonne[3] << 1; // eleven numbers
    ModelloSchedina m;
    auto lavoro = std::make_shared<LavoroRegistrato>();
    SuperficieRegistrata s(lavoro);
    QCOMPARE(StampaTutteLeSchede(s, m, colonne, predefiniti, {}), EsitoStampa::ColonnaNonValida);
    QVERIFY(lavoro->annullato);
    QVERIFY(!lavoro->finito);
    // The bad column is refused before a page is begun for it, and the three already printed do
    // not save the job: it is cancelled whole.
    QCOMPARE(lavoro->pagine, 3);
}

void TestStampaSchedine::guastoAMetaLavoro()
{
    ModelloSchedina m;
    auto lavoro = std::make_shared<LavoroRegistrato>();
    // A slip takes 11 elements: two take 22 and three take 33, so 25 falls inside the third.
    SuperficieRegistrata s(lavoro, 25); // fails on the third slip
    QCOMPARE(StampaTutteLeSchede(s, m, integrale13(), predefiniti, {}), EsitoStampa::ErroreStampante);
    QVERIFY(lavoro->annullato);
    QVERIFY(!lavoro->finito);
    // Here the third page counts although it was left half drawn.
    QCOMPARE(lavoro->pagine, 3);

    auto intervallo = std::make_shared<LavoroRegistrato>();
    // With 0 the first thing drawn already fails, and the interval must cancel its job just as the
    // whole system does.
    SuperficieRegistrata si(intervallo, 0);
    QCOMPARE(StampaIntervalloSchede(si, m, integrale13(), 1, 3, predefiniti), EsitoStampa::ErroreStampante);
    QVERIFY(intervallo->annullato);
}

ZENTROVA_TEST_MAIN(TestStampaSchedine)
#include "test_stampaschedine.moc"
