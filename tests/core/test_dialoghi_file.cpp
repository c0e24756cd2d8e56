// The file picker for saving, as the program shows it: choosing a file that exists returns it without a
// question of its own (the command that saves asks, in Italian).
#include "ProvaFinestre.h"
#include "core/DialoghiQt.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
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
};

ZENTROVA_TEST_MAIN(TestDialoghiFile)
#include "test_dialoghi_file.moc"
