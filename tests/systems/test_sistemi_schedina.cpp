// The system window's slip tab over a real development: "Gioca Sistema" lists the developed columns
// (hand edits included) and "Stampa " prints each on a slip of its own, then the summary.
#include "CartellaProva.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "slips/SchedinaSistema.h"
#include "systems/Ortogonali10elotto.h"
#include "ui/StampaQt.h"
#include "ui/Stampante.h"
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

class TestSistemiSchedina : public QObject
{
    Q_OBJECT
    QMainWindow *m_principale = nullptr;

private slots:
    void initTestCase()
    {
        registraFinestreSistemi(Finestre());
        m_principale = new QMainWindow;
        auto *area = new QMdiArea;
        m_principale->setCentralWidget(area);
        m_principale->resize(1400, 900);
        m_principale->show();
        Finestre().impostaArea(area);
    }
    void cleanupTestCase() { delete m_principale; }

    void sviluppoSuSchedine()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        App().SistemiLiberi.append(0);
        App().FinestreSistema.append(nullptr);
        auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
        QVERIFY(w);
        w->setProperty("Tag", QStringLiteral("1"));
        w->setWindowTitle(QStringLiteral("Sistema 10eLotto 1"));
        Finestre().aggiungiFiglia(w);
        auto *griglia = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        for (int n = 1; n <= 11; ++n)
            emit griglia->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton); // Elabora
        QCOMPARE(w->colonneSviluppate().righe(), 11);

        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton); // Gioca Sistema
        QCOMPARE(w->SSTab1->currentIndex(), 3);
        auto *elenco = w->findChild<QComboBox *>(QStringLiteral("Combo6"));
        QVERIFY(elenco);
        QCOMPARE(elenco->count(), 12); // "TUTTE" and one slip per column
        QCOMPARE(elenco->itemText(11), QStringLiteral("Scheda N° 11"));

        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command8")), Qt::LeftButton); // Stampa
        QCOMPARE(stampa.lavori.size(), 1);
        const LavoroRegistrato &lavoro = *stampa.lavori.first();
        QVERIFY(lavoro.finito);
        QCOMPARE(lavoro.pagine, 12);
        const QStringList riepilogo = lavoro.testiDellaPagina(12);
        QVERIFY2(riepilogo.contains(QStringLiteral("1-2-3-4-5")), qPrintable(riepilogo.join(QLatin1Char('|'))));
        QVERIFY(riepilogo.contains(QStringLiteral("11")));

        // A new development empties the slip list.
        c.dialoghi.risposte.clear();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
        QCOMPARE(elenco->count(), 0);
        impostaStampante(nullptr);
        w->close();
    }
};

QTEST_MAIN(TestSistemiSchedina)
#include "test_sistemi_schedina.moc"
