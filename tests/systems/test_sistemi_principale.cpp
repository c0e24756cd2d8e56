// System windows opened through the main window's own "Nuovo Sistema": slots, captions, and the
// condition dialogs of each slot handing their result to the window of that slot.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "GuidaDialoghi.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "systems/FiltroDialoghi.h"
#include "systems/Ortogonali10elotto.h"
#include "ui/StampaQt.h"
#include "StampaProva.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <functional>

namespace {
Ortogonali10elotto *attiva()
{
    return qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
}

bool verde(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QLatin1String(nome))->property("attiva").toBool(); }

void scegliDa1A(Ortogonali10elotto *w, int quanti)
{
    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    for (int n = 1; n <= quanti; ++n)
        emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
}

// Runs `comando`, and `azione` on the modal dialog that it opens once the dialog shows with the
// keyboard; a dialog still open afterwards is closed, so that a failed check fails the test instead of
// hanging it. Empty when the dialog showed and no other did, otherwise what went wrong.
QString suDialogo(std::function<void()> azione, const std::function<void()> &comando)
{
    GuidaDialoghi guida;
    guida.poi<QDialog>([&](QDialog *) { azione(); });
    comando();
    return guida.difetti();
}
}

class TestSistemiPrincipale : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void nuovoSistemaNegliSlot();
    void clicDuranteElabora_data();
    void clicDuranteElabora();
};

void TestSistemiPrincipale::nuovoSistemaNegliSlot()
{
    CartellaProva c;
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QAction *nuovo = m->findChild<QAction *>(QStringLiteral("mnuDieciSistemi"));
    QVERIFY(nuovo && nuovo->isEnabled());

    QList<Ortogonali10elotto *> w;
    for (int i = 0; i < 3; ++i) {
        nuovo->trigger();
        w << attiva();
        QVERIFY(w.last());
    }
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w[i]->windowTitle(), QStringLiteral("Sistema 10eLotto %1").arg(i + 1));
        QCOMPARE(w[i]->slot(), i + 1);
        QCOMPARE(App().FinestreSistema[i + 1].data(), static_cast<QObject *>(w[i]));
    }
    QVERIFY(nuovo->isEnabled()); // several system windows at once
    // Each at the top-left corner of the main window's area, without maximise button.
    for (Ortogonali10elotto *f : w) {
        auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        QVERIFY(sub);
        QTRY_VERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(sub->pos(), QPoint(0, 0));
        QVERIFY(sub->isVisible());
    }
    QCOMPARE(attiva(), w[2]); // the last one opened stays the active one
    {
        // A fixed frame: no resizing, but it still minimises and comes back at its size.
        auto *sub = qobject_cast<QMdiSubWindow *>(w[0]->parentWidget());
        const QSize prima = sub->size();
        sub->resize(prima + QSize(200, 100));
        QCOMPARE(sub->size(), prima);
        sub->showMinimized();
        QTRY_VERIFY(sub->height() < prima.height() / 2);
        sub->showNormal();
        QTRY_COMPARE(sub->size(), prima);
        QVERIFY(w[0]->isVisible());
    }

    // Closing the second frees its slot; its dialogs stay in the slot.
    QPointer<QObject> dialogo2 = App().FiltriPariDispari[2].data();
    QVERIFY(dialogo2);
    scegliDa1A(w[1], 3);
    scegliDa1A(w[0], 2);
    QTest::mouseClick(w[1]->findChild<QPushButton *>(QStringLiteral("Command13(1)")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(m->area()->subWindowList().size(), 2);
    QVERIFY(App().SistemiLiberi[2] != 0);
    QVERIFY(dialogo2);

    nuovo->trigger();
    Ortogonali10elotto *nuova2 = attiva();
    QVERIFY(nuova2);
    QCOMPARE(nuova2->windowTitle(), QStringLiteral("Sistema 10eLotto 2"));
    QCOMPARE(nuova2->findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("0")); // prepared afresh
    QCOMPARE(w[0]->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("1 2 ")); // untouched
    nuovo->trigger();
    Ortogonali10elotto *w4 = attiva();
    QCOMPARE(w4->windowTitle(), QStringLiteral("Sistema 10eLotto 4"));
    QCOMPARE(App().FiltriGruppi[4]->property("Tag").toString(), QStringLiteral("4"));

    // The even/odd dialog of slot 2 hands its counts to the window of slot 2, and only to it.
    m->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(nuova2->parentWidget()));
    QCOMPARE(attiva(), nuova2);
    scegliDa1A(nuova2, 11);
    bool visto = false;
    QCOMPARE(suDialogo([&] {
        auto *d = qobject_cast<FiltroPariDispari210 *>(QApplication::activeModalWidget());
        QVERIFY(d);
        visto = true;
        QCOMPARE(d, App().FiltriPariDispari[2].data());
        QTest::mouseClick(d->aggiungi, Qt::LeftButton); // "0 - 10", preselected
        d->Check1->setChecked(true);
        QTest::mouseClick(d->Command4, Qt::LeftButton);
    }, [&] { QTest::mouseClick(nuova2->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton); }), QString());
    QVERIFY(visto);
    QVERIFY(verde(nuova2, "Command16"));
    QVERIFY(nuova2->statoCondizioni().PariDispariAmmessi[0]);
    for (Ortogonali10elotto *altra : {w[0], w[2], w4})
        QVERIFY(!verde(altra, "Command16") && !altra->statoCondizioni().CondizionePariDispari);

    // The groups dialog of slot 4 reads its title from its window and hands its groups back.
    m->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w4->parentWidget()));
    scegliDa1A(w4, 12);
    visto = false;
    QCOMPARE(suDialogo([&] {
        auto *d = qobject_cast<FiltroGruppi10 *>(QApplication::activeModalWidget());
        QVERIFY(d);
        visto = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Gruppi  4"));
        d->List1->setCurrentRow(2);
        QTest::mouseClick(d->aggiungi, Qt::LeftButton);
        d->Combo2->setCurrentIndex(1);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        d->Check1->setChecked(true);
        QTest::mouseClick(d->Command4, Qt::LeftButton);
    }, [&] { QTest::mouseClick(w4->findChild<QPushButton *>(QStringLiteral("Command24")), Qt::LeftButton); }), QString());
    QVERIFY(visto);
    QCOMPARE(w4->statoCondizioni().QuantitaGruppi, 1);
    QCOMPARE(w4->statoCondizioni().DefinizioneGruppo[1], QStringLiteral("-3"));
    QVERIFY(verde(w4, "Command24"));
    QVERIFY(!verde(nuova2, "Command24"));
    QVERIFY(verde(nuova2, "Command16"));

    QVERIFY(m->ChiudiFinestre());
    QTRY_COMPARE(m->area()->subWindowList().size(), 0);
    Loading::chiudiSeAperto();
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click given during "Elabora" where "Salva" or "Stampa" of the tab "Sviluppo" will be, waiting in
// the window system's queue when the run ends, presses nothing; the same click after the run does.
void TestSistemiPrincipale::clicDuranteElabora_data()
{
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("quando");
    for (const char *pulsante : {"Command14", "Command6"}) // "Salva", "Stampa"
        for (const char *quando : {"all'inizio", "alla fine", "dopo"})
            QTest::addRow("%s %s", pulsante, quando) << QString::fromLatin1(pulsante) << QString::fromUtf8(quando);
}

void TestSistemiPrincipale::clicDuranteElabora()
{
    QFETCH(QString, pulsante);
    QFETCH(QString, quando);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    StampaRegistrata stampa;
    impostaStampante(&stampa);
    auto m = std::make_unique<MDIForm1>(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    m->findChild<QAction *>(QStringLiteral("mnuDieciSistemi"))->trigger();
    Ortogonali10elotto *w = attiva();
    QVERIFY(w);
    scegliDa1A(w, 13);
    // Where the button is on the tab the run ends on.
    w->SSTab1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto *b = w->findChild<QPushButton *>(pulsante);
    QVERIFY(b && b->isVisible());
    const QPoint punto = b->mapTo(m.get(), b->rect().center());
    w->SSTab1->setCurrentIndex(0);
    QCoreApplication::processEvents();

    // The click is queued as the progress window shows, or as it closes at the end of the run.
    struct Accodatore : QObject
    {
        QEvent::Type momento = QEvent::None;
        std::function<void()> clic;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == momento && o->objectName() == QLatin1String("Loading")) {
                momento = QEvent::None;
                clic();
            }
            return false;
        }
    } accodatore;
    accodatore.momento = quando == QLatin1String("all'inizio") ? QEvent::Show
                         : quando == QLatin1String("alla fine") ? QEvent::Hide
                                                                 : QEvent::None;
    accodatore.clic = [&] { clicInCoda(m.get(), punto); };
    qApp->installEventFilter(&accodatore);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    qApp->removeEventFilter(&accodatore);
    QCOMPARE(w->SSTab1->currentIndex(), 1);
    if (quando == QLatin1String("dopo"))
        clicInCoda(m.get(), punto);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    bool premuto = false;
    for (const DialogoRegistrato &d : c.dialoghi.registro)
        premuto = premuto || d.tipo == QLatin1String("salvaFile");
    premuto = premuto || !stampa.lavori.isEmpty();
    QCOMPARE(premuto, quando == QLatin1String("dopo"));
    impostaStampante(nullptr);
    m->ChiudiFinestre();
    m.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ZENTROVA_TEST_MAIN(TestSistemiPrincipale)
#include "test_sistemi_principale.moc"
