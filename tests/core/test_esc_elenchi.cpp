// Esc with a drop-down list open closes the list and keeps the window; the next Esc is the window's.
// After a long run the window that ran (or the list the run opened) has the keyboard again: Esc
// closes it without a click. Every window closes by Esc as soon as it opens. A close asked during a
// print asks whether to stop it. Each key goes the way a real key press goes: into the focused window,
// through the shortcuts.
#include "Azioni.h"
#include "ProvaFinestre.h"
#include "TastieraProva.h"
#include "GuidaDialoghi.h"
#include "StampaProva.h"
#include "core/Conferma.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "principale/HELP.h"
#include "slips/ContabilitaFile.h"
#include "systems/ArchivioSistemi10eLotto.h"
#include "systems/SpoglioFinestre.h"
#include "ui/StampaQt.h"
#include "ui/Stampante.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTcpServer>
#include <QToolBar>
#include <QWindow>

namespace {
struct Scena
{
    QWidget *finestra = nullptr;
    QComboBox *elenco = nullptr;
    QWidget *fuoco = nullptr; // the control that holds the focus while the list opens (the list's box when null)
};
using Preparazione = std::function<Scena(MDIForm1 &, CartellaProva &)>;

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
} // namespace
// A way to ask for a close while a print works, given as the user gives it.
using Gesto = std::function<void(MDIForm1 &, QWidget *sistema)>;
Q_DECLARE_METATYPE(Preparazione)
Q_DECLARE_METATYPE(Gesto)
Q_DECLARE_METATYPE(Risposta)

namespace {
StampaRegistrata s_stampa; // the printer of the rows that print

// A click of the window system at a point of a window inside the main window. Nothing else runs
// meanwhile: the gestures below are given from inside a print's progress, where a turn of events
// would already carry out what they ask.
void clicDelSistema(MDIForm1 &m, QWidget *w, const QPoint &punto)
{
    static int istante = 1000000;
    const QPoint p = w->mapTo(&m, punto);
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        qt_handleMouseEvent(m.windowHandle(), p, m.mapToGlobal(p), t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::LeftButton, t, Qt::NoModifier, ++istante);
}

// A key of the window system to a window, in the same way.
void tastoDelSistema(QWindow *w, Qt::Key tasto, Qt::KeyboardModifiers modificatori)
{
    qt_handleKeyEvent(w, QEvent::KeyPress, tasto, modificatori);
    qt_handleKeyEvent(w, QEvent::KeyRelease, tasto, modificatori);
}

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

namespace {
// The window system as an X server without a window manager gives it. The program never hears in
// time that the progress window of a run took the keyboard (here, each time the toolkit hears it, the
// main window is made active again): it believes the main window active throughout. Once the progress
// window has gone the keyboard falls back to the screen (here a window of no program, made active),
// where it stays unless the program asks for it again. Keys go to the active window, else, following
// the pointer, to the main window under it.
class SenzaGestore : public QObject
{
public:
    explicit SenzaGestore(QMainWindow *principale) : m_principale(principale)
    {
        m_schermo.setGeometry(0, 0, 1, 1);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *w) {
            if (w && Loading::corrente() && w == Loading::corrente()->windowHandle() && m_principale)
                m_principale->windowHandle()->requestActivate();
        });
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && qobject_cast<Loading *>(o)) {
            ++progressi;
            m_schermo.show(); // its activation comes in the queue, before anything asked later
        }
        return false;
    }
    int progressi = 0; // progress windows gone

    void premi(Qt::Key tasto)
    {
        QWidget *dove = QApplication::activePopupWidget();
        if (!dove)
            dove = QApplication::activeWindow();
        if (!dove)
            dove = m_principale;
        QTest::keyClick(dove->windowHandle(), tasto);
        QCoreApplication::processEvents();
    }

private:
    QPointer<QMainWindow> m_principale;
    QWindow m_schermo;
};
} // namespace

class TestEscElenchi : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void escChiudePrimaLElenco_data();
    void escChiudePrimaLElenco();
    void escDopoUnaCorsa_data();
    void escDopoUnaCorsa();
    void escAllApertura_data();
    void escAllApertura();
    void chiusuraDuranteLaStampa_data();
    void chiusuraDuranteLaStampa();
    void escDopoUnClic_data();
    void escDopoUnClic();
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
    }) << QStringLiteral("Command2(3)") << false; // "Salva In Archivio ", the window's cancel button
    QTest::newRow("options") << Preparazione([](MDIForm1 &, CartellaProva &) { return semplice("frmOptions", "Combo1"); })
                             << QStringLiteral("cmdOK") << true;
}

void TestEscElenchi::escChiudePrimaLElenco()
{
    QFETCH(Preparazione, prepara);
    QFETCH(QString, annulla);
    QFETCH(bool, chiude);
    CartellaProva c;
    FinestraDiProva m(c);
    QVERIFY(m.mostra());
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
    for (const bool tastiera : {false, true})
        QTest::newRow(tastiera ? "Schedine Vincenti, by Space" : "Schedine Vincenti") << Corsa([tastiera](MDIForm1 &m, CartellaProva &) -> QWidget * {
            Ortogonali10elotto *w = sviluppato(m);
            auto *sortiti = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
            for (int n = 1; n <= 20; ++n) // every column wins
                emit sortiti->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
            w->SSTab1->setCurrentIndex(2); // the tab "Spoglio", where the button is
            if (tastiera) {
                w->findChild<QWidget *>(QStringLiteral("Command22"))->setFocus(Qt::TabFocusReason);
                premiTasto(Qt::Key_Space);
            } else {
                clicca(w, "Command22");
            }
            return SchedineV::corrente();
        }) << true;
    QTest::newRow("Spoglio da Archivio, its result closed") << Corsa([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        Ortogonali10elotto *w = sviluppato(m);
        // The result is a dialog of its own: closed with Esc as soon as it shows.
        GuidaDialoghi guida;
        guida.poi<SpoglioArchivio10elotto>([](SpoglioArchivio10elotto *d) { QTest::keyClick(d, Qt::Key_Escape); });
        clicca(w, "Command21");
        return guida.difetti().isEmpty() ? w : nullptr;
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
    FinestraDiProva m(c, [] {
        impostaStampante(nullptr);
        if (SchedineV *l = SchedineV::corrente())
            l->close();
    });
    QVERIFY(m.mostra());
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
        // On the button that opened the list, framed.
        QWidget *vincenti = sistema->findChild<QWidget *>(QStringLiteral("Command22"));
        QTRY_COMPARE(QApplication::focusWidget(), vincenti);
        QVERIFY2(pixelDelFuoco(vincenti->parentWidget(), vincenti->geometry().adjusted(-4, -4, 4, 4)) > 20,
                 "\"Schedine Vincenti\" shows no frame");
        // The next Esc is the system window's.
        premiEsc();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY2(!sistema || !sistema->isVisible(), "Esc after the list left the system window open");
    }
}

// Each window closes by Esc as soon as it opens, with no click, whatever has the focus inside it: a
// window whose first control is disabled, a window of toolbar buttons, the help, and a window whose
// grid the focus reached by Tab.
void TestEscElenchi::escAllApertura_data()
{
    QTest::addColumn<Apertura>("apri");
    QTest::addColumn<QString>("griglia"); // the grid that Tab reaches before Esc, if any
    const auto voce = [](const char *nome) {
        return Apertura([nome](MDIForm1 &m, CartellaProva &) -> QWidget * {
            comando(m, nome);
            return Finestre().finestraAttiva();
        });
    };
    QTest::newRow("archive") << voce("mnumatrice(1)") << QString();
    QTest::newRow("archive after a stored draw") << Apertura([](MDIForm1 &m, CartellaProva &c) -> QWidget * {
        comando(m, "mnumatrice(1)");
        if (!estrazioneArchiviata(c) || !Conferma::corrente())
            return nullptr;
        QTest::mouseClick(Conferma::corrente()->Command1, Qt::LeftButton);
        QCoreApplication::processEvents();
        return Finestre().trova(QStringLiteral("Archivio"));
    }) << QString();
    QTest::newRow("series search") << Apertura([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        comando(m, "mnuGestioneSerie");
        QWidget *serie = Finestre().trova(QStringLiteral("Serie"));
        auto *numeri = serie->findChild<QListWidget *>(QStringLiteral("List1"));
        numeri->item(1)->setCheckState(Qt::Checked);
        numeri->item(2)->setCheckState(Qt::Checked);
        clicca(serie, "Command2(1)"); // "Elabora"
        QWidget *w = Finestre().finestraAttiva();
        return w && w->windowTitle().startsWith(QLatin1String("Serie_")) ? w : nullptr;
    }) << QString();
    QTest::newRow("help") << Apertura([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        comando(m, "mnuGuida");
        return GuidaAperta();
    }) << QString();
    QTest::newRow("help at a window's topic") << Apertura([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        comando(m, "mnumatrice(1)");
        clicca(Finestre().trova(QStringLiteral("Archivio")), "Info");
        return GuidaAperta();
    }) << QString();
    QTest::newRow("series archive") << voce("mnuGestioneSerie") << QString();
    QTest::newRow("statistics") << voce("mnuFormazioni") << QString();
    QTest::newRow("statistics, Tab into its grid") << voce("mnuFormazioni") << QStringLiteral("MSFlexGrid3");
    QTest::newRow("year table") << voce("mnu10elotto_archivio") << QString();
    QTest::newRow("year table, Tab into its grid") << voce("mnu10elotto_archivio") << QStringLiteral("MSFlexGrid1");
    QTest::newRow("prize table") << voce("mnuProntuario10eLotto") << QString();
}

void TestEscElenchi::escAllApertura()
{
    QFETCH(Apertura, apri);
    QFETCH(QString, griglia);
    CartellaProva c;
    FinestraDiProva m(c, [] {
        if (HELP *g = GuidaAperta())
            g->close();
        if (Conferma *k = Conferma::corrente())
            k->close();
    });
    QVERIFY(m.mostra());
    QPointer<QWidget> finestra = cornice(apri(*m, c));
    QVERIFY(finestra && finestra->isVisible());
    QCoreApplication::processEvents();
    if (!griglia.isEmpty()) {
        auto *g = finestra->findChild<QAbstractItemView *>(griglia);
        QVERIFY(g && g->isVisible());
        for (int i = 0; i < 60 && QApplication::focusWidget() != g; ++i)
            premiTasto(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g);
    }
    // No click in between: the key goes where the window system sends it.
    premiEsc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY2(!finestra || !finestra->isVisible(), "Esc left the window open");
    QVERIFY(m->isVisible());
    // The keyboard is back in the main window, also after a window of its own.
    QTRY_COMPARE(QApplication::activeWindow(), m.get());
}

// A close asked while every slip of a system prints (13 numbers), the way the user asks for it: the question
// "Interrompere la stampa?", No by default. No: the print runs to its end and everything stays. Yes:
// the print stops as by the stop button and the close is carried out once it has stopped.
void TestEscElenchi::chiusuraDuranteLaStampa_data()
{
    QTest::addColumn<Gesto>("gesto");
    QTest::addColumn<Risposta>("risposta");
    QTest::addColumn<bool>("principaleChiusa"); // Yes closes the main window (else the system window)
    const Gesto riquadro = [](MDIForm1 &m, QWidget *sistema) {
        auto *sub = qobject_cast<QMdiSubWindow *>(sistema->parentWidget());
        clicDelSistema(m, sub, pulsanteDiChiusura(sub));
    };
    QTest::newRow("system window's close box, No") << riquadro << Risposta::No << false;
    QTest::newRow("system window's close box, Yes") << riquadro << Risposta::Si << false;
    QTest::newRow("Chiudi Finestre by Ctrl+C, Yes") << Gesto([](MDIForm1 &m, QWidget *) {
        QApplication::setActiveWindow(&m); // the user has made the main window active first
        tastoDelSistema(m.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    }) << Risposta::Si << false;
    QTest::newRow("toolbar's Chiudi tutte le finestre, Yes") << Gesto([](MDIForm1 &m, QWidget *) {
        auto *barra = m.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
        QWidget *b = barra->widgetForAction(m.findChild<QAction *>(QStringLiteral("Toolbar1_chiuditutte")));
        clicDelSistema(m, b, b->rect().center());
    }) << Risposta::Si << false;
    QTest::newRow("Esci on the menu bar, No") << Gesto([](MDIForm1 &m, QWidget *) {
        QMenuBar *barra = m.menuBar();
        clicDelSistema(m, barra, barra->actionGeometry(m.findChild<QAction *>(QStringLiteral("mnuExit"))).center());
    }) << Risposta::No << false;
    QTest::newRow("Esci on the menu bar, Yes") << Gesto([](MDIForm1 &m, QWidget *) {
        QMenuBar *barra = m.menuBar();
        clicDelSistema(m, barra, barra->actionGeometry(m.findChild<QAction *>(QStringLiteral("mnuExit"))).center());
    }) << Risposta::Si << true;
    QTest::newRow("main window's close, Yes") << Gesto([](MDIForm1 &m, QWidget *) { m.close(); }) << Risposta::Si << true;
}

void TestEscElenchi::chiusuraDuranteLaStampa()
{
    QFETCH(Gesto, gesto);
    QFETCH(Risposta, risposta);
    QFETCH(bool, principaleChiusa);
    CartellaProva c;
    FinestraDiProva m(c, [] {
        impostaStampante(nullptr);
    });
    QVERIFY(m.mostra());
    Ortogonali10elotto *w = sistemaSviluppato(*m, 13); // 286 slips
    QPointer<QWidget> sistema = w;
    c.dialoghi.risposte = {Risposta::Ok};
    clicca(w, "Command5"); // "Gioca Sistema"
    c.dialoghi.registro.clear();
    c.dialoghi.risposte = {risposta};
    s_stampa = StampaRegistrata{};
    impostaStampante(&s_stampa);
    AlValore alVentesimo(20, [&](Loading *) { gesto(*m, w); });
    clicca(w, "Command8"); // "Stampa "
    QVERIFY(alVentesimo.valore >= 20);
    QVERIFY(!ElaborazioneInCorso::attiva());

    QVERIFY(!c.dialoghi.registro.isEmpty());
    const DialogoRegistrato &d = c.dialoghi.registro.first();
    QCOMPARE(d.testo, QStringLiteral("Interrompere la stampa?"));
    QCOMPARE(d.pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(d.predefinito, Risposta::No);
    QCOMPARE(s_stampa.lavori.size(), 1);
    if (risposta == Risposta::No) {
        QVERIFY(s_stampa.lavori[0]->finito);
        QVERIFY(!s_stampa.lavori[0]->annullato);
        QTest::qWait(50); // nothing is carried out later either
        QVERIFY(sistema && sistema->isVisible());
        QVERIFY(m->isVisible());
        return;
    }
    QVERIFY(s_stampa.lavori[0]->annullato);
    QVERIFY(s_stampa.lavori[0]->pagine < 286);
    QTRY_VERIFY2(!sistema || !sistema->isVisible(), "the close was not carried out after the print stopped");
    QCOMPARE(m->isVisible(), !principaleChiusa);
}

// A click on a control that starts a run with a progress window, then Esc with no other click: the
// window closes, also where the window system tells of the progress window only once it has gone and
// the keyboard has meanwhile fallen back to the screen (an X server without a window manager).
void TestEscElenchi::escDopoUnClic_data()
{
    QTest::addColumn<Apertura>("apri");
    QTest::addColumn<QString>("controllo"); // clicked with the mouse
    QTest::addColumn<bool>("risultato");    // Esc closes the window of results that the click opened
    const Apertura statistiche = [](MDIForm1 &m, CartellaProva &) -> QWidget * {
        comando(m, "mnuFormazioni");
        return Finestre().finestraAttiva();
    };
    // The server answers at a port where nothing listens (once the listener below has gone).
    const auto senzaServer = [] {
        QTcpServer chiusa;
        chiusa.listen(QHostAddress::LocalHost, 0);
        return QStringLiteral("http://127.0.0.1:%1/").arg(chiusa.serverPort());
    };
    QTest::newRow("statistics, after a click on Figure") << statistiche << "Option1(1)" << false;
    QTest::newRow("statistics, after a click on Estratti") << statistiche << "Option1(4)" << false;
    QTest::newRow("statistics, after a click on Ambi") << statistiche << "Option1(5)" << false;
    QTest::newRow("statistics, after a click on Ambi Capogioco") << statistiche << "Option1(6)" << false;
    QTest::newRow("statistics, after a click on Aggiorna") << statistiche << "Command1(0)" << false;
    QTest::newRow("system window, after a click on Elabora") << Apertura([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        m.NuovoSistema();
        QWidget *w = Finestre().finestraAttiva();
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        for (int n = 1; n <= 12; ++n)
            emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        return w;
    }) << "Command4" << false;
    QTest::newRow("archive, after a click on Preleva da Internet, no server")
        << Apertura([senzaServer](MDIForm1 &m, CartellaProva &) -> QWidget * {
               App().LinkWeb[0] = senzaServer() + QStringLiteral("pagina");
               comando(m, "mnumatrice(1)");
               return Finestre().trova(QStringLiteral("Archivio"));
           })
        << "web" << false;
    QTest::newRow("backup, after a click on Scarica Backup, no server")
        << Apertura([senzaServer](MDIForm1 &m, CartellaProva &) -> QWidget * {
               App().ServerArchivio = senzaServer();
               comando(m, "mnuBackup");
               QWidget *w = Finestre().trova(QStringLiteral("Backup"));
               w->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
               return w;
           })
        << "Command3" << false;
    QTest::newRow("series, after a click on Elabora") << Apertura([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        comando(m, "mnuGestioneSerie");
        QWidget *serie = Finestre().trova(QStringLiteral("Serie"));
        auto *numeri = serie->findChild<QListWidget *>(QStringLiteral("List1"));
        numeri->item(1)->setCheckState(Qt::Checked);
        numeri->item(2)->setCheckState(Qt::Checked);
        return serie;
    }) << "Command2(1)" << true;
}

void TestEscElenchi::escDopoUnClic()
{
    QFETCH(Apertura, apri);
    QFETCH(QString, controllo);
    QFETCH(bool, risultato);
    CartellaProva c;
    const QString link = App().LinkWeb[0], server = App().ServerArchivio;
    FinestraDiProva m(c, [link, server] {
        App().LinkWeb[0] = link;
        App().ServerArchivio = server;
    });
    QVERIFY(m.mostra());
    QWidget *w = apri(*m, c);
    QVERIFY(w);
    auto *b = w->findChild<QAbstractButton *>(controllo);
    QVERIFY(b && b->isVisible() && b->isEnabled());
    QCoreApplication::processEvents();
    SenzaGestore schermo(m.get());
    // An option on its round mark, a button in its middle.
    const bool opzione = qobject_cast<QRadioButton *>(b);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, opzione ? QPoint(8, b->height() / 2) : b->rect().center());
    QVERIFY(!opzione || b->isChecked());
    // A table may be filled after the click has returned: until its progress window has gone.
    QTRY_VERIFY2(schermo.progressi > 0 && !ElaborazioneInCorso::attiva(), "the click showed no progress window");
    QPointer<QWidget> finestra = cornice(risultato ? Finestre().finestraAttiva() : w);
    QVERIFY(finestra && (!risultato || finestra != cornice(w)));
    // No click in between: the key goes where the window system sends it.
    schermo.premi(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY2(!finestra || !finestra->isVisible(), "Esc after the click left the window open");
    QTRY_COMPARE(QApplication::activeWindow(), m.get());
}

ZENTROVA_TEST_MAIN(TestEscElenchi)
#include "test_esc_elenchi.moc"
