// The real message boxes of the dialog seam: the default button that Enter presses, the answer of Esc,
// and the window that asked getting the keyboard back.
#include "ProvaFinestre.h"
#include "core/DialoghiQt.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(PulsantiMessaggio)
Q_DECLARE_METATYPE(Risposta)

class TestDialoghi : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void pulsantePredefinito_data();
    void pulsantePredefinito();
    void laFinestraCheChiedeRiprendeLaTastiera();
};

void TestDialoghi::pulsantePredefinito_data()
{
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    QTest::addColumn<Risposta>("predefinito");
    QTest::addColumn<QString>("testoPredefinito");
    QTest::addColumn<Risposta>("conEsc");
    QTest::newRow("notice") << PulsantiMessaggio::Ok << Risposta::Ok << "OK" << Risposta::Ok;
    QTest::newRow("ok or cancel") << PulsantiMessaggio::OkAnnulla << Risposta::Ok << "OK" << Risposta::Annulla;
    QTest::newRow("question, No by default") << PulsantiMessaggio::SiNo << Risposta::No << "&No" << Risposta::No;
    QTest::newRow("question, Yes by default") << PulsantiMessaggio::SiNo << Risposta::Si << "&Sì" << Risposta::No;
    QTest::newRow("three answers") << PulsantiMessaggio::SiNoAnnulla << Risposta::No << "&No" << Risposta::Annulla;
}

void TestDialoghi::pulsantePredefinito()
{
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(Risposta, predefinito);
    QFETCH(QString, testoPredefinito);
    QFETCH(Risposta, conEsc);
    DialoghiQt d;
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        QString mostrato;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            mostrato = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, tasto);
        });
        const Risposta r = d.messaggio(QStringLiteral("Eliminare?"), QStringLiteral("Zentrova"), IconaMessaggio::Domanda,
                                       pulsanti, predefinito);
        QCOMPARE(mostrato, testoPredefinito);
        QCOMPARE(r, tasto == Qt::Key_Return ? predefinito : conEsc);
    }
}

void TestDialoghi::laFinestraCheChiedeRiprendeLaTastiera()
{
    QWidget finestra;
    finestra.resize(200, 100);
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    DialoghiQt d;
    QCOMPARE(d.messaggio(QStringLiteral("Salvare?"), QString(), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, Risposta::Si),
             Risposta::Si);
    QTRY_COMPARE(QApplication::activeWindow(), &finestra);
}

ZENTROVA_TEST_MAIN(TestDialoghi)
#include "test_dialoghi.moc"
