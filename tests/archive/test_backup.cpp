/*
 * Drives the backup window and the BackupArchivio functions behind it against a throwaway program
 * folder, then compares messages, icons and files on disk byte for byte. The first tests are
 * tables over pure functions: the backup folder's name, its recognition, and the version file read
 * and written. The others open the window, queue answers for its questions, press its buttons or
 * keys, and read the recorded dialogs. An answer must be queued before the press that asks for it.
 * Hooks for disk faults, the browser and the local address are shared by the whole process, so a
 * test that sets one clears it again.
 */
#include "ShellProva.h"
#include "BackupProva.h"

#include <QLabel>

// Backups made, listed, deleted and fetched from the window; the backup folders' names and the version file.
class TestBackup : public ProvaFinestre
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data fills a table, and
    // the slot of the same name without it runs once for each row.
    void nomeCartella_data();
    void nomeCartella();
    void cartellaDiBackup_data();
    void cartellaDiBackup();
    void leggiVersione_data();
    void leggiVersione();
    void scriviVersione_data();
    void scriviVersione();
    void cartellaBackupCollegata();
    void creaBackupTogliAvanzi();
    void creaBackupCartellaNonScrivibile();
    void creaBackup();
    void creaBackupDueVolteORifiutato();
    void svuotaBackup();
    void eliminaConTastoDestro();
    void etichettaCartella_data();
    void etichettaCartella();
    void elenchiDaTastiera_data();
    void elenchiDaTastiera();
    void scaricaBackup();
    void menuEChiusura();
};

void TestBackup::nomeCartella_data()
{
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("nome");
    // Day and month carry no leading zero: 7, 1, 1871 gives 7_1_1871_BK, not 07_01_1871_BK. The
    // folder names expected by the other tests depend on this form.
    QTest::newRow("primo") << 7 << 1 << 1871 << "7_1_1871_BK";
    QTest::newRow("marzo") << 7 << 3 << 2010 << "7_3_2010_BK";
    QTest::newRow("due cifre") << 26 << 10 << 2010 << "26_10_2010_BK";
}

void TestBackup::nomeCartella()
{
    QFETCH(int, g);
    QFETCH(int, m);
    QFETCH(int, a);
    QFETCH(QString, nome);
    QCOMPARE(BackupArchivio::nomeCartella(estrazione(g, m, a, numeri(0))), nome);
    // From the archive's last draw.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // Five draws are written, the last dated g/m/a. The count is taken after the write and before
    // the name is asked for, because the name comes from the last draw counted.
    c.scriviArchivio(archivio(5, g, m, a));
    ContaEstrazioni();
    QCOMPARE(BackupArchivio::NomeUltimaEstrazione(), nome);
    QCOMPARE(App().EstrazioneCorrente, 5);
}

void TestBackup::cartellaDiBackup_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<bool>("backup");
    QTest::newRow("nome") << "/x/Backup/7_1_2010_BK" << true;
    // A trailing slash does not hide the folder's name, while the _BK ending is matched with its
    // case, so _bk in the next row is no backup.
    QTest::newRow("barra finale") << "/x/Backup/7_1_2010_BK/" << true;
    QTest::newRow("minuscolo") << "/x/Backup/7_1_2010_bk" << false;
    QTest::newRow("cartella Backup") << "/x/Backup" << false;
    QTest::newRow("vuoto") << "" << false;
}

void TestBackup::cartellaDiBackup()
{
    QFETCH(QString, percorso);
    QFETCH(bool, backup);
    QCOMPARE(BackupArchivio::cartellaDiBackup(percorso), backup);
}

void TestBackup::leggiVersione_data()
{
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("giorno");
    QTest::addColumn<int>("anno");
    QTest::addColumn<QString>("link");
    QTest::newRow("una riga") << QByteArray("26,10,2010,http://a.it/b.zip\r\n") << true << 26 << 2010 << "http://a.it/b.zip";
    // A line end separates fields just as a comma does, and what follows the fourth field is
    // ignored: "altro" changes nothing.
    QTest::newRow("un campo a riga") << QByteArray("7\r\n3\r\n2010\r\nhttp://a.it/x\r\naltro\r\n") << true << 7 << 2010 << "http://a.it/x";
    // Spaces around the fields are dropped, and the quotes keep the link's own comma from
    // splitting it into a fifth field.
    QTest::newRow("virgolette e spazi") << QByteArray("  1, 2, 2011, \"http://a.it/x,y\"\r\n") << true << 1 << 2011 << "http://a.it/x,y";
    // Reading checks that the fields are numbers, not that they form a real date: day, month and
    // year zero still give ok.
    QTest::newRow("giorno zero") << QByteArray("0,0,0,http://a.it\r\n") << true << 0 << 0 << "http://a.it";
    // Fewer than four fields is a failure. The zeros and the empty link in the failing rows only
    // fill the columns, since nothing is compared with them.
    QTest::newRow("tre campi") << QByteArray("1,2,2011\r\n") << false << 0 << 0 << "";
    QTest::newRow("non numero") << QByteArray("x,2,2011,http://a.it\r\n") << false << 0 << 0 << "";
    QTest::newRow("vuoto") << QByteArray() << false << 0 << 0 << "";
}

void TestBackup::leggiVersione()
{
    QFETCH(QByteArray, testo);
    QFETCH(bool, ok);
    QFETCH(int, giorno);
    QFETCH(int, anno);
    QFETCH(QString, link);
    const BackupArchivio::Versione v = BackupArchivio::leggiVersione(testo);
    QCOMPARE(v.ok, ok);
    // After a failed read only ok is meaningful. The month has no column in this table; the round
    // trip in scriviVersione checks it.
    if (ok) {
        // QCOMPARE wants the same type on both sides, hence the conversion to int.
        QCOMPARE(int(v.giorno), giorno);
        QCOMPARE(int(v.anno), anno);
        QCOMPARE(v.link, link);
    }
}

// What the publishing tool writes, the program reads back field for field.
void TestBackup::scriviVersione_data()
{
    QTest::addColumn<int>("giorno");
    QTest::addColumn<int>("mese");
    QTest::addColumn<int>("anno");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("testo");
    QTest::newRow("semplice") << 21 << 8 << 2026 << "https://esempio.it/a.zip" << QByteArray("21,8,2026,https://esempio.it/a.zip\r\n");
    QTest::newRow("virgola nel link") << 7 << 1 << 1871 << "http://esempio.it/a,b.zip"
                                      << QByteArray("7,1,1871,\"http://esempio.it/a,b.zip\"\r\n");
}

void TestBackup::scriviVersione()
{
    QFETCH(int, giorno);
    QFETCH(int, mese);
    QFETCH(int, anno);
    QFETCH(QString, link);
    QFETCH(QByteArray, testo);
    BackupArchivio::Versione v;
    // The table holds plain ints because QFETCH needs the exact column type; the values must fit
    // in 16 bits, that is up to 32767.
    v.giorno = qint16(giorno);
    v.mese = qint16(mese);
    v.anno = qint16(anno);
    v.link = link;
    QCOMPARE(BackupArchivio::scriviVersione(v), testo);
    // Read as the download reads it: through the local copy, which adds a line end.
    const BackupArchivio::Versione letta = BackupArchivio::leggiVersione(testo + "\r\n");
    QVERIFY(letta.ok);
    QCOMPARE(int(letta.giorno), giorno);
    QCOMPARE(int(letta.mese), mese);
    QCOMPARE(int(letta.anno), anno);
    QCOMPARE(letta.link, link);
}

// The Backup folder replaced by a link to a folder elsewhere: the window lists nothing of it, "Svuota
// Backup" says why it does nothing, "Crea Backup" into it is refused; the folder outside stays as it was.
void TestBackup::cartellaBackupCollegata()
{
    Finestra f;
    const QString fuori = f.c.percorso(QStringLiteral("fuori"));
    // Made while Backup is still a real folder, so that the folder moved outside holds a genuine
    // backup that could be listed or deleted by mistake.
    f.creaBackup(QStringLiteral("1_1_2000_BK"), archivio(100, 7, 1, 1871));
    // The rename has to come first: it frees the name Backup, which the link then takes.
    QVERIFY(QDir().rename(f.c.percorso(QStringLiteral("Backup")), fuori));
    QVERIFY(QFile::link(fuori, f.c.percorso(QStringLiteral("Backup"))));
    // The snapshot is taken before the window opens, so a change made by merely opening it would
    // show too.
    const QMap<QString, QByteArray> prima = contenuto(fuori);
    QVERIFY(f.apri());
    QCOMPARE(f.dir(1)->count(), 1); // only the way up
    QCOMPARE(f.dir(2)->count(), 1);
    const QString motivo = QStringLiteral("La cartella Backup è un collegamento a un'altra cartella");
    f.premi("Command2(2)");
    QVERIFY2(f.c.dialoghi.ultimo().contains(motivo), qPrintable(f.c.dialoghi.ultimo()));
    QString errore;
    // Called directly, without the window, to show that the refusal lies in the archive functions
    // themselves and not just in the buttons.
    QVERIFY(!BackupArchivio::CreaBackup(f.c.percorso(QStringLiteral("Backup")), BackupArchivio::NomeUltimaEstrazione(), &errore));
    QVERIFY2(errore.contains(motivo), qPrintable(errore));
    // The callback answers true to whatever it is asked, so the refusal cannot come from it.
    QVERIFY(!BackupArchivio::Ripristina(f.c.percorso(QStringLiteral("Backup/1_1_2000_BK")), &errore,
                                        [](const QString &) { return true; }));
    QVERIFY2(errore.contains(motivo), qPrintable(errore));
    QCOMPARE(contenuto(fuori), prima);
    // The link must still be a link: replacing it with a new real folder would leave the outside
    // contents equal and pass the check above.
    QVERIFY(QFileInfo(f.c.percorso(QStringLiteral("Backup"))).isSymLink());
}

// New copies that a "Crea Backup" cut short left in a folder of the user's go at the next backup into
// that folder; nothing else there does, and a link is never followed.
void TestBackup::creaBackupTogliAvanzi()
{
    Finestra f;
    const QString cartella = f.c.percorso(QStringLiteral("Utente"));
    // A leftover is a hidden folder named as a dot, a backup name and ".nuovo". Its date need not
    // be that of the backup being made, which here is 7_1_1871_BK.
    const QStringList avanzi{".20_8_2026_BK.nuovo/Archivio/Lotto.dat", ".1_1_2000_BK.nuovo/Archivio/Nazionale.dat"};
    // Each of these misses part of that pattern: no backup name, another ending, no leading dot,
    // or neither a backup name nor the ending.
    const QStringList restano{".appunti.nuovo/nota.txt", ".20_8_2026_BK.precedente/Archivio/Lotto.dat", "20_8_2026_BK.nuovo/x",
                              ".config/impostazioni"};
    for (const QString &a : avanzi + restano)
        scriviFile(cartella + QLatin1Char('/') + a, "x");
    scriviFile(f.c.percorso(QStringLiteral("fuori/dato.txt")), "fuori");
    // The link's name does match the pattern, so only its being a link keeps it, and keeps the
    // folder it points to from being emptied.
    QVERIFY(QFile::link(f.c.percorso(QStringLiteral("fuori")), cartella + QStringLiteral("/.3_3_2003_BK.nuovo")));
    QVERIFY(f.apri());
    // The folder shown in the first list is where the new backup goes.
    f.b->impostaPercorso(0, cartella);
    f.premi("Command2(1)");
    QVERIFY2(f.c.dialoghi.ultimo().startsWith(QStringLiteral("Il Backup è stato eseguito con successo")), qPrintable(f.c.dialoghi.ultimo()));
    QVERIFY(stessiFile(f.cartellaArchivio(), cartella + QStringLiteral("/7_1_1871_BK/Archivio")));
    // The part before the first slash is the leftover folder itself, for example
    // .20_8_2026_BK.nuovo, so removing just the file inside it would not be enough.
    for (const QString &a : avanzi)
        QVERIFY2(!QFileInfo::exists(cartella + QLatin1Char('/') + a.section(QLatin1Char('/'), 0, 0)), qPrintable(a));
    for (const QString &r : restano)
        QVERIFY2(QFileInfo::exists(cartella + QLatin1Char('/') + r), qPrintable(r));
    QVERIFY(QFileInfo(cartella + QStringLiteral("/.3_3_2003_BK.nuovo")).isSymLink());
    QCOMPARE(f.c.leggi(QStringLiteral("fuori/dato.txt")), QByteArray("fuori"));
}

// A folder that takes no new folder is told as such, with the names the user knows: not "backup già
// presente", not the hidden name of the copy.
void TestBackup::creaBackupCartellaNonScrivibile()
{
    Finestra f;
    QVERIFY(f.apri());
    const QString cartella = f.c.percorso(QStringLiteral("Utente"));
    QVERIFY(QDir().mkpath(cartella));
    f.b->impostaPercorso(0, cartella);
    // The new folder cannot be made (a failing disk).
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("_BK.nuovo")); });
    f.premi("Command2(1)");
    // The fault is set on the class, not on this window, so it would go on failing new folders in
    // the tests that follow.
    FileSicuro::impostaGuasto(nullptr);
    // The step that failed was writing a path ending in _BK.nuovo, yet the message gives the final
    // name, 7_1_1871_BK.
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Il backup non è stato eseguito, nessuna cartella è stata creata:\n"
                                                   "Impossibile creare la cartella 7_1_1871_BK: errore di lettura o scrittura sul disco"));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    // Hidden entries are listed as well, because an unfinished copy has a name starting with a
    // dot.
    QVERIFY(QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // A folder without write permission (root writes anywhere: the read-only disk is test_interruzioni's).
    if (::geteuid() != 0) {
        // Read and execute let the folder be listed and entered, but nothing can be created in it.
        QVERIFY(QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        f.c.dialoghi.registro.clear();
        f.premi("Command2(1)");
        // Permissions come back before the comparison, since a failing QCOMPARE leaves the
        // function at once and the folder would stay locked against its own removal.
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Il backup non è stato eseguito: impossibile scrivere nella cartella %1 "
                                                       "(accesso negato).")
                                            .arg(QDir::toNativeSeparators(cartella)));
    }
    // The working folder must be the program's again even after a failure. The canonical path is
    // used because currentPath returns a path with links already resolved.
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::creaBackup()
{
    Finestra f;
    QVERIFY(f.apri());
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.percorso(QStringLiteral("Backup"))));
    QCOMPARE(f.b->percorso(1), f.b->percorso(0));
    f.premi("Command2(1)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    // One question and one result. No answer was queued, and the backup went ahead, so a question
    // without a queued answer counts as accepted.
    QCOMPARE(testi.size(), 2);
    QCOMPARE(testi[0], QStringLiteral("Eseguire il backup aggiornato\nall'estrazione del 7/1/1871"));
    QCOMPARE(f.c.dialoghi.registro[0].pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(testi[1], QStringLiteral("Il Backup è stato eseguito con successo \nE' stata creata la nuova cartella 7_1_1871_BK\n"
                                      "al seguente indirizzo: ")
                           + QDir::toNativeSeparators(QDir::cleanPath(f.c.percorso(QStringLiteral("Backup")))));
    QCOMPARE(f.c.dialoghi.registro[1].icona, IconaMessaggio::Avviso);
    QVERIFY(stessiFile(f.cartellaArchivio(), f.backup(QStringLiteral("7_1_1871_BK/Archivio"))));
    // Files other than the draw archives are copied too. Comparing the two folders alone would not
    // prove it if Extra.bin were absent from both.
    QVERIFY(elencoFile(f.backup(QStringLiteral("7_1_1871_BK/Archivio"))).contains(QStringLiteral("Extra.bin")));
    // Afterwards both lists show the program folder.
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.cartella()));
    QCOMPARE(f.b->percorso(1), QDir::cleanPath(f.c.cartella()));
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::creaBackupDueVolteORifiutato()
{
    Finestra f;
    f.apri();
    // No: nothing is created.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command2(1)");
    // The refusal leaves the first list on the Backup folder, which is why the next press needs no
    // new path.
    QVERIFY(!QDir(f.backup(QStringLiteral("7_1_1871_BK"))).exists());
    // Twice in the same folder: the second attempt creates nothing and changes nothing.
    f.premi("Command2(1)");
    QVERIFY(QDir(f.backup(QStringLiteral("7_1_1871_BK"))).exists());
    // A successful backup moved the list to the program folder, so the Backup folder has to be
    // chosen again to meet the existing copy.
    f.b->impostaPercorso(0, f.c.percorso(QStringLiteral("Backup")));
    // The source now differs from the first copy: if the second attempt overwrote it, the file in
    // the backup would read "cambiato" instead of "extra".
    f.c.scrivi(QStringLiteral("Archivio/Extra.bin"), "cambiato");
    f.c.dialoghi.registro.clear();
    f.premi("Command2(1)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), ErroreComune);
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/7_1_1871_BK/Archivio/Extra.bin")), QByteArray("extra"));
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::svuotaBackup()
{
    Finestra f;
    QVERIFY(f.apri());
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("La cartella di backup è già vuota")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    // The third folder has the contents of a backup but not the name, and the name is what
    // decides.
    for (const char *n : {"1_1_2000_BK", "2_1_2000_BK", "altro"})
        f.creaBackup(QLatin1String(n), archivio(5, 1, 1, 2000));
    // Moved away on purpose: the check after the answer shows that the button brings the first
    // list to the Backup folder, even when the answer is No.
    f.b->impostaPercorso(0, f.c.cartella());
    // No keeps them.
    f.c.dialoghi.registro.clear();
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare tutte le cartelle di backup dalla cartella backup")});
    // Two of the three folders count as backups; "altro" is left out.
    QCOMPARE(BackupArchivio::sottocartelleBackup().size(), 2);
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.percorso(QStringLiteral("Backup"))));
    // Yes removes the two backups; the user's folder stays, and is told.
    const QString rimasti = QStringLiteral("Nella cartella di backup sono rimasti, perché non sono backup del programma: altro.");
    f.c.dialoghi.registro.clear();
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), QStringLiteral("I backup sono stati eliminati.\n") + rimasti);
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QVERIFY(BackupArchivio::sottocartelleBackup().isEmpty());
    QCOMPARE(f.dir(1)->count(), 2); // ".." and the user's folder
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/altro/Archivio/Lotto.dat")), byteRecord(archivio(5, 1, 1, 2000)));
    // No backup left: nothing is asked, and what is there is named.
    f.c.dialoghi.registro.clear();
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati(),
             QStringList{QStringLiteral("La cartella di backup non contiene backup (cartelle del tipo g_m_aaaa_BK): contiene solo "
                                        "altro, che il programma non elimina.")});
    // A backup holding a stray file beside Archivio stays whole, and why is told.
    f.creaBackup(QStringLiteral("3_1_2000_BK"), archivio(5, 1, 1, 2000));
    // One file the program did not put there is enough to keep the whole backup, Archivio
    // included.
    f.c.scrivi(QStringLiteral("Backup/3_1_2000_BK/nota.txt"), "x");
    f.c.dialoghi.registro.clear();
    f.premi("Command2(2)");
    // The message joins two separate reasons: the backup that could not be deleted, with the stray
    // file named, and the folder that is no backup at all.
    QCOMPARE(f.c.dialoghi.testiMostrati().last(),
             QStringLiteral("Attenzione: non è stato possibile eliminare tutti i backup.\nLa cartella %1 contiene anche ciò che "
                            "un backup non contiene (nota.txt): non è stato eliminato nulla. Spostare altrove ciò che il "
                            "programma non vi ha messo, poi ripetere l'eliminazione.\n")
                     .arg(QDir::toNativeSeparators(f.backup(QStringLiteral("3_1_2000_BK"))))
                 + rimasti);
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/3_1_2000_BK/nota.txt")), QByteArray("x"));
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/3_1_2000_BK/Archivio/Lotto.dat")), byteRecord(archivio(5, 1, 1, 2000)));
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
    // A file where the Backup folder belongs is named as such, not as an empty folder, and stays.
    QVERIFY(QDir(f.c.percorso(QStringLiteral("Backup"))).removeRecursively());
    f.c.scrivi(QStringLiteral("Backup"), "mio");
    f.c.dialoghi.registro.clear();
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati(),
             QStringList{QStringLiteral("La cartella di backup non è stata svuotata.\nAl posto della cartella Backup c'è un file: il "
                                        "programma non lo usa e non lo elimina. Spostarlo altrove (%1), poi ripetere "
                                        "l'operazione.")
                             .arg(QDir::toNativeSeparators(f.c.percorso(QStringLiteral("Backup"))))});
    QCOMPARE(f.c.leggi(QStringLiteral("Backup")), QByteArray("mio"));
}

void TestBackup::eliminaConTastoDestro()
{
    Finestra f;
    f.creaBackup(QStringLiteral("4_5_2001_BK"), archivio(5, 4, 5, 2001));
    f.creaBackup(QStringLiteral("nonbackup"), archivio(5, 4, 5, 2001));
    QVERIFY(f.apri());
    // Nothing highlighted: the Backup folder itself is not a backup, nothing happens.
    f.clicDestro(1);
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    // It holds an Archivio like a real backup, but without the _BK ending the right click does not
    // even ask.
    f.seleziona(1, QStringLiteral("nonbackup"));
    f.clicDestro(1);
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    // No keeps it; Yes deletes it.
    f.seleziona(1, QStringLiteral("4_5_2001_BK"));
    f.c.dialoghi.risposte = {Risposta::No};
    f.clicDestro(1);
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare la cartella di Backup 4_5_2001_BK ?")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QVERIFY(QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    f.c.dialoghi.registro.clear();
    f.clicDestro(1);
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), QStringLiteral("La cartella selezionata è stata eliminta con successo"));
    QVERIFY(!QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    // Once the folder is gone, both lists go back to the program folder, as they do after a new
    // backup.
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.cartella()));
    QCOMPARE(f.b->percorso(1), QDir::cleanPath(f.c.cartella()));
    // Failures name the list they come from, and why: a folder holding more than a backup is refused
    // whole, nothing of it deleted.
    f.creaBackup(QStringLiteral("5_5_2001_BK"), archivio(5, 5, 5, 2001));
    // Even an empty subfolder inside Archivio counts as foreign, and it is reported by its path
    // within the backup, Archivio/Mia.
    QDir().mkpath(f.backup(QStringLiteral("5_5_2001_BK/Archivio/Mia")));
    f.c.scrivi(QStringLiteral("Backup/5_5_2001_BK/nota.txt"), "x");
    for (int lista : {1, 2}) {
        // Lists are numbered from 1 but their paths from 0. List 1 therefore takes path 0, and
        // list 2 path 1.
        f.b->impostaPercorso(lista - 1, f.c.percorso(QStringLiteral("Backup")));
        f.seleziona(lista, QStringLiteral("5_5_2001_BK"));
        f.c.dialoghi.registro.clear();
        f.clicDestro(lista);
        // Only the first sentence differs between the two lists; the reason that follows is the
        // same.
        QCOMPARE(f.c.dialoghi.testiMostrati().last(),
                 (lista == 1 ? QStringLiteral("Attenzione: si è verificato un errore nell'eliminazione della cartella !!")
                             : QStringLiteral("Attenzione: si è verificato un errore nella cancellazione della cartella !!"))
                     + QStringLiteral("\nLa cartella %1 contiene anche ciò che un backup non contiene (nota.txt, Archivio/Mia): "
                                      "non è stato eliminato nulla. Spostare altrove ciò che il programma non vi ha messo, poi "
                                      "ripetere l'eliminazione.")
                           .arg(QDir::toNativeSeparators(f.backup(QStringLiteral("5_5_2001_BK")))));
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    }
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/5_5_2001_BK/nota.txt")), QByteArray("x"));
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/5_5_2001_BK/Archivio/Lotto.dat")), byteRecord(archivio(5, 5, 5, 2001)));
}

// The folder lists from the keyboard alone: the focused entry is the selected one, Return opens a folder
// as a double-click does, the Menu key and Shift+F10 delete as the right button does.
void TestBackup::etichettaCartella_data()
{
    QTest::addColumn<QString>("sotto");
    QTest::newRow("short") << QStringLiteral("Utente");
    // The long folder stands in the middle of the path, so shortening can drop it and still leave
    // the last folder readable.
    QTest::newRow("long") << QStringLiteral("Utente/") + QString(60, QLatin1Char('a')) + QStringLiteral("/Backup dei sistemi");
}

// The label over a list shows the folder whole, or shortened in its middle when it is longer than the
// label, with its start and its last folder readable and the whole path as its tip.
void TestBackup::etichettaCartella()
{
    QFETCH(QString, sotto);
    Finestra f;
    QVERIFY(f.apri());
    const QString cartella = f.c.percorso(sotto);
    QVERIFY(QDir().mkpath(cartella));
    f.b->impostaPercorso(0, cartella);
    const QString intero = QDir::toNativeSeparators(QDir::cleanPath(cartella));
    QLabel *etichetta = nullptr;
    // The label is found by its tip, which holds the whole path even when the text is shortened.
    for (QLabel *l : f.b->findChildren<QLabel *>())
        if (l->toolTip() == intero)
            etichetta = l;
    QVERIFY2(etichetta, "no label names the folder");
    const QString testo = etichetta->text();
    QVERIFY2(etichetta->fontMetrics().horizontalAdvance(testo) <= etichetta->width(), qPrintable(testo));
    // The real width decides, not the row's name: the font and the length of the temporary
    // folder's path vary between machines, and either branch may apply to a row.
    if (etichetta->fontMetrics().horizontalAdvance(intero) <= etichetta->width()) {
        QCOMPARE(testo, intero);
    } else {
        QVERIFY2(testo.startsWith(intero.left(4)), qPrintable(testo));
        QVERIFY2(testo.endsWith(QStringLiteral("Backup dei sistemi")), qPrintable(testo));
    }
}

void TestBackup::elenchiDaTastiera_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<int>("modificatori");
    QTest::newRow("Dir1, Menu key") << 1 << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Dir1, Shift+F10") << 1 << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Dir2, Menu key") << 2 << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Dir2, Shift+F10") << 2 << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestBackup::elenchiDaTastiera()
{
    QFETCH(int, lista);
    QFETCH(int, chiave);
    QFETCH(int, modificatori);
    Finestra f;
    f.creaBackup(QStringLiteral("4_5_2001_BK"), archivio(5, 4, 5, 2001));
    QVERIFY(f.apri());
    // The tab page holding the list has to be in front, because a hidden widget cannot receive the
    // keyboard focus.
    f.b->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(lista - 1);
    QListWidget *d = f.dir(lista);
    QVERIFY2(tabFinoA(d), "Tab never reaches the list");
    QCOMPARE(d->currentRow(), 0);
    QVERIFY(d->currentItem()->isSelected()); // what shows as focused is what the commands take
    // Row 0 is "..", so one step down reaches the only backup.
    tasto(d, Qt::Key_Down);
    QCOMPARE(d->currentItem()->text(), QStringLiteral("4_5_2001_BK"));
    tasto(d, Qt::Key_Return);
    QCOMPARE(f.b->percorso(lista - 1), QDir::cleanPath(f.backup(QStringLiteral("4_5_2001_BK"))));
    // Opening a folder refills the list, and the keyboard user must not lose it: focus stays and
    // the current entry is ".." again.
    QVERIFY(d->hasFocus());
    QCOMPARE(d->currentItem()->text(), QStringLiteral(".."));
    // The opened folder is the one deleted; No first keeps it.
    f.c.dialoghi.risposte = {Risposta::No};
    tasto(d, chiave, Qt::KeyboardModifiers(modificatori));
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare la cartella di Backup 4_5_2001_BK ?")});
    QVERIFY(QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    tasto(d, chiave, Qt::KeyboardModifiers(modificatori));
    // The list of messages was not cleared after the No: first question, second question and
    // success make three.
    QCOMPARE(f.c.dialoghi.testiMostrati().size(), 3); // asked once more, then the success
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), QStringLiteral("La cartella selezionata è stata eliminta con successo"));
    QVERIFY(!QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    // Return on ".." goes up to the folder above.
    f.b->impostaPercorso(lista - 1, f.c.percorso(QStringLiteral("Backup")));
    d->setCurrentRow(0);
    tasto(d, Qt::Key_Return);
    QCOMPARE(f.b->percorso(lista - 1), QDir::cleanPath(f.c.cartella()));
}

void TestBackup::scaricaBackup()
{
    Finestra f;
    ShellRegistrata shell;
    // The recorder takes the place of the browser, so links are noted and not opened. It is a
    // local object, so it must be unhooked before the function ends.
    impostaShell(&shell);
    ServerProva server;
    App().ServerArchivio = server.indirizzo("");
    QVERIFY(f.apri());
    // Loopback only: nothing is fetched.
    impostaIndirizzoLocale([] { return QStringLiteral("127.0.0.1"); });
    f.premi("Command3");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Errore: Avviare Connessione Internet")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    // The refusal comes before any network traffic, not after a failed request.
    QCOMPARE(server.richieste, 0);
    // An address other than loopback counts as connected, and from here on the requests do reach
    // the test server.
    impostaIndirizzoLocale([] { return QStringLiteral("192.168.1.5"); });
    // No version file on the server.
    f.c.dialoghi.registro.clear();
    f.premi("Command3");
    // The server has no page set yet, so it answers 404, and the cause is added after the general
    // text.
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{ErroreWeb + QStringLiteral("\r\n\r\nCausa: file non trovato sul server (stato HTTP 404)")});
    QCOMPARE(f.c.dialoghi.registro.last().titolo, QStringLiteral("Error in Aggiornamento da Internet!"));
    // A version file: the question, then the link in the browser; the local copy is gone.
    server.pagine["/download/backup.txt"] = {200, "3,11,2010,http://esempio.it/backup.zip"};
    // Set by hand so that the later check proves the download leaves it at 0, rather than finding
    // it never touched.
    App().ArchivioOccupato = 1;
    f.c.dialoghi.registro.clear();
    f.premi("Command3");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Estrazioni aggiornate al :3/11/2010\r\nVuoi prelevare l'aggiornamento?")});
    QCOMPARE(f.c.dialoghi.registro.last().titolo, QStringLiteral("Aggiornamento Disponibile!"));
    QCOMPARE(shell.aperti, QList<QUrl>{QUrl(QStringLiteral("http://esempio.it/backup.zip"))});
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
    // No: nothing opens; a link that is not a web address never opens.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command3");
    server.pagine["/download/backup.txt"] = {200, "3,11,2010,file:///etc/passwd"};
    f.premi("Command3");
    // Still the one link opened earlier: the first press was refused, and the second was accepted
    // but carried a file: address.
    QCOMPARE(shell.aperti.size(), 1);
    // An empty function removes the fixed address, which would otherwise stay in force for the
    // next test.
    impostaIndirizzoLocale({});
    impostaShell(nullptr);
}

void TestBackup::menuEChiusura()
{
    Finestra f;
    QAction *voce = f.principale->voce(QStringLiteral("mnuBackup"));
    QVERIFY(voce && voce->isEnabled());
    voce->trigger();
    // The menu opened the window this time, so it is looked up by name; the cast gives null if it
    // is missing or of another type.
    f.b = qobject_cast<Backup *>(Finestre().trova(QStringLiteral("Backup")));
    QVERIFY(f.b);
    QCOMPARE(f.b->windowTitle(), QStringLiteral("Gestione Backup"));
    // The picture is saved only on request, through the environment variable; no check depends on
    // it.
    if (qEnvironmentVariableIsSet("ZENTROVA_FOTO"))
        f.principale->grab().save(QStringLiteral("/tmp/y2/backup.png"));
    // The menu entry is disabled while the window is open, and the end of the test sees it enabled
    // again.
    QVERIFY(!voce->isEnabled());
    // The help button shows the program's help picture, the one of the other windows' help buttons.
    auto *guida = f.b->findChild<QToolButton *>(QStringLiteral("Command1(1)"));
    QVERIFY(guida);
    QCOMPARE(guida->toolTip(), QStringLiteral("Guida in Linea"));
    // QIcon has no comparison of its own, so both icons are drawn at 24 pixels and the images
    // compared.
    QCOMPARE(guida->icon().pixmap(24).toImage(), MenuExtended::icona(QStringLiteral("help")).pixmap(24).toImage());
    f.premi("Command1(0)");
    // Deferred deletions wait for an event loop, which does not run here, so they are delivered by
    // hand before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Finestre().aperta(QStringLiteral("Backup")));
    QVERIFY(voce->isEnabled());
}

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be included
// here, after its definition.
ZENTROVA_TEST_MAIN(TestBackup)
#include "test_backup.moc"
