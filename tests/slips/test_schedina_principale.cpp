// The play slip inside the real main window: opened by the menu "Schedina", and filled by the "gioca"
// key of a series search window.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "slips/SchedinaE.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

// Opens a SchedinaE through the main window's menu entry, marks one number, then lets a series
// search fill the slip from the clipboard. The windows are reached by name through Finestre() and
// must sit in the main window's MDI area, while the menu entry stays disabled for as long as a
// slip is open. The steps build on each other, so their order matters: the mark made first is what
// shows that the later slip starts afresh.
class TestSchedinaPrincipale : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void menuEGioca()
    {
        CartellaProva c;
        auto *m = new MDIForm1(c.cartella());
        m->impostaAnimazione(false);
        m->show();

        auto *voce = m->findChild<QAction *>(QStringLiteral("mnuStampaSchedina"));
        QVERIFY(voce);
        QCOMPARE(voce->text().remove(QLatin1Char('&')), QStringLiteral("Schedina"));
        QVERIFY(voce->isEnabled());
        voce->trigger();
        auto *s = qobject_cast<SchedinaE *>(Finestre().trova(QStringLiteral("SchedinaE")));
        QVERIFY(s);
        auto *sub = qobject_cast<QMdiSubWindow *>(s->parentWidget());
        QVERIFY(sub);
        QVERIFY(m->area()->subWindowList().contains(sub));
        QTRY_COMPARE(sub->pos(), QPoint(0, 0));
        QCOMPARE(s->windowTitle(), QStringLiteral("Stampa Schedina"));
        QVERIFY(!voce->isEnabled());
        s->findChild<QPushButton *>(QStringLiteral("Command9_0"))->click();
        // This one mark must be gone later: had it survived "gioca", the slip would hold 4 marks
        // and not 3.
        QCOMPARE(s->modello().Quantita, 1);

        // A series search window's "gioca": the play slip opens afresh and holds only the series.
        QWidget *serie = Finestre().mostra(QStringLiteral("Serie"));
        QVERIFY(serie);
        c.appunti.contenuto = QStringLiteral("7 45 90");
        QTest::mouseClick(serie->findChild<QPushButton *>(QStringLiteral("Command1(8)")), Qt::LeftButton);
        QTest::mouseClick(serie->findChild<QPushButton *>(QStringLiteral("Command2(1)")), Qt::LeftButton);
        auto *ricerca = qobject_cast<QWidget *>(App().FinestraRicerca.data());
        QVERIFY(ricerca);
        auto *barra = ricerca->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
        QVERIFY(barra);
        QAction *gioca = barra->findChild<QAction *>(QStringLiteral("gioca"));
        QVERIFY(gioca);
        // Activation arrives through the event loop, so the click on the toolbar waits for it.
        QTRY_COMPARE(Finestre().finestraAttiva(), ricerca);
        QTest::mouseClick(barra->widgetForAction(gioca), Qt::LeftButton);

        // The slip is looked up again by name, because the earlier pointer may belong to a window
        // that has been replaced.
        auto *nuova = qobject_cast<SchedinaE *>(Finestre().trova(QStringLiteral("SchedinaE")));
        QVERIFY(nuova);
        QVERIFY(qobject_cast<QMdiSubWindow *>(nuova->parentWidget()));
        QVERIFY(m->area()->subWindowList().contains(qobject_cast<QMdiSubWindow *>(nuova->parentWidget())));
        const ModelloSchedina &mod = nuova->modello();
        QCOMPARE(mod.Quantita, 3);
        const int attesi[] = {7, 45, 90};
        // The model counts its marks from 1, the expected numbers from 0.
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(QPointF(mod.PuntoX[k], mod.PuntoY[k]), *schedina::CentroCasella(attesi[k - 1]));
        QVERIFY(!voce->isEnabled());

        QVERIFY(m->ChiudiFinestre());
        // Closing and deletion finish in the event loop, so both checks poll before the main
        // window is deleted.
        QTRY_VERIFY(Finestre().trova(QStringLiteral("SchedinaE")) == nullptr);
        QTRY_VERIFY(voce->isEnabled());
        delete m;
    }
};

ZENTROVA_TEST_MAIN(TestSchedinaPrincipale)
#include "test_schedina_principale.moc"
