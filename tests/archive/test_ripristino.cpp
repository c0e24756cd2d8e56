/*
 * Drives the restore of an archive backup through the program's own window and checks the outcome
 * on disk, in memory and on screen. Apart from the table test of the new start, a test builds a
 * program folder with Finestra, puts a backup or an obstacle in place, opens the Backup window,
 * chooses a folder and presses Command2(0). The dialogs raised on the way are recorded, and their
 * number, order and text tell how far the restore went. Where it is refused, the tests compare
 * Lotto.dat with bytes read beforehand. The order matters: obstacles and reference bytes must be
 * ready before the button is pressed, because the press runs the restore to its end.
 */
#include "BackupProva.h"

// Restoring a backup from the window: the archive replaced whole or not at all, the windows over it.
class TestRipristino : public ProvaFinestre
{
    Q_OBJECT
private slots:
    // QtTest calls a slot ending in _data first to fill the table, then runs the test of the same
    // name once for each row, so both names must change together.
    void inizioDopoRipristino_data();
    void inizioDopoRipristino();
    void ripristinaSostituisceArchivio();
    void ripristinaCartellaAperta();
    void ripristinoConArchivioAperto();
    void ripristinoConInserimentoInCorso();
    void ripristinaSenzaCartellaValida();
    void ripristinoFallitoLasciaArchivio();
    void ripristinoFileNonValidi_data();
    void ripristinoFileNonValidi();
    void ripristinaBackupDellaStessaData();
    void ripristinoConPrecedenteLasciato_data();
    void ripristinoConPrecedenteLasciato();
};

// The rows pin down the rule for the start of the interval: 1, 174, 3575, 3950 and 6584 stay as
// they are, other starts become totale - distanza, and the result never falls below 1.
void TestRipristino::inizioDopoRipristino_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("distanza");
    QTest::addColumn<int>("totale");
    QTest::addColumn<int>("atteso");
    QTest::newRow("preset 1") << 1 << 999 << 500 << 1;
    // A preset wins over the distance: 500 - 10 would give 490, yet 174 is expected.
    QTest::newRow("preset 174") << 174 << 10 << 500 << 174;
    QTest::newRow("preset 3575") << 3575 << 5000 << 9000 << 3575;
    QTest::newRow("preset 3950") << 3950 << 5000 << 9000 << 3950;
    QTest::newRow("preset 6584") << 6584 << 5000 << 9000 << 6584;
    // Not a preset, so the distance decides: 9100 - 100 = 9000.
    QTest::newRow("distanza 100") << 8800 << 100 << 9100 << 9000;
    QTest::newRow("7440 si sposta") << 7440 << 1560 << 8000 << 6440;
    // 300 - 600 = -300 lies before the first draw, so the start is held at 1.
    QTest::newRow("mai prima di 1") << 400 << 600 << 300 << 1;
}

void TestRipristino::inizioDopoRipristino()
{
    QFETCH(int, inizio);
    QFETCH(int, distanza);
    QFETCH(int, totale);
    QFETCH(int, atteso);
    QCOMPARE(BackupArchivio::inizioDopoRipristino(inizio, distanza, totale), atteso);
}

void TestRipristino::ripristinaSostituisceArchivio()
{
    Finestra f(false, 300);
    // The start at distance 100 from the last draw.
    App().EstrazioneIniziale = 200;
    // The settings file must hold the same start as the memory. QByteArray::replace changes
    // nothing and reports nothing when the text is not found, so the old value has to match the
    // one the test folder is made with.
    f.c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"),
               f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).replace("EstrazioneIniziale=10704", "EstrazioneIniziale=200"));
    // The backup goes on from the current archive: the 300 draws it already has and 150 more, 450
    // in all.
    const QVector<RecordEstrazione> vecchio = seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), vecchio);
    // Checked before the restore too, so that the 450 read from the same panel later proves a
    // change.
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(300));
    // From here on the archive folder gets things the backup lacks: a subfolder with a file, a
    // hidden file and a named pipe. Replacing the folder as a whole must carry them over, and a
    // plain listing of ordinary files would miss them.
    QDir().mkpath(f.cartellaArchivio() + QStringLiteral("/Sotto"));
    f.c.scrivi(QStringLiteral("Archivio/Sotto/dato.txt"), "s");
    f.c.scrivi(QStringLiteral("Archivio/.nota"), "mia");
    QVERIFY(creaNonOrdinario(QStringLiteral("pipe"), f.cartellaArchivio() + QStringLiteral("/coda")));
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    // Just the confirmation and the success. The backup has 450 draws against 300, so the question
    // about a shorter backup must not come up.
    QCOMPARE(testi.size(), 2);
    QCOMPARE(testi[0], QStringLiteral("Ripristinare il backup relativo\nalla seguente cartella\n26_10_2010_BK"));
    QCOMPARE(testi[1], RipristinoOk);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.c.leggi(QStringLiteral("Backup/26_10_2010_BK/Archivio/Lotto.dat")));
    // A file the backup does not hold stays; no temporary folder is left.
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Extra.bin")), QByteArray("extra"));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Sotto/dato.txt")), QByteArray("s"));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/.nota")), QByteArray("mia"));
    // The pipe is judged by its kind and not read: opening a pipe with no writer at the other end
    // would block the test.
    QVERIFY(!QFileInfo(f.cartellaArchivio() + QStringLiteral("/coda")).isFile() && QFileInfo::exists(f.cartellaArchivio() + QStringLiteral("/coda")));
    // The list is compared in full, so a leftover ArchivioRipristino or ArchivioPrecedente would
    // make it fail.
    QCOMPARE(QDir(f.c.cartella()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Archivio"), QStringLiteral("Backup"), QStringLiteral("Impostazioni")}));
    // The application runs on the restored archive, the interval keeps its distance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deferred deletions had to be delivered by hand first, as the test does not return to an
    // event loop between the press and this check.
    QVERIFY(!Finestre().aperta(QStringLiteral("Backup")));
    QVERIFY(f.principale->isVisible());
    QCOMPARE(App().TotaleEstrazioni, 450);
    // The status bar tells the restored archive's last draw and count.
    QCOMPARE(f.principale->pannello(3)->text(), Intervallo::pannelloUltimaEstrazione(vecchio.last()));
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(450));
    // The start was 300 - 200 = 100 draws before the last one; in the restored archive that is 450
    // - 100 = 350.
    QCOMPARE(App().EstrazioneIniziale, 350);
    // The line end belongs to the searched text: without it a longer number such as 3501 would
    // pass as well.
    QVERIFY(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("EstrazioneIniziale=350\r\n"));
    QCOMPARE(App().ContatoreRicerche, quint8(0));
    // A relative path used after the restore depends on the current folder, which must be the
    // program's own. The right side is canonical because the system reports the current folder
    // with links resolved.
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestRipristino::ripristinaCartellaAperta()
{
    // The user opened the backup folder: it is the one restored, and a preset start stays.
    Finestra f(false, 4000);
    App().EstrazioneIniziale = 3575;
    f.c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"),
               f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).replace("EstrazioneIniziale=10704", "EstrazioneIniziale=3575"));
    f.creaBackup(QStringLiteral("2_2_1900_BK"), archivio(3800, 2, 2, 1900, 1));
    QVERIFY(f.apri());
    // Nothing is selected in list 2 here: the path itself is the backup folder, and the restore
    // has to accept that as the choice.
    f.b->impostaPercorso(1, f.backup(QStringLiteral("2_2_1900_BK")));
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), RipristinoOk);
    // A backup shorter than the archive is restored only after a question whose default is No.
    const DialogoRegistrato &domanda = f.c.dialoghi.registro[f.c.dialoghi.registro.size() - 2];
    // The question stands next to last in the record because the success message follows it. Both
    // counts must be in the text, so that the user sees that 200 draws would go.
    QVERIFY2(domanda.testo.contains(QStringLiteral("Contiene 3800 estrazioni, l'archivio attuale 4000")), qPrintable(domanda.testo));
    QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(domanda.predefinito, Risposta::No);
    QCOMPARE(App().TotaleEstrazioni, 3800);
    // Here the preset rule shows: by distance the start would be 3800 - (4000 - 3575) = 3375.
    QCOMPARE(App().EstrazioneIniziale, 3575);
}

// The archive window shows its own copy of the draws: a restore closes it first, and opened again it
// shows the restored archive.
void TestRipristino::ripristinoConArchivioAperto()
{
    Finestra f(false, 300);
    const QVector<RecordEstrazione> vecchio = seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), vecchio);
    auto *archivioPrima = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    QVERIFY(archivioPrima);
    QCOMPARE(archivioPrima->memoria().totale(), 300);
    // QPointer turns null when the window is destroyed, while archivioPrima would go on holding
    // the old address and must not be used after the restore.
    QPointer<Archivio> guardia(archivioPrima);
    // What the archive file holds at the moment the window closes.
    QByteArray allaChiusura;
    // The callback writes into allaChiusura by reference, so that variable is declared first and
    // outlives this object.
    const AllaChiusura chiusura(archivioPrima, [&] { allaChiusura = f.c.leggi(QStringLiteral("Archivio/Lotto.dat")); });
    const QByteArray prima = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), RipristinoOk);
    // Equal bytes prove the order, window closed first and file replaced after. The other way
    // round would give the 450 new records, and a callback that never ran would leave the array
    // empty.
    QCOMPARE(allaChiusura, prima);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), byteRecord(vecchio));
    // A window closed with deleteLater lives on until its DeferredDelete event is handled. Sending
    // these events now makes the null check on guardia meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guardia);
    QVERIFY(!Finestre().aperta(QStringLiteral("Archivio")));
    auto *archivioDopo = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    QVERIFY(archivioDopo);
    QCOMPARE(archivioDopo->memoria().totale(), 450);
}

// A window that refuses to close (an entry the user keeps) stops the restore before the archive
// changes: no window is left showing draws that are no longer there.
void TestRipristino::ripristinoConInserimentoInCorso()
{
    Finestra f(false, 300);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010));
    const QByteArray prima = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    QWidget *a = Finestre().mostra(QStringLiteral("Archivio"));
    // The click starts an entry, which raises ArchivioOccupato; the next check makes sure of it,
    // since without an entry the window would have no reason to stay open.
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("Inserisci")), Qt::LeftButton);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    // The answers are used in the order of the dialogs: yes to the restore, then no to losing the
    // entry.
    f.c.dialoghi.risposte = {Risposta::Si, Risposta::No};
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 3);
    QCOMPARE(testi[1], QStringLiteral("Gestione Archivio: i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QVERIFY2(testi[2].startsWith(RipristinoFallito) && testi[2].contains(QStringLiteral("una finestra aperta non si è chiusa")),
             qPrintable(testi[2]));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), prima);
    QCOMPARE(App().TotaleEstrazioni, 300);
    // The refused restore must leave the entry as it was, still in progress and with its window
    // open.
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QVERIFY(Finestre().aperta(QStringLiteral("Archivio")));
    QVERIFY(Finestre().aperta(QStringLiteral("Backup")));
    // The entry is still marked as in progress, so the flag is lowered by hand before f is
    // destroyed with its windows.
    App().ArchivioOccupato = 0;
}

void TestRipristino::ripristinaSenzaCartellaValida()
{
    Finestra f;
    const QByteArray prima = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    f.creaBackup(QStringLiteral("7_1_2010_bk"), archivio(10, 7, 1, 2010));
    QVERIFY(f.apri());
    f.premi("Command2(0)"); // nothing selected, the Backup folder shown
    // A single dialog: without a valid folder the confirmation is not even asked.
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{SelezionareCartella});
    f.seleziona(2, QStringLiteral("7_1_2010_bk")); // lower case is not a backup folder
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), SelezionareCartella);
    // A missing choice gives a warning; a restore that was confirmed and then failed gets the
    // error icon, as ripristinoFallitoLasciaArchivio checks.
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), prima);
    QVERIFY(Finestre().aperta(QStringLiteral("Backup")));
}

void TestRipristino::ripristinoFallitoLasciaArchivio()
{
    Finestra f;
    const QString arch = f.cartellaArchivio();
    const QByteArray lotto = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    const QByteArray naz = f.c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    const QStringList prima = elencoFile(arch);
    // 1: no Archivio subfolder; 2: the new folder cannot be assembled.
    QDir().mkpath(f.backup(QStringLiteral("1_1_1900_BK")));
    // This backup is sound in itself, so its failure can come only from the writes blocked below.
    f.creaBackup(QStringLiteral("2_1_1900_BK"), seguito(archivio(300, 7, 1, 1871), 50, 2, 1, 1900));
    // The folder the new archive is assembled in cannot be written (a full disk).
    FileSicuro::impostaGuasto([](const QString &p) { return !p.contains(QLatin1String("ArchivioRipristino/")); });
    // A shared_ptr runs its deleter even when it holds a null pointer, so the simulated fault is
    // lifted on every way out. This matters because a failing QCOMPARE returns from the function
    // at once, and the fault would then reach the tests that follow.
    const std::shared_ptr<void> fine(nullptr, [](void *) { FileSicuro::impostaGuasto(nullptr); });
    QVERIFY(f.apri());
    for (const char *nome : {"1_1_1900_BK", "2_1_1900_BK"}) {
        // Emptied at each round, so that the count of two covers one restore only. The second
        // round also shows that the window can still be used after a failure.
        f.c.dialoghi.registro.clear();
        f.seleziona(2, QLatin1String(nome));
        f.premi("Command2(0)");
        const QStringList testi = f.c.dialoghi.testiMostrati();
        QCOMPARE(testi.size(), 2);
        QVERIFY2(testi[1].startsWith(RipristinoFallito), qPrintable(testi[1]));
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Nazionale.dat")), naz);
        QCOMPARE(elencoFile(arch), prima);
        QCOMPARE(App().TotaleEstrazioni, 300); // no re-initialisation
        QVERIFY(Finestre().aperta(QStringLiteral("Backup")));
        QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
        // Whatever was assembled before the failure must be gone, or it would be found lying there
        // by the next attempt.
        QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioRipristino"))));
    }
}

// A backup whose files are not a readable archive is refused before anything is replaced.
void TestRipristino::ripristinoFileNonValidi_data()
{
    // tipo tells the test which damage to do; motivo is a piece of the message that must name it,
    // so a refusal for another reason does not pass.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("Lotto.dat a link to a device") << "dispositivo" << QStringLiteral("è un collegamento");
    QTest::newRow("Lotto.dat a link to a file") << "collegamento" << QStringLiteral("è un collegamento");
    QTest::newRow("the backup's Archivio a link to a folder") << "Archivio collegato"
                                                              << QStringLiteral("la cartella Archivio del backup è un "
                                                                                "collegamento a un'altra cartella");
    QTest::newRow("a length that is no whole record") << "lunghezza" << QStringLiteral("non è un multiplo di 106");
    QTest::newRow("a date that does not exist") << "data" << QStringLiteral("non ha una data valida (31/02/1871)");
    // The backup is built with 300 + 20 draws, so the last one is N° 320.
    QTest::newRow("the last draw dated 01/08/2036") << "futura"
                                                    << QStringLiteral("l'estrazione N° 320 del 01/08/2036 è posteriore alla "
                                                                      "data di oggi");
    QTest::newRow("a draw with no wheel drawn") << "senza ruote"
                                                << QStringLiteral("l'estrazione N° 300 del 07/01/1871 non ha nessuna ruota estratta");
    // Beside a Nazionale.dat of its own, which the current Lotto.dat would not match.
    const QString nonOrdinario = QStringLiteral("Impossibile leggere Lotto.dat: non è un file ordinario");
    QTest::newRow("Lotto.dat a named pipe") << "pipe" << nonOrdinario;
    QTest::newRow("Lotto.dat a socket") << "socket" << nonOrdinario;
    QTest::newRow("Lotto.dat a folder") << "cartella" << nonOrdinario;
    QTest::newRow("Lotto.dat a device") << "nodo" << nonOrdinario;
}

void TestRipristino::ripristinoFileNonValidi()
{
    QFETCH(QString, tipo);
    QFETCH(QString, motivo);
    Finestra f;
    const QMap<QString, QByteArray> prima{{"Lotto.dat", f.c.leggi("Archivio/Lotto.dat")}, {"Extra.bin", "extra"}};
    const QString nome = QStringLiteral("9_9_1999_BK");
    QVector<RecordEstrazione> backup = seguito(archivio(300, 7, 1, 1871), 20, 9, 9, 1999);
    // The damage is done to the records before the backup is written. Index 299 is draw N° 300,
    // since the vector counts from 0.
    if (tipo == QLatin1String("data"))
        backup[299] = estrazione(31, 2, 1871, numeri(1));
    else if (tipo == QLatin1String("futura"))
        backup.last() = estrazione(1, 8, 2036, numeri(3));
    else if (tipo == QLatin1String("senza ruote"))
        backup[299] = estrazione(7, 1, 1871, QVector<int>(50, 0));
    f.creaBackup(nome, backup);
    const QString lotto = f.backup(nome) + QStringLiteral("/Archivio/Lotto.dat");
    // The backup's Lotto.dat is removed first because QFile::link does not replace an existing
    // name. In the "collegamento" case the link leads to a sound copy of the records, so only its
    // being a link can be the cause.
    if (tipo == QLatin1String("dispositivo") || tipo == QLatin1String("collegamento")) {
        f.c.scrivi("altrove.dat", byteRecord(backup));
        QVERIFY(QFile::remove(lotto));
        QVERIFY(QFile::link(tipo == QLatin1String("dispositivo") ? QStringLiteral("/dev/zero") : f.c.percorso("altrove.dat"), lotto));
    } else if (tipo == QLatin1String("Archivio collegato")) {
        // In this block the local name hides the helper function archivio(). The folder is moved
        // whole and linked back, so its contents stay valid and reachable.
        const QString archivio = f.backup(nome) + QStringLiteral("/Archivio");
        QVERIFY(QDir().rename(archivio, f.c.percorso(QStringLiteral("altrove"))));
        QVERIFY(QFile::link(f.c.percorso(QStringLiteral("altrove")), archivio));
    } else if (tipo == QLatin1String("lunghezza")) {
        // A record takes 106 bytes, three for the date and fifty for the numbers at two bytes
        // each. The 320 draws make 33920 bytes, and the three added leave a remainder of 3.
        f.c.scrivi("Backup/" + nome + "/Archivio/Lotto.dat", byteRecord(backup) + "abc");
    } else if (QStringList{"pipe", "socket", "cartella", "nodo"}.contains(tipo)) {
        // A restore that passed over the unreadable Lotto.dat and took the rest would put these
        // three records beside the current Lotto.dat. The whole backup must be refused instead.
        f.c.scrivi("Backup/" + nome + "/Archivio/Nazionale.dat",
                   byteRecord(QVector<RecordNazionale>(3, RecordNazionale{9, 9, 1999, 7440, {1, 2, 3, 4, 5}})));
        // The helper calls a device node "dispositivo", a word this table already uses for the
        // link to /dev/zero; hence the separate name "nodo" and its translation here.
        const bool nodo = tipo == QLatin1String("nodo");
        const bool fatto = creaNonOrdinario(nodo ? QStringLiteral("dispositivo") : tipo, lotto);
        // Only the device node may be skipped for lack of privileges. A pipe, a socket or a folder
        // that cannot be made is a failure of the test.
        if (!fatto && nodo)
            QSKIP("a device node can be made only by a privileged user");
        QVERIFY(fatto);
    }
    QVERIFY(f.apri());
    f.seleziona(2, nome);
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QVERIFY2(testi[1].startsWith(RipristinoFallito) && testi[1].contains(motivo), qPrintable(testi[1]));
    QCOMPARE(f.c.leggi("Archivio/Lotto.dat"), prima["Lotto.dat"]);
    QCOMPARE(elencoFile(f.cartellaArchivio()), (QStringList{"Extra.bin", "Lotto.dat", "Nazionale.dat"}));
    QCOMPARE(App().TotaleEstrazioni, 300);
}

void TestRipristino::ripristinaBackupDellaStessaData()
{
    // Automatic backup on: the backup carrying the current last draw's date is read as it was.
    Finestra f(true, 300);
    const QString nome = QStringLiteral("7_1_1871_BK");
    QVERIFY(QDir(f.backup(nome)).exists()); // made at start-up
    // The date is the one the automatic backup is named after, but there are 120 draws and not
    // 300, so the two contents cannot be confused.
    const QVector<RecordEstrazione> diverso = archivio(120, 7, 1, 1871, 4);
    f.c.scrivi(QStringLiteral("Backup/") + nome + QStringLiteral("/Archivio/Lotto.dat"), byteRecord(diverso));
    const QByteArray atteso = f.c.leggi(QStringLiteral("Backup/7_1_1871_BK/Archivio/Lotto.dat"));
    QVERIFY(f.apri());
    f.seleziona(2, nome);
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), RipristinoOk);
    // Had the automatic backup been made again before the reading, the folder would hold the
    // current 300 draws and the restore would bring those back.
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), atteso);
    QCOMPARE(App().TotaleEstrazioni, 120);
    // The restore must not write into its source either: the backup still holds the 120 draws.
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/7_1_1871_BK/Archivio/Lotto.dat")), atteso);
}

// Something the program did not make standing at ArchivioPrecedente when a restore begins. A file or a
// pipe there is never removed: the restore is refused with the reason the start gives, and the archive
// stays. A folder left by a swap cut short loses only the files of the archive (Super.txt too) and its
// temporary copies; the rest is set aside, and the user is told so before the success.
void TestRipristino::ripristinoConPrecedenteLasciato_data()
{
    QTest::addColumn<QString>("cosa");
    QTest::newRow("a regular file") << "file";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to a file") << "collegamento";
    QTest::newRow("a folder with a file of the user's") << "cartella";
    QTest::newRow("Lotto.dat only there") << "solo Lotto.dat";
}

void TestRipristino::ripristinoConPrecedenteLasciato()
{
    QFETCH(QString, cosa);
    Finestra f(false, 300);
    const QVector<RecordEstrazione> vecchio = seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), vecchio);
    const QString precedente = f.c.percorso(QStringLiteral("ArchivioPrecedente"));
    const QByteArray lotto = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    if (cosa == QLatin1String("file"))
        scriviFile(precedente, "mio");
    else if (cosa == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(precedente).constData(), 0600), 0);
    else if (cosa == QLatin1String("collegamento")) {
        scriviFile(f.c.percorso(QStringLiteral("fuori.txt")), "fuori");
        QVERIFY(QFile::link(f.c.percorso(QStringLiteral("fuori.txt")), precedente));
    } else if (cosa == QLatin1String("cartella")) {
        // The old folder's own files beside those of Archivio, which replaced them.
        f.c.scrivi(QStringLiteral("Archivio/Super.txt"), "attuale");
        // Each file contains its own name. The old Super.txt therefore differs from the current
        // one, which holds "attuale", and the check at the end can tell which of the two survived.
        // Only lettera.txt is not the program's.
        for (const char *n : {"Lotto.dat", "Super.txt", "LottoTemp", ".Super.txt.nuovo", "lettera.txt"})
            scriviFile(precedente + QLatin1Char('/') + QLatin1String(n), n);
    }
    // Moved, not copied: afterwards Archivio has no Lotto.dat and the one in ArchivioPrecedente
    // must not be lost.
    if (cosa == QLatin1String("solo Lotto.dat"))
        QVERIFY(QDir().mkpath(precedente) && QDir().rename(f.c.percorso(QStringLiteral("Archivio/Lotto.dat")), precedente + QStringLiteral("/Lotto.dat")));
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    if (cosa == QLatin1String("solo Lotto.dat")) {
        // The only copy of Lotto.dat: refused before the archive is compared, the start puts it back.
        QCOMPARE(testi.size(), 2);
        QCOMPARE(testi[1], RipristinoFallito + QStringLiteral("La cartella ArchivioPrecedente contiene l'unica copia di "
                                                              "Lotto.dat (la cartella Archivio non lo contiene): riavviare il "
                                                              "programma, che lo rimette nella cartella Archivio."));
        QCOMPARE(f.c.leggi(QStringLiteral("ArchivioPrecedente/Lotto.dat")), lotto);
        QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("Archivio/Lotto.dat"))));
        // The same call the start makes: it gives one message and moves the file back, which shows
        // that the advice in the refusal really works.
        QCOMPARE(RipresaArchivio::riprendi(f.c.cartella()).size(), 1);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        return;
    }
    if (cosa == QLatin1String("collegamento")) {
        // Refused by the rule of every linked own folder; the link and the file it leads to stay.
        QCOMPARE(testi.size(), 2);
        QVERIFY2(testi[1].contains(QStringLiteral("La cartella ArchivioPrecedente è un collegamento")), qPrintable(testi[1]));
        QVERIFY(QFileInfo(precedente).isSymLink());
        QCOMPARE(f.c.leggi(QStringLiteral("fuori.txt")), QByteArray("fuori"));
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        return;
    }
    if (cosa != QLatin1String("cartella")) {
        QCOMPARE(testi.size(), 2);
        // The reason is the start's own, word for word.
        const QStringList avvio = RipresaArchivio::riprendi(f.c.cartella());
        // The call comes after the refused restore, so it also shows that the obstacle was still
        // there to be reported.
        QCOMPARE(avvio.size(), 1);
        QVERIFY2(avvio[0].startsWith(QStringLiteral("Al posto della cartella ArchivioPrecedente")), qPrintable(avvio[0]));
        QCOMPARE(testi[1], RipristinoFallito + avvio[0]);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        QFileInfo fi(precedente);
        // The file is checked by its contents, the pipe only by its kind: it exists and is neither
        // a file nor a folder.
        QVERIFY(cosa == QLatin1String("file") ? fi.isFile() && f.c.leggi(QStringLiteral("ArchivioPrecedente")) == "mio"
                                              : !fi.isFile() && !fi.isDir() && fi.exists());
        return;
    }
    // Only the folder case gets this far: confirmation, notice about what was set aside, success.
    QCOMPARE(testi.size(), 3);
    QVERIFY2(testi[1].startsWith(QStringLiteral("La cartella ArchivioPrecedente, dove il programma tiene la vecchia cartella "
                                                "Archivio mentre la sostituisce, conteneva anche ciò che il programma non vi "
                                                "aveva messo (lettera.txt)")),
             qPrintable(testi[1]));
    QVERIFY2(testi[1].endsWith(QStringLiteral("nella cartella ArchivioPrecedente.danneggiato.")), qPrintable(testi[1]));
    QCOMPARE(testi[2], RipristinoOk);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.c.leggi(QStringLiteral("Backup/26_10_2010_BK/Archivio/Lotto.dat")));
    // The backup has no Super.txt, so the one of the current archive is kept, not the older one
    // from ArchivioPrecedente.
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Super.txt")), QByteArray("attuale"));
    // Hidden files are listed too, otherwise a surviving .Super.txt.nuovo would go unnoticed.
    QCOMPARE(QDir(precedente + QStringLiteral(".danneggiato")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("lettera.txt")});
    QVERIFY(!QFileInfo::exists(precedente));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it
// for the program to link.
ZENTROVA_TEST_MAIN(TestRipristino)
#include "test_ripristino.moc"
