// The file picker for saving, as the program shows it: choosing a file that exists returns it without a
// question of its own (the command that saves asks, in Italian); a name typed without the extension of
// the picker's one kind of file comes back with it; a name with double quotes comes back whole.
#include "GuidaDialoghi.h"
#include "ProvaFinestre.h"
#include "core/DialoghiQt.h"
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

class TestDialoghiFile : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void salvaSuFileEsistente()
    {
        QTemporaryDir d;
        const QString esistente = d.filePath(QStringLiteral("vecchio.ten"));
        QFile f(esistente);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The user types the name of the file that exists and presses "Save": no question follows.
        GuidaDialoghi guida;
        guida.poi<QFileDialog>([](QFileDialog *d) { scriviNomeEConferma(d, QStringLiteral("vecchio.ten")); });
        DialoghiQt dialoghi;
        const QString scelto = dialoghi.salvaFile(QStringLiteral("Salva con nome"), d.path(),
                                                  QStringLiteral("Sistemi Files (*.ten)"));
        QCOMPARE(guida.difetti(), QString());
        QCOMPARE(scelto, esistente);
    }

    void nomeSenzaEstensione_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("atteso");
        const QString sistemi = QStringLiteral("Sistemi Files (*.ten)");
        QTest::newRow("system, no extension") << sistemi << "dodici" << "dodici.ten";
        QTest::newRow("system, its extension") << sistemi << "dodici.ten" << "dodici.ten";
        QTest::newRow("system, upper case") << sistemi << "Dodici.TEN" << "Dodici.TEN";
        QTest::newRow("system, another extension") << sistemi << "dodici.txt" << "dodici.txt.ten";
        QTest::newRow("system, blanks and dots") << sistemi << "sistema 12.5 bis" << "sistema 12.5 bis.ten";
        QTest::newRow("PDF") << "Documenti PDF (*.pdf)" << "pagine" << "pagine.pdf";
        QTest::newRow("several kinds") << "Immagini (*.png *.jpg)" << "foto" << "foto";
        QTest::newRow("any file") << "Tutti i file (*)" << "nota" << "nota";
        // Double quotes are part of the name, never a list of names.
        QTest::newRow("PDF, quoted word") << "Documenti PDF (*.pdf)" << "rapporto \"finale\".pdf" << "rapporto \"finale\".pdf";
        QTest::newRow("PDF, quoted word, no extension") << "Documenti PDF (*.pdf)" << "rapporto \"finale\"" << "rapporto \"finale\".pdf";
        QTest::newRow("PDF, two quoted names") << "Documenti PDF (*.pdf)" << "\"a\" \"b\"" << "\"a\" \"b\".pdf";
        QTest::newRow("system, one quote") << sistemi << "dodici\"" << "dodici\".ten";
    }

    // What the user types in the picker's name field, then its button.
    void nomeSenzaEstensione()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, digitato);
        QFETCH(QString, atteso);
        QTemporaryDir d;
        GuidaDialoghi guida;
        guida.poi<QFileDialog>([&](QFileDialog *dialogo) { scriviNomeEConferma(dialogo, digitato); });
        DialoghiQt dialoghi;
        const QString scelto = dialoghi.salvaFile(QStringLiteral("Salva con nome"), d.path(), filtro);
        QCOMPARE(guida.difetti(), QString());
        QCOMPARE(scelto, d.filePath(atteso));
        // The scripted picker of the tests gives the same name for the same typing.
        DialoghiRegistrati registrati;
        registrati.testi << d.filePath(digitato);
        QCOMPARE(registrati.salvaFile(QStringLiteral("Salva con nome"), d.path(), filtro), d.filePath(atteso));
    }
};

ZENTROVA_TEST_MAIN(TestDialoghiFile)
#include "test_dialoghi_file.moc"
