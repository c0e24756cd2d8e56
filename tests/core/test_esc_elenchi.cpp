// Esc with a drop-down list open closes the list and keeps the window; the next Esc is the window's.
// After a long run the window that ran (or the list the run opened) has the keyboard again: Esc
// closes it without a click. Each key goes the way a real key press goes: into the focused window,
// through the shortcuts.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/RegistroFinestre.h"
#include "principale/MDIForm1.h"
#include "slips/ContabilitaFile.h"
#include "systems/ArchivioSistemi10eLotto.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SpoglioFinestre.h"
#include "ui/StampaQt.h"
#include "ui/Stampante.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

namespace {
struct Scena
{
    QWidget *finestra = nullptr;
    QComboBox *elenco = nullptr;
    QWidget *fuoco = nullptr; // the control that holds the focus while the list opens (the list's box when null)
};
using Preparazione = std::function<Scena(MDIForm1 &, CartellaProva &)>;
// A command with a long run; the window that Esc must close after it.
using Corsa = std::function<QWidget *(MDIForm1 &, CartellaProva &)>;

QComboBox *elencoIn(QWidget *w, const char *nome)
{
    auto *c = w->findChild<QComboBox *>(QLatin1String(nome));
    if (!c)
        qFatal("no list %s", nome);
    return c;
}

Scena semplice(const char *finestra, const char *elenco)
{
    QWidget *w = mostra(finestra);
    return {w, w ? elencoIn(w, elenco) : nullptr, nullptr};
}

// A real key press to whatever window has the keyboard: an open pop-up, otherwise the main window.
void premiEsc()
{
    QWidget *dove = QApplication::activePopupWidget();
    if (!dove)
        dove = QApplication::activeWindow();
    QVERIFY(dove && dove->windowHandle());
    QTest::keyClick(dove->windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
}
} // namespace
Q_DECLARE_METATYPE(Preparazione)
Q_DECLARE_METATYPE(Corsa)

namespace {
// Clicked with the mouse, as a user does: the button takes the focus first.
void clicca(QWidget *finestra, const char *pulsante)
{
    auto *b = finestra->findChild<QAbstractButton *>(QLatin1String(pulsante));
    if (!b)
        qFatal("no button %s", pulsante);
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// A new system window with the numbers 1 to 12 chosen, developed by a click on "Elabora".
Ortogonali10elotto *sviluppato(MDIForm1 &m)
{
    m.NuovoSistema();
    auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    for (int n = 1; n <= 12; ++n)
        emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
    clicca(w, "Command4");
    return w;
}

StampaRegistrata s_stampa; // the printer of the rows that print

// A system of 12 numbers (66 slips) whose slip list is built ("Gioca Sistema"), then printed with
// "Stampa ": every slip, stopped at the 20th, or an interval, to its end. The print begins as it does
// after the PDF questions: the dialog has closed and the window system has yet to make the main
// window active again.
Ortogonali10elotto *schedineStampate(MDIForm1 &m, CartellaProva &c, bool intervallo)
{
    Ortogonali10elotto *w = sviluppato(m);
    c.dialoghi.risposte = {Risposta::Ok};
    clicca(w, "Command5"); // "Gioca Sistema"
    if (intervallo) {
        clicca(w, "Check1");
        w->findChild<QComboBox *>(QStringLiteral("Combo7_1"))->setCurrentIndex(5);
    }
    s_stampa = StampaRegistrata{};
    impostaStampante(&s_stampa);
    AlValore stop(intervallo ? 1000 : 20);
    auto *stampa = w->findChild<QPushButton *>(QStringLiteral("Command8"));
    stampa->setFocus();
    QApplication::setActiveWindow(nullptr);
    QTest::mouseClick(stampa, Qt::LeftButton);
    const bool fatta = s_stampa.lavori.size() == 1 && s_stampa.lavori[0]->pagine == (intervallo ? 6 : stop.valore)
                       && (intervallo ? s_stampa.lavori[0]->finito : s_stampa.lavori[0]->annullato);
    return fatta ? w : nullptr;
}
} // namespace

class TestEscElenchi : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void escChiudePrimaLElenco_data();
    void escChiudePrimaLElenco();
    void escDopoUnaCorsa_data();
    void escDopoUnaCorsa();
};

void TestEscElenchi::escChiudePrimaLElenco_data()
{
    QTest::addColumn<Preparazione>("prepara");
    QTest::addColumn<QString>("annulla"); // the button that the window's Esc presses, if any
    QTest::addColumn<bool>("chiude");     // the window's Esc closes it
    QTest::newRow("system window, catalogue after picking numbers") << Preparazione([](MDIForm1 &m, CartellaProva &) {
        m.NuovoSistema();
        auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        for (int n = 1; n <= 20; ++n)
            emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        return Scena{w, elencoIn(w, "Combo1"), nullptr};
    }) << QStringLiteral("Command13(2)") << true;
    QTest::newRow("system window, slip list of a development") << Preparazione([](MDIForm1 &m, CartellaProva &c) {
        Ortogonali10elotto *w = sistemaSviluppato(m, 12);
        c.dialoghi.risposte = {Risposta::Ok};
        premi(w, QStringLiteral("Command5")); // "Gioca Sistema"
        return Scena{w, elencoIn(w, "Combo6"), nullptr};
    }) << QStringLiteral("Command13(2)") << true;
    QTest::newRow("accounts, year filter with an entry being typed") << Preparazione([](MDIForm1 &, CartellaProva &c) {
        RecordGiocata r;
        ContabilitaFile::preparaVoce(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2009"), QStringLiteral("2"),
                                     QString(), QString(), r);
        ContabilitaFile::scrivi(c.percorso(QStringLiteral("Impostazioni/Contabilita")), 1, r);
        QWidget *w = mostra("Contabilita");
        premi(w, QStringLiteral("Command1(2)")); // "Inserisci"
        auto *giorno = w->findChild<QLineEdit *>(QStringLiteral("Text5(0)"));
        giorno->setFocus();
        QTest::keyClick(giorno, Qt::Key_1);
        return Scena{w, elencoIn(w, "Combo1"), giorno};
    }) << QStringLiteral("Command1(0)") << true;
    QTest::newRow("board") << Preparazione([](MDIForm1 &, CartellaProva &) { return semplice("Dieci", "Combo1"); })
                           << QString() << true;
    QTest::newRow("archive, a draw being entered") << Preparazione([](MDIForm1 &, CartellaProva &) {
        QWidget *w = mostra("Archivio");
        premi(w, QStringLiteral("Inserisci"));
        return Scena{w, elencoIn(w, "Combo2(0)"), nullptr};
    }) << QStringLiteral("Esc") << true; // after the question whether to drop the entry (answered Yes)
    QTest::newRow("series, two numbers chosen") << Preparazione([](MDIForm1 &, CartellaProva &) {
        const Scena s = semplice("Serie", "Combo1");
        auto *numeri = s.finestra->findChild<QListWidget *>(QStringLiteral("List1"));
        numeri->item(1)->setCheckState(Qt::Checked);
        numeri->item(2)->setCheckState(Qt::Checked);
        return s;
    }) << QStringLiteral("Command2(3)") << false; // "Salva In Archivio"
    QTest::newRow("options") << Preparazione([](MDIForm1 &, CartellaProva &) { return semplice("frmOptions", "Combo1"); })
                             << QStringLiteral("cmdOK") << true;
}

void TestEscElenchi::escChiudePrimaLElenco()
{
    QFETCH(Preparazione, prepara);
    QFETCH(QString, annulla);
    QFETCH(bool, chiude);
    CartellaProva c;
    auto m = std::make_unique<MDIForm1>(c.cartella());
    const auto fine = qScopeGuard([&m] {
        m->ChiudiFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    m->impostaAnimazione(false);
    m->show();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    const Scena s = prepara(*m, c);
    QVERIFY(s.finestra && s.elenco);
    QPointer<QWidget> finestra = s.finestra;
    QSignalSpy premuto(annulla.isEmpty() ? static_cast<QObject *>(s.finestra)
                                         : s.finestra->findChild<QAbstractButton *>(annulla),
                       annulla.isEmpty() ? SIGNAL(destroyed()) : SIGNAL(clicked()));
    QVERIFY(premuto.isValid());
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    QWidget *fuoco = s.fuoco ? s.fuoco : s.elenco;
    fuoco->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), fuoco);
    const qsizetype dialoghi = c.dialoghi.registro.size();

    s.elenco->showPopup();
    QTRY_VERIFY(s.elenco->view()->isVisible());
    premiEsc();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(finestra && finestra->isVisible(), "Esc on the open list closed the window");
    QVERIFY(!s.elenco->view()->isVisible());
    QCOMPARE(premuto.size(), 0);
    QCOMPARE(c.dialoghi.registro.size(), dialoghi);
    // The headless platform leaves the closed list's window active; a real screen gives it back.
    m->windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m->windowHandle());
    QCOMPARE(QApplication::focusWidget(), fuoco);

    // With no list open, Esc is the window's.
    premiEsc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (chiude)
        QTRY_VERIFY2(!finestra || !finestra->isVisible(), "Esc with no list open left the window open");
    if (!annulla.isEmpty())
        QCOMPARE(premuto.size(), 1);
}

void TestEscElenchi::escDopoUnaCorsa_data()
{
    QTest::addColumn<Corsa>("corsa");
    QTest::addColumn<bool>("listaVincenti"); // Esc closes the list of winning slips, the system window stays
    QTest::newRow("Elabora") << Corsa([](MDIForm1 &m, CartellaProva &) -> QWidget * { return sviluppato(m); }) << false;
    QTest::newRow("Spoglio") << Corsa([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        Ortogonali10elotto *w = sviluppato(m);
        clicca(w, "Command26"); // "Colonna Casuale"
        clicca(w, "Command12");
        return w;
    }) << false;
    QTest::newRow("saved system opened") << Corsa([](MDIForm1 &m, CartellaProva &c) -> QWidget * {
        c.scrivi(QStringLiteral("prova.ten"), "Sistema=12 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 12 \r\n");
        m.findChild<QAction *>(QStringLiteral("mnuDieciArchivioSistemi"))->trigger();
        auto *b = qobject_cast<ArchivioSistemi10eLotto *>(Finestre().trova(QStringLiteral("ArchivioSistemi10eLotto")));
        if (!b || b->ListView1->count() != 1)
            return nullptr;
        c.dialoghi.risposte = {Risposta::Si};
        clicca(b, "Command1(2)"); // "Visualizza Sistema"
        QWidget *w = Finestre().finestraAttiva();
        return w && w->windowTitle() == QLatin1String("prova.ten") ? w : nullptr;
    }) << false;
    QTest::newRow("Schedine Vincenti") << Corsa([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        Ortogonali10elotto *w = sviluppato(m);
        auto *sortiti = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
        for (int n = 1; n <= 20; ++n) // every column wins
            emit sortiti->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        clicca(w, "Command22");
        return SchedineV::corrente();
    }) << true;
    QTest::newRow("Spoglio da Archivio, its result closed") << Corsa([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        Ortogonali10elotto *w = sviluppato(m);
        bool visto = false;
        // The result is a dialog of its own: closed with Esc as soon as it shows.
        QTimer chiudi;
        QObject::connect(&chiudi, &QTimer::timeout, [&visto] {
            if (QWidget *d = QApplication::activeModalWidget();
                d && d->objectName() == QLatin1String("SpoglioArchivio10elotto")) {
                visto = true;
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
        chiudi.start(0);
        clicca(w, "Command21");
        return visto ? w : nullptr;
    }) << false;
    QTest::newRow("Stampa of every slip, stopped") << Corsa([](MDIForm1 &m, CartellaProva &c) -> QWidget * {
        return schedineStampate(m, c, false);
    }) << false;
    QTest::newRow("Stampa of an interval of slips") << Corsa([](MDIForm1 &m, CartellaProva &c) -> QWidget * {
        return schedineStampate(m, c, true);
    }) << false;
}

void TestEscElenchi::escDopoUnaCorsa()
{
    QFETCH(Corsa, corsa);
    QFETCH(bool, listaVincenti);
    CartellaProva c;
    auto m = std::make_unique<MDIForm1>(c.cartella());
    const auto fine = qScopeGuard([&m] {
        impostaStampante(nullptr);
        if (SchedineV *l = SchedineV::corrente())
            l->close();
        m->ChiudiFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    m->impostaAnimazione(false);
    m->show();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    QPointer<QWidget> finestra = corsa(*m, c);
    QVERIFY(finestra && finestra->isVisible());
    QPointer<QWidget> sistema = listaVincenti ? Finestre().finestraAttiva() : nullptr;
    if (listaVincenti) {
        QVERIFY(sistema);
        QCOMPARE(static_cast<SchedineV *>(finestra.data())->elenco()->rowCount(), 66);
        QTRY_COMPARE(QApplication::activeWindow(), finestra.data());
    }
    // No click in between: the key goes where the window system sends it.
    premiEsc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY2(!finestra || !finestra->isVisible(), "Esc after the run left the window open");
    if (listaVincenti) {
        QVERIFY2(sistema && sistema->isVisible(), "Esc on the list closed the system window too");
        // The next Esc is the system window's.
        premiEsc();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY2(!sistema || !sistema->isVisible(), "Esc after the list left the system window open");
    }
}

ZENTROVA_TEST_MAIN(TestEscElenchi)
#include "test_esc_elenchi.moc"
