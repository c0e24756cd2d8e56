// Where the keyboard is: Tab and Shift+Tab leave the grids and go round a child window, Return and Enter
// press the button that has the keyboard, the notice of a stored draw takes it, and every window, dialog,
// list and grid shows where it is as it opens. Each key goes the way a real key press goes.
#include "ProvaFinestre.h"
#include "TastieraProva.h"
#include "GuidaDialoghi.h"
#include "core/Conferma.h"
#include "principale/HELP.h"
#include "slips/ContabilitaFile.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

Q_DECLARE_METATYPE(Qt::Key)

class TestFuocoFinestre : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void tabEsceDalleGriglie_data();
    void tabEsceDalleGriglie();
    void tabGiraNellaFinestra_data();
    void tabGiraNellaFinestra();
    void invioPremeIlPulsante_data();
    void invioPremeIlPulsante();
    void avvisoAggiornamento_data();
    void avvisoAggiornamento();
    void fuocoAllApertura_data();
    void fuocoAllApertura();
    void fuocoNeiDialoghi_data();
    void fuocoNeiDialoghi();
    void fuocoSugliElenchi_data();
    void fuocoSugliElenchi();
};

// Tab and Shift+Tab lead out of every grid that takes the focus; the arrows stay inside it.
void TestFuocoFinestre::tabEsceDalleGriglie_data()
{
    QTest::addColumn<QString>("voce"); // the menu command that opens the window
    QTest::newRow("statistics") << "mnuFormazioni";
    QTest::newRow("year table") << "mnu10elotto_archivio";
    QTest::newRow("board") << "mnuTabelloneAnalitico";
    QTest::newRow("accounts") << "mnuContabilitaS";
}

void TestFuocoFinestre::tabEsceDalleGriglie()
{
    QFETCH(QString, voce);
    CartellaProva c;
    RecordGiocata r; // an entry of the accounts, so that their grid has a row
    ContabilitaFile::preparaVoce(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2009"), QStringLiteral("2"),
                                 QString(), QString(), r);
    ContabilitaFile::scrivi(c.percorso(QStringLiteral("Impostazioni/Contabilita")), 1, r);
    FinestraDiProva m(c);
    QVERIFY(m.mostra());
    comando(*m, qPrintable(voce));
    QWidget *w = Finestre().finestraAttiva();
    QVERIFY(w);
    int griglie = 0;
    for (QAbstractItemView *g : w->findChildren<QAbstractItemView *>()) {
        if (!qobject_cast<QTableView *>(g) || !g->isVisible() || !g->isEnabled() || !(g->focusPolicy() & Qt::TabFocus))
            continue;
        ++griglie;
        for (const Qt::Key tasto : {Qt::Key_Tab, Qt::Key_Backtab}) {
            g->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), g);
            premiTasto(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), g);
            premiTasto(tasto, tasto == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY2(QApplication::focusWidget() != g, qPrintable(g->objectName() + QStringLiteral(" kept the focus")));
        }
    }
    QVERIFY(griglie > 0);
}

// Tab goes round the controls of a child window: every stop is a control of the window, none is its
// frame (where nothing would show the focus), and the round comes back to where it began.
void TestFuocoFinestre::tabGiraNellaFinestra_data()
{
    QTest::addColumn<QString>("voce"); // the menu command that opens the window
    QTest::newRow("archive") << "mnumatrice(1)";
    QTest::newRow("accounts") << "mnuContabilitaS";
    QTest::newRow("backup") << "mnuBackup";
    QTest::newRow("system window") << "mnuDieciSistemi";
    QTest::newRow("prize table, one button") << "mnuProntuario10eLotto";
}

void TestFuocoFinestre::tabGiraNellaFinestra()
{
    QFETCH(QString, voce);
    CartellaProva c;
    FinestraDiProva m(c);
    QVERIFY(m.mostra());
    // The search bar's controls outside the window, as on the user's screen.
    m->VisualizzaToolbar4();
    QVERIFY(m->toolbarRicerca()->isVisible());
    comando(*m, qPrintable(voce));
    QWidget *w = Finestre().finestraAttiva();
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QTRY_VERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
    QWidget *primo = QApplication::focusWidget();
    QList<QWidget *> giro{primo};
    for (int i = 0; i < 80; ++i) {
        premiTasto(Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        QVERIFY2(f && w->isAncestorOf(f), qPrintable(QStringLiteral("Tab %1 left the window's controls for %2")
                                                         .arg(i + 1)
                                                         .arg(f ? QString::fromLatin1(f->metaObject()->className()) : QStringLiteral("nothing"))));
        if (f == primo)
            break;
        giro.append(f);
    }
    QCOMPARE(QApplication::focusWidget(), primo);
    // On an X screen Tab and Shift+Tab also stop on the window's frame, between its last control and its
    // first: the frame hands the keyboard on.
    sub->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), giro.first());
    sub->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(QApplication::focusWidget(), giro.last());
}

// Return and Enter press the button that has the keyboard, as Space does; a check box keeps its state.
void TestFuocoFinestre::invioPremeIlPulsante_data()
{
    QTest::addColumn<QString>("voce");     // the menu command that opens the window
    QTest::addColumn<QString>("pulsante"); // the control that has the keyboard
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<bool>("premuto");
    QTest::newRow("archive, Inserisci Manualmente") << "mnumatrice(1)" << "Inserisci" << Qt::Key_Return << true;
    QTest::newRow("accounts, Inserisci, Enter") << "mnuContabilitaS" << "Command1(2)" << Qt::Key_Enter << true;
    QTest::newRow("system window, Elabora") << "mnuDieciSistemi" << "Command4" << Qt::Key_Return << true;
    QTest::newRow("system window, a stake check box") << "mnuDieciSistemi" << "Check2(0)" << Qt::Key_Return << false;
}

void TestFuocoFinestre::invioPremeIlPulsante()
{
    QFETCH(QString, voce);
    QFETCH(QString, pulsante);
    QFETCH(Qt::Key, tasto);
    QFETCH(bool, premuto);
    CartellaProva c;
    FinestraDiProva m(c, [] {
        App().ArchivioOccupato = 0;
    });
    QVERIFY(m.mostra());
    comando(*m, qPrintable(voce));
    QWidget *w = Finestre().finestraAttiva();
    QVERIFY(w);
    auto *b = w->findChild<QAbstractButton *>(pulsante);
    QVERIFY(b && b->isEnabled());
    const bool spuntato = b->isChecked();
    QSignalSpy premi(b, &QAbstractButton::clicked);
    b->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
    premiTasto(tasto, tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(premi.size(), premuto ? 1 : 0);
    QCOMPARE(b->isChecked(), spuntato);
}

// The notice "Aggiornamento Eseguito" takes the keyboard as it shows: Esc, Return and Space press
// "Chiudi". The main window then has it again, and the next Esc closes the archive window.
void TestFuocoFinestre::avvisoAggiornamento_data()
{
    QTest::addColumn<Qt::Key>("tasto");
    QTest::newRow("Esc") << Qt::Key_Escape;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

void TestFuocoFinestre::avvisoAggiornamento()
{
    QFETCH(Qt::Key, tasto);
    CartellaProva c;
    FinestraDiProva m(c, [] {
        if (Conferma *k = Conferma::corrente())
            k->close();
    });
    QVERIFY(m.mostra());
    comando(*m, "mnumatrice(1)");
    QVERIFY(estrazioneArchiviata(c));
    QPointer<Conferma> avviso = Conferma::corrente();
    QVERIFY(avviso && avviso->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), avviso.data());
    premiTasto(tasto);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY2(!avviso || !avviso->isVisible(), "the key left the notice open");
    QVERIFY(m->isEnabled());
    QPointer<QWidget> archivio = cornice(Finestre().trova(QStringLiteral("Archivio")));
    QVERIFY(archivio);
    QTRY_COMPARE(QApplication::activeWindow(), m.get());
    premiEsc();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY2(!archivio || !archivio->isVisible(), "Esc after the notice left the archive window open");
}

namespace {
// The control that has the keyboard in `finestra`, once the window has given it one: framed in the
// keyboard's dark blue, before any key has been pressed.
void fuocoVisibile(QWidget *finestra)
{
    QTRY_VERIFY2(QApplication::focusWidget() && finestra->isAncestorOf(QApplication::focusWidget()),
                 "the window does not take the keyboard");
    QWidget *f = QApplication::focusWidget();
    QVERIFY2(pixelDelFuoco(f) > 20, qPrintable(QStringLiteral("%1 %2 has the keyboard and shows no frame")
                                                  .arg(QString::fromLatin1(f->metaObject()->className()), f->objectName())));
}

// A saved system of 12 numbers in the program folder, as the saved-systems browser lists it.
void sistemaSalvato(CartellaProva &c)
{
    c.scrivi(QStringLiteral("prova.ten"), "Sistema=12 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 12 \r\n");
}

// Runs `azione` on the modal window that `apri` opens, once it is shown with the keyboard, then closes
// it: empty when it opened and no other did, otherwise what went wrong.
QString sulModale(const std::function<void()> &apri, const std::function<void(QWidget *)> &azione)
{
    GuidaDialoghi guida;
    guida.poi<QDialog>([&](QDialog *d) { azione(d); });
    apri();
    return guida.difetti();
}
} // namespace

// Every window, opened by its command as a click gives it, shows at once where the keyboard is: the
// control that has it is framed, without a Tab first.
void TestFuocoFinestre::fuocoAllApertura_data()
{
    QTest::addColumn<Apertura>("apri");
    const auto voce = [](const char *nome) {
        return Apertura([nome](MDIForm1 &m, CartellaProva &) -> QWidget * {
            comando(m, nome);
            return Finestre().finestraAttiva();
        });
    };
    QTest::newRow("archive") << voce("mnumatrice(1)");
    QTest::newRow("statistics") << voce("mnuFormazioni");
    QTest::newRow("formations reference") << voce("mnuTutteFormazioni");
    QTest::newRow("series archive") << voce("mnuGestioneSerie");
    QTest::newRow("personal tables") << voce("mnuFormazioniPersonali");
    QTest::newRow("new system") << voce("mnuDieciSistemi");
    QTest::newRow("saved systems, none") << voce("mnuDieciArchivioSistemi");
    QTest::newRow("saved systems, one") << Apertura([](MDIForm1 &m, CartellaProva &c) -> QWidget * {
        sistemaSalvato(c);
        comando(m, "mnuDieciArchivioSistemi");
        return Finestre().finestraAttiva();
    });
    QTest::newRow("accounts, none") << voce("mnuContabilitaS");
    QTest::newRow("prize table") << voce("mnuProntuario10eLotto");
    QTest::newRow("backup") << voce("mnuBackup");
    QTest::newRow("options") << voce("mnuOpzioni");
    QTest::newRow("help") << Apertura([](MDIForm1 &m, CartellaProva &) -> QWidget * {
        comando(m, "mnuGuida");
        return GuidaAperta();
    });
}

void TestFuocoFinestre::fuocoAllApertura()
{
    QFETCH(Apertura, apri);
    CartellaProva c;
    FinestraDiProva m(c, [] {
        if (HELP *g = GuidaAperta())
            g->close();
    });
    QVERIFY(m.mostra());
    QWidget *finestra = apri(*m, c);
    QVERIFY(finestra && finestra->isVisible());
    fuocoVisibile(finestra);
}

// The windows a system window opens over itself (the four condition dialogs, the archive scrutiny)
// show where the keyboard is as they open, and so does their list or grid, empty or not, once Tab
// reaches it.
void TestFuocoFinestre::fuocoNeiDialoghi_data()
{
    QTest::addColumn<QString>("pulsante"); // the system window's button that opens it
    QTest::addColumn<QString>("elenco");
    QTest::newRow("fixed numbers, none chosen") << "Command15" << "List2";
    QTest::newRow("even numbers, none chosen") << "Command16" << "List2";
    QTest::newRow("consecutive numbers, none chosen") << "Command17" << "List2";
    QTest::newRow("groups, none chosen") << "Command24" << "List3";
    QTest::newRow("archive scrutiny, its grid") << "Command21" << "MSFlexGrid1";
}

void TestFuocoFinestre::fuocoNeiDialoghi()
{
    QFETCH(QString, pulsante);
    QFETCH(QString, elenco);
    CartellaProva c;
    FinestraDiProva m(c);
    QVERIFY(m.mostra());
    App().QuantitaSpoglio = 3;
    Ortogonali10elotto *w = sviluppato(*m);
    auto *b = w->findChild<QAbstractButton *>(pulsante);
    QVERIFY(b);
    int fuocoElenco = -1;
    const QString difetti = sulModale([b] { QTest::mouseClick(b, Qt::LeftButton); }, [&](QWidget *d) {
        fuocoVisibile(d);
        auto *l = d->findChild<QAbstractItemView *>(elenco);
        if (l && tabFinoA(l))
            fuocoElenco = pixelDelFuoco(l);
    });
    QCOMPARE(difetti, QString());
    QVERIFY2(fuocoElenco >= 0, "Tab never reaches the list");
    QVERIFY2(fuocoElenco > 20, "the list that has the keyboard shows no frame");
}

// A list or grid that has the keyboard shows it, also when it is empty.
void TestFuocoFinestre::fuocoSugliElenchi_data()
{
    QTest::addColumn<Apertura>("apri");
    QTest::addColumn<QString>("elenco");
    const auto voce = [](const char *nome) {
        return Apertura([nome](MDIForm1 &m, CartellaProva &) -> QWidget * {
            comando(m, nome);
            return Finestre().finestraAttiva();
        });
    };
    QTest::newRow("accounts, empty register") << voce("mnuContabilitaS") << "MSFlexGrid1";
    QTest::newRow("personal tables, no series in the table") << voce("mnuFormazioniPersonali") << "List1";
    QTest::newRow("saved systems, none") << voce("mnuDieciArchivioSistemi") << "ListView1";
    QTest::newRow("saved systems, one") << Apertura([](MDIForm1 &m, CartellaProva &c) -> QWidget * {
        sistemaSalvato(c);
        comando(m, "mnuDieciArchivioSistemi");
        return Finestre().finestraAttiva();
    }) << "ListView1";
}

void TestFuocoFinestre::fuocoSugliElenchi()
{
    QFETCH(Apertura, apri);
    QFETCH(QString, elenco);
    CartellaProva c;
    FinestraDiProva m(c);
    QVERIFY(m.mostra());
    QWidget *finestra = apri(*m, c);
    QVERIFY(finestra);
    auto *l = finestra->findChild<QAbstractItemView *>(elenco);
    QVERIFY(l);
    if (!l->isVisible()) // on a page of its own
        if (auto *pagine = finestra->findChild<QTabWidget *>())
            for (int i = 0; i < pagine->count() && !l->isVisible(); ++i)
                pagine->setCurrentIndex(i);
    QVERIFY(l->isVisible());
    QVERIFY2(tabFinoA(l), "Tab never reaches the list");
    QVERIFY2(pixelDelFuoco(l) > 20, "the list that has the keyboard shows no frame");
}

ZENTROVA_TEST_MAIN(TestFuocoFinestre)
#include "test_fuoco_finestre.moc"
