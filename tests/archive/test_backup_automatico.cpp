#include "BackupProva.h"

// The backup made at the start, a backup whose copy fails, and an archive the check refuses, which no
// backup ever copies.
class TestBackupAutomatico : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void backupAutomaticoAllAvvio_data();
    void backupAutomaticoAllAvvio();
    void backupAutomaticoSovrascriveECasiLimite();
    void backupFallitoLasciaIlPrecedente_data();
    void backupFallitoLasciaIlPrecedente();
    void archivioNonValidoMaiCopiato_data();
    void archivioNonValidoMaiCopiato();
    void orologioIndietro();
};

void TestBackupAutomatico::backupAutomaticoAllAvvio_data()
{
    QTest::addColumn<bool>("attivo");
    QTest::newRow("Backup=1") << true;
    QTest::newRow("Backup=0") << false;
}

void TestBackupAutomatico::backupAutomaticoAllAvvio()
{
    QFETCH(bool, attivo);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 26, 10, 2010));
    c.scrivi(QStringLiteral("Archivio/.nascosto"), "h"); // the automatic backup copies hidden files too
    QDir().mkpath(c.percorso(QStringLiteral("Archivio/Sotto")));
    impostaAutoBackup(c, attivo);
    {
        MDIForm1 m(c.cartella());
        m.impostaAnimazione(false);
        QCOMPARE(m.voce(QStringLiteral("mnuAutoBackup"))->isChecked(), attivo);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString copia = c.percorso(QStringLiteral("Backup/26_10_2010_BK/Archivio"));
    QCOMPARE(QDir(copia).exists(), attivo);
    if (attivo) {
        QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), copia));
        QVERIFY(elencoFile(copia).contains(QStringLiteral(".nascosto")));
        QVERIFY(!QDir(copia + QStringLiteral("/Sotto")).exists()); // subfolders are not copied
    } else {
        QVERIFY(BackupArchivio::sottocartelleBackup().isEmpty());
    }
    QVERIFY(c.dialoghi.registro.isEmpty());
}

void TestBackupAutomatico::backupAutomaticoSovrascriveECasiLimite()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    ContaEstrazioni();
    BackupAutomatico();
    const QString copia = c.percorso(QStringLiteral("Backup/7_1_1871_BK/Archivio"));
    QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), copia));
    // A second run with the same last draw overwrites the same folder.
    c.scriviArchivio(archivio(30, 7, 1, 1871, 5));
    ContaEstrazioni();
    BackupAutomatico();
    QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), copia));
    QCOMPARE(QDir::currentPath(), QDir(c.cartella()).canonicalPath());
    QVERIFY(c.dialoghi.registro.isEmpty());

    // No Backup folder: nothing is created and nothing is said.
    QVERIFY(QDir(c.percorso(QStringLiteral("Backup"))).removeRecursively());
    BackupAutomatico();
    QVERIFY(!QDir(c.percorso(QStringLiteral("Backup"))).exists());
    QVERIFY(c.dialoghi.registro.isEmpty());

    // No Archivio folder: the one message of the automatic backup.
    QDir().mkpath(c.percorso(QStringLiteral("Backup")));
    QVERIFY(QDir(c.percorso(QStringLiteral("Archivio"))).removeRecursively());
    BackupAutomatico();
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Nessun file *.* trovato.")});
    QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
}

// A backup whose copy fails half-way (the second file cannot be written): the backup folder of that name
// is the earlier complete one, or none at all; the failure is told, and no half-made copy is left.
void TestBackupAutomatico::backupFallitoLasciaIlPrecedente_data()
{
    QTest::addColumn<bool>("automatico");
    QTest::addColumn<bool>("precedente"); // a backup of that name is there before
    QTest::addColumn<QString>("guasto");  // the step that fails (once): the path it writes ends so
    QTest::addColumn<QString>("causa");   // what the message says of it
    const QString copia = QStringLiteral("_BK.nuovo/Archivio/Nazionale.dat");
    const QString nome = QStringLiteral("/7_1_1871_BK"); // the complete copy takes the backup's name (a full disk)
    const QString copiaFallita = QStringLiteral("Impossibile sostituire Nazionale.dat");
    const QString nomeFallito = QStringLiteral("Impossibile sostituire 7_1_1871_BK");
    QTest::newRow("automatic, over an earlier backup") << true << true << copia << copiaFallita;
    QTest::newRow("automatic, first of its name") << true << false << copia << copiaFallita;
    QTest::newRow("Crea Backup") << false << false << copia << copiaFallita;
    QTest::newRow("automatic, over an earlier backup, final rename") << true << true << nome << nomeFallito;
    QTest::newRow("automatic, first of its name, final rename") << true << false << nome << nomeFallito;
    QTest::newRow("Crea Backup, final rename")
        << false << false << nome
        << QStringLiteral("Il backup non è stato eseguito: la copia dell'archivio era completa, ma non ha potuto prendere il "
                          "nome 7_1_1871_BK.\nImpossibile sostituire 7_1_1871_BK: errore di lettura o scrittura sul disco\n"
                          "La copia è stata eliminata: nessuna cartella è stata creata.");
}

namespace {
QString s_guasto;
bool s_guastoFatto = false;
}

void TestBackupAutomatico::backupFallitoLasciaIlPrecedente()
{
    QFETCH(bool, automatico);
    QFETCH(bool, precedente);
    QFETCH(QString, guasto);
    QFETCH(QString, causa);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QString cartella = c.percorso(QStringLiteral("Backup/7_1_1871_BK"));
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    ContaEstrazioni();
    if (precedente)
        BackupAutomatico();
    const QMap<QString, QByteArray> prima = contenuto(cartella);
    c.scriviArchivio(archivio(30, 7, 1, 1871, 5));
    ContaEstrazioni();
    s_guasto = guasto;
    s_guastoFatto = false;
    FileSicuro::impostaGuasto([](const QString &p) {
        if (s_guastoFatto || !p.endsWith(s_guasto))
            return true;
        s_guastoFatto = true;
        return false;
    });
    QString errore;
    const bool fatto = automatico ? (BackupAutomatico(), false)
                                  : BackupArchivio::CreaBackup(c.percorso(QStringLiteral("Backup")), QStringLiteral("7_1_1871_BK"), &errore);
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(s_guastoFatto);
    QVERIFY(!fatto);
    QCOMPARE(contenuto(cartella), prima);
    QCOMPARE(QDir(c.percorso(QStringLiteral("Backup"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             precedente ? QStringList{QStringLiteral("7_1_1871_BK")} : QStringList{});
    const QString detto = automatico ? c.dialoghi.ultimo() : errore;
    QVERIFY2(detto.contains(causa), qPrintable(detto));
    if (automatico)
        QVERIFY2(detto.startsWith(precedente ? QStringLiteral("Il backup automatico dell'archivio non è stato eseguito: il backup "
                                                              "precedente 7_1_1871_BK è rimasto com'era.")
                                             : QStringLiteral("Il backup automatico dell'archivio non è stato eseguito.")),
                 qPrintable(detto));
}

// An archive the check refuses is never copied, whichever the fault: a start with "Auto Backup" on tells
// the archive's fault and that no backup was made, and the backup of the valid archive stays byte for
// byte; "Crea Backup" into a folder of the user's asks nothing and makes nothing. Both name the backup
// that holds the last valid archive.
void TestBackupAutomatico::archivioNonValidoMaiCopiato_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<QString>("causa");
    QTest::newRow("date equal") << "date equal"
                                << "Lotto.dat: l'estrazione N° 10912 del 18/08/2026 non segue la precedente (N° 10911 del 18/08/2026)";
    QTest::newRow("date earlier") << "date earlier"
                                  << "Lotto.dat: l'estrazione N° 10912 del 17/08/2026 non segue la precedente (N° 10911 del 18/08/2026)";
    QTest::newRow("number 91") << "number 91"
                               << "Lotto.dat: l'estrazione N° 10913 contiene numeri fuori dall'intervallo da 0 a 90 (91 sulla ruota di Bari)";
    QTest::newRow("repeated number") << "repeated number"
                                     << "Lotto.dat: l'estrazione N° 10913 del 21/08/2026 ripete un numero sulla ruota di Bari (numero 81)";
    QTest::newRow("Nazionale out of range") << "Nazionale out of range"
                                            << "Nazionale.dat: il record 3474 contiene numeri fuori dall'intervallo da 0 a 90 (91)";
    QTest::newRow("Nazionale of another draw")
        << "Nazionale of another draw" << "Nazionale.dat: il record 3474 porta la data 20/08/2026, la sua estrazione N° 10913 è del 21/08/2026";
    QTest::newRow("a new draw on the last date")
        << "a new draw on the last date" << "Lotto.dat: l'estrazione N° 10914 del 21/08/2026 non segue la precedente (N° 10913 del 21/08/2026)";
}

void TestBackupAutomatico::archivioNonValidoMaiCopiato()
{
    QFETCH(QString, guasto);
    QFETCH(QString, causa);
    CartellaProva c;
    // The real archive passes the check, old draws with wheels not drawn included; its backup is made.
    QCOMPARE(ControlloArchivio::esaminaCartella(c.percorso(QStringLiteral("Archivio"))), QString());
    ContaEstrazioni();
    BackupAutomatico();
    const QString backup = c.percorso(QStringLiteral("Backup"));
    QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), backup + QStringLiteral("/21_8_2026_BK/Archivio")));
    QVERIFY(c.dialoghi.registro.isEmpty());
    guasta(c, guasto);
    const QMap<QString, QByteArray> prima = contenuto(backup);
    const QStringList cartellePrima = QDir(backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString ultimoValido = QStringLiteral("L'ultimo archivio valido è nel backup 21_8_2026_BK (cartella %1).")
                                     .arg(QDir::toNativeSeparators(QDir::cleanPath(backup)));

    impostaAutoBackup(c, true);
    auto m = std::make_unique<MDIForm1>(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QStringList testi = c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QVERIFY2(testi[0].startsWith(QStringLiteral("Attenzione: ")) && testi[0].contains(causa), qPrintable(testi[0]));
    QCOMPARE(testi[1], QStringLiteral("Il backup automatico dell'archivio non è stato eseguito: l'archivio delle estrazioni "
                                      "contiene dati non validi.\n")
                           + causa + QStringLiteral("\nIl backup 21_8_2026_BK è rimasto com'era.\n") + ultimoValido);
    QCOMPARE(contenuto(backup), prima);
    QCOMPARE(QDir(backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), cartellePrima);

    // "Crea Backup" into another folder: refused before its question, nothing made there.
    const QString altrove = c.percorso(QStringLiteral("Altrove"));
    QVERIFY(QDir().mkpath(altrove));
    auto *b = qobject_cast<Backup *>(Finestre().mostra(QStringLiteral("Backup")));
    QVERIFY(b);
    b->impostaPercorso(0, altrove);
    c.dialoghi.registro.clear();
    QTest::mouseClick(b->findChild<QPushButton *>(QStringLiteral("Command2(1)")), Qt::LeftButton);
    testi = c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 1);
    QCOMPARE(testi[0], QStringLiteral("Il backup non è stato eseguito: l'archivio delle estrazioni contiene dati non validi.\n") + causa
                           + QLatin1Char('\n') + ultimoValido);
    QCOMPARE(c.dialoghi.registro[0].icona, IconaMessaggio::Errore);
    QVERIFY(QDir(altrove).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QString errore;
    QVERIFY(!BackupArchivio::CreaBackup(altrove, BackupArchivio::NomeUltimaEstrazione(), &errore));
    QCOMPARE(errore, testi[0]);
    QVERIFY(QDir(altrove).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(contenuto(backup), prima);
    // With no backup to go back to, the message says where a valid archive comes from.
    QVERIFY(QDir(backup + QStringLiteral("/21_8_2026_BK")).removeRecursively());
    QVERIFY(!BackupArchivio::CreaBackup(altrove, BackupArchivio::NomeUltimaEstrazione(), &errore));
    QCOMPARE(errore, QStringLiteral("Il backup non è stato eseguito: l'archivio delle estrazioni contiene dati non validi.\n") + causa
                         + QStringLiteral("\nNessun backup contiene un archivio valido: per avere di nuovo un archivio valido "
                                          "usare \"Preleva Archivio dal Web\" nella finestra Archivio."));
    m.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The computer's clock set back before the last draw: the archive reads as invalid, so does every backup
// of it; the refusal names the clock to check, not a backup or a download that would lose draws.
void TestBackupAutomatico::orologioIndietro()
{
    CartellaProva c;
    ContaEstrazioni();
    BackupAutomatico();
    QVERIFY(c.dialoghi.registro.isEmpty());
    ControlloArchivio::impostaOggi(QDate(2026, 8, 1));
    const QString altrove = c.percorso(QStringLiteral("Altrove"));
    QVERIFY(QDir().mkpath(altrove));
    QString errore;
    QVERIFY(!BackupArchivio::CreaBackup(altrove, BackupArchivio::NomeUltimaEstrazione(), &errore));
    QVERIFY2(errore.endsWith(QStringLiteral("\nControllare prima la data del computer, che risulta il 01/08/2026: se è "
                                            "sbagliata, basta correggerla e riavviare il programma.")),
             qPrintable(errore));
    QVERIFY2(!errore.contains(QStringLiteral("backup valido")) && !errore.contains(QStringLiteral("Preleva")), qPrintable(errore));
    QVERIFY(QDir(altrove).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

ZENTROVA_TEST_MAIN(TestBackupAutomatico)
#include "test_backup_automatico.moc"
