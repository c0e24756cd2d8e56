/*
 * Runs the archive update from the press of the button to its end against a local test server,
 * then checks the folders, the application state and the dialogs it leaves. Apart from nomi(), the
 * tests build a Finestra, alter the server's pages or the folders on disk, call premi() and
 * compare. Pages, folders and queued answers must be ready before premi(), because the checks
 * after it expect the download to be over. Failure cases read the Archivio folder first and want
 * the same content back. App() is shared state, so a test that borrows one of its settings puts it
 * back.
 */
#include "ScaricamentoProva.h"

// The archive downloaded from the server: replaced whole or not at all, whatever the server sends.
class TestScaricamento : public ProvaFinestre
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot whose name ends in _data is not a
    // test: it fills the table for the slot of the same name, which then runs once per row, so the
    // two names must stay in step.
    void nomi();
    void archivioSostituito();
    void scaricamentoFallito_data();
    void scaricamentoFallito();
    void serverInaffidabile_data();
    void serverInaffidabile();
    void primaDelloScaricamento();
    void fileOstili_data();
    void fileOstili();
    void archivioPiuCorto();
    void cartellaDiLavoroCollegata();
    void precedenteLasciato_data();
    void precedenteLasciato();
    void statiDellArchivio_data();
    void statiDellArchivio();
};

void TestScaricamento::nomi()
{
    // The server keeps the .dat files under a .txt name, so Lotto.dat is asked for as Lotto.txt; a
    // name that is .txt already goes through unchanged.
    QCOMPARE(Scaricamento::nomeSulServer(QStringLiteral("Lotto.dat")), QStringLiteral("Lotto.txt"));
    QCOMPARE(Scaricamento::nomeSulServer(QStringLiteral("Super.txt")), QStringLiteral("Super.txt"));
    // The way back is not a plain swap of extension: Super.txt keeps its name on disk, while
    // another .txt, such as Note.txt, becomes .dat. A name that ends in .dat stays as it is.
    QCOMPARE(Scaricamento::nomeFinale(QStringLiteral("Super.txt")), QStringLiteral("Super.txt"));
    QCOMPARE(Scaricamento::nomeFinale(QStringLiteral("Nazionale.dat")), QStringLiteral("Nazionale.dat"));
    QCOMPARE(Scaricamento::nomeFinale(QStringLiteral("Note.txt")), QStringLiteral("Note.dat"));
    // Only web addresses are fetched; a refused one leaves no file.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // Both refused calls below share this destination, so the single existence check at the end
    // covers the two of them.
    const QString destinazione = c.percorso(QStringLiteral("x.dat"));
    QVERIFY(!Scaricamento::DownloadBinaryFile(QUrl::fromLocalFile(c.percorso(QStringLiteral("Archivio"))).toString(), destinazione));
    QVERIFY(!Scaricamento::DownloadBinaryFile(QStringLiteral("ftp://127.0.0.1/Lotto.txt"), destinazione));
    QVERIFY(!QFile::exists(destinazione));
}

void TestScaricamento::archivioSostituito()
{
    Finestra f;
    QVERIFY(f.a);
    QVERIFY(f.a->findChild<QPushButton *>(QStringLiteral("Command2"))->isEnabled());
    // A value the download would not produce by itself: finding 120 again afterwards shows that
    // the start of the interval was kept and not reset with the new archive.
    App().EstrazioneIniziale = 120;
    // The panel is read before the press too, so that the later check proves a change from the
    // local count to the server's.
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(Locali));
    f.premi();
    // The server's date is asked about, whatever the local last draw.
    QCOMPARE(f.c.dialoghi.registro.size(), 1);
    // Day and month are written without leading zeros, and two spaces stand before the date; the
    // text is compared whole, so a change in spacing fails here.
    QCOMPARE(f.c.dialoghi.registro[0].testo,
             QStringLiteral("Archivio Estrazioni aggiornato al  12/3/2024\r\nVuoi prelevare l'aggiornamento?"));
    QCOMPARE(f.c.dialoghi.registro[0].titolo, QStringLiteral("Aggiornamento Disponibile!"));
    QCOMPARE(f.c.dialoghi.registro[0].pulsanti, PulsantiMessaggio::SiNo);
    // The whole map is compared, names and bytes together: a file too many, one missing or one
    // with old content fails the test alike. Lotto and Nazionale are expected under their .dat
    // names although the server hands them out as .txt.
    const QMap<QString, QByteArray> atteso{{QStringLiteral("Lotto.dat"), f.nuovoLotto},
                                           {QStringLiteral("Nazionale.dat"), f.nuovoNaz},
                                           {QStringLiteral("Super.txt"), QByteArray("nuovo")}};
    QCOMPARE(contenuto(f.cartellaArchivio()), atteso);
    // Neither the work folder nor the fetched version file may outlive a successful update.
    QVERIFY(!QDir(f.c.percorso(QStringLiteral("ArchivioTmp"))).exists());
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
    // The state follows the new archive; the start of the interval stays.
    QCOMPARE(App().TotaleEstrazioni, DelServer);
    QCOMPARE(App().EstrazioneIniziale, qint32(120));
    // QCOMPARE wants both sides of the same type, hence the casts to the types of the two fields.
    QCOMPARE(App().EstrazioneFinale, qint16(DelServer));
    // The status bar tells the new last draw and count.
    QCOMPARE(f.principale->pannello(3)->text(), Intervallo::pannelloUltimaEstrazione(archivio(DelServer, 5).last()));
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(DelServer));
    // Success closes the archive window and leaves the Conferma notice open; after a failure the
    // window stays, as scaricamentoFallito() checks. The notice is closed here so that it does not
    // linger into the next test.
    QVERIFY(!Finestre().trova(QStringLiteral("Archivio")));
    QVERIFY(Conferma::corrente());
    Conferma::corrente()->close();
}

void TestScaricamento::scaricamentoFallito_data()
{
    QTest::addColumn<QByteArray>("percorso");
    QTest::addColumn<int>("stato");
    QTest::addColumn<QByteArray>("corpo");
    // The type of a cell must match its column exactly, which is why the rows write qint64(-1): a
    // bare -1 would be an int and Qt Test would reject it.
    QTest::addColumn<qint64>("dichiarata");
    QTest::addColumn<QString>("causa"); // the last line of the message: the file and why, in Italian
    // The three rows spoil three different files while the other two are served as usual, so the
    // archive must stay untouched whichever of them fails.
    QTest::newRow("manca sul server") << QByteArray("/Download/Archivio/Nazionale.txt") << 404 << QByteArray("no") << qint64(-1)
                                      << "Nazionale.txt: file non trovato sul server (stato HTTP 404)";
    // The body is 5000 bytes against 40000 announced: the status is 200 and data does arrive, so
    // the missing 35000 bytes are the one sign that the file is cut short.
    QTest::newRow("troncato") << QByteArray("/Download/Archivio/Lotto.txt") << 200 << QByteArray(5000, 'x') << qint64(40000)
                              << "Lotto.txt: il server ha chiuso la connessione";
    // Status 200 with no body: a request that succeeds is not enough, the file must also hold
    // something.
    QTest::newRow("vuoto") << QByteArray("/Download/Archivio/Super.txt") << 200 << QByteArray() << qint64(-1)
                           << "Super.txt: file vuoto";
}

void TestScaricamento::scaricamentoFallito()
{
    QFETCH(QByteArray, percorso);
    QFETCH(int, stato);
    QFETCH(QByteArray, corpo);
    QFETCH(qint64, dichiarata);
    QFETCH(QString, causa);
    Finestra f;
    // A folder left by an earlier run brings nothing of its own into the archive.
    f.c.scrivi(QStringLiteral("ArchivioTmp/Avanzo.dat"), "avanzo");
    // Taken after the leftover is written and before the press, so it is the exact content that
    // the failed download has to leave behind.
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    // Replaces the page of one file; the remaining pages keep what the test server offers by
    // default.
    f.server.pagine[percorso] = {stato, corpo, dichiarata};
    f.premi();
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QDir(f.c.percorso(QStringLiteral("ArchivioTmp"))).exists());
    QCOMPARE(App().TotaleEstrazioni, Locali);
    // Entry 0 is the question about the update, entry 1 the failure. A third entry would mean that
    // the user is told twice.
    QCOMPARE(f.c.dialoghi.registro.size(), 2);
    QVERIFY(f.c.dialoghi.registro[1].testo.startsWith(Errore));
    QVERIFY(f.c.dialoghi.registro[1].testo.contains(QStringLiteral("L'archivio non è stato modificato")));
    // The cause must close the message, so endsWith is used where contains would let further text
    // follow; on failure the message received is printed.
    QVERIFY2(f.c.dialoghi.registro[1].testo.endsWith(causa), qPrintable(f.c.dialoghi.registro[1].testo));
    QCOMPARE(f.c.dialoghi.registro[1].titolo, Titolo);
    QCOMPARE(f.c.dialoghi.registro[1].icona, IconaMessaggio::Errore);
    // The window stays open after a failure, unlike after a successful update.
    QVERIFY(Finestre().trova(QStringLiteral("Archivio")));
}

// A server that sends an archive file without end, announces one far beyond any archive, or sends it to
// an address that does not answer: the download stops at the limit of an archive file (128 MB) or at
// the announcement, says why, and leaves the archive as it was.
void TestScaricamento::serverInaffidabile_data()
{
    QTest::addColumn<ServerProva::Pagina>("pagina");
    QTest::addColumn<QString>("causa");
    // The body is left empty because the flag set next makes the server send without end; with no
    // length announced, the limit on the bytes received has to stop it.
    ServerProva::Pagina infinita{200, {}};
    infinita.infinita = true;
    QTest::newRow("senza fine") << infinita << "Lotto.txt: risposta troppo grande";
    // A copy of the endless page, so the body would never finish either; what differs is the
    // length announced, which lets the download be refused before the data is read.
    ServerProva::Pagina bugiarda = infinita;
    // The first factor is widened to qint64 because the product, 10737418240, does not fit in a
    // 32-bit int.
    bugiarda.dichiarata = qint64(10) * 1024 * 1024 * 1024;
    QTest::newRow("10 GB annunciati") << bugiarda << "Lotto.txt: risposta troppo grande";
    // The port is kept in a variable because it goes into both the redirect and the expected
    // message, which must name the address redirected to and not the one first asked.
    const quint16 chiusa = ServerProva::portaChiusa();
    ServerProva::Pagina altrove{301, "spostato"};
    altrove.luogo = "http://127.0.0.1:" + QByteArray::number(chiusa) + "/Lotto.txt";
    QTest::newRow("rimanda a un indirizzo che non risponde")
        << altrove
        << QStringLiteral("Lotto.txt: il server rimanda a http://127.0.0.1:%1/Lotto.txt, che non si raggiunge: il server "
                          "ha rifiutato la connessione").arg(chiusa);
}

void TestScaricamento::serverInaffidabile()
{
    QFETCH(ServerProva::Pagina, pagina);
    QFETCH(QString, causa);
    Finestra f;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    // Lotto.txt alone misbehaves, so an archive left as it was also shows that good copies of the
    // other files are not put in place on their own.
    f.server.pagine["/Download/Archivio/Lotto.txt"] = pagina;
    f.premi();
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QDir(f.c.percorso(QStringLiteral("ArchivioTmp"))).exists());
    QCOMPARE(App().TotaleEstrazioni, Locali);
    QCOMPARE(f.c.dialoghi.registro.size(), 2);
    QVERIFY2(f.c.dialoghi.registro[1].testo.endsWith(causa), qPrintable(f.c.dialoghi.registro[1].testo));
}

void TestScaricamento::primaDelloScaricamento()
{
    Finestra f;
    // Nothing in this test may alter the archive, so one snapshot taken at the start serves for
    // the check at the very end.
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    // No network: nothing is asked of the server.
    impostaIndirizzoLocale([] { return QStringLiteral("127.0.0.1"); });
    f.premi();
    // The counter on the server is never reset in this test: it goes from 0 here to 2 after the
    // two bad version files and to 3 after the declined question.
    QCOMPARE(f.server.richieste, 0);
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{Errore});
    QCOMPARE(f.c.dialoghi.registro.last().titolo, Titolo);
    // An address other than loopback makes the program see a network again; otherwise the presses
    // below would stop before reaching the server.
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    // Day 0, and a version file that is missing: the error with its cause, only the version file fetched.
    f.server.pagine["/download/backup.txt"] = {200, "0,3,2024,http://esempio.it"};
    // The log is emptied once for the two presses that follow, so their two errors end up side by
    // side in testi.
    f.c.dialoghi.registro.clear();
    f.premi();
    // A page taken out of the map is answered with 404, which gives the second press a different
    // cause from the first.
    f.server.pagine.remove("/download/backup.txt");
    f.premi();
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QCOMPARE(testi[0], Errore + QStringLiteral("\r\n\r\nCausa: il file della versione sul server non indica la data dell'archivio"));
    QCOMPARE(testi[1], Errore + QStringLiteral("\r\n\r\nCausa: file non trovato sul server (stato HTTP 404)"));
    QCOMPARE(f.server.richieste, 2);
    // A server that refuses the connection: said so.
    const QString indirizzo = App().ServerArchivio;
    {
        // Listening obtains a free port from the system. The number is read while the socket is
        // open, and the end of the block destroys the socket, so the address kept in App() then
        // has nobody behind it and the connection is refused.
        QTcpServer chiuso;
        QVERIFY(chiuso.listen(QHostAddress::LocalHost));
        App().ServerArchivio = QStringLiteral("http://127.0.0.1:%1").arg(chiuso.serverPort());
    }
    f.c.dialoghi.registro.clear();
    f.premi();
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{Errore + QStringLiteral("\r\n\r\nCausa: il server ha rifiutato la connessione")});
    // App() outlives this step: without the old address the next press would go to the closed port
    // again.
    App().ServerArchivio = indirizzo;
    // No to the question: nothing downloaded.
    f.server.pagine["/download/backup.txt"] = {200, "1\r\n2\r\n2025\r\nhttp://esempio.it\r\n"};
    f.c.dialoghi.registro.clear();
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi();
    // Day, month and year are the first three fields of the version file: 1, 2 and 2025 become
    // 1/2/2025. Here they stand on separate lines, while the earlier page parts them with commas.
    QCOMPARE(f.c.dialoghi.testiMostrati(),
             QStringList{QStringLiteral("Archivio Estrazioni aggiornato al  1/2/2025\r\nVuoi prelevare l'aggiornamento?")});
    // Two requests from the bad version files and one now. The refused connection went to another
    // port and is not counted, and a declined question asks for no archive file.
    QCOMPARE(f.server.richieste, 3);
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
}

// Files that arrive whole but are no archive, or not this archive's continuation: refused before
// anything is replaced, both archive files byte for byte as they were.
void TestScaricamento::fileOstili_data()
{
    QTest::addColumn<QByteArray>("lotto");
    QTest::addColumn<QByteArray>("naz");
    QTest::addColumn<QString>("motivo");
    // Every row starts from this valid pair and spoils one thing, so the reason expected can come
    // from that change alone.
    const QVector<RecordEstrazione> buono = archivio(DelServer, 5);
    const QByteArray lotto = byteRecord(buono), naz = byteRecord(nazionale(buono));
    // Gives the bytes of a fresh copy with the date of draw n replaced. Draws are counted from 1,
    // so n = 7000 changes element 6999, and buono itself stays intact for the other rows.
    auto conData = [&](int n, int g, int m, int a) {
        QVector<RecordEstrazione> r = buono;
        r[n - 1].Giorno = qint16(g);
        r[n - 1].Mese = qint16(m);
        r[n - 1].Anno = qint16(a);
        return byteRecord(r);
    };
    QVector<RecordEstrazione> fuori = buono, ripetuto = buono;
    // The arguments are place, wheel and number, with place and wheel counted from 1. Element 99
    // is draw 100, and 91 is one above the highest Lotto number.
    fuori[99].setNumero(3, 4, 91);
    ripetuto[7443].setNumero(3, 4, ripetuto[7443].numero(5, 4)); // Genova: the fifth number again in third place
    QVector<RecordNazionale> nazRipetuta = nazionale(buono);
    // The fifth number becomes equal to the first in element 2, which the message calls record 3.
    // It goes with draw 7442, so the two files are not numbered alike: record 1 of Nazionale
    // belongs to draw 7440.
    nazRipetuta[2].Numeri[4] = nazRipetuta[2].Numeri[0];
    // The page is served with status 200, so the status cannot give it away; its 45 bytes, less
    // than one record of 106, do.
    QTest::newRow("pagina HTML") << QByteArray("<html><body><h1>Not Found</h1></body></html>\n") << naz
                                 << QStringLiteral("non è un multiplo di 106");
    QTest::newRow("Lotto di lunghezza sbagliata") << lotto + QByteArray(40, '\0') << naz << QStringLiteral("multiplo di 106");
    // Five bytes less leave 13 over after the last whole record of 18, whereas the next row
    // removes exactly one record: its length is a good multiple of 18, and the count of 10 against
    // the expected 11 is what gets it refused.
    QTest::newRow("Nazionale di lunghezza sbagliata") << lotto << naz.left(naz.size() - 5) << QStringLiteral("multiplo di 18");
    QTest::newRow("Nazionale di un'altra lunghezza") << lotto << naz.left(naz.size() - 18)
                                                     << QStringLiteral("Nazionale.dat contiene 10 record");
    // 30 February does not exist. The next row uses a date that is valid in itself but earlier
    // than that of draw 6999, so the order check has to catch it.
    QTest::newRow("data impossibile") << conData(7000, 30, 2, 1928) << naz << QStringLiteral("non ha una data valida");
    QTest::newRow("date fuori ordine") << conData(7000, 1, 1, 1880) << naz << QStringLiteral("non segue la precedente");
    QTest::newRow("numero 91") << byteRecord(fuori) << naz << QStringLiteral("fuori dall'intervallo");
    QTest::newRow("numero ripetuto su una ruota") << byteRecord(ripetuto) << naz
                                                  << QStringLiteral("l'estrazione N° 7444 del %1 ripete un numero sulla ruota di Genova")
                                                         .arg(ControlloArchivio::data(lotto, 7444));
    QTest::newRow("numero Nazionale ripetuto") << lotto << byteRecord(nazRipetuta)
                                               << QStringLiteral("Nazionale.dat: il record 3 del %1 ripete un numero")
                                                      .arg(ControlloArchivio::data(lotto, 7442));
    // Draw 1 gets a date that is valid and in order, so the file is sound in itself and fails just
    // in the comparison with the local archive.
    QTest::newRow("altro archivio") << conData(1, 6, 1, 1871) << naz << QStringLiteral("non prosegue l'archivio attuale");
    // futura moves the last draw to 1 August 2036. The Nazionale file is rebuilt from it so that
    // the two files agree on the date, and the check against today is left to refuse them; the row
    // needs a system clock earlier than that day.
    QVector<RecordEstrazione> futura = buono, senzaRuote = buono;
    futura.last().Giorno = 1;
    futura.last().Mese = 8;
    futura.last().Anno = 2036;
    QVector<RecordNazionale> nazFutura = nazionale(futura);
    // Clears the numbers of every wheel in one run, from the first element over wheels times
    // places. Element 7444 is draw 7445, and its date stays valid, so the empty draw is the single
    // defect.
    std::fill(&senzaRuote[7444].Numeri[0][0], &senzaRuote[7444].Numeri[0][0] + NumeroRuote * PosizioniRuota, qint16(0));
    QTest::newRow("ultima estrazione del 2036") << byteRecord(futura) << byteRecord(nazFutura)
                                                << QStringLiteral("l'estrazione N° %1 del 01/08/2036 è posteriore alla data di oggi")
                                                       .arg(DelServer);
    QTest::newRow("estrazione senza ruote") << byteRecord(senzaRuote) << naz
                                            << QStringLiteral("l'estrazione N° 7445 del %1 non ha nessuna ruota estratta")
                                                   .arg(ControlloArchivio::data(lotto, 7445));
}

void TestScaricamento::fileOstili()
{
    QFETCH(QByteArray, lotto);
    QFETCH(QByteArray, naz);
    QFETCH(QString, motivo);
    Finestra f;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    // Both files come from the row, even where one of them is good, so that the pair is exactly
    // the one the row was built for.
    f.server.pagine["/Download/Archivio/Lotto.txt"] = {200, lotto};
    f.server.pagine["/Download/Archivio/Nazionale.txt"] = {200, naz};
    f.premi();
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioTmp"))));
    QCOMPARE(App().TotaleEstrazioni, Locali);
    QCOMPARE(f.c.dialoghi.registro.size(), 2);
    // A reference into the log: it stays valid because nothing is shown or cleared after this
    // point.
    const QString &testo = f.c.dialoghi.registro[1].testo;
    QVERIFY2(testo.startsWith(Errore) && testo.contains(QStringLiteral("L'archivio non è stato modificato")), qPrintable(testo));
    // Here contains is enough, because several rows give just a fragment of the reason, such as
    // "multiplo di 106".
    QVERIFY2(testo.contains(motivo), qPrintable(testo));
}

// A server archive shorter than the local one replaces it only after a question whose default is No.
void TestScaricamento::archivioPiuCorto()
{
    // Three draws fewer than the 7445 of the local archive, and the Nazionale file is made from
    // the same draws, so length is the sole objection.
    const QVector<RecordEstrazione> corto = archivio(7442, 5);
    // Each answer gets a Finestra of its own, since a Yes replaces the archive and would spoil the
    // starting point of the other case.
    for (const Risposta r : {Risposta::No, Risposta::Si}) {
        Finestra f;
        const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
        f.server.pagine["/Download/Archivio/Lotto.txt"] = {200, byteRecord(corto)};
        f.server.pagine["/Download/Archivio/Nazionale.txt"] = {200, byteRecord(nazionale(corto))};
        // The answers are used in order: the first accepts the update, the second, r, replies to
        // the question about the shorter archive.
        f.c.dialoghi.risposte = {Risposta::Si, r};
        f.premi();
        // At least two and not exactly two: the Yes case may show more afterwards. The check also
        // guards the access to entry 1 below.
        QVERIFY(f.c.dialoghi.registro.size() >= 2);
        const DialogoRegistrato &d = f.c.dialoghi.registro[1];
        QVERIFY2(d.testo.contains(QStringLiteral("Contiene 7442 estrazioni, l'archivio attuale 7445")), qPrintable(d.testo));
        QCOMPARE(d.pulsanti, PulsantiMessaggio::SiNo);
        QCOMPARE(d.predefinito, Risposta::No);
        QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioTmp"))));
        if (r == Risposta::No) {
            QCOMPARE(f.c.dialoghi.registro.size(), 2); // declined: nothing more is said
            QCOMPARE(contenuto(f.cartellaArchivio()), prima);
        } else {
            QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), byteRecord(corto));
            QCOMPARE(App().TotaleEstrazioni, 7442);
            if (Conferma *k = Conferma::corrente())
                k->close();
        }
    }
}

// An ArchivioTmp that is a link to another folder: the link is removed, never what it points to.
void TestScaricamento::cartellaDiLavoroCollegata()
{
    Finestra f;
    QVERIFY(QDir(f.c.cartella()).mkdir(QStringLiteral("Altrove")));
    f.c.scrivi(QStringLiteral("Altrove/prezioso.dat"), "non toccare");
    // QFile::link takes the existing target first and the name of the link second.
    QVERIFY(QFile::link(f.c.percorso(QStringLiteral("Altrove")), f.c.percorso(QStringLiteral("ArchivioTmp"))));
    f.premi();
    QCOMPARE(f.c.leggi(QStringLiteral("Altrove/prezioso.dat")), QByteArray("non toccare"));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.nuovoLotto);
    // isSymLink looks at the link itself. exists() would follow it and report false for a link
    // whose target is gone, so it could not prove that the link was removed.
    QVERIFY(!QFileInfo(f.c.percorso(QStringLiteral("ArchivioTmp"))).isSymLink());
    if (Conferma *k = Conferma::corrente())
        k->close();
}

// Something standing at ArchivioPrecedente when a download begins. A file or a pipe there is never
// removed: the download is refused with the reason the start gives, and the archive stays. A folder left
// by a swap cut short loses only the archive's files (Super.txt too, which a download brings) and their
// temporary copies; the rest is set aside, and the user is told so.
void TestScaricamento::precedenteLasciato_data()
{
    QTest::addColumn<QString>("cosa");
    QTest::newRow("a regular file") << "file";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to a file") << "collegamento";
    QTest::newRow("a folder with a file of the user's") << "cartella";
    QTest::newRow("Lotto.dat only there") << "solo Lotto.dat";
}

void TestScaricamento::precedenteLasciato()
{
    QFETCH(QString, cosa);
    Finestra f;
    const QString precedente = f.c.percorso(QStringLiteral("ArchivioPrecedente"));
    // Read before anything is moved: in the "solo Lotto.dat" case the file leaves Archivio a few
    // lines below, and this copy is what both places are compared with.
    const QByteArray lotto = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    // Each branch puts one kind of obstacle at the same path. The last one fills a folder with the
    // three archive files, two temporary names and lettera.txt, which alone must survive.
    if (cosa == QLatin1String("file"))
        scriviFile(precedente, "mio");
    else if (cosa == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(precedente).constData(), 0600), 0);
    else if (cosa == QLatin1String("collegamento")) {
        scriviFile(f.c.percorso(QStringLiteral("fuori.txt")), "fuori");
        QVERIFY(QFile::link(f.c.percorso(QStringLiteral("fuori.txt")), precedente));
    } else if (cosa == QLatin1String("solo Lotto.dat"))
        QVERIFY(QDir().mkpath(precedente) && QDir().rename(f.c.percorso(QStringLiteral("Archivio/Lotto.dat")), precedente + QStringLiteral("/Lotto.dat")));
    else
        for (const char *n : {"Lotto.dat", "Nazionale.dat", "Super.txt", "NazionaleTemp", ".Lotto.dat.nuovo", "lettera.txt"})
            scriviFile(precedente + QLatin1Char('/') + QLatin1String(n), n);
    f.premi();
    const QStringList testi = f.c.dialoghi.testiMostrati();
    if (cosa == QLatin1String("solo Lotto.dat")) {
        // The only copy of Lotto.dat: refused before anything is fetched, and the start puts it back.
        QCOMPARE(testi.size(), 2);
        QVERIFY2(testi[1].endsWith(QStringLiteral("L'archivio non è stato modificato: La cartella ArchivioPrecedente contiene "
                                                  "l'unica copia di Lotto.dat (la cartella Archivio non lo contiene): riavviare "
                                                  "il programma, che lo rimette nella cartella Archivio.")),
                 qPrintable(testi[1]));
        QCOMPARE(f.server.richieste, 1); // the version file only
        QCOMPARE(f.c.leggi(QStringLiteral("ArchivioPrecedente/Lotto.dat")), lotto);
        // The start reports one message and moves the file back, so the refused download leaves a
        // state that a restart repairs.
        QCOMPARE(RipresaArchivio::riprendi(f.c.cartella()).size(), 1);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        return;
    }
    if (cosa == QLatin1String("collegamento")) {
        // Refused by the rule of every linked own folder; the link and the file it leads to stay.
        QCOMPARE(testi.size(), 2);
        // The link is recognised before what lies behind it is considered, so the reason speaks of
        // a link and not of a file in the folder's place.
        QVERIFY2(testi[1].contains(QStringLiteral("La cartella ArchivioPrecedente è un collegamento")), qPrintable(testi[1]));
        QVERIFY(QFileInfo(precedente).isSymLink());
        QCOMPARE(f.c.leggi(QStringLiteral("fuori.txt")), QByteArray("fuori"));
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        if (Conferma *k = Conferma::corrente())
            k->close();
        return;
    }
    if (cosa != QLatin1String("cartella")) {
        QCOMPARE(testi.size(), 2);
        // Runs the check of the start on the same folder after the refused download, to obtain its
        // text: the two must agree word for word, so a change to one wording alone fails below.
        const QStringList avvio = RipresaArchivio::riprendi(f.c.cartella());
        QCOMPARE(avvio.size(), 1);
        QVERIFY2(avvio[0].startsWith(QStringLiteral("Al posto della cartella ArchivioPrecedente")), qPrintable(avvio[0]));
        QVERIFY2(testi[1].endsWith(QStringLiteral("L'archivio non è stato modificato: ") + avvio[0]), qPrintable(testi[1]));
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Super.txt")), QByteArray("vecchio"));
        const QFileInfo fi(precedente);
        // The content is read in the "file" case only: opening a named pipe with nobody writing to
        // it would block the test. For the pipe it is enough that something exists that is neither
        // file nor folder.
        QVERIFY(cosa == QLatin1String("file") ? fi.isFile() && f.c.leggi(QStringLiteral("ArchivioPrecedente")) == "mio"
                                              : !fi.isFile() && !fi.isDir() && fi.exists());
        return;
    }
    // The question and the notice about the folder set aside; no error, because here the download
    // goes through.
    QCOMPARE(testi.size(), 2);
    QVERIFY2(testi[1].startsWith(QStringLiteral("La cartella ArchivioPrecedente, dove il programma tiene la vecchia cartella "
                                                "Archivio mentre la sostituisce, conteneva anche ciò che il programma non vi "
                                                "aveva messo (lettera.txt)")),
             qPrintable(testi[1]));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.nuovoLotto);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Super.txt")), QByteArray("nuovo"));
    // Hidden files are listed as well, so a .Lotto.dat.nuovo carried along instead of deleted
    // would show up next to lettera.txt.
    QCOMPARE(QDir(precedente + QStringLiteral(".danneggiato")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("lettera.txt")});
    QVERIFY(!QFileInfo::exists(precedente));
    QVERIFY(Conferma::corrente());
    Conferma::corrente()->close();
}

// The download as the start leaves Archivio: what it does not replace stays (a hidden file, a pipe), and
// a folder that is missing, empty or lacks a file of the two gets the archive's own files, as the start
// advises. Every state of both folders under the logic is in test_stati_archivio.
void TestScaricamento::statiDellArchivio_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("avvio");    // what the start says first; empty: nothing
    QTest::addColumn<QStringList>("dopo"); // Archivio's entries after the download
    // Without Super.txt: it is expected after the download only in the two rows where Archivio
    // held it before, and the last row removes it together with Lotto.dat.
    const QStringList archivio{"Lotto.dat", "Nazionale.dat"};
    QTest::newRow("a hidden file") << "nascosto" << QString() << QStringList{".nota", "Lotto.dat", "Nazionale.dat", "Super.txt"};
    // The entries are sorted by name with capitals before small letters, which puts coda after
    // Super.txt and .nota, in the row above, at the front.
    QTest::newRow("a pipe") << "pipe" << QString() << QStringList{"Lotto.dat", "Nazionale.dat", "Super.txt", "coda"};
    QTest::newRow("Archivio missing") << "mancante"
                                      << QStringLiteral("La cartella Archivio non esiste: l'archivio delle estrazioni è vuoto.\n"
                                                        "Ripristinare l'archivio da un backup o prelevarlo dal Web.")
                                      << archivio;
    // An empty folder passes in silence at the start, while a missing one is announced; the
    // download brings both to the same result.
    QTest::newRow("Archivio empty") << "vuoto" << QString() << archivio;
    QTest::newRow("Nazionale.dat only") << "senza Lotto.dat"
                                        << QStringLiteral("Attenzione: nella cartella Archivio c'è Nazionale.dat ma manca "
                                                          "Lotto.dat, il file delle estrazioni: l'archivio delle estrazioni "
                                                          "risulta vuoto.\nRipristinare l'archivio da un backup o prelevarlo "
                                                          "dal Web.")
                                        << archivio;
}

void TestScaricamento::statiDellArchivio()
{
    QFETCH(QString, stato);
    QFETCH(QString, avvio);
    QFETCH(QStringList, dopo);
    // The function prepares Archivio before the start looks at it, so the start's message already
    // reflects the state under test. A QVERIFY that fails inside it returns from the lambda alone
    // and not from the test.
    Finestra f([&stato](const CartellaProva &c) {
        const QString a = c.percorso(QStringLiteral("Archivio"));
        if (stato == QLatin1String("nascosto"))
            c.scrivi(QStringLiteral("Archivio/.nota"), "mia");
        else if (stato == QLatin1String("pipe"))
            QVERIFY(creaNonOrdinario(QStringLiteral("pipe"), a + QStringLiteral("/coda")));
        else if (stato == QLatin1String("mancante"))
            QVERIFY(QDir(a).removeRecursively());
        else if (stato == QLatin1String("vuoto"))
            QVERIFY(QDir(a).removeRecursively() && QDir().mkpath(a));
        else
            QVERIFY(QFile::remove(a + QStringLiteral("/Lotto.dat")) && QFile::remove(a + QStringLiteral("/Super.txt")));
    });
    QVERIFY(f.a);
    QCOMPARE(f.c.dialoghi.testiMostrati(), avvio.isEmpty() ? QStringList() : QStringList{avvio});
    // Drops the start's message, so the count after the press concerns the download alone.
    f.c.dialoghi.registro.clear();
    f.premi();
    // The question, then nothing but the notice of success.
    QCOMPARE(f.c.dialoghi.testiMostrati().size(), 1);
    QVERIFY(Conferma::corrente());
    Conferma::corrente()->close();
    // System is needed for the pipe and Hidden for .nota; without these filters the two entries
    // would be missing from the list even if they had been kept.
    QCOMPARE(QDir(f.cartellaArchivio()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             dopo);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.nuovoLotto);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Nazionale.dat")), f.nuovoNaz);
    if (stato == QLatin1String("nascosto"))
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/.nota")), QByteArray("mia"));
    QCOMPARE(App().TotaleEstrazioni, DelServer);
    // A completed swap leaves no old folder behind, and a start run right afterwards finds nothing
    // to repair or report.
    QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioPrecedente"))));
    QVERIFY(RipresaArchivio::riprendi(f.c.cartella()).isEmpty());
}

// The class is declared in a .cpp file, so the output of moc has to be included here, after the
// class, for Q_OBJECT and the test slots to work.
ZENTROVA_TEST_MAIN(TestScaricamento)
#include "test_scaricamento.moc"
