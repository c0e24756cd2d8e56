#include "ShellProva.h"
#include "ScaricamentoProva.h"

// The archive's server: its address, the archive published with the tool and downloaded, no server or one
// that never answers, and the main window free again however a command ends.
class TestServerArchivio : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void indirizzoServer_data();
    void indirizzoServer();
    void pubblicatoEScaricato();
    void pubblicazioneRifiutata_data();
    void pubblicazioneRifiutata();
    void senzaServer_data();
    void senzaServer();
    void serverMuto_data();
    void serverMuto();
    void fineDeiComandi_data();
    void fineDeiComandi();
};

// The settings value gives the server's address; the fixed paths go under its folder.
void TestServerArchivio::indirizzoServer_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("versione");
    QTest::addColumn<QString>("lotto");
    QTest::newRow("host") << "http://127.0.0.1:8000" << "http://127.0.0.1:8000/download/backup.txt"
                          << "http://127.0.0.1:8000/Download/Archivio/Lotto.txt";
    QTest::newRow("barra finale") << " https://srv.example/ " << "https://srv.example/download/backup.txt"
                                  << "https://srv.example/Download/Archivio/Lotto.txt";
    QTest::newRow("cartella") << "https://srv.example/zentrova//" << "https://srv.example/zentrova/download/backup.txt"
                              << "https://srv.example/zentrova/Download/Archivio/Lotto.txt";
    QTest::newRow("maiuscole nello schema") << "HTTP://srv.example" << "http://srv.example/download/backup.txt"
                                            << "http://srv.example/Download/Archivio/Lotto.txt";
    QTest::newRow("con domanda") << "https://srv.example/?x=1" << "" << "";
    QTest::newRow("con utente") << "https://io@srv.example/" << "" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "" << "";
}

void TestServerArchivio::indirizzoServer()
{
    QFETCH(QString, valore);
    QFETCH(QString, versione);
    QFETCH(QString, lotto);
    QString messaggio;
    const QUrl server = ServerArchivio::indirizzo(valore, &messaggio);
    QCOMPARE(server.isValid(), !versione.isEmpty());
    QCOMPARE(messaggio.isEmpty(), server.isValid());
    if (server.isValid()) {
        QCOMPARE(ServerArchivio::versione(server).toString(), versione);
        QCOMPARE(ServerArchivio::fileArchivio(server, Scaricamento::nomeSulServer(QStringLiteral("Lotto.dat"))).toString(), lotto);
    }
}

// End to end: a program folder whose archive is one draw longer is published with the tool, a web
// server on 127.0.0.1 serves that folder, and the program, pointed at it through its settings file,
// downloads it; "Scarica Backup" reads the same version file.
void TestServerArchivio::pubblicatoEScaricato()
{
    CartellaProva editore;
    QVector<int> n;
    for (int w = 0; w < 10; ++w)
        for (int p = 0; p < 5; ++p)
            n << (w * 7 + p * 11) % 90 + 1;
    RecordNazionale naz;
    naz.Giorno = 22;
    naz.Mese = 8;
    naz.Anno = 2026;
    naz.NumeroEstrazione = 10914;
    for (int p = 0; p < 5; ++p)
        naz.Numeri[p] = qint16(p + 1);
    editore.scrivi(QStringLiteral("Archivio/Lotto.dat"),
                   editore.leggi(QStringLiteral("Archivio/Lotto.dat")) + byteRecord(QVector<RecordEstrazione>{estrazione(22, 8, 2026, n)}));
    editore.scrivi(QStringLiteral("Archivio/Nazionale.dat"),
                   editore.leggi(QStringLiteral("Archivio/Nazionale.dat")) + byteRecord(QVector<RecordNazionale>{naz}));
    QTemporaryDir pubblicata;
    // Without its three arguments the tool says how to call it, in Italian, and writes nothing.
    {
        QProcess uso;
        uso.start(QStringLiteral(ZENTROVA_PUBBLICA), {editore.cartella()});
        QVERIFY(uso.waitForFinished(60000));
        QCOMPARE(uso.exitCode(), 2);
        QVERIFY(uso.readAllStandardOutput().isEmpty());
        const QString testo = QString::fromUtf8(uso.readAllStandardError());
        QVERIFY2(testo.startsWith(QStringLiteral("uso: pubblica <cartella del programma> <cartella del server> <link per il download>\n")),
                 qPrintable(testo));
        QCOMPARE(QDir(pubblicata.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    // On success one line: what it wrote and the last draw published.
    const QString detto = eseguiProgramma(QStringLiteral(ZENTROVA_PUBBLICA),
                                          {editore.cartella(), pubblicata.path(), QStringLiteral("https://esempio.it/archivio,2026.zip")});
    QCOMPARE(detto, QStringLiteral("Pubblicati in %1: Download/Archivio/Lotto.txt, Download/Archivio/Nazionale.txt, "
                                   "download/backup.txt (ultima estrazione N° 10914 del 22/08/2026)\n")
                        .arg(QDir::toNativeSeparators(pubblicata.path())));
    ServerProva server;
    server.servi(pubblicata.path());
    QCOMPARE(server.pagine.keys().size(), 3);

    CartellaProva c;
    impostaServer(c, server.indirizzo("/"));
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ShellRegistrata shell;
    impostaShell(&shell);
    {
        MDIForm1 principale(c.cartella());
        principale.impostaAnimazione(false);
        principale.show();
        QCOMPARE(App().TotaleEstrazioni, 10913);
        // Another window open: it closes before the archive changes.
        QByteArray allaChiusura;
        const AllaChiusura chiusura(Finestre().mostra(QStringLiteral("Backup")),
                                    [&] { allaChiusura = c.leggi(QStringLiteral("Archivio/Lotto.dat")); });
        auto *a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
        QVERIFY(a);
        const QByteArray prima = c.leggi(QStringLiteral("Archivio/Lotto.dat"));
        QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(allaChiusura, prima);
        QCOMPARE(c.dialoghi.testiMostrati(),
                 QStringList{QStringLiteral("Archivio Estrazioni aggiornato al  22/8/2026\r\nVuoi prelevare l'aggiornamento?")});
        QCOMPARE(c.leggi(QStringLiteral("Archivio/Lotto.dat")), editore.leggi(QStringLiteral("Archivio/Lotto.dat")));
        QCOMPARE(c.leggi(QStringLiteral("Archivio/Nazionale.dat")), editore.leggi(QStringLiteral("Archivio/Nazionale.dat")));
        QCOMPARE(App().TotaleEstrazioni, 10914);
        QVERIFY(Conferma::corrente());
        Conferma::corrente()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
        QVERIFY(a);
        QCOMPARE(a->memoria().totale(), 10914);

        c.dialoghi.registro.clear();
        QTest::mouseClick(Finestre().mostra(QStringLiteral("Backup"))->findChild<QPushButton *>(QStringLiteral("Command3")),
                          Qt::LeftButton);
        QCOMPARE(c.dialoghi.testiMostrati(),
                 QStringList{QStringLiteral("Estrazioni aggiornate al :22/8/2026\r\nVuoi prelevare l'aggiornamento?")});
        QCOMPARE(shell.aperti, QList<QUrl>{QUrl(QStringLiteral("https://esempio.it/archivio,2026.zip"))});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    impostaShell(nullptr);
    impostaIndirizzoLocale({});
}

// The tool publishes nothing from what is not an archive, nor with a link that is not a web address.
void TestServerArchivio::pubblicazioneRifiutata_data()
{
    QTest::addColumn<QByteArray>("lotto");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("motivo");
    const QByteArray buono = byteRecord(archivio(20, 0));
    QTest::newRow("link file") << buono << "file:///etc/passwd" << "http:// o https://";
    QTest::newRow("link vuoto") << buono << "" << "http:// o https://";
    QTest::newRow("record troncato") << buono.left(buono.size() - 1) << "http://esempio.it/" << "multiplo di 106";
    QTest::newRow("senza estrazioni") << QByteArray() << "http://esempio.it/" << "";
    QVector<RecordEstrazione> futura = archivio(20, 0), senzaRuote = archivio(20, 0);
    futura.last().Giorno = 1;
    futura.last().Mese = 8;
    futura.last().Anno = 2036;
    std::fill(&senzaRuote.last().Numeri[0][0], &senzaRuote.last().Numeri[0][0] + NumeroRuote * PosizioniRuota, qint16(0));
    QTest::newRow("ultima estrazione del 2036") << byteRecord(futura) << "http://esempio.it/"
                                                << "l'estrazione N° 20 del 01/08/2036 è posteriore alla data di oggi";
    QTest::newRow("ultima estrazione senza ruote") << byteRecord(senzaRuote) << "http://esempio.it/"
                                                   << "l'estrazione N° 20 del 05/03/1871 non ha nessuna ruota estratta";
}

void TestServerArchivio::pubblicazioneRifiutata()
{
    QFETCH(QByteArray, lotto);
    QFETCH(QString, link);
    QFETCH(QString, motivo);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), lotto);
    QTemporaryDir server;
    const QString e = Pubblicazione::pubblica(c.cartella(), server.path(), link);
    QVERIFY(!e.isEmpty());
    QVERIFY2(e.contains(motivo), qPrintable(e));
    QCOMPARE(QDir(server.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Without a usable server address both commands say so and ask nothing of any server.
void TestServerArchivio::senzaServer_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("inizio");
    const QString nessuno = QStringLiteral("Il server degli aggiornamenti non è impostato.");
    const QString nonValido = QStringLiteral("L'indirizzo del server degli aggiornamenti non è valido:\n");
    QTest::newRow("vuoto") << QString() << nessuno;
    QTest::newRow("solo spazi") << QStringLiteral("   ") << nessuno;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/") << nonValido;
    QTest::newRow("file") << QStringLiteral("file:///srv/archivio") << nonValido;
    QTest::newRow("senza schema") << QStringLiteral("www.esempio.it") << nonValido;
    QTest::newRow("senza host") << QStringLiteral("http://") << nonValido;
}

void TestServerArchivio::senzaServer()
{
    QFETCH(QString, valore);
    QFETCH(QString, inizio);
    Finestra f;
    App().ServerArchivio = valore;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    f.premi();
    QTest::mouseClick(Finestre().mostra(QStringLiteral("Backup"))->findChild<QPushButton *>(QStringLiteral("Command3")),
                      Qt::LeftButton);
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    // The settings file as this system writes its path, and the restart that the change needs.
    const QString file = QDir::toNativeSeparators(f.c.percorso(QStringLiteral("Impostazioni/Velmora.ini")));
    for (const QString &t : testi) {
        QVERIFY2(t.startsWith(inizio), qPrintable(t));
        QVERIFY2(t.endsWith(QStringLiteral("ServerArchivio del file\n") + file + QStringLiteral("\npoi riavviare il programma.")),
                 qPrintable(t));
        // An address given is shown alone on its own line.
        if (!valore.trimmed().isEmpty())
            QCOMPARE(t.split(QLatin1Char('\n')).value(1), valore.trimmed());
    }
    QCOMPARE(f.server.richieste, 0);
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
}

// A server that never answers: while the command waits the windows keep repainting, the stop button
// of the progress window ends the wait at once, nothing is said and the archive is byte for byte as
// it was.
void TestServerArchivio::serverMuto_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QByteArray>("muta");
    QTest::addColumn<int>("domande");
    // How the wait is stopped: "pulsante" (the stop button), "finestra" (the progress window closed by
    // the user), "Esc" (given to the window that has the keyboard: the progress window).
    QTest::addColumn<QString>("stop");
    QTest::newRow("file di versione") << "Archivio" << "Command2" << QByteArray("/download/backup.txt") << 0 << "pulsante";
    QTest::newRow("file di versione, Esc") << "Archivio" << "Command2" << QByteArray("/download/backup.txt") << 0 << "Esc";
    QTest::newRow("file dell'archivio") << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Nazionale.txt") << 1
                                        << "pulsante";
    QTest::newRow("file dell'archivio, finestra chiusa")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << 1 << "finestra";
    QTest::newRow("file dell'archivio, Esc")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << 1 << "Esc";
    QTest::newRow("pagina dell'ultima estrazione") << "Archivio" << "web" << QByteArray("/pagina") << 0 << "pulsante";
    QTest::newRow("pagina dell'ultima estrazione, Esc") << "Archivio" << "web" << QByteArray("/pagina") << 0 << "Esc";
    QTest::newRow("Scarica Backup") << "Backup" << "Command3" << QByteArray("/download/backup.txt") << 0 << "pulsante";
}

void TestServerArchivio::serverMuto()
{
    QFETCH(QString, finestra);
    QFETCH(QString, pulsante);
    QFETCH(QByteArray, muta);
    QFETCH(int, domande);
    QFETCH(QString, stop);
    Finestra f;
    App().LinkWeb[0] = f.server.indirizzo("/pagina");
    f.server.pagine[muta].muta = true;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    QWidget *w = Finestre().mostra(finestra);
    QVERIFY(w);
    ContaDipinti dipinti;
    f.principale->installEventFilter(&dipinti);
    // Once the server holds the request unanswered, the main window is asked to repaint every 20 ms;
    // after three paintings the stop button is pressed.
    int dipintiDaRichiesta = -1;
    bool menuDuranteAttesa = true;
    QElapsedTimer dalloStop;
    QTimer sorveglia;
    QObject::connect(&sorveglia, &QTimer::timeout, f.principale.get(), [&] {
        f.principale->update();
        Loading *l = Loading::corrente();
        if (f.server.inAttesa == 0 || !l || !l->isVisible() || dalloStop.isValid())
            return;
        if (dipintiDaRichiesta < 0)
            dipintiDaRichiesta = dipinti.n;
        if (dipinti.n - dipintiDaRichiesta < 3)
            return;
        menuDuranteAttesa = menuSiApre(f.principale.get()); // only the stop button takes input
        dalloStop.start();
        if (stop == QLatin1String("finestra"))
            l->close();
        else if (stop == QLatin1String("Esc")) {
            if (QWindow *dove = QGuiApplication::focusWindow())
                QTest::keyClick(dove, Qt::Key_Escape);
        } else
            QTest::mouseClick(l->Command27, Qt::LeftButton);
    });
    sorveglia.start(20);
    QTest::mouseClick(w->findChild<QPushButton *>(pulsante), Qt::LeftButton);
    const qint64 attesaDopoStop = dalloStop.isValid() ? dalloStop.elapsed() : -1;
    sorveglia.stop();
    f.principale->removeEventFilter(&dipinti);
    QVERIFY2(dalloStop.isValid(), "the window did not repaint under the progress window while the server kept silent");
    QVERIFY(!menuDuranteAttesa);
    // At once, not at the end of the 30 s the server is given (bench_scaricamento measures how soon).
    QVERIFY2(attesaDopoStop < 5000, qPrintable(QStringLiteral("%1 ms").arg(attesaDopoStop)));
    QCOMPARE(f.c.dialoghi.registro.size(), domande);
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioTmp"))));
    QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
    QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
    QCOMPARE(App().TotaleEstrazioni, Locali);
    QVERIFY(menuSiApre(f.principale.get()));
}

// Whichever way a server command ends (the question answered Yes or No, an error, the server's time
// running out, the stop button, the progress window closed), the main window takes the mouse again:
// a click on its menu bar opens the menu.
void TestServerArchivio::fineDeiComandi_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QByteArray>("attesa"); // the page whose wait ends as the row says
    QTest::addColumn<QString>("fine");
    struct Comando
    {
        const char *nome, *finestra, *pulsante, *attesa;
    };
    const Comando comandi[] = {{"Preleva Archivio dal Web", "Archivio", "Command2", "/download/backup.txt"},
                               {"Scarica Backup", "Backup", "Command3", "/download/backup.txt"},
                               {"Preleva da Internet", "Archivio", "web", "/pagina"}};
    for (const Comando &c : comandi)
        for (const char *fine : {"Sì", "No", "errore", "tempo scaduto", "stop", "finestra chiusa"})
            QTest::addRow("%s, %s", c.nome, fine) << c.finestra << c.pulsante << QByteArray(c.attesa) << QString::fromUtf8(fine);
    QTest::newRow("Preleva Archivio dal Web, stop al file dell'archivio")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << "stop";
    QTest::newRow("Preleva Archivio dal Web, tempo scaduto al file dell'archivio")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << "tempo scaduto";
}

void TestServerArchivio::fineDeiComandi()
{
    QFETCH(QString, finestra);
    QFETCH(QString, pulsante);
    QFETCH(QByteArray, attesa);
    QFETCH(QString, fine);
    Finestra f;
    ShellRegistrata shell; // Yes to "Scarica Backup" opens its link
    impostaShell(&shell);
    App().LinkWeb[0] = f.server.indirizzo("/pagina");
    QByteArray pagina = "<pre>LOTTO\nESTRAZIONE DEL 22/08/2026 sabato\n";
    for (const char *ruota : {"BARI", "CAGLIARI", "FIRENZE", "GENOVA", "MILANO", "NAPOLI", "PALERMO", "ROMA", "TORINO", "VENEZIA"})
        pagina += QByteArray(ruota) + " 1 2 3 4 5\n";
    f.server.pagine["/pagina"] = {200, pagina + "NAZIONALE 51 52 53 54 55\nFine pagina 2026</pre>"};
    if (fine == QStringLiteral("Sì"))
        f.c.dialoghi.risposte = {Risposta::Si};
    else if (fine == QLatin1String("No"))
        f.c.dialoghi.risposte = {Risposta::No};
    else if (fine == QLatin1String("errore"))
        f.server.pagine[attesa] = {404, "no"};
    else
        f.server.pagine[attesa].muta = true;
    std::optional<ScadenzaDopoLaRichiesta> scadenza;
    if (fine == QLatin1String("tempo scaduto")) {
        ServerArchivio::impostaAttesa(300);
        scadenza.emplace(f.server, 300);
    }
    // Stop or close the progress window once the server holds the request.
    QTimer sorveglia;
    QObject::connect(&sorveglia, &QTimer::timeout, f.principale.get(), [&] {
        Loading *l = Loading::corrente();
        if (f.server.inAttesa == 0 || !l || !l->isVisible())
            return;
        if (fine == QLatin1String("stop"))
            QTest::mouseClick(l->Command27, Qt::LeftButton);
        else if (fine == QLatin1String("finestra chiusa"))
            l->close();
    });
    sorveglia.start(10);
    QTest::mouseClick(Finestre().mostra(finestra)->findChild<QPushButton *>(pulsante), Qt::LeftButton);
    sorveglia.stop();
    scadenza.reset();
    ServerArchivio::impostaAttesa(30000);
    impostaShell(nullptr);
    if (fine == QLatin1String("tempo scaduto") || fine == QLatin1String("stop") || fine == QLatin1String("finestra chiusa"))
        QCOMPARE(f.server.inAttesa, 1);
    if (fine == QStringLiteral("Sì") || fine == QLatin1String("No"))
        QCOMPARE(f.c.dialoghi.registro.value(0).pulsanti, PulsantiMessaggio::SiNo);
    if (Conferma *k = Conferma::corrente()) { // the notice after a download closes by its button
        k->close();
        // What its closing hands to the window system (the activation moving on) is handled before
        // the user's next click, as on a desktop.
        QCoreApplication::processEvents();
    }
    QVERIFY(!QGuiApplication::modalWindow());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(menuSiApre(f.principale.get()));
}

ZENTROVA_TEST_MAIN(TestServerArchivio)
#include "test_server_archivio.moc"
