#include "FileSicuroProva.h"
#include "core/ControlloArchivio.h"
#include "core/FileSicuro.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>

// The start's repair of the archive: a change's journal finished or undone, leftovers removed, the archive
// checked; nothing through a link.
class TestRipresaArchivio : public QObject
{
    Q_OBJECT
private slots:
    void giornaleAllAvvio_data();
    void giornaleAllAvvio();
    void nazionaleNonCorrispondente();
    void giornaleNonValido_data();
    void giornaleNonValido();
    void avanziRimossi();
    void cartelleCollegate_data();
    void cartelleCollegate();
    void inizioAttendeLeImpostazioni();
    void archivioNonValido_data();
    void archivioNonValido();
    void archivioRealeEVuoto();
    void giornaliDaParteNumerati();
};

void TestRipresaArchivio::giornaleAllAvvio_data()
{
    // What the folder holds when the next start finds the journal: which archive files and temporary files.
    QTest::addColumn<bool>("lottoNuovo");
    QTest::addColumn<bool>("nazionaleNuova");
    QTest::addColumn<bool>("lottoTemp");
    QTest::addColumn<bool>("nazionaleTemp");
    QTest::addColumn<int>("atteso"); // 1: new content, 0: old content, -1: reported, left as it is
    QTest::addColumn<int>("inizio"); // the start of the search interval the journal carries (a new draw); 0: none
    QTest::addColumn<bool>("salvato"); // the settings file took that start; only the journal's removal failed
    QTest::newRow("journal written, nothing renamed") << false << false << true << true << 1 << 0 << false;
    QTest::newRow("Lotto.dat renamed") << true << false << false << true << 1 << 0 << false;
    QTest::newRow("both renamed") << true << true << false << false << 1 << 0 << false;
    QTest::newRow("undone after a failed second rename") << false << false << false << true << 0 << 0 << false;
    QTest::newRow("Lotto.dat new, the other copy lost") << true << false << false << false << -1 << 0 << false;
    // A new draw: the journal waits for the settings file, which the start brings in line with the files.
    QTest::newRow("new draw, both renamed, settings not written") << true << true << false << false << 1 << 4243 << false;
    QTest::newRow("new draw, Lotto.dat renamed") << true << false << false << true << 1 << 4243 << false;
    QTest::newRow("new draw, undone") << false << false << false << true << 0 << 4243 << false;
    QTest::newRow("new draw, the other copy lost") << true << false << false << false << -1 << 4243 << false;
    QTest::newRow("new draw, settings written, journal not removed") << true << true << false << false << 1 << 4243 << true;
}

void TestRipresaArchivio::giornaleAllAvvio()
{
    QFETCH(bool, lottoNuovo);
    QFETCH(bool, nazionaleNuova);
    QFETCH(bool, lottoTemp);
    QFETCH(bool, nazionaleTemp);
    QFETCH(int, atteso);
    QFETCH(int, inizio);
    QFETCH(bool, salvato);
    QTemporaryDir d;
    const QString lotto = d.filePath("Archivio/Lotto.dat"), naz = d.filePath("Archivio/Nazionale.dat");
    const auto [vl, vn] = archivio(7441);
    const auto [nl, nn] = archivio(7442);
    const QByteArray ini = QByteArray("Spoglio=14\r\nEstrazioneIniziale=4242\r\nBackup=0\r\n").replace("4242", salvato ? "4243" : "4242");
    scriviFile(d.filePath("Impostazioni/Velmora.ini"), ini);
    // A change made whole, with a copy of its journal kept aside.
    scriviFile(lotto, vl);
    scriviFile(naz, vn);
    const QString giornale = ModificaArchivio::percorsoGiornale(lotto);
    QCOMPARE(giornale, d.filePath("Archivio.giornale"));
    s_guasto = "/Archivio.giornale"; // written, then not removed at the end
    s_volta = 2;
    FileSicuro::impostaGuasto(guasto);
    QCOMPARE(ModificaArchivio::sostituisci(lotto, nl, naz, nn, nullptr, inizio), QString());
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(QFile::exists(giornale));
    // The state of the interruption.
    scriviFile(lotto, lottoNuovo ? nl : vl);
    scriviFile(naz, nazionaleNuova ? nn : vn);
    if (lottoTemp)
        scriviFile(d.filePath("Archivio/LottoTemp"), nl);
    if (nazionaleTemp)
        scriviFile(d.filePath("Archivio/NazionaleTemp"), nn);
    const QStringList messaggi = RipresaArchivio::riprendi(d.path());
    // A change found whole, but for its journal, is settled silently; Nazionale.dat one record short is told too.
    QCOMPARE(messaggi.size(), atteso < 0 ? 2 : lottoNuovo && nazionaleNuova && (!inizio || salvato) ? 0 : 1);
    // The start of the interval follows the files where the change went forward, and only there.
    QCOMPARE(leggiFile(d.filePath("Impostazioni/Velmora.ini")),
             atteso == 1 && inizio ? QByteArray(ini).replace("4242", QByteArray::number(inizio)) : ini);
    QVERIFY(!QFile::exists(d.filePath("Velmora2.ini")));
    if (atteso >= 0) {
        QCOMPARE(leggiFile(lotto), atteso ? nl : vl);
        QCOMPARE(leggiFile(naz), atteso ? nn : vn);
        QVERIFY(!QFile::exists(giornale));
        QVERIFY(!QFile::exists(d.filePath("Archivio/LottoTemp")) && !QFile::exists(d.filePath("Archivio/NazionaleTemp")));
        QVERIFY(RipresaArchivio::riprendi(d.path()).isEmpty());
    } else {
        QVERIFY2(messaggi[0].contains(QLatin1String("ripristinare l'archivio da un backup")), qPrintable(messaggi[0]));
        QVERIFY(QFile::exists(giornale)); // told again at every start until the archive is restored
        QCOMPARE(RipresaArchivio::riprendi(d.path()), messaggi);
    }
}

void TestRipresaArchivio::nazionaleNonCorrispondente()
{
    QTemporaryDir d;
    const auto [l, n] = archivio(7442);
    scriviFile(d.filePath("Archivio/Lotto.dat"), l);
    scriviFile(d.filePath("Archivio/Nazionale.dat"), n);
    // Copies of a change cut short before its journal: nobody's, they go without a word.
    scriviFile(d.filePath("Archivio/LottoTemp"), l.left(500));
    scriviFile(d.filePath("Archivio/NazionaleTemp"), "x");
    QVERIFY(RipresaArchivio::riprendi(d.path()).isEmpty());
    QCOMPARE(QDir(d.filePath("Archivio")).entryList(QDir::Files), (QStringList{"Lotto.dat", "Nazionale.dat"}));
    // One record short, and a record dated another day: both told, never used silently.
    scriviFile(d.filePath("Archivio/Nazionale.dat"), n.left(2 * RecordNazionale::Dimensione));
    QStringList m = RipresaArchivio::riprendi(d.path());
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].contains(QStringLiteral("Nazionale.dat contiene 2 record, le 7442 estrazioni di Lotto.dat ne richiedono 3")),
             qPrintable(m[0]));
    scriviFile(d.filePath("Archivio/Nazionale.dat"), archivio(7442, 1).second);
    m = RipresaArchivio::riprendi(d.path());
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].contains(QStringLiteral("il record 1 porta la data 01/05/1891, la sua estrazione N° 7440 è del 21/05/1891")), qPrintable(m[0]));
}

// A journal the program did not write as it is: any path but the two archive files and their temporary
// copies, or a journal that cannot be read. A start changes nothing, inside Archivio or outside it; the
// journal is set aside and said to be damaged, and the next start does not read it again.
void TestRipresaArchivio::giornaleNonValido_data()
{
    QTest::addColumn<QByteArray>("giornale"); // "@" stands for the folder that holds the program folder
    QTest::addColumn<QString>("inveceDelFile"); // a pipe, or a sparse file of 100 GB
    const auto riga = [](const QByteArray &temporaneo, const QByteArray &file, const QByteArray &nuovo, const QByteArray &vecchio) {
        return temporaneo + '\t' + file + '\t' + QByteArray::number(nuovo.size()) + '\t'
             + QCryptographicHash::hash(nuovo, QCryptographicHash::Sha256).toHex() + '\t' + QByteArray::number(vecchio.size())
             + '\t' + QCryptographicHash::hash(vecchio, QCryptographicHash::Sha256).toHex() + '\n';
    };
    // Read as before, each journal would move "nuovo" from the outside temporary file over the outside file
    // and delete the temporary file: the lines naming the archive files find them already in place.
    const auto [l, n] = archivio(7441);
    const QByteArray lotto = riga("Archivio/LottoTemp", "Archivio/Lotto.dat", l, l);
    const QByteArray naz = riga("Archivio/NazionaleTemp", "Archivio/Nazionale.dat", n, n);
    const auto fuori = [&](const QByteArray &temporaneo, const QByteArray &file) { return riga(temporaneo, file, "nuovo", "vecchio"); };
    QTest::newRow("../ paths") << fuori("../fuori/temp", "../fuori/file") + naz << QString();
    QTest::newRow("absolute paths") << fuori("@/fuori/temp", "@/fuori/file") + naz << QString();
    QTest::newRow("through Archivio/..") << fuori("Archivio/../../fuori/temp", "Archivio/../../fuori/file") + naz << QString();
    QTest::newRow("an outside copy over an archive file") << lotto + fuori("@/fuori/temp", "Archivio/Nazionale.dat") << QString();
    QTest::newRow("another file of the program") << fuori("../fuori/temp", "Impostazioni/Velmora.ini") + naz << QString();
    QTest::newRow("Nazionale line outside") << lotto + fuori("../fuori/temp", "../fuori/file") << QString();
    QTest::newRow("a third line") << lotto + naz + fuori("../fuori/temp", "../fuori/file") << QString();
    QTest::newRow("a line after the interval's start")
        << lotto + naz + "EstrazioneIniziale\t5\n" + fuori("../fuori/temp", "../fuori/file") << QString();
    QTest::newRow("unreadable") << QByteArray("\x01\x02 not a journal\n") << QString();
    QTest::newRow("a pipe") << QByteArray() << "pipe";
    QTest::newRow("100 GB") << QByteArray() << "100 GB";
}

void TestRipresaArchivio::giornaleNonValido()
{
    QFETCH(QByteArray, giornale);
    QFETCH(QString, inveceDelFile);
    QTemporaryDir d;
    const QString p = d.filePath("programma");
    const auto [l, n] = archivio(7441);
    scriviFile(p + "/Archivio/Lotto.dat", l);
    scriviFile(p + "/Archivio/Nazionale.dat", n);
    scriviFile(p + "/Archivio/LottoTemp", "nuovo");
    scriviFile(p + "/Impostazioni/Velmora.ini", "vecchio");
    scriviFile(d.filePath("fuori/temp"), "nuovo");
    scriviFile(d.filePath("fuori/file"), "vecchio");
    const QString g = p + "/Archivio.giornale";
    if (inveceDelFile == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(g).constData(), 0600), 0);
    else if (!inveceDelFile.isEmpty()) {
        scriviFile(g, {});
        QVERIFY(QFile::resize(g, qint64(100) * 1024 * 1024 * 1024));
    } else
        scriviFile(g, QByteArray(giornale).replace('@', QFile::encodeName(d.path())));
    auto tutto = [&] {
        QMap<QString, QByteArray> m;
        for (const char *f : {"fuori/temp", "fuori/file", "programma/Archivio/Lotto.dat", "programma/Archivio/Nazionale.dat",
                              "programma/Impostazioni/Velmora.ini"})
            m[f] = leggiFile(d.filePath(f));
        return m;
    };
    const auto prima = tutto();
    const QStringList m = RipresaArchivio::riprendi(p);
    QCOMPARE(tutto(), prima);
    QCOMPARE(m.size(), 1);
    const QString perche = inveceDelFile.isEmpty() ? QString()
        : inveceDelFile == QLatin1String("pipe")
        ? QStringLiteral(" (Impossibile leggere Archivio.giornale: non è un file ordinario)")
        : QStringLiteral(" (Impossibile leggere Archivio.giornale: il file supera la dimensione massima di 64 KB)");
    QVERIFY2(m[0].contains(QStringLiteral("(Archivio.giornale) era danneggiato%1: non è stato usato e l'archivio è rimasto "
                                          "com'era").arg(perche)),
             qPrintable(m[0]));
    QVERIFY(!FileSicuro::esiste(g));
    QVERIFY(FileSicuro::esiste(g + ".danneggiato"));
    QVERIFY(RipresaArchivio::riprendi(p).isEmpty());
}

// What a cut-short run leaves goes at the next start; nothing else does, and a working folder stays while
// it could be the only copy of the archive.
void TestRipresaArchivio::avanziRimossi()
{
    QTemporaryDir d;
    const QString p = d.path();
    const auto [l, n] = archivio(7441);
    const QStringList avanzi{"ArchivioRipristino/Lotto.dat", "ArchivioTmp/Lotto.dat", ".Velmora.ini.nuovo", "Velmora2.ini",
                             "Contabilita2", "backupchk.txt", "Impostazioni/Serie2", "Impostazioni/Formazioni2",
                             "Impostazioni/Filen", "Impostazioni/.Contabilita.nuovo", "Archivio/.Lotto.dat.nuovo",
                             "Archivio/LottoTemp", "Backup/.1_1_2000_BK.nuovo/Archivio/Lotto.dat"};
    const QStringList restano{"Archivio/Lotto.dat", "Archivio/Nazionale.dat", "Impostazioni/Serie", "Impostazioni/Velmora.ini",
                              ".nascosto", "Backup/1_1_2000_BK/Archivio/Lotto.dat", "Backup/2_1_2000_BK/Archivio/Lotto.dat"};
    for (const QString &f : avanzi + restano)
        scriviFile(d.filePath(f), f == "Archivio/Lotto.dat" ? l : f == "Archivio/Nazionale.dat" ? n : f.toUtf8());
    // A backup swap cut between its renames: the old backup comes back.
    QVERIFY(QDir().rename(d.filePath("Backup/2_1_2000_BK"), d.filePath("Backup/.2_1_2000_BK.precedente")));
    QStringList m = RipresaArchivio::riprendi(p);
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].contains(QStringLiteral("2_1_2000_BK")), qPrintable(m[0]));
    for (const QString &f : avanzi)
        QVERIFY2(!QFileInfo::exists(d.filePath(f)), qPrintable(f));
    for (const char *c : {"ArchivioRipristino", "ArchivioTmp", "Backup/.1_1_2000_BK.nuovo", "Backup/.2_1_2000_BK.precedente"})
        QVERIFY2(!QFileInfo::exists(d.filePath(QLatin1String(c))), c);
    for (const QString &f : restano)
        QVERIFY2(QFileInfo::exists(d.filePath(f)), qPrintable(f));
    // Without the archive folder a working folder may hold the only archive: it stays.
    scriviFile(d.filePath("ArchivioTmp/Lotto.dat"), l);
    QVERIFY(QDir(d.filePath("Archivio")).removeRecursively());
    RipresaArchivio::riprendi(p);
    QVERIFY(QFileInfo::exists(d.filePath("ArchivioTmp/Lotto.dat")));
}
// Archivio or Impostazioni a link to a folder elsewhere: the start names the link and uses nothing
// through it, and its repair works only in the program folder's real folders. The folder the link
// points to stays byte for byte, whatever a cut-short run seems to have left there; a journal waits for
// a real Archivio folder, and a new draw's journal for a real Impostazioni folder.
void TestRipresaArchivio::cartelleCollegate_data()
{
    QTest::addColumn<QString>("collegata");
    QTest::addColumn<bool>("giornale");   // a new draw's change cut short, its journal waiting
    QTest::addColumn<bool>("precedente"); // a folder swap cut short: ArchivioPrecedente beside
    QTest::newRow("Archivio, a journal waiting") << "Archivio" << true << false;
    QTest::newRow("Archivio, leftovers without a journal") << "Archivio" << false << false;
    QTest::newRow("Archivio, the previous folder beside") << "Archivio" << false << true;
    QTest::newRow("Impostazioni, leftovers") << "Impostazioni" << false << false;
    QTest::newRow("Impostazioni, a new draw's journal") << "Impostazioni" << true << false;
}

void TestRipresaArchivio::cartelleCollegate()
{
    QFETCH(QString, collegata);
    QFETCH(bool, giornale);
    QFETCH(bool, precedente);
    QTemporaryDir d;
    const QString p = d.filePath("programma"), fuori = d.filePath("fuori");
    const QString lotto = p + "/Archivio/Lotto.dat", naz = p + "/Archivio/Nazionale.dat";
    const auto [vl, vn] = archivio(7441);
    const auto [nl, nn] = archivio(7442);
    scriviFile(lotto, vl);
    scriviFile(naz, vn);
    scriviFile(p + "/Impostazioni/Velmora.ini", "EstrazioneIniziale=4242\r\n");
    if (giornale) // done but for the settings file: the journal stays
        QCOMPARE(ModificaArchivio::sostituisci(lotto, nl, naz, nn, nullptr, 4243), QString());
    // What a cut-short run leaves in each folder.
    for (const char *f : {"Archivio/.Lotto.dat.nuovo", "Impostazioni/Serie2", "Impostazioni/Formazioni2", "Impostazioni/Filen",
                          "Impostazioni/.Velmora.ini.nuovo", "Impostazioni/.Contabilita.nuovo"})
        scriviFile(p + '/' + QLatin1String(f), f);
    if (collegata == QLatin1String("Archivio")) {
        // The journal's moment before the renames: the new files beside the old ones.
        scriviFile(lotto, vl);
        scriviFile(naz, vn);
        scriviFile(p + "/Archivio/LottoTemp", nl);
        scriviFile(p + "/Archivio/NazionaleTemp", nn);
    }
    if (precedente)
        scriviFile(p + "/ArchivioPrecedente/Sotto/dato.txt", "s");
    QVERIFY(QDir().rename(p + '/' + collegata, fuori));
    QVERIFY(QFile::link(fuori, p + '/' + collegata));
    const auto prima = impronte(fuori);
    const QStringList m = RipresaArchivio::riprendi(p);
    QCOMPARE(impronte(fuori), prima);
    QVERIFY(QFileInfo(p + '/' + collegata).isSymLink());
    QCOMPARE(QFile::exists(p + "/Archivio.giornale"), giornale);
    QVERIFY2(m.value(0).startsWith(QStringLiteral("La cartella %1 è un collegamento a %2: il programma lavora solo sulle "
                                                  "cartelle che stanno nella sua cartella")
                                       .arg(collegata, fuori)),
             qPrintable(m.join('|')));
    if (collegata == QLatin1String("Archivio")) {
        QCOMPARE(m.size(), 1);
        if (precedente)
            QCOMPARE(leggiFile(p + "/ArchivioPrecedente/Sotto/dato.txt"), QByteArray("s"));
    } else {
        // The archive's change is finished in the real Archivio folder; the settings are not written.
        QCOMPARE(m.size(), 1);
        QCOMPARE(leggiFile(lotto), giornale ? nl : vl);
        QVERIFY(!QFile::exists(p + "/Archivio/.Lotto.dat.nuovo"));
    }
}

// A new draw's start of the search interval waits in the journal until the settings file holds it: the
// journal never goes while its change is not in place; a change made meanwhile carries the start, also
// when it fails; a start that cannot write the settings file says so and keeps the journal; the next one
// writes it.
void TestRipresaArchivio::inizioAttendeLeImpostazioni()
{
    QTemporaryDir d;
    const QString lotto = d.filePath("Archivio/Lotto.dat"), naz = d.filePath("Archivio/Nazionale.dat");
    const QString ini = d.filePath("Impostazioni/Velmora.ini"), giornale = ModificaArchivio::percorsoGiornale(lotto);
    const auto [vl, vn] = archivio(7441);
    const auto [nl, nn] = archivio(7442);
    const auto [ml, mn] = archivio(7443);
    const QByteArray impostazioni = "EstrazioneIniziale=4242\r\nSpoglio=14\r\n";
    scriviFile(ini, impostazioni);
    scriviFile(lotto, vl);
    scriviFile(naz, vn);
    // Stored; the settings file did not take the start.
    QCOMPARE(ModificaArchivio::sostituisci(lotto, nl, naz, nn, nullptr, 4243), QString());
    QVERIFY(QFile::exists(giornale));
    scriviFile(lotto, vl); // as though the change were still to be finished
    ModificaArchivio::concludi(lotto);
    QVERIFY(QFile::exists(giornale));
    scriviFile(lotto, nl);
    // A change that fails, then one that succeeds: the start still waits.
    s_guasto = "/Nazionale.dat";
    s_volta = 0;
    FileSicuro::impostaGuasto(guasto);
    QVERIFY(!ModificaArchivio::sostituisci(lotto, ml, naz, mn).isEmpty());
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(leggiFile(lotto), nl);
    QVERIFY(QFile::exists(giornale));
    QCOMPARE(ModificaArchivio::sostituisci(lotto, ml, naz, mn), QString());
    QVERIFY(QFile::exists(giornale));
    // A start whose settings write fails (a folder in the place of the temporary file).
    QVERIFY(QDir().mkpath(d.filePath("Velmora2.ini")));
    QStringList m = RipresaArchivio::riprendi(d.path());
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].startsWith(QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata "
                                            "(estrazione N° 4243) non è stato salvato nel file delle impostazioni: "))
                 && m[0].endsWith(QStringLiteral("\nSarà salvato al prossimo avvio del programma.")),
             qPrintable(m[0]));
    QCOMPARE(leggiFile(ini), impostazioni);
    QVERIFY(QFile::exists(giornale));
    QCOMPARE(leggiFile(lotto), ml);
    QCOMPARE(leggiFile(naz), mn);
    // The next start writes it.
    QVERIFY(QDir().rmdir(d.filePath("Velmora2.ini")));
    m = RipresaArchivio::riprendi(d.path());
    QCOMPARE(m, QStringList{QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata "
                                           "(estrazione N° 4243), che non era stato salvato, è stato salvato ora nel file "
                                           "delle impostazioni.")});
    QCOMPARE(leggiFile(ini), QByteArray(impostazioni).replace("4242", "4243"));
    QVERIFY(!QFile::exists(giornale));
    QVERIFY(RipresaArchivio::riprendi(d.path()).isEmpty());
    QCOMPARE(leggiFile(lotto), ml);
}

// Draws a start finds out of order, dated in the future or with numbers out of range, a number twice on
// one wheel, a draw without any wheel, a Nazionale record out of range: whatever a restore refuses, one
// message, naming the first of them, and the archive untouched. The computer's date is the day before the
// last draw of the fixture (22/05/1891), which a day's margin still takes.
void TestRipresaArchivio::archivioNonValido_data()
{
    QTest::addColumn<int>("estrazione");
    QTest::addColumn<QVector<int>>("giornoMeseAnno"); // empty: the date stays
    QTest::addColumn<int>("numero");  // set as Bari's first number; 0: it stays
    QTest::addColumn<bool>("ripeti"); // Bari's second number the same as the first
    QTest::addColumn<bool>("senzaRuote"); // every number 0
    QTest::addColumn<int>("nazionale"); // set as the first number of the draw's Nazionale record; 0: it stays
    QTest::addColumn<QString>("messaggio");
    auto riga = [](const char *nome, int n, QVector<int> data, int numero, bool ripeti, int nazionale, const QString &m,
                   bool senzaRuote = false) {
        QTest::newRow(nome) << n << data << numero << ripeti << senzaRuote << nazionale << m;
    };
    riga("number 91", 7000, {}, 91, false, 0, QStringLiteral("l'estrazione N° 7000 contiene numeri fuori dall'intervallo da 0 a 90"));
    riga("negative number", 12, {}, -3, false, 0, QStringLiteral("l'estrazione N° 12 contiene numeri fuori"));
    riga("a date before the previous one", 7441, {7, 1, 1871}, 0, false, 0,
         QStringLiteral("l'estrazione N° 7441 del 07/01/1871 non segue la precedente"));
    riga("the date of the previous one", 7441, {21, 5, 1891}, 0, false, 0,
         QStringLiteral("l'estrazione N° 7441 del 21/05/1891 non segue la precedente (N° 7440 del 21/05/1891)"));
    riga("no such date", 300, {31, 2, 1872}, 0, false, 0, QStringLiteral("l'estrazione N° 300 non ha una data valida (31/02/1872)"));
    riga("a number twice on a wheel", 500, {}, 17, true, 0,
         QStringLiteral("l'estrazione N° 500 del 20/05/1872 ripete un numero sulla ruota di Bari (numero 17)"));
    riga("Nazionale 91", 7441, {}, 0, false, 91,
         QStringLiteral("Nazionale.dat: il record 2 contiene numeri fuori dall'intervallo da 0 a 90 (91)"));
    riga("two days after today", 7441, {23, 5, 1891}, 0, false, 0,
         QStringLiteral("l'estrazione N° 7441 del 23/05/1891 è posteriore alla data di oggi (21/05/1891)"));
    riga("in 2036, older draws after it", 300, {1, 8, 2036}, 0, false, 0,
         QStringLiteral("l'estrazione N° 300 del 01/08/2036 è posteriore alla data di oggi (21/05/1891)"));
    riga("no wheel drawn", 500, {}, 0, false, 0,
         QStringLiteral("l'estrazione N° 500 del 20/05/1872 non ha nessuna ruota estratta (tutti i numeri sono 0)"), true);
}

void TestRipresaArchivio::archivioNonValido()
{
    QFETCH(int, estrazione);
    QFETCH(QVector<int>, giornoMeseAnno);
    QFETCH(int, numero);
    QFETCH(bool, ripeti);
    QFETCH(bool, senzaRuote);
    QFETCH(int, nazionale);
    QFETCH(QString, messaggio);
    ControlloArchivio::impostaOggi(QDate(1891, 5, 21));
    const auto oggiVero = qScopeGuard([] { ControlloArchivio::impostaOggi({}); });
    QTemporaryDir d;
    auto [l, n] = archivio(7441);
    auto cambia = [&](int k, const std::function<void(RecordEstrazione &)> &f) {
        RecordEstrazione r;
        r.leggiDa(l.constData() + (k - 1) * RecordEstrazione::Dimensione);
        f(r);
        r.scriviIn(l.data() + (k - 1) * RecordEstrazione::Dimensione);
    };
    cambia(estrazione, [&](RecordEstrazione &r) {
        if (!giornoMeseAnno.isEmpty()) {
            r.Giorno = qint16(giornoMeseAnno[0]);
            r.Mese = qint16(giornoMeseAnno[1]);
            r.Anno = qint16(giornoMeseAnno[2]);
        }
        if (numero)
            r.setNumero(1, 1, qint16(numero));
        if (ripeti)
            r.setNumero(2, 1, qint16(numero));
        if (senzaRuote) // the fixture draws Venezia alone
            for (int p = 1; p <= PosizioniRuota; ++p)
                r.setNumero(p, NumeroRuote, 0);
    });
    if (nazionale) {
        RecordNazionale rn;
        const qint64 o = qint64(estrazione - 7440) * RecordNazionale::Dimensione;
        rn.leggiDa(n.constData() + o);
        rn.Numeri[0] = qint16(nazionale);
        rn.scriviIn(n.data() + o);
    }
    // A second fault further on is not told: one message, the first draw concerned.
    if (estrazione < 7441)
        cambia(7441, [](RecordEstrazione &r) { r.setNumero(2, 2, 95); });
    scriviFile(d.filePath("Archivio/Lotto.dat"), l);
    scriviFile(d.filePath("Archivio/Nazionale.dat"), n);
    const QStringList m = RipresaArchivio::riprendi(d.path());
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].contains(messaggio), qPrintable(m[0]));
    QVERIFY2(m[0].contains(QStringLiteral("L'archivio non è stato modificato")) || m[0].contains(QStringLiteral("ruota Nazionale")),
             qPrintable(m[0]));
    QCOMPARE(leggiFile(d.filePath("Archivio/Lotto.dat")), l);
    QCOMPARE(leggiFile(d.filePath("Archivio/Nazionale.dat")), n);
}

// The shipped archive passes the start's check, its old draws with wheels not drawn included; an
// archive folder that holds no draw yet is left to the user; a missing one, and a Lotto.dat cut in
// the middle of a record, are told.
void TestRipresaArchivio::archivioRealeEVuoto()
{
    const QByteArray l = leggiFile(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Lotto.dat"));
    const QByteArray n = leggiFile(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Nazionale.dat"));
    QCOMPARE(l.size(), 10913 * RecordEstrazione::Dimensione);
    QCOMPARE(ControlloArchivio::esamina(l, n), QString());
    QTemporaryDir d;
    scriviFile(d.filePath("Archivio/Lotto.dat"), l);
    scriviFile(d.filePath("Archivio/Nazionale.dat"), n);
    QCOMPARE(RipresaArchivio::riprendi(d.path()), QStringList());
    scriviFile(d.filePath("Archivio/Lotto.dat"), l + "abc");
    QStringList m = RipresaArchivio::riprendi(d.path());
    QCOMPARE(m.size(), 1);
    QVERIFY2(m[0].contains(QStringLiteral("Lotto.dat: la lunghezza (1156781 byte) non è un multiplo di 106")), qPrintable(m[0]));
    QVERIFY(QFile::remove(d.filePath("Archivio/Lotto.dat")) && QFile::remove(d.filePath("Archivio/Nazionale.dat")));
    QCOMPARE(RipresaArchivio::riprendi(d.path()), QStringList());
    QVERIFY(QDir(d.filePath("Archivio")).removeRecursively());
    m = RipresaArchivio::riprendi(d.path());
    QCOMPARE(m, QStringList{QStringLiteral("La cartella Archivio non esiste: l'archivio delle estrazioni è vuoto.\n"
                                           "Ripristinare l'archivio da un backup o prelevarlo dal Web.")});
}

// A damaged journal set aside never takes the place of one set aside before: the first keeps its name,
// the next ones are numbered.
void TestRipresaArchivio::giornaliDaParteNumerati()
{
    QTemporaryDir d;
    const auto [l, n] = archivio(7441);
    scriviFile(d.filePath("Archivio/Lotto.dat"), l);
    scriviFile(d.filePath("Archivio/Nazionale.dat"), n);
    const QString g = d.filePath("Archivio.giornale");
    for (int i = 0; i < 3; ++i) {
        scriviFile(g, QByteArray("danneggiato ") + QByteArray::number(i));
        const QStringList m = RipresaArchivio::riprendi(d.path());
        const QString nome = i == 0 ? QStringLiteral("Archivio.giornale.danneggiato") : QStringLiteral("Archivio.giornale.danneggiato.%1").arg(i);
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].endsWith(QStringLiteral("messo da parte come %1.").arg(nome)), qPrintable(m[0]));
        QVERIFY(!FileSicuro::esiste(g));
    }
    QCOMPARE(leggiFile(g + ".danneggiato"), QByteArray("danneggiato 0"));
    QCOMPARE(leggiFile(g + ".danneggiato.1"), QByteArray("danneggiato 1"));
    QCOMPARE(leggiFile(g + ".danneggiato.2"), QByteArray("danneggiato 2"));
}

QTEST_APPLESS_MAIN(TestRipresaArchivio)
#include "test_ripresa_archivio.moc"
