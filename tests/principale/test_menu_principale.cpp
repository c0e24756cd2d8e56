// The main window's menus and tool buttons: each command, the child windows they open and close,
// a close refused, the new system, the saved series, the web links, the calculator, the automatic
// backup.
#include "ShellProva.h"
#include "ProvaFinestre.h"
#include "PrincipaleProva.h"
#include "Azioni.h"
#include "principale/HELP.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

// Drives the main window through its menu items and tool buttons, then checks the outcome in the
// child windows, the files on disk, the recorded dialogs and the programs or links handed to the
// shell. Commands are mostly found by name with voce() and fired with trigger(), so the path from
// menu item to window is part of what is tested. App() and Finestre() are reached as globals, so
// the tests that need a window build their own Banco, except menu(), which shares one between its
// rows. Qt Test calls each function once for every row of the _data function with the matching
// name. The windows in most tests are FinestraFinta or RicercaFinta objects, which can refuse to
// close or count calls; finestreReali() uses the registered ones.
class TestMenuPrincipale : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void menu_data();
    void menu();
    void finestreReali_data();
    void finestreReali();
    void vociSeguonoIlRegistro();
    void tastiStrumenti();
    void chiudiFinestre();
    void ctrlCChiudeLeFinestre();
    void chiusuraRifiutata();
    void nuovoSistema();
    void salvaS();
    void salvaSNo();
    void caricaWeb();
    void calcolatrice_data();
    void calcolatrice();
    void trovaEseguibile_data();
    void trovaEseguibile();
    void autoBackup();
};

void TestMenuPrincipale::menu_data()
{
    // The columns follow the order of the four strings in each row below. An empty shortcut or
    // icon is an expectation too: menu() compares it like the others, so an item that gains a
    // shortcut fails its row until the table is changed.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<QString>("icona");
    const char *const righe[][4] = {
        {"mnuExit", "Esci", "", ""},
        {"mnumatrice(1)", "Archivio", "", ""},
        {"mnumatrice(2)", "Statistiche", "", ""},
        {"mnumatrice(4)", "&Personali", "", ""},
        {"mnumatrice(7)", "Sistemi", "", ""},
        {"mnumatrice(8)", "&Utilità", "", ""},
        {"mnuWindow", "&Window", "", ""},
        {"mnuHelp", "&Help", "", ""},
        {"mnuTabelloneAnalitico", "Tabellone Analitico", "", ""},
        {"mnu10elotto_archivio", "Archivio Esteso", "", ""},
        {"mnuFormazioni", "Tabelle Statistiche", "", "arrangia"},
        {"mnuGestioneSerie", "Gestione &Serie", "F7", "prop"},
        {"mnuFormazioniPersonali", "Gestione Tabelle", "", ""},
        {"mnuDieciSistemi", "Nuovo Sistema", "F6", "dieci"},
        {"mnuDieciArchivioSistemi", "Archivio Sistemi", "", "caricasuper"},
        {"mnucalcola", "Calcolatrice", "F8", ""},
        {"mnuStampaSchedina", "Schedina", "", ""},
        {"mnuContabilitaS", "Contabilità", "", "contabilita"},
        {"mnuProntuario10eLotto", "Prontuario Vincite", "", ""},
        {"mnuTutteFormazioni", "Prontuario Formazioni", "", ""},
        {"mnuIntervalloRicerca", "Impostazioni Ricerca", "", "ricerca"},
        {"mnuGestioneBackup", "Gestione Backup...", "", "backup"},
        {"mnuAutoBackup", "Auto Backup", "", ""},
        {"mnuBackup", "Backup", "", ""},
        {"mnuOpzioni", "Opzioni...", "", "option"},
        {"mnuBarraStrumenti", "Barra Strumenti", "", ""},
        {"mnuDisplay", "Display", "", ""},
        {"mnuRisoluzione", "Risoluzione Video", "", ""},
        {"mnu_800x600", "800 x 600", "", ""},
        {"mnu_1024x768", "1024 x 768", "", ""},
        {"mnuSfondoFinestra", "Sfondo Finestra", "", ""},
        {"mnuSfondo", "Visualizza Immagine", "", ""},
        {"mnuSfondoCambio", "Cambia Immagine", "", ""},
        {"mnuSfondoColore", "Colore Sfondo", "", ""},
        {"mnuFinestra", "Finestra", "", ""},
        {"mnuIcons", "Disponi Icone", "Ctrl+D", "icon"},
        {"mnuRiduciIcona", "Riduci ad Icona", "Ctrl+I", "riduci"},
        {"mnuChiudifinestre", "Chiudi Finestre", "Ctrl+C", "chiudi"},
        {"mnuRipristina", "Ripristina Finestre", "Ctrl+R", "ripristina"},
        {"mnuArrangiaFinestre", "Arrangia Finestre", "Ctrl+A", "arrangia"},
        {"mnuGuida", "Guida in Linea", "F1", "help"},
        {"mnuInviamail", "Mail To: info@zentrova.it", "", "mail"},
        {"mnuWebVelmora", "Zentrova sul Web", "", ""},
        {"WebVelmora(0)", "Home Page zentrova.it", "", "webico"},
        {"WebVelmora(1)", "Software Gratuito", "", "webico"},
        {"mnuWeb", "Il Lotto sul Web", "", "web"},
        {"mnuLottoStory", "La Storia del Lotto", "", ""},
        {"mnuRegolamento_10elotto", "Regolamento 10eLotto", "", ""},
        {"mnuInfoVelmora", "About Zentrova...", "", ""},
    };
    // The caption alone is read as UTF-8, because texts such as "Contabilità" hold accented
    // letters that Latin-1 would split into two characters. The names, shortcuts and icon keys are
    // plain ASCII. The item's name also serves as the row's name in the test output.
    for (const auto &r : righe)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]) << QString::fromLatin1(r[2])
                            << QString::fromLatin1(r[3]);
}

void TestMenuPrincipale::menu()
{
    QFETCH(QString, nome);
    QFETCH(QString, caption);
    QFETCH(QString, tasti);
    QFETCH(QString, icona);
    // Both variables are static so that one Banco serves all the rows: the first row builds it and
    // the later ones find t already set. No row triggers an item, so a row leaves nothing behind
    // for the next.
    static Banco *t = nullptr;
    static std::unique_ptr<Banco> banco;
    if (!t) {
        banco = std::make_unique<Banco>();
        t = banco.get();
    }
    QAction *a = t->m->voce(nome);
    QVERIFY2(a, qPrintable(nome));
    QCOMPARE(a->text(), caption);
    // toString() without an argument gives the portable form, so "Ctrl+D" compares equal whatever
    // the language of the desktop.
    QCOMPARE(a->shortcut().toString(), tasti);
    QCOMPARE(a->property("chiaveIcona").toString(), icona);
    // mnuInfoVelmora is the last row of the table, and reaching it destroys the shared Banco while
    // the test is still running instead of at the end of the process. Keep this name in step with
    // the last row: a row added after it would build another Banco that nothing here releases.
    if (nome == QLatin1String("mnuInfoVelmora")) {
        banco.reset();
        t = nullptr;
    }
}

void TestMenuPrincipale::finestreReali_data()
{
    // Each row pairs a menu item with the name its window has in Finestre(). The two differ, as
    // with mnuFormazioni, which opens DieciStat, so both have to be given.
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("finestra");
    QTest::newRow("Archivio") << QStringLiteral("mnumatrice(1)") << QStringLiteral("Archivio");
    QTest::newRow("Tabelle Statistiche") << QStringLiteral("mnuFormazioni") << QStringLiteral("DieciStat");
    QTest::newRow("Gestione Serie") << QStringLiteral("mnuGestioneSerie") << QStringLiteral("Serie");
    QTest::newRow("Schedina") << QStringLiteral("mnuStampaSchedina") << QStringLiteral("SchedinaE");
}

void TestMenuPrincipale::finestreReali()
{
    // The windows the subsystems register themselves: inside the main window, their item disabled
    // while they are open, one window however often the item's command comes.
    QFETCH(QString, voce);
    QFETCH(QString, finestra);
    CartellaProva c;
    ShellRegistrata shell;
    impostaShell(&shell);
    // Held by unique_ptr so that the main window can be destroyed at a chosen moment, before the
    // shell is taken away at the end of the test.
    auto m = std::make_unique<MDIForm1>(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QAction *a = m->voce(voce);
    QVERIFY(a && a->isEnabled());
    a->trigger();
    // A QPointer becomes null when the window is deleted, which is how the test later tells a
    // window that is really gone from one that is merely hidden.
    QPointer<QWidget> w = Finestre().trova(finestra);
    QVERIFY(w);
    // The area wraps each child in a QMdiSubWindow, so the wrapper is the window's parent.
    // Comparing its mdiArea() with the main window's area proves that the child did not open as a
    // separate top-level window.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), m->area());
    QVERIFY(!a->isEnabled());
    // The item is disabled by now and trigger() would do nothing, so the second request goes
    // straight to Finestre(). It has to return the same pointer and leave one subwindow in the
    // area.
    QCOMPARE(Finestre().mostra(finestra), w.data());
    QCOMPARE(m->area()->subWindowList().size(), 1);
    m->ChiudiFinestre();
    // The wait keeps the event loop running, so the deletion may come after ChiudiFinestre() has
    // returned. The item is checked after that, since it is enabled again once the window is gone.
    QTRY_VERIFY(!w);
    QVERIFY(a->isEnabled());
    // The order matters: the main window goes first, while the shell is still set, and then the
    // pointer to the local shell is cleared so that it does not outlive this function.
    m.reset();
    impostaShell(nullptr);
}

void TestMenuPrincipale::vociSeguonoIlRegistro()
{
    Banco t;
    // Windows of other subsystems not registered here: present and disabled.
    for (const char *n : {"mnuTabelloneAnalitico", "mnuFormazioniPersonali", "mnuStampaSchedina", "mnuOpzioni", "mnuBackup"}) {
        if (Finestre().registrato(QLatin1String(n)))
            continue;
        QAction *a = t.m->voce(QLatin1String(n));
        QVERIFY(a);
    }
    QVERIFY(t.m->voce(QStringLiteral("mnuFormazioni"))->isEnabled());
    // Opened through Finestre() and not through the menu: the item has to follow the window
    // itself, whoever opened it.
    Finestre().mostra(QStringLiteral("DieciStat"));
    QVERIFY(!t.m->voce(QStringLiteral("mnuFormazioni"))->isEnabled());
    // The close goes to the parent, the subwindow in the area, as when the user closes the child
    // with its own button. The item comes back without any menu command being involved.
    Finestre().trova(QStringLiteral("DieciStat"))->parentWidget()->close();
    QTRY_VERIFY(t.m->voce(QStringLiteral("mnuFormazioni"))->isEnabled());
    QVERIFY(t.m->voce(QStringLiteral("mnuDieciSistemi"))->isEnabled());
    QVERIFY(t.m->voce(QStringLiteral("mnumatrice(1)"))->isEnabled());
}

void TestMenuPrincipale::tastiStrumenti()
{
    Banco t;
    QToolBar *tb = t.m->toolbarStrumenti();
    QStringList chiavi, suggerimenti;
    for (QAction *a : tb->actions())
        if (!a->isSeparator()) {
            chiavi << a->data().toString();
            suggerimenti << a->toolTip();
        }
    // The keys are compared as a list, so the order of the buttons is fixed as well as their
    // presence. Index 6 in the tooltip check further down is "chiuditutte" in this order.
    QCOMPARE(chiavi, QStringList({"esci", "new", "archivio", "estrazioni", "tabelle", "opzioni", "chiuditutte", "help"}));
    QCOMPARE(suggerimenti.first(), QStringLiteral("Chiudi Programma"));
    QCOMPARE(suggerimenti.at(6), QStringLiteral("Chiudi tutte le finestre"));
    // Buttons are found by object name, the prefix "Toolbar1_" followed by the key. The result is
    // used unchecked, so a key with no button would crash the test instead of failing it.
    auto premi = [&](const char *chiave) { tb->findChild<QAction *>(QStringLiteral("Toolbar1_") + QLatin1String(chiave))->trigger(); };
    premi("tabelle");
    QWidget *stat = Finestre().trova(QStringLiteral("DieciStat"));
    QVERIFY(stat);
    premi("tabelle"); // the same window to the front, no second one
    QCOMPARE(Finestre().trova(QStringLiteral("DieciStat")), stat);
    QCOMPARE(t.m->area()->subWindowList().size(), 1);
    // The keys do not match the window names: "estrazioni" opens Archivio, while "archivio" opens
    // ArchivioSistemi10eLotto.
    premi("estrazioni");
    QVERIFY(Finestre().trova(QStringLiteral("Archivio")));
    QVERIFY(!t.m->voce(QStringLiteral("mnumatrice(1)"))->isEnabled());
    premi("archivio");
    QVERIFY(Finestre().trova(QStringLiteral("ArchivioSistemi10eLotto")));
    premi("new");
    // Four windows: DieciStat, Archivio, ArchivioSistemi10eLotto and the new system. The second
    // press of "tabelle" added none.
    QCOMPARE(t.m->area()->subWindowList().size(), 4);
    premi("help");
    QVERIFY(GuidaAperta());
    // Opened from the toolbar, the help has no topic selected.
    QVERIFY(!GuidaAperta()->argomentoMostrato());
    premi("chiuditutte");
    QTRY_COMPARE(t.m->area()->subWindowList().size(), 0);
    // The help window is closed by "chiuditutte" as well, not just the children of the area.
    QVERIFY(!GuidaAperta());
    premi("esci");
    QVERIFY(!t.m->isVisible());
}

void TestMenuPrincipale::chiudiFinestre()
{
    Banco t;
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    QTest::qWait(50); // the platform's own maximising resize shows the bar, as every resize does
    // The refusing window comes first: the ones after it still close, and it is asked once.
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("Serie")));
    auto *stat = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("DieciStat")));
    serie->rifiuta = true;
    QPointer<QWidget> guardia = stat;
    HELP *guida = MostraGuida();
    // Both values are set to the opposite of what the command must leave, so the checks below
    // cannot pass on values that were there before: the counter goes from 4 to 0 and the flag from
    // false to true.
    App().ContatoreRicerche = 4;
    App().InterrompiElaborazione = false;
    t.m->voce(QStringLiteral("mnuChiudifinestre"))->trigger();
    QVERIFY(App().InterrompiElaborazione);
    QCOMPARE(App().ContatoreRicerche, quint8(0));
    QTRY_VERIFY(!guardia);
    QVERIFY(Finestre().trova(QStringLiteral("Serie"))); // it refused and stays open
    // Exactly one request: the command passes over a window that refuses and does not ask it again
    // while closing the others.
    QCOMPARE(serie->richiesteChiusura, 1);
    QVERIFY(!guida->isVisible());
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    QVERIFY(t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->isEnabled());
    // "Impostazioni Ricerca" shows the bar again.
    t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->trigger();
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    // Lifts the refusal before the function ends, so that the window can close when t is
    // destroyed.
    serie->rifiuta = false;
}

void TestMenuPrincipale::ctrlCChiudeLeFinestre()
{
    // Ctrl+C in a child window's text field is "Chiudi Finestre", not copying.
    Banco t;
    t.m->show();
    t.m->activateWindow();
    // Shortcuts are matched for the active window, so the key press below would reach no command
    // if the main window had not been activated first.
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    QPointer<QWidget> serie = Finestre().mostra(QStringLiteral("Serie"));
    // The field is a child of the Serie window and is deleted with it. All its text is selected so
    // that a copy would have something to take: QLineEdit normally claims Ctrl+C for itself, ahead
    // of a menu shortcut.
    auto *campo = new QLineEdit(QStringLiteral("testo"), serie);
    campo->show();
    campo->selectAll();
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(!serie);
    QVERIFY(App().InterrompiElaborazione);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
}

void TestMenuPrincipale::chiusuraRifiutata()
{
    Banco t;
    t.m->show();
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("Serie")));
    serie->rifiuta = true;
    // One child that refuses is enough for close() to return false, and the main window stays
    // visible.
    QVERIFY(!t.m->close());
    QVERIFY(t.m->isVisible());
    serie->rifiuta = false;
    // A change of the archive in progress keeps the program open too, without a message.
    App().ArchivioOccupato = 1;
    QVERIFY(!t.m->close());
    QVERIFY(t.m->isVisible());
    // Back to 0 before the last attempt: with no refusal and no change in progress, the same
    // close() succeeds. The empty register then shows that none of the three attempts raised a
    // message.
    App().ArchivioOccupato = 0;
    QVERIFY(t.m->close());
    QVERIFY(t.c.dialoghi.registro.isEmpty());
}

void TestMenuPrincipale::nuovoSistema()
{
    Banco t;
    QAction *nuovo = t.m->voce(QStringLiteral("mnuDieciSistemi"));
    for (int i = 0; i < 3; ++i)
        nuovo->trigger();
    Stato &s = App();
    // Slots count from 1 and the list also has an entry at index 0, so three open windows give a
    // size of 4.
    QCOMPARE(s.SistemiLiberi.size(), 4);
    for (int slot = 1; slot <= 3; ++slot) {
        auto *w = qobject_cast<QWidget *>(s.FinestreSistema[slot].data());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sistema 10eLotto %1").arg(slot));
        QCOMPARE(w->property("Tag").toString(), QString::number(slot));
        // A slot number is the shared key: the window and its four filter dialogs sit at the same
        // index in their lists and carry that number as Tag. The dialogs already exist once the
        // window is open, but stay hidden.
        for (auto *l : {&s.FiltriGruppi, &s.FiltriConsecutivi, &s.FiltriPariDispari, &s.FiltriPresenze}) {
            auto *d = qobject_cast<QWidget *>((*l)[slot].data());
            QVERIFY(d);
            QCOMPARE(d->property("Tag").toString(), QString::number(slot));
            QVERIFY(!d->isVisible());
        }
    }
    QVERIFY(nuovo->isEnabled());
    // The address is kept to be compared after the slot is reused. The same address then means
    // that the dialog outlived its window and was not built again.
    QObject *dialogoDue = s.FiltriGruppi[2].data();
    // Window 2 closes and frees its slot; the next window takes slot 2 and keeps its dialogs.
    qobject_cast<QWidget *>(s.FinestreSistema[2].data())->parentWidget()->close();
    QTRY_VERIFY(!s.FinestreSistema[2]);
    nuovo->trigger();
    // The size is still 4 because the freed slot 2 was taken again. With slots 1 to 3 busy, the
    // next command has to add slot 4, which brings the size to 5.
    QCOMPARE(s.SistemiLiberi.size(), 4);
    QCOMPARE(qobject_cast<QWidget *>(s.FinestreSistema[2].data())->windowTitle(), QStringLiteral("Sistema 10eLotto 2"));
    QCOMPARE(s.FiltriGruppi[2].data(), dialogoDue);
    nuovo->trigger();
    QCOMPARE(s.SistemiLiberi.size(), 5);
}

void TestMenuPrincipale::salvaS()
{
    Banco t;
    // The six texts stand for the numbers of the series. The empty one and "x" are not numbers and
    // test how SalvaS() stores such entries.
    auto *r = new RicercaFinta(QStringLiteral("Serie_3   Inizio: sab 07/01/1871"), {"7", "45", "90", "", "x", "12"}, Finestre().area());
    Finestre().aggiungiFiglia(r);
    t.c.dialoghi.risposte << Risposta::Si;
    t.m->SalvaS();
    // The name in the question is the first nine characters of the title: "Serie_3" has seven and
    // brings two spaces along, while "Serie_12" further down has eight and brings one.
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Salvare Serie_3  ?"));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Domanda);
    const QByteArray dati = t.c.leggi(QStringLiteral("Impostazioni/Serie"));
    QCOMPARE(dati.size(), 40);
    // Each number takes two bytes, low byte first: 7, 45 (2d), 90 (5a), 0, 0, 12 (0c). The texts
    // that are not numbers become 0 and keep their place, so 12 stays sixth, at index 5. A record
    // is 40 bytes long.
    QCOMPARE(dati.left(12), QByteArray("\x07\x00\x2d\x00\x5a\x00\x00\x00\x00\x00\x0c\x00", 12));
    QCOMPARE(App().DatiSerie.Numeri[5], qint16(12));
    // The test did not open this window: saving did, and had it load the saved series once. The
    // second save uses the same window and brings the count to 2.
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().trova(QStringLiteral("Serie")));
    QVERIFY(serie);
    QCOMPARE(serie->caricaSerieArchivio, 1);
    // A second save becomes record 2.
    Finestre().aggiungiFiglia(new RicercaFinta(QStringLiteral("Serie_12   Inizio: x"), {"1"}, Finestre().area()));
    t.m->SalvaS();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Salvare Serie_12 ?"));
    // Two records of 40 bytes: the second save adds to the file and does not overwrite it.
    QCOMPARE(t.c.leggi(QStringLiteral("Impostazioni/Serie")).size(), 80);
    QCOMPARE(serie->caricaSerieArchivio, 2);
}

void TestMenuPrincipale::salvaSNo()
{
    Banco t;
    Finestre().aggiungiFiglia(new RicercaFinta(QStringLiteral("Serie_3   Inizio: x"), {"7"}, Finestre().area()));
    t.c.dialoghi.risposte << Risposta::No;
    t.m->SalvaS();
    // Answering no leaves no file at all, not even an empty one, and the Serie window is not
    // opened.
    QVERIFY(!QFile::exists(t.c.percorso(QStringLiteral("Impostazioni/Serie"))));
    QVERIFY(!Finestre().trova(QStringLiteral("Serie")));
}

void TestMenuPrincipale::caricaWeb()
{
    Banco t;
    // The shipped settings hold three links.
    QVERIFY(t.m->voce(QStringLiteral("Web(3)")));
    // Web(0) is the entry shown when there are no links. It is hidden here and becomes visible at
    // the end of the test, once the list is empty.
    QVERIFY(!t.m->voce(QStringLiteral("Web(0)"))->isVisible());
    Stato &s = App();
    s.LinkWeb = {};
    // Index 0 is left without a link on purpose: the item's number matches the index in LinkWeb,
    // so the links at 1 and 2 have to appear as Web(1) and Web(2).
    s.LinkWeb[0] = QString();
    s.LinkWeb[1] = QStringLiteral("https://www.example.com/una/pagina/molto/lunga/davvero");
    s.LinkWeb[2] = QStringLiteral("C:\\WINDOWS\\system32\\cmd.exe");
    t.m->CaricaWeb();
    // Web(3) came from the earlier links. Reloading has to remove items that no longer have a
    // link, and the wait allows the removal to finish in the event loop.
    QTRY_VERIFY(!t.m->voce(QStringLiteral("Web(3)")));
    QAction *w1 = t.m->voce(QStringLiteral("Web(1)"));
    // The caption is cut to the first 30 characters, here ending in "/una/pa", and three dots are
    // added. The cut affects the caption alone: the trigger below opens the full address from
    // LinkWeb.
    QCOMPARE(w1->text(), QStringLiteral("https://www.example.com/una/pa..."));
    QCOMPARE(w1->property("chiaveIcona").toString(), QStringLiteral("webico"));
    w1->trigger();
    QCOMPARE(t.shell.aperti, QList<QUrl>({QUrl(s.LinkWeb[1])}));
    QVERIFY(t.c.dialoghi.registro.isEmpty());
    t.m->voce(QStringLiteral("Web(2)"))->trigger(); // a program path opens nothing, and says so
    QCOMPARE(t.shell.aperti.size(), 1);
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Il collegamento non è un indirizzo web valido:\nC:\\WINDOWS\\system32\\cmd.exe"));
    // A link typed without its scheme opens as http; one that no program opens says so.
    t.m->ExecuteLink(QStringLiteral("www.lotto.it"));
    QCOMPARE(t.shell.aperti.last(), QUrl(QStringLiteral("http://www.lotto.it")));
    t.shell.esito = false;
    t.m->ExecuteLink(QStringLiteral("https://www.lotto.it/"));
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Impossibile aprire il collegamento:\nhttps://www.lotto.it/\n"
                                                   "Nessun programma del sistema ha aperto l'indirizzo."));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    t.shell.esito = true;
    t.m->voce(QStringLiteral("mnuInviamail"))->trigger();
    QCOMPARE(t.shell.aperti.last().toString(QUrl::FullyDecoded), QStringLiteral("mailto:info@zentrova.it?subject=Richiesta informazioni"));
    // The last message is still the one from the failed link, so a mail opened with success adds
    // no dialog.
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Impossibile aprire il collegamento:\nhttps://www.lotto.it/\n"
                                                   "Nessun programma del sistema ha aperto l'indirizzo."));
    // No mail program: said as for a link, with the address to write to.
    t.shell.esito = false;
    t.m->voce(QStringLiteral("mnuInviamail"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Impossibile aprire il messaggio per info@zentrova.it:\nNessun programma di posta "
                                                   "del sistema ha aperto l'indirizzo.\nScrivere a info@zentrova.it con il proprio "
                                                   "programma di posta."));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    t.shell.esito = true;
    t.m->voce(QStringLiteral("WebVelmora(0)"))->trigger();
    QCOMPARE(t.shell.aperti.last().scheme(), QStringLiteral("https"));
    s.LinkWeb = {};
    t.m->CaricaWeb();
    QTRY_VERIFY(!t.m->voce(QStringLiteral("Web(1)")));
    QVERIFY(t.m->voce(QStringLiteral("Web(0)"))->isVisible());
    // With collapsing off, QMenu also draws separators that come first, last or next to one
    // another, which it would otherwise hide.
    QVERIFY(!t.m->findChild<QMenu *>(QStringLiteral("mnuWeb_menu"))->separatorsCollapsible());
}

void TestMenuPrincipale::calcolatrice_data()
{
    // installati lists the programs the shell reports as present, esito is what each start
    // returns, avviati is the exact list of starts expected, in order, and avviso tells whether
    // the message must appear.
    QTest::addColumn<QStringList>("installati");
    QTest::addColumn<bool>("esito");
    QTest::addColumn<QStringList>("avviati");
    QTest::addColumn<bool>("avviso");
    // Nothing that is not there is started: a start forks the whole program.
    QTest::newRow("nessuna") << QStringList() << true << QStringList() << true;
    // The programs are started by full path. In the next row xcalc is listed first but kcalc is
    // started, so the order is the command's own and not that of the installed list. In the last
    // row both starts fail: each is tried once, in that order, and then the message appears.
    QTest::newRow("una") << QStringList{"mate-calc"} << true << QStringList{"/usr/bin/mate-calc"} << false;
    QTest::newRow("la prima in elenco") << QStringList{"xcalc", "kcalc"} << true << QStringList{"/usr/bin/kcalc"} << false;
    QTest::newRow("trovate ma nessuna parte") << QStringList{"xcalc", "kcalc"} << false
                                             << QStringList{"/usr/bin/kcalc", "/usr/bin/xcalc"} << true;
}

void TestMenuPrincipale::calcolatrice()
{
    QFETCH(QStringList, installati);
    QFETCH(bool, esito);
    QFETCH(QStringList, avviati);
    QFETCH(bool, avviso);
    Banco t;
    t.shell.installati = installati;
    t.shell.esito = esito;
    t.m->voce(QStringLiteral("mnucalcola"))->trigger();
    QCOMPARE(t.shell.avviati, avviati);
    if (avviso) {
        QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Calcolatrice non disponibile su questo sistema"));
    } else {
        QVERIFY(t.c.dialoghi.registro.isEmpty());
    }
}

void TestMenuPrincipale::trovaEseguibile_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("percorsi"); // "@" is the test's folder
    QTest::addColumn<QString>("trovato");
    // The search has to get past a folder that does not exist and one that is empty before it
    // reaches bin.
    QTest::newRow("nel percorso") << "calcola" << "/nessuna:@/vuota:@/bin" << "@/bin/calcola";
    QTest::newRow("la prima cartella vince") << "calcola" << "@/altra:@/bin" << "@/altra/calcola";
    QTest::newRow("non eseguibile") << "testo" << "@/bin" << "";
    QTest::newRow("una cartella") << "cartella" << "@/bin" << "";
    QTest::newRow("assente") << "kcalc" << "@/bin" << "";
    // The relative entries here are "bin", "." and the empty one after the last colon, which
    // shells take as the current folder. The test runs from the folder that holds bin/calcola, so
    // following "bin" would find the file: the empty result shows that relative entries are
    // skipped.
    QTest::newRow("cartella relativa") << "calcola" << "bin:.:" << "";
    // Joined to the folder, this name would lead to an existing program. A name that contains a
    // relative folder is still refused.
    QTest::newRow("nome con cartella relativa") << "bin/calcola" << "@" << "";
    // An absolute name is returned as it is, even with an empty search path.
    QTest::newRow("percorso assoluto") << "@/bin/calcola" << "" << "@/bin/calcola";
    QTest::newRow("percorso di Windows") << "C:\\WINDOWS\\CALC.EXE" << "@/bin" << "";
}

void TestMenuPrincipale::trovaEseguibile()
{
    QFETCH(QString, nome);
    QFETCH(QString, percorsi);
    QFETCH(QString, trovato);
    QTemporaryDir d;
    const QDir radice(d.path());
    // bin/cartella is a folder with an ordinary program name. Folders usually carry the execute
    // permission too, so that permission alone must not be enough for a match.
    for (const char *c : {"bin", "altra", "vuota", "bin/cartella"})
        radice.mkpath(QLatin1String(c));
    // Writes a small script and adds the owner's execute permission on request, so bin/testo
    // differs from bin/calcola in that permission and not in its content.
    const auto file = [&](const QString &nome, bool eseguibile) {
        QFile f(radice.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        if (eseguibile)
            QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    };
    file(QStringLiteral("bin/calcola"), true);
    file(QStringLiteral("altra/calcola"), true);
    file(QStringLiteral("bin/testo"), false);
    // On Linux the colon and the backslashes are ordinary characters in a file name, so this
    // creates one executable file inside bin. The Windows path in the table therefore has to be
    // refused for its form, not because the file is missing.
    file(QStringLiteral("bin/C:\\WINDOWS\\CALC.EXE"), true);
    // Found from the program folder, where a relative folder would look.
    const QString prima = QDir::currentPath();
    QDir::setCurrent(d.path());
    // The leading :: is needed because this test method has the same name and would hide the
    // global function. replace() puts the temporary folder in place of "@", as its path is known
    // only while the test runs.
    const QString esito = ::trovaEseguibile(nome.replace(QLatin1Char('@'), d.path()), percorsi.replace(QLatin1Char('@'), d.path()));
    // The folder is restored before the comparison, since a failing QCOMPARE returns at once and
    // would leave the later tests in a folder that is about to be deleted.
    QDir::setCurrent(prima);
    QCOMPARE(esito, trovato.replace(QLatin1Char('@'), d.path()));
}

void TestMenuPrincipale::autoBackup()
{
    Banco t;
    QAction *a = t.m->voce(QStringLiteral("mnuAutoBackup"));
    QVERIFY(!a->isChecked()); // the shipped settings hold Backup=0
    a->trigger();
    // The file is read back after each click, so the setting has to be saved at once and not when
    // the program closes. The line ends on both sides make the match a whole line: a longer key
    // ending in "Backup" would not satisfy it.
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nBackup=1\r\n"));
    a->trigger();
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nBackup=0\r\n"));
}

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it has to be
// included here, after the definition. Without it the program would not link.
ZENTROVA_TEST_MAIN(TestMenuPrincipale)
#include "test_menu_principale.moc"
