// Every font family the program names draws with an installed face of the same kind that has the
// glyphs of Italian text: no text in symbols, whichever of those families this machine lacks.
#include "ProvaFinestre.h"
#include "ui/Caratteri.h"
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>

using Caratteri::Genere;
Q_DECLARE_METATYPE(Caratteri::Genere)

class TestCaratteri : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase() { Caratteri::sostituisciMancanti(); }
    void famigliaDelloStessoGenere_data();
    void famigliaDelloStessoGenere();
    void strettiPiuStrettiDeiBastoni();
};

void TestCaratteri::famigliaDelloStessoGenere_data()
{
    QTest::addColumn<QString>("famiglia");
    QTest::addColumn<Genere>("genere");
    for (const Caratteri::Nominata &n : Caratteri::famiglieNominate())
        QTest::newRow(qPrintable(n.famiglia)) << n.famiglia << n.genere;
}

void TestCaratteri::famigliaDelloStessoGenere()
{
    QFETCH(QString, famiglia);
    QFETCH(Genere, genere);
    for (const bool grassetto : {false, true}) {
        QFont f(famiglia, 12);
        f.setBold(grassetto);
        const QFontInfo info(f);
        QVERIFY2(QFontDatabase::families().contains(info.family()), qPrintable(info.family()));
        QCOMPARE(info.fixedPitch(), genere == Genere::Fisso);
        // Every character the program writes: letters, accents, digits, the euro sign, punctuation.
        const QString testo = QStringLiteral("Zentrova Ver. 1.10 Estrazioni 0123456789 àèéìòù ÀÈÉÌÒÙ € ° « » - / : ( ) ?");
        const QRawFont raw = QRawFont::fromFont(f);
        QVERIFY(raw.isValid());
        for (const QChar c : testo)
            QVERIFY2(raw.supportsCharacter(c), qPrintable(info.family() + QStringLiteral(" lacks ") + c));
    }
}

void TestCaratteri::strettiPiuStrettiDeiBastoni()
{
    // The windows were laid out for these widths: Verdana the widest, Arial narrower, Arial Narrow
    // and Impact narrower still.
    const QString t = QStringLiteral("Visualizza presenza ultimi estratti 1.000.000");
    auto largo = [&](const char *famiglia) { return QFontMetricsF(QFont(QLatin1String(famiglia), 12)).horizontalAdvance(t); };
    QVERIFY(largo("Arial") < largo("Verdana"));
    QVERIFY(largo("MS Sans Serif") < largo("Verdana"));
    QVERIFY(largo("Arial Narrow") <= largo("Arial"));
    QVERIFY(largo("Impact") < largo("Verdana"));
}

ZENTROVA_TEST_MAIN(TestCaratteri)
#include "test_caratteri.moc"
