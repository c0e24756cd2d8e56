// Every state of an entry of the Backup folder, of a backup folder and of the Archivio folder a backup
// copies, under the commands that make, empty, delete and restore backups: nothing of the user's goes,
// both backups copy the same files, and every message is true.
#include "BackupProva.h"
#include "core/RipresaArchivio.h"
#include "core/SostituzioneArchivio.h"
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An entry as the user would find it again: its kind and content, a folder with what it holds; links
// are never followed.
QString tipo(const QString &p)
{
    struct stat st;
    if (::lstat(QFile::encodeName(p).constData(), &st) != 0)
        return QStringLiteral("mancante");
    if (S_ISLNK(st.st_mode)) {
        char t[4096];
        const ssize_t n = ::readlink(QFile::encodeName(p).constData(), t, sizeof t);
        return QStringLiteral("collegamento:") + QString::fromLocal8Bit(t, n < 0 ? 0 : n);
    }
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file:") + QString::fromLatin1(leggiFile(p).left(20).toHex());
    QStringList dentro;
    for (const QString &n : QDir(p).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        dentro << n + QLatin1Char('=') + tipo(QDir(p).filePath(n));
    return QStringLiteral("cartella[") + dentro.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The kinds of entry a user may leave anywhere: "file", "pipe", "socket", "collegamento a file",
// "collegamento a cartella", "collegamento a niente", "cartella".
const QStringList Stati{QStringLiteral("file"), QStringLiteral("pipe"), QStringLiteral("socket"), QStringLiteral("collegamento a file"),
                        QStringLiteral("collegamento a cartella"), QStringLiteral("collegamento a niente"), QStringLiteral("cartella")};

void pianta(const CartellaProva &c, const QString &stato, const QString &p)
{
    QDir().mkpath(QFileInfo(p).absolutePath());
    scriviFile(c.percorso(QStringLiteral("fuori.txt")), "fuori");
    QDir().mkpath(c.percorso(QStringLiteral("fuoriCartella")));
    if (stato == QLatin1String("file"))
        scriviFile(p, "mio");
    else if (stato == QLatin1String("pipe") || stato == QLatin1String("socket"))
        QVERIFY(creaNonOrdinario(stato, p));
    else if (stato == QLatin1String("collegamento a file"))
        QVERIFY(QFile::link(c.percorso(QStringLiteral("fuori.txt")), p));
    else if (stato == QLatin1String("collegamento a cartella"))
        QVERIFY(QFile::link(c.percorso(QStringLiteral("fuoriCartella")), p));
    else if (stato == QLatin1String("collegamento a niente"))
        QVERIFY(QFile::link(c.percorso(QStringLiteral("nessuno")), p));
    else if (stato == QLatin1String("cartella"))
        scriviFile(p + QStringLiteral("/dentro.txt"), "d");
    else
        QFAIL(qPrintable(stato));
}

} // namespace

class TestStatiBackup : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void backupSopraIlPrecedente_data();
    void backupSopraIlPrecedente();
    void avvioDopoLoScambio_data() { backupSopraIlPrecedente_data(); }
    void avvioDopoLoScambio();
    void copiaDellArchivio_data();
    void copiaDellArchivio();
    void svuota_data();
    void svuota();
    void eliminaUno_data();
    void eliminaUno();
    void ripristinoSenzaCartella_data();
    void ripristinoSenzaCartella();
    void nomiDellUtente_data();
    void nomiDellUtente();
    void creaSuUnFile();

private:
    void sopraIlPrecedente(bool avvio);
};

// The automatic backup over the newest backup folder, with an entry of the user's in it or in its
// Archivio folder: the entry follows the new copy; one the new copy holds by that name as another kind
// is set aside with the old folder, and told.
void TestStatiBackup::backupSopraIlPrecedente_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("voce"); // relative to the backup folder
    QTest::addColumn<bool>("daParte");
    QTest::newRow("backup mancante") << "mancante" << "" << false;
    QTest::newRow("backup vuoto") << "vuoto" << "" << false;
    QTest::newRow("backup intero") << "intero" << "" << false;
    for (const QString &dove : {QString(), QStringLiteral("Archivio/")})
        for (const QString &s : Stati) {
            QTest::addRow("%s%s", qPrintable(dove), qPrintable(s)) << s << dove + QStringLiteral("mio") << false;
            if (s == QLatin1String("file"))
                QTest::addRow("%sfile nascosto", qPrintable(dove)) << s << dove + QStringLiteral(".mio") << false;
        }
    QTest::newRow("file al posto di Archivio") << "file" << "Archivio" << true;
    QTest::newRow("pipe al posto di un file copiato") << "pipe" << "Archivio/Extra.bin" << true;
}

void TestStatiBackup::backupSopraIlPrecedente() { sopraIlPrecedente(false); }

// The same states as a start finds them after a backup's swap cut short once the new copy had the name.
void TestStatiBackup::avvioDopoLoScambio() { sopraIlPrecedente(true); }

void TestStatiBackup::sopraIlPrecedente(bool avvio)
{
    QFETCH(QString, stato);
    QFETCH(QString, voce);
    QFETCH(bool, daParte);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    c.scrivi(QStringLiteral("Archivio/Extra.bin"), "extra");
    ContaEstrazioni();
    BackupAutomatico();
    const QString bk = c.percorso(QStringLiteral("Backup/7_1_1871_BK"));
    QVERIFY(QFileInfo::exists(bk + QStringLiteral("/Archivio/Lotto.dat")));
    if (stato == QLatin1String("mancante"))
        QVERIFY(QDir(bk).removeRecursively());
    else if (stato == QLatin1String("vuoto"))
        QVERIFY(QDir(bk + QStringLiteral("/Archivio")).removeRecursively());
    else if (stato != QLatin1String("intero")) {
        if (voce == QLatin1String("Archivio"))
            QVERIFY(QDir(bk + QStringLiteral("/Archivio")).removeRecursively());
        QFile::remove(QDir(bk).filePath(voce));
        pianta(c, stato, QDir(bk).filePath(voce));
    }
    const QString prima = voce.isEmpty() ? QString() : tipo(QDir(bk).filePath(voce));
    const QString aParte = FileSicuro::nomeDaParte(SostituzioneArchivio::precedenteDi(bk));

    c.scriviArchivio(archivio(30, 7, 1, 1871, 5));
    ContaEstrazioni();
    if (avvio) {
        if (stato == QLatin1String("mancante"))
            return; // no old folder: nothing to settle
        QVERIFY(QDir().rename(bk, SostituzioneArchivio::precedenteDi(bk)));
        for (const QString &f : elencoFile(c.percorso(QStringLiteral("Archivio"))))
            scriviFile(bk + QStringLiteral("/Archivio/") + f, c.leggi(QStringLiteral("Archivio/") + f));
        for (const QString &m : RipresaArchivio::riprendi(c.cartella()))
            Avviso(m, IconaMessaggio::Avviso); // as the start shows it
    } else {
        BackupAutomatico();
    }
    QCOMPARE(leggiFile(bk + QStringLiteral("/Archivio/Lotto.dat")), c.leggi(QStringLiteral("Archivio/Lotto.dat")));
    QCOMPARE(leggiFile(bk + QStringLiteral("/Archivio/Extra.bin")), QByteArray("extra"));
    QVERIFY(!QFileInfo::exists(SostituzioneArchivio::precedenteDi(bk)));
    if (!daParte) {
        QVERIFY2(c.dialoghi.registro.isEmpty(), qPrintable(c.dialoghi.testiMostrati().join(QLatin1Char('\n'))));
        if (!voce.isEmpty())
            QCOMPARE(tipo(QDir(bk).filePath(voce)), prima);
        else
            QCOMPARE(QDir(bk).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("Archivio")});
        return;
    }
    // The old folder, with the entry as it was, is set aside beside the new copy, and the user is told where.
    QCOMPARE(tipo(QDir(aParte).filePath(voce)), prima);
    QCOMPARE(c.dialoghi.testiMostrati().size(), 1);
    const QString m = c.dialoghi.testiMostrati().first();
    QVERIFY2(m.startsWith(QStringLiteral("Il backup 7_1_1871_BK conteneva anche ciò che il programma non vi aveva messo")), qPrintable(m));
    QVERIFY2(m.contains(voce) && m.contains(QStringLiteral("è stato messo da parte")) && m.contains(QDir::toNativeSeparators(aParte)), qPrintable(m));
    QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
}

// An entry of every kind in the program's Archivio folder: the automatic backup and "Crea Backup" both
// succeed and copy the same files, the regular ones (hidden too) but the program's temporary copies.
void TestStatiBackup::copiaDellArchivio_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("copiato");
    for (const QString &s : Stati)
        QTest::addRow("%s", qPrintable(s)) << s << QStringLiteral("mio") << (s == QLatin1String("file"));
    QTest::newRow("file nascosto") << "file" << ".mio" << true;
    QTest::newRow("copia temporanea di una modifica") << "file" << "LottoTemp" << false;
    QTest::newRow("copia temporanea di una riscrittura") << "file" << ".Lotto.dat.nuovo" << false;
}

void TestStatiBackup::copiaDellArchivio()
{
    QFETCH(QString, stato);
    QFETCH(QString, nome);
    QFETCH(bool, copiato);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    const QStringList archivioFile = elencoFile(c.percorso(QStringLiteral("Archivio")));
    pianta(c, stato, c.percorso(QStringLiteral("Archivio/")) + nome);
    QStringList attesi = archivioFile;
    if (copiato)
        attesi << nome;
    attesi.sort();
    ContaEstrazioni();
    for (int volta = 0; volta < 2; ++volta) { // at every start alike
        BackupAutomatico();
        QVERIFY2(c.dialoghi.registro.isEmpty(), qPrintable(c.dialoghi.testiMostrati().join(QLatin1Char('\n'))));
    }
    const auto voci = [](const QString &p) {
        return QDir(p).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    QCOMPARE(voci(c.percorso(QStringLiteral("Backup/7_1_1871_BK/Archivio"))), attesi);
    QDir().mkpath(c.percorso(QStringLiteral("Altrove")));
    QString errore;
    QVERIFY2(BackupArchivio::CreaBackup(c.percorso(QStringLiteral("Altrove")), QStringLiteral("7_1_1871_BK"), &errore), qPrintable(errore));
    QCOMPARE(voci(c.percorso(QStringLiteral("Altrove/7_1_1871_BK/Archivio"))), attesi);
    if (copiato)
        QCOMPARE(c.leggi(QStringLiteral("Altrove/7_1_1871_BK/Archivio/") + nome), QByteArray("mio"));
    QVERIFY(c.dialoghi.registro.isEmpty());
}

// "Svuota Backup" with an entry of every kind beside the backups: the backups go, the entry stays as it
// was, and what stayed is told.
void TestStatiBackup::svuota_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("tutti"); // every backup went
    QTest::newRow("nient'altro") << "" << "" << true;
    for (const QString &s : Stati)
        QTest::addRow("%s", qPrintable(s)) << s << QStringLiteral("00_mio") << true;
    QTest::newRow("file nascosto") << "file" << ".mio" << true;
    QTest::newRow("collegamento a cartella di nome _BK") << "collegamento a cartella" << "2_1_2000_BK" << true;
    QTest::newRow("file di nome _BK") << "file" << "3_1_2000_BK" << true;
    QTest::newRow("backup con un file dell'utente") << "file" << "0_1_2000_BK/nota.txt" << false;
    QTest::newRow("backup con una cartella nell'Archivio") << "cartella" << "0_1_2000_BK/Archivio/Mia" << false;
}

void TestStatiBackup::svuota()
{
    QFETCH(QString, stato);
    QFETCH(QString, nome);
    QFETCH(bool, tutti);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QString b = c.percorso(QStringLiteral("Backup"));
    for (const char *n : {"0_1_2000_BK", "1_1_2000_BK", "9_9_2009_BK"})
        scriviFile(QDir(b).filePath(QLatin1String(n)) + QStringLiteral("/Archivio/Lotto.dat"), "x");
    if (!stato.isEmpty())
        pianta(c, stato, QDir(b).filePath(nome));
    const QString fuori = tipo(c.percorso(QStringLiteral("fuoriCartella")));
    const QString voce = nome.section(QLatin1Char('/'), 0, 0);
    const QString prima = tipo(QDir(b).filePath(voce));
    QString rimasto;
    QCOMPARE(BackupArchivio::SvuotaBackup(&rimasto), tutti);
    QVERIFY(!QFileInfo::exists(QDir(b).filePath(QStringLiteral("1_1_2000_BK"))));
    QVERIFY(!QFileInfo::exists(QDir(b).filePath(QStringLiteral("9_9_2009_BK"))));
    QCOMPARE(tipo(c.percorso(QStringLiteral("fuoriCartella"))), fuori);
    if (stato.isEmpty()) {
        QCOMPARE(rimasto, QString());
        QVERIFY(QDir(b).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        return;
    }
    QCOMPARE(tipo(QDir(b).filePath(voce)), prima);
    QVERIFY2(rimasto.contains(voce), qPrintable(rimasto));
    QCOMPARE(rimasto.contains(QStringLiteral("La cartella %1 contiene anche ciò che un backup non contiene")
                                  .arg(QDir::toNativeSeparators(QDir(b).filePath(voce)))),
             !tutti);
    QCOMPARE(rimasto.contains(QStringLiteral("perché non sono backup del programma: %1.").arg(voce)), tutti);
}

// Deleting one backup with something of every kind in it: only a folder holding what a backup holds
// goes; any other is refused before anything goes, naming what is in the way.
void TestStatiBackup::eliminaUno_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("voce"); // relative to the backup folder; empty: the folder itself
    QTest::addColumn<QString>("perche"); // empty: deleted
    const QString estraneo = QStringLiteral("contiene anche ciò che un backup non contiene (%1): non è stato eliminato nulla");
    QTest::newRow("intero") << "intero" << "" << "";
    QTest::newRow("vuoto") << "vuoto" << "" << "";
    QTest::newRow("mancante") << "mancante" << "" << "non esiste (è su un disco non collegato?)";
    QTest::newRow("file nascosto nell'Archivio") << "file" << "Archivio/.mio" << "";
    QTest::newRow("file dell'utente nell'Archivio") << "file" << "Archivio/mio" << "";
    for (const QString &s : Stati) {
        QTest::addRow("%s accanto all'Archivio", qPrintable(s)) << s << "mio" << estraneo.arg(QStringLiteral("mio"));
        if (s != QLatin1String("file"))
            QTest::addRow("%s nell'Archivio", qPrintable(s)) << s << "Archivio/mio" << estraneo.arg(QStringLiteral("Archivio/mio"));
    }
    QTest::newRow("file nascosto accanto all'Archivio") << "file" << ".mio" << estraneo.arg(QStringLiteral(".mio"));
    QTest::newRow("file al posto dell'Archivio") << "file" << "Archivio" << estraneo.arg(QStringLiteral("Archivio"));
    QTest::newRow("collegamento al posto dell'Archivio") << "collegamento a cartella" << "Archivio" << estraneo.arg(QStringLiteral("Archivio"));
    QTest::newRow("collegamento al posto del backup") << "collegamento a cartella" << "." << "è un collegamento, non una cartella di backup";
    QTest::newRow("file al posto del backup") << "file" << "." << "non è una cartella di backup";
}

void TestStatiBackup::eliminaUno()
{
    QFETCH(QString, stato);
    QFETCH(QString, voce);
    QFETCH(QString, perche);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QString bk = c.percorso(QStringLiteral("Backup/5_5_2001_BK"));
    scriviFile(bk + QStringLiteral("/Archivio/Lotto.dat"), "x");
    scriviFile(bk + QStringLiteral("/Archivio/Nazionale.dat"), "y");
    if (stato == QLatin1String("mancante") || voce == QLatin1String("."))
        QVERIFY(QDir(bk).removeRecursively());
    else if (stato == QLatin1String("vuoto"))
        QVERIFY(QDir(bk + QStringLiteral("/Archivio")).removeRecursively());
    else if (voce == QLatin1String("Archivio"))
        QVERIFY(QDir(bk + QStringLiteral("/Archivio")).removeRecursively());
    if (!voce.isEmpty())
        pianta(c, stato, voce == QLatin1String(".") ? bk : QDir(bk).filePath(voce));
    const QString prima = tipo(bk), fuori = tipo(c.percorso(QStringLiteral("fuoriCartella")));
    QString detto;
    QCOMPARE(BackupArchivio::EliminaCartella(bk, &detto), perche.isEmpty());
    QCOMPARE(tipo(c.percorso(QStringLiteral("fuoriCartella"))), fuori);
    if (perche.isEmpty()) {
        QVERIFY(!QFileInfo::exists(bk));
        QCOMPARE(detto, QString());
        return;
    }
    QCOMPARE(tipo(bk), prima); // nothing went
    QVERIFY2(detto.contains(perche) && detto.contains(QDir::toNativeSeparators(bk)), qPrintable(detto));
}

// A restore from a backup folder that is not there (a disk not mounted) says so.
void TestStatiBackup::ripristinoSenzaCartella_data()
{
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("errore");
    QTest::newRow("mancante") << "mancante"
                              << "la cartella di backup %1 non esiste (è su un disco non collegato?): collegare il disco o "
                                 "scegliere un'altra cartella di backup";
    QTest::newRow("vuota") << "vuota" << "la cartella di backup non contiene la cartella Archivio";
}

void TestStatiBackup::ripristinoSenzaCartella()
{
    QFETCH(QString, stato);
    QFETCH(QString, errore);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    const QString bk = c.percorso(QStringLiteral("Backup/5_5_2001_BK"));
    if (stato == QLatin1String("vuota"))
        QDir().mkpath(bk);
    const auto prima = contenuto(c.percorso(QStringLiteral("Archivio")));
    QString e;
    QVERIFY(!BackupArchivio::Ripristina(bk, &e));
    QCOMPARE(e, errore.contains(QLatin1String("%1")) ? errore.arg(QDir::toNativeSeparators(bk)) : errore);
    QCOMPARE(contenuto(c.percorso(QStringLiteral("Archivio"))), prima);
}

// The start settles in the Backup folder only the hidden copies a backup's swap names (".<g_m_aaaa_BK>.nuovo"
// and ".precedente"): the user's entries with names of that shape and any other base are left as they are,
// and nothing is told of them.
void TestStatiBackup::nomiDellUtente_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<bool>("resta");
    QTest::newRow("a folder .mio.precedente beside mio") << ".mio.precedente" << "cartella" << true;
    QTest::newRow("a folder .solo.precedente alone") << ".solo.precedente" << "cartella" << true;
    QTest::newRow("a folder .foto.nuovo") << ".foto.nuovo" << "cartella" << true;
    QTest::newRow("a file .appunti.nuovo") << ".appunti.nuovo" << "file" << true;
    QTest::newRow("a file with a backup's new-copy name") << ".7_1_1871_BK.nuovo" << "file" << true;
    QTest::newRow("a backup's new copy, cut short") << ".7_1_1871_BK.nuovo" << "cartella" << false;
}

void TestStatiBackup::nomiDellUtente()
{
    QFETCH(QString, nome);
    QFETCH(QString, stato);
    QFETCH(bool, resta);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    const QDir b(c.percorso(QStringLiteral("Backup")));
    scriviFile(b.filePath(QStringLiteral("mio/Archivio/x")), "nuovo");
    scriviFile(b.filePath(QStringLiteral(".mio.precedente/Archivio/x")), "vecchio, l'unica copia");
    QFile::remove(b.filePath(nome));
    if (!QFileInfo(b.filePath(nome)).isDir())
        pianta(c, stato, b.filePath(nome));
    const QString prima = tipo(b.path());
    const QStringList detto = RipresaArchivio::riprendi(c.cartella());
    QVERIFY2(detto.isEmpty(), qPrintable(detto.join(QLatin1Char('\n'))));
    QCOMPARE(leggiFile(b.filePath(QStringLiteral(".mio.precedente/Archivio/x"))), QByteArray("vecchio, l'unica copia"));
    QCOMPARE(leggiFile(b.filePath(QStringLiteral("mio/Archivio/x"))), QByteArray("nuovo"));
    if (resta)
        QCOMPARE(tipo(b.path()), prima);
    else
        QVERIFY(!QFileInfo::exists(b.filePath(nome)));
}

// "Crea Backup" into a folder where a file stands says so, and leaves the file.
void TestStatiBackup::creaSuUnFile()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    const QString dest = c.percorso(QStringLiteral("Altrove"));
    scriviFile(dest, "mio");
    QString e;
    QVERIFY(!BackupArchivio::CreaBackup(dest, QStringLiteral("7_1_1871_BK"), &e));
    QCOMPARE(e, QStringLiteral("Al posto della cartella Altrove c'è un file: il programma non lo usa e non lo elimina. Spostarlo "
                               "altrove (%1), poi ripetere l'operazione.")
                    .arg(QDir::toNativeSeparators(dest)));
    QCOMPARE(leggiFile(dest), QByteArray("mio"));
}

ZENTROVA_TEST_MAIN(TestStatiBackup)
#include "test_stati_backup.moc"
