// A job on a printer cancelled half-way leaves nothing to print: this printer cannot abort a job (it
// sends what it was given when the job ends), so the file the job was written to goes.
#include "ProvaFinestre.h"
#include "ui/StampaQt.h"
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

class TestStampante : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void annullataAMetaLavoro_data()
    {
        QTest::addColumn<bool>("annullata");
        QTest::newRow("annullata") << true;
        QTest::newRow("finita") << false;
    }
    void annullataAMetaLavoro()
    {
        QFETCH(bool, annullata);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lavoro.pdf"));
        auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        stampante->setOutputFileName(file);
        QVERIFY(!stampante->abort()); // the case at hand
        auto lavoro = lavoroSuStampante(std::move(stampante));
        for (int i = 0; i < 200; ++i)
            QVERIFY(lavoro->stampaRiga(QStringLiteral("riga %1").arg(i)));
        QVERIFY(lavoro->pagine() > 1);
        QVERIFY(QFile::exists(file));
        if (annullata)
            lavoro->annulla();
        else
            QVERIFY(lavoro->fine());
        QCOMPARE(QFile::exists(file), !annullata);
        lavoro.reset();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), annullata ? 0 : 1);
    }
};

ZENTROVA_TEST_MAIN(TestStampante)
#include "test_stampante.moc"
