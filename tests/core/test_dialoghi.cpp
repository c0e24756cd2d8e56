// The real message boxes of the dialog seam: the default button that Enter presses, the answer of Esc,
// the window that asked getting the keyboard back, and a question asked while the progress window shows.
#include "ProvaFinestre.h"
#include "core/DialoghiQt.h"
#include "core/Loading.h"
#include "core/Stato.h"
#include <QDialog>
#include <QDir>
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
    void domandaDuranteUnAttesa_data();
    void domandaDuranteUnAttesa();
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

void TestDialoghi::domandaDuranteUnAttesa_data()
{
    QTest::addColumn<QString>("dialogo");
    for (const char *d : {"messaggio", "input", "apriFile", "colore"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

// A question asked while the progress window (always on top) shows: the progress window steps aside
// while the question is open, so the question is seen and answered above everything, and it comes back
// afterwards for the rest of the wait. The question does not belong to the progress window.
void TestDialoghi::domandaDuranteUnAttesa()
{
    QFETCH(QString, dialogo);
    QWidget finestra;
    finestra.resize(300, 200);
    finestra.show();
    Loading *l = Loading::apri(0);
    l->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(l));
    bool vista = false, progressoNascosto = false, figliaDelProgresso = true;
    QTimer t;
    t.setInterval(10);
    connect(&t, &QTimer::timeout, this, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m)
            return;
        t.stop();
        vista = m->isVisible();
        progressoNascosto = !l->isVisible();
        figliaDelProgresso = m->parentWidget() && m->parentWidget()->window() == l;
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
    });
    t.start();
    DialoghiQt d;
    if (dialogo == QLatin1String("messaggio"))
        d.messaggio(QStringLiteral("L'archivio del server è più corto di quello attuale.\nSostituire comunque l'archivio?"),
                    QStringLiteral("Aggiornamento Disponibile!"), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, Risposta::No);
    else if (dialogo == QLatin1String("input"))
        d.input(QStringLiteral("Nome"), QStringLiteral("Zentrova"), QString());
    else if (dialogo == QLatin1String("apriFile"))
        d.apriFile(QStringLiteral("Apri"), QDir::tempPath(), QString());
    else
        d.colore(0);
    t.stop();
    QVERIFY(vista);
    QVERIFY(progressoNascosto);
    QVERIFY(!figliaDelProgresso);
    QVERIFY(Loading::corrente() == l && l->isVisible());
    QVERIFY(!App().InterrompiElaborazione); // stepping aside is no stop request
    Loading::chiudiSeAperto();
}

ZENTROVA_TEST_MAIN(TestDialoghi)
#include "test_dialoghi.moc"
