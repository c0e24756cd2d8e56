// The causes of failed file operations read in Italian: real failures through the rewrite primitive,
// and the values no branch names.
#include "CartellaProva.h"
#include "core/CausaErrore.h"
#include "core/FileSicuro.h"
#include <QDir>
#include <QTest>
#include <cerrno>
#include <cstring>

class TestCauseErrore : public QObject
{
    Q_OBJECT
private slots:
    void fallimentiVeri_data();
    void fallimentiVeri();
    void valoriSenzaNome();
};

void TestCauseErrore::fallimentiVeri_data()
{
    QTest::addColumn<QString>("relativo"); // the file rewritten, inside a fresh program folder
    QTest::addColumn<QString>("causa");
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << "nome del file troppo lungo";
    QTest::newRow("folder missing") << "Manca/file.txt" << "file o cartella inesistente";
    QTest::newRow("through a file") << "Impostazioni/Velmora.ini/file.txt" << "una parte del percorso non è una cartella";
}

void TestCauseErrore::fallimentiVeri()
{
    QFETCH(QString, relativo);
    QFETCH(QString, causa);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QString e = FileSicuro::scrivi(c.percorso(relativo), "dati");
    QVERIFY2(e.startsWith(QStringLiteral("Impossibile ")), qPrintable(e));
    QVERIFY2(e.endsWith(QStringLiteral(": ") + causa) || e.contains(QStringLiteral(": ") + causa + QStringLiteral(". ")), qPrintable(e));
}

// Every value gets Italian words: a named one its own, any other its number, never the C library's text.
void TestCauseErrore::valoriSenzaNome()
{
    QCOMPARE(CausaErrore(ENAMETOOLONG), QStringLiteral("nome del file troppo lungo"));
    QCOMPARE(CausaErrore(4321), QStringLiteral("errore di sistema n. 4321"));
    for (int e = 1; e < 134; ++e)
        QVERIFY2(CausaErrore(e) != QString::fromLocal8Bit(std::strerror(e)), std::strerror(e));
}

QTEST_GUILESS_MAIN(TestCauseErrore)
#include "test_causeerrore.moc"
