// The file picker for saving, as the program shows it: choosing a file that exists returns it without a
// question of its own (the command that saves asks, in Italian); a name typed without the extension of
// the picker's one kind of file comes back with it.
#include "ProvaFinestre.h"
#include "core/DialoghiQt.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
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
        QStringList domande;
        QTimer t;
        t.setInterval(20);
        connect(&t, &QTimer::timeout, this, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(m)) {
                domande << box->text();
                if (QAbstractButton *si = box->button(QMessageBox::Yes))
                    si->click();
                else
                    box->accept();
            } else if (auto *dialogo = qobject_cast<QFileDialog *>(m)) {
                dialogo->selectFile(esistente);
                // As its button does, once this timer's call has returned (a question it raises waits
                // for the next tick).
                QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
            }
        });
        t.start();
        DialoghiQt dialoghi;
        const QString scelto = dialoghi.salvaFile(QStringLiteral("Salva con nome"), d.path(),
                                                  QStringLiteral("Sistemi Files (*.ten)"));
        t.stop();
        QCOMPARE(scelto, esistente);
        QCOMPARE(domande, QStringList());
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
    }

    // What the user types in the picker's name field, then its button.
    void nomeSenzaEstensione()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, digitato);
        QFETCH(QString, atteso);
        QTemporaryDir d;
        QTimer t;
        t.setInterval(20);
        connect(&t, &QTimer::timeout, this, [&] {
            if (auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                t.stop();
                auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(nome);
                nome->clear();
                QTest::keyClicks(nome, digitato);
                QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
            }
        });
        t.start();
        DialoghiQt dialoghi;
        const QString scelto = dialoghi.salvaFile(QStringLiteral("Salva con nome"), d.path(), filtro);
        t.stop();
        QCOMPARE(scelto, d.filePath(atteso));
        // The scripted picker of the tests gives the same name for the same typing.
        DialoghiRegistrati registrati;
        registrati.testi << d.filePath(digitato);
        QCOMPARE(registrati.salvaFile(QStringLiteral("Salva con nome"), d.path(), filtro), d.filePath(atteso));
    }
};

ZENTROVA_TEST_MAIN(TestDialoghiFile)
#include "test_dialoghi_file.moc"
