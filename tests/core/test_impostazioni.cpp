/*
 * Checks how the settings file Impostazioni/Velmora.ini is read into a Stato, how single lines of
 * it are rewritten, and what happens when it is missing, unreadable or incomplete. Apart from the
 * Cp1252 check, each test creates a CartellaProva first, arranges the file there, runs the
 * Impostazioni functions and compares the state, the bytes on disk and the messages. Much of the
 * state is the single Stato that App() returns and the tests share, so a test sets the fields it
 * relies on before it loads. The last tests read the file again into a fresh Stato, so that a
 * value found there can only have come from the file.
 */
#include "CartellaProva.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "core/Impostazioni.h"
#include "core/OpzioniLogica.h"
#include "core/Stato.h"
#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <sys/stat.h>

// Qt Test runs the private slots in the order they are declared and pairs each slot with the one
// of the same name ending in _data, running it once per row. Renaming one of a pair without the
// other leaves the test without its rows.
class TestImpostazioni : public QObject
{
    Q_OBJECT
private slots:
    void lettura_data();
    void lettura();
    void centounesimoLinkIgnorato();
    void chiaveRipetutaPrendeUltima();
    void riscritturaAureaCrLf();
    void riscritturaFallitaLasciaIlFile();
    void fileMancante();
    void cp1252();
    void autoBackupDalSegnoNonDalFile();
    void scritturaEntroIlLimite_data();
    void scritturaEntroIlLimite();
    void illeggibileMessoDaParte_data();
    void illeggibileMessoDaParte();
    void fileCompletatoAllAvvio_data();
    void fileCompletatoAllAvvio();
    void marcaUtf8_data();
    void marcaUtf8();
};

// Each row gives the text of a file, the name of the field to look at and that field written out
// as text. The expected text is often a value that lettura() set beforehand: 77 or 5 there means
// that the line was not taken and the state kept what it had.
void TestImpostazioni::lettura_data()
{
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("start") << QByteArray("EstrazioneIniziale=8500") << "inizio" << "8500";
    // A key with its "=" but no value counts as present: the start becomes 0, not the 77 that a
    // line not recognised would leave.
    QTest::newRow("start empty") << QByteArray("EstrazioneIniziale=") << "inizio" << "0";
    QTest::newRow("wrong case") << QByteArray("estrazioneiniziale=8500") << "inizio" << "77";
    QTest::newRow("leading blank") << QByteArray(" EstrazioneIniziale=8500") << "inizio" << "77";
    // A line is the key's only with its "=": any other character after the key is no separator.
    QTest::newRow("another separator") << QByteArray("EstrazioneIniziale:123") << "inizio" << "77";
    QTest::newRow("no separator") << QByteArray("EstrazioneIniziale4242") << "inizio" << "77";
    // The literal is in two pieces because a hexadecimal escape takes in every hexadecimal digit
    // that follows: with "\xBF" joined to "EstrazioneIniziale" the E would become part of the
    // escape.
    QTest::newRow("byte-order mark first") << QByteArray("\xEF\xBB\xBF" "EstrazioneIniziale=8500") << "inizio" << "8500";
    // The three parts are the flag before the comma, the colour after it, and the text kept for
    // the whole setting.
    QTest::newRow("sfondo 0,255") << QByteArray("Sfondo=0,255") << "sfondo" << "0|255|0,255";
    // A colour that is no number gives way to 15790320, while the flag before the comma is still
    // taken. The kept text is made from the colour in use, so "rosso" does not survive in it.
    QTest::newRow("sfondo 1,bad") << QByteArray("Sfondo=1,rosso") << "sfondo" << "1|15790320|1,15790320";
    QTest::newRow("immagine empty") << QByteArray("Immagine=") << "immagine" << "";
    QTest::newRow("immagine") << QByteArray("Immagine=C:\\foto.bmp") << "immagine" << "C:\\foto.bmp";
    QTest::newRow("spoglio") << QByteArray("Spoglio=14") << "spoglio" << "14";
    QTest::newRow("spoglio bad") << QByteArray("Spoglio=molti") << "spoglio" << "5";
    QTest::newRow("punto text") << QByteArray("10Punto=15") << "punto" << "15";
    // Two lines in one row, joined by their own line end. The upper margin is kept as text and the
    // left one as a number, which is why lettura() converts only the second.
    QTest::newRow("margins") << QByteArray("Margine210sup=1269\r\nMargine210sin=-28") << "margini" << "1269|-28";
    // The blank at the end of the address is expected to be gone after the reading.
    QTest::newRow("server") << QByteArray("ServerArchivio=https://srv.example/zentrova ") << "server" << "https://srv.example/zentrova";
    QTest::newRow("server empty") << QByteArray("ServerArchivio=") << "server" << "";
    // Unlike the start or Spoglio, a missing server line does not keep the earlier value:
    // lettura() sets an old address first, and it must be cleared here just as by an empty line.
    QTest::newRow("server absent") << QByteArray("Backup=0") << "server" << "";
}

void TestImpostazioni::lettura()
{
    QFETCH(QByteArray, riga);
    QFETCH(QString, campo);
    QFETCH(QString, atteso);
    CartellaProva c;
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), riga + "\r\n");
    Stato &s = App();
    // App() still holds what earlier rows and tests left in it. These values differ from what the
    // rows write for the same key, save the background colour, so a field left alone can be told
    // from one that was read.
    s.EstrazioneIniziale = 77;
    s.QuantitaSpoglio = 5;
    s.ColoreSfondo = 15790320;
    s.ImmagineSfondo = QStringLiteral("vecchia");
    s.ServerArchivio = QStringLiteral("http://vecchio.example/");
    Impostazioni::CaricaIniIn(s, Impostazioni::percorsoIni());
    QString valore;
    if (campo == "inizio") valore = QString::number(s.EstrazioneIniziale);
    else if (campo == "sfondo") valore = QStringLiteral("%1|%2|%3").arg(int(s.VisualizzaImmagine)).arg(s.ColoreSfondo).arg(s.SfondoTesto);
    else if (campo == "immagine") valore = s.ImmagineSfondo;
    else if (campo == "spoglio") valore = QString::number(s.QuantitaSpoglio);
    else if (campo == "punto") valore = s.DimensioneMarcatore;
    else if (campo == "margini") valore = s.MargineSuperiore + "|" + QString::number(s.MargineSinistro);
    else if (campo == "server") valore = s.ServerArchivio;
    QCOMPARE(valore, atteso);
}

// Puts 101 links in the file: "zero" and then l1 to l100. The first lands at index 0 and l99 at
// index 99, the last place checked, so l100 is the one too many and must neither overwrite an
// earlier link nor disturb the reading.
void TestImpostazioni::centounesimoLinkIgnorato()
{
    CartellaProva c;
    QByteArray dati = "Link=zero\r\n";
    // The [Web] line comes only after l50, so links above and below it must be numbered in one
    // run. Were the heading counted as a link, or the lines above it skipped, index 99 would not
    // hold l99.
    for (int i = 1; i < 101; ++i)
        dati += "Link=l" + QByteArray::number(i) + "\r\n" + (i == 50 ? "[Web]\r\n" : "");
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), dati);
    Stato &s = App();
    Impostazioni::CaricaIniIn(s, Impostazioni::percorsoIni());
    QCOMPARE(s.LinkWeb[0], QStringLiteral("zero"));
    QCOMPARE(s.LinkWeb[99], QStringLiteral("l99"));
}

// Where a key is repeated the later line wins, for the value returned as well as for the state.
// CaricaIniIn returns the text of Backup, "0" here from the second line. The last line ends in a
// bare line feed, which must be accepted as a line end too.
void TestImpostazioni::chiaveRipetutaPrendeUltima()
{
    CartellaProva c;
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), "Backup=1\r\nBackup=0\r\nSpoglio=3\r\nSpoglio=9\n");
    Stato &s = App();
    QCOMPARE(Impostazioni::CaricaIniIn(s, Impostazioni::percorsoIni()), QStringLiteral("0"));
    QCOMPARE(int(s.QuantitaSpoglio), 9);
}

void TestImpostazioni::riscritturaAureaCrLf()
{
    CartellaProva c;
    // The file mixes line ends, has none after its last line and holds the byte 0x80 in a line
    // that is no setting. The rewrite makes all line ends CR LF and adds the last one, but the
    // other lines must come back byte for byte and in the same order.
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"),
             "EstrazioneIniziale=10704\r\nRitardatari=x\nSfondo=1,255\r\n[Web]\r\nLink=http://a\r\nzz unknown \x80\r\nBackup=1");
    // DecrementaRicerca subtracts nothing: it saves the number the state holds. The file says
    // 10704 and the state 10705, and 10705 is what must be found in the file afterwards.
    App().EstrazioneIniziale = 10705;
    QVERIFY(Impostazioni::DecrementaRicerca());
    QVERIFY(Impostazioni::Riscrivi({{QStringLiteral("Backup"), QStringLiteral("0")}}));
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")),
             QByteArray("EstrazioneIniziale=10705\r\nRitardatari=x\r\nSfondo=1,255\r\n[Web]\r\nLink=http://a\r\nzz unknown \x80\r\nBackup=0\r\n"));
    // The temporary file is written in the program folder itself, not in Impostazioni, and must be
    // gone once the new content is in place.
    QVERIFY(!QFile::exists(c.percorso(QStringLiteral("Velmora2.ini"))));
    // A key without a line is not added, and the change is not reported as saved.
    const QByteArray prima = c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    QString errore;
    QVERIFY(!Impostazioni::Riscrivi({{QStringLiteral("Spoglio"), QStringLiteral("14")}}, &errore));
    QVERIFY2(errore.startsWith(QStringLiteral("Impossibile salvare Velmora.ini: manca la riga Spoglio")), qPrintable(errore));
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), prima);
}

// A rewrite goes to the temporary file first and only then takes the place of the settings file.
// With a folder standing at the temporary name the first step fails, so the save must report
// failure before the settings file has been touched.
void TestImpostazioni::riscritturaFallitaLasciaIlFile()
{
    CartellaProva c;
    const QByteArray prima = c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    QDir().mkpath(c.percorso(QStringLiteral("Velmora2.ini"))); // the temporary file cannot be written
    App().EstrazioneIniziale = 5;
    QVERIFY(!Impostazioni::DecrementaRicerca());
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), prima);
}

// CaricaIniIn alone makes no file: it returns an empty text and leaves the state as it was, and a
// save afterwards fails without creating one. Writing a file with the defaults is the work of
// CaricaIniOPredefinite, tested further down.
void TestImpostazioni::fileMancante()
{
    CartellaProva c;
    QFile::remove(c.percorso(QStringLiteral("Impostazioni/Velmora.ini")));
    Stato &s = App();
    s.EstrazioneIniziale = 12;
    QCOMPARE(Impostazioni::CaricaIniIn(s, Impostazioni::percorsoIni()), QString());
    QCOMPARE(s.EstrazioneIniziale, 12);
    QVERIFY(!Impostazioni::DecrementaRicerca());
    QVERIFY(!QFile::exists(c.percorso(QStringLiteral("Impostazioni/Velmora.ini"))));
}

// The first three bytes are the euro sign, Ÿ and à in Windows-1252. The byte 0x81 has no character
// there and is kept as U+0081, so that decoding and encoding give back the same four bytes. A
// character the code page lacks, such as ā, is written as a question mark.
void TestImpostazioni::cp1252()
{
    const QByteArray b("\x80\x9f\xe0\x81", 4);
    const QString t = Cp1252::decodifica(b);
    QCOMPARE(t, QString::fromUtf8("€Ÿà\u0081"));
    QCOMPARE(Cp1252::codifica(t), b);
    QCOMPARE(Cp1252::codifica(QString::fromUtf8("ā")), QByteArray("?"));
}

// CommutaAutoBackup turns round the flag in the state and writes the result. From false the first
// call writes 1, so the file looks unchanged, and the second writes 0. Had it turned round the
// value in the file, the first call would already have written 0.
void TestImpostazioni::autoBackupDalSegnoNonDalFile()
{
    CartellaProva c;
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), "Backup=1\r\n[Web]\r\n");
    App().AutoBackup = false; // the check mark, whatever the file says
    QVERIFY(Impostazioni::CommutaAutoBackup());
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), QByteArray("Backup=1\r\n[Web]\r\n"));
    QVERIFY(Impostazioni::CommutaAutoBackup());
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), QByteArray("Backup=0\r\n[Web]\r\n"));
    QVERIFY(!App().AutoBackup);
}

// Every writer holds the file to the limit the start reads: what would pass it is refused, and the
// file stays as it was.
void TestImpostazioni::scritturaEntroIlLimite_data()
{
    QTest::addColumn<QString>("scrittore");
    QTest::addColumn<qint64>("dimensione"); // of the file the writer would write
    // The limit is taken from the constant the program uses, so the rows stay on either side of
    // the boundary if it changes. Exactly the limit must be accepted, one byte more refused.
    const qint64 limite = FileSicuro::Massimo::Impostazioni;
    QTest::newRow("whole lines, at the limit") << "righe" << limite;
    QTest::newRow("whole lines, one byte over") << "righe" << limite + 1;
    QTest::newRow("a key rewritten, at the limit") << "chiave" << limite;
    QTest::newRow("a key rewritten, one byte over") << "chiave" << limite + 1;
}

void TestImpostazioni::scritturaEntroIlLimite()
{
    QFETCH(QString, scrittore);
    QFETCH(qint64, dimensione);
    CartellaProva c;
    const QByteArray prima = "Backup=0\r\nImmagine=\r\n";
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), prima);
    QString errore;
    bool ok = false;
    if (scrittore == QLatin1String("righe")) {
        // The 14 bytes taken off are the 12 of "Ritardatari=" and the 2 of the line end the writer
        // adds, so the file comes to exactly the size wanted.
        const QString lunga = QStringLiteral("Ritardatari=") + QString(dimensione - 14, QLatin1Char('x'));
        ok = Impostazioni::ScriviRighe(Impostazioni::percorsoIni(), Impostazioni::percorsoTemporaneo(), {lunga}, &errore);
    } else {
        // The file is 21 bytes long with its Immagine value empty, so a value of the wanted size
        // less 21 fills it up exactly. This holds because each letter takes one byte in the file.
        const QString immagine(dimensione - qint64(prima.size()), QLatin1Char('i'));
        ok = Impostazioni::Riscrivi({{QStringLiteral("Immagine"), immagine}}, &errore);
    }
    const bool entra = dimensione <= FileSicuro::Massimo::Impostazioni;
    QCOMPARE(ok, entra);
    if (entra) {
        QCOMPARE(QFileInfo(Impostazioni::percorsoIni()).size(), dimensione);
        // The variable ok is used again here: leggiRighe sets it during the call on the left, and
        // it is looked at only afterwards, on the right of the &&.
        QVERIFY(Impostazioni::leggiRighe(Impostazioni::percorsoIni(), &ok).size() > 0 && ok); // the start reads it
    } else {
        QCOMPARE(errore, QStringLiteral("Impossibile salvare Velmora.ini: il file supererebbe la dimensione massima di 1 MB"));
        QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), prima);
    }
    // No file may remain in the program folder itself, hidden ones included, whether the write was
    // accepted or refused: a temporary file left behind would show up here.
    QCOMPARE(QDir(c.cartella()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A settings file the start cannot read is set aside, numbered after earlier ones, and one with the
// defaults takes its place: the state holds the defaults and every rewrite works again. Nothing is
// moved through a linked folder. A missing file is written with the defaults (its folder made first);
// where nothing can be made, a save says why.
void TestImpostazioni::illeggibileMessoDaParte_data()
{
    // The type picks the way the test spoils the file, and its wording matters: the test looks for
    // "mancante" at the start, "senza cartella" within and "disco pieno" at the end. The last
    // column is the cause expected in the message. Where it stops at an open bracket, the test
    // compares only the beginning and checks the closing words apart.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("giaDaParte"); // files set aside before
    QTest::addColumn<QString>("perche");
    const QString oltre = QStringLiteral("Impossibile leggere Velmora.ini: il file supera la dimensione massima di 1 MB");
    const QString nonOrdinario = QStringLiteral("Impossibile leggere Velmora.ini: non è un file ordinario");
    QTest::newRow("34 links of 32,000 characters") << "oltre" << 0 << oltre;
    QTest::newRow("after two set aside before") << "oltre" << 2 << oltre;
    QTest::newRow("pipe") << "pipe" << 0 << nonOrdinario;
    QTest::newRow("folder") << "cartella" << 0 << nonOrdinario;
    QTest::newRow("link to a file outside") << "collegamento" << 0
                                            << QStringLiteral("Impossibile leggere Velmora.ini: è un collegamento");
    QTest::newRow("Impostazioni a link") << "cartella collegata" << 0 << oltre;
    // Read whole, but without the lines the writers rewrite: every change would be lost.
    const QString nessuna = QStringLiteral("il file Velmora.ini non contiene nessuna delle impostazioni del programma");
    QTest::newRow("empty") << "vuoto" << 0 << nessuna;
    QTest::newRow("NUL bytes") << "nul" << 0 << nessuna;
    QTest::newRow("random bytes") << "casuale" << 1 << nessuna;
    // Missing: a real folder gets a file with the defaults; without one nothing is made, and a save says why.
    QTest::newRow("missing") << "mancante" << 0
                             << QStringLiteral("Il file delle impostazioni Velmora.ini non c'era: è stato creato con le "
                                               "impostazioni predefinite.");
    QTest::newRow("missing, the disk full") << "mancante, disco pieno" << 0
                                            << QStringLiteral("Il file delle impostazioni Velmora.ini non c'è e non è stato "
                                                              "possibile crearlo (");
    QTest::newRow("no Impostazioni folder") << "mancante, senza cartella" << 0
                                            << QStringLiteral("La cartella Impostazioni e il file delle impostazioni "
                                                              "Velmora.ini non c'erano: sono stati creati, con le "
                                                              "impostazioni predefinite.");
    QTest::newRow("no Impostazioni folder, the disk full") << "mancante, senza cartella, disco pieno" << 0
                                                          << QStringLiteral("Il file delle impostazioni Velmora.ini non c'è "
                                                                            "e non è stato possibile crearlo (");
    QTest::newRow("a file at Impostazioni") << "file al posto della cartella" << 0
                                            << QStringLiteral("Impossibile leggere Velmora.ini: al posto della cartella "
                                                              "Impostazioni c'è un file (%1). Spostarlo altrove, creare al suo "
                                                              "posto la cartella Impostazioni e riavviare il programma.");
    // A file lacking only some of them keeps what it has (fileCompletatoAllAvvio).
}

void TestImpostazioni::illeggibileMessoDaParte()
{
    QFETCH(QString, tipo);
    QFETCH(int, giaDaParte);
    QFETCH(QString, perche);
    CartellaProva c;
    const QString ini = Impostazioni::percorsoIni();
    // The head of each link line is 23 characters, so 32000 - 23 letters make it 32,000 long, and
    // 34 such lines with their ends come to 1,088,068 bytes. The settings at the top are valid on
    // purpose: 10704 and 30 must not reach the state from a file that is refused.
    QByteArray grande = "EstrazioneIniziale=10704\r\nSpoglio=30\r\n[Web]\r\n";
    for (int i = 0; i < 34; ++i)
        grande += "Link=https://x.example/" + QByteArray(32000 - 23, char('a' + i % 26)) + "\r\n";
    QVERIFY(grande.size() > FileSicuro::Massimo::Impostazioni);
    const QString fuori = c.percorso(QStringLiteral("fuori"));
    QVERIFY(QDir().mkpath(fuori));
    if (tipo == QLatin1String("oltre")) {
        c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), grande);
    } else if (tipo == QLatin1String("pipe")) {
        QFile::remove(ini);
        // Opening a pipe for reading normally waits until something opens it for writing, so the
        // kind of file has to be found out without such a wait, or the start would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    } else if (tipo == QLatin1String("cartella")) {
        QFile::remove(ini);
        // The folder inside makes the one at the settings file's name not empty, so it cannot be
        // removed as an empty folder and has to be moved whole.
        QVERIFY(QDir().mkpath(ini + QStringLiteral("/dentro")));
    } else if (tipo == QLatin1String("collegamento")) {
        QFile::remove(ini);
        scriviFile(fuori + QStringLiteral("/altro.ini"), "Spoglio=30\r\n");
        QVERIFY(QFile::link(fuori + QStringLiteral("/altro.ini"), ini));
    } else if (tipo == QLatin1String("vuoto")) {
        c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), QByteArray());
    } else if (tipo == QLatin1String("nul")) {
        c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), QByteArray(4096, '\0'));
    } else if (tipo == QLatin1String("casuale")) {
        // The seed is fixed, so the same 8192 bytes are made at each run and a failure can be
        // repeated.
        QRandomGenerator g(40);
        QByteArray b(8192, Qt::Uninitialized);
        for (char &x : b)
            x = char(g.bounded(256));
        c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), b);
    } else if (tipo.startsWith(QLatin1String("mancante, senza cartella"))) {
        // This branch must come before the one for plain "mancante", which its type also begins
        // with: in the other order only the file would be removed and the folder would stay.
        QVERIFY(QDir(c.percorso(QStringLiteral("Impostazioni"))).removeRecursively());
    } else if (tipo.startsWith(QLatin1String("mancante"))) {
        QVERIFY(QFile::remove(ini));
    } else if (tipo == QLatin1String("file al posto della cartella")) {
        QVERIFY(QDir(c.percorso(QStringLiteral("Impostazioni"))).removeRecursively());
        c.scrivi(QStringLiteral("Impostazioni"), "mio");
    } else { // the Impostazioni folder is a link to a folder outside the program folder
        // The real folder moves into "fuori" and a link takes its name, so the write to the usual
        // path below goes through the link and lands in the moved folder.
        QVERIFY(QDir(c.cartella()).rename(QStringLiteral("Impostazioni"), QStringLiteral("fuori/Impostazioni")));
        QVERIFY(QFile::link(fuori + QStringLiteral("/Impostazioni"), c.percorso(QStringLiteral("Impostazioni"))));
        scriviFile(ini, grande);
    }
    for (int i = 0; i < giaDaParte; ++i)
        scriviFile(ini + (i ? QStringLiteral(".danneggiato.%1").arg(i) : QStringLiteral(".danneggiato")), "prima");
    // The first file set aside has no number and the next ones end in .1 and .2. The list is in
    // that order, so the count of those already there is also the index of the next: with two
    // before, the new one is .danneggiato.2.
    const QStringList daParte{ini + QStringLiteral(".danneggiato"), ini + QStringLiteral(".danneggiato.1"),
                              ini + QStringLiteral(".danneggiato.2")};
    struct stat st;
    if (tipo.startsWith(QLatin1String("mancante")) || tipo == QLatin1String("file al posto della cartella")) {
        // lstat looks at the name itself and does not follow a link, so even a link leading
        // nowhere would count as something present.
        QVERIFY(::lstat(QFile::encodeName(ini).constData(), &st) != 0);
        const bool pieno = tipo.endsWith(QLatin1String("disco pieno"));
        const bool senzaCartella = tipo.contains(QLatin1String("senza cartella"));
        if (pieno)
            FileSicuro::impostaGuasto([](const QString &) { return false; });
        Stato &s = App();
        // Values from an earlier use of the state. Spoglio and the eighth link must give way to
        // the defaults, while the start of 500 is kept and goes into the new file, as
        // righePredefinite(500) expects below.
        s.TotaleEstrazioni = 1000;
        s.EstrazioneIniziale = 500;
        s.QuantitaSpoglio = 5;
        s.LinkWeb[7] = QStringLiteral("vecchio");
        QString messaggio;
        QCOMPARE(Impostazioni::CaricaIniOPredefinite(s, ini, &messaggio), QStringLiteral("0"));
        // The simulated failure, which refuses every path it is asked about, is taken away before
        // the save further down. That save must fail for want of the file, with its own message,
        // and not because of the simulation.
        FileSicuro::impostaGuasto(nullptr);
        QCOMPARE(int(s.QuantitaSpoglio), OpzioniLogica::SpoglioPredefinito);
        QCOMPARE(s.LinkWeb[7], QString());
        // The message names the folder where something has to change: the program folder when
        // Impostazioni itself could not be made, otherwise Impostazioni.
        const QString cartella = QDir::toNativeSeparators(senzaCartella && pieno ? c.cartella()
                                                                                 : c.percorso(QStringLiteral("Impostazioni")));
        QString errore;
        // The two rows where the file can be created. The new file must take a rewrite, and the
        // second reading must return the saved 1 with an empty message, so the notice of its
        // creation is given once.
        if (tipo == QLatin1String("mancante") || tipo == QLatin1String("mancante, senza cartella")) {
            QCOMPARE(messaggio, perche);
            QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), Impostazioni::contenuto(Impostazioni::righePredefinite(500)));
            QVERIFY2(Impostazioni::Riscrivi({{QStringLiteral("Backup"), QStringLiteral("1")}}, &errore), qPrintable(errore));
            QVERIFY(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nBackup=1\r\n"));
            QCOMPARE(Impostazioni::CaricaIniOPredefinite(s, ini, &messaggio), QStringLiteral("1"));
            QCOMPARE(messaggio, QString());
            return;
        }
        if (pieno) {
            QVERIFY2(messaggio.startsWith(perche), qPrintable(messaggio));
            QVERIFY2(messaggio.endsWith(QStringLiteral("): il programma usa le impostazioni predefinite e non può salvarle.\n"
                                                       "Liberare spazio o permettere la scrittura nella cartella %1, poi "
                                                       "riavviare il programma.")
                                            .arg(cartella)),
                     qPrintable(messaggio));
            // From here the variable holds another text, the error expected from the save below.
            // The start tells the user to free space or allow writing, the save tells them to
            // start the program again.
            perche = senzaCartella
                ? QStringLiteral("Impossibile leggere Velmora.ini: la cartella Impostazioni non c'è (%1). Riavviare il "
                                 "programma, che la crea con le impostazioni predefinite.")
                      .arg(QDir::toNativeSeparators(c.percorso(QStringLiteral("Impostazioni"))))
                : QStringLiteral("Impossibile leggere Velmora.ini: il file non c'è (%1). Riavviare il programma, che ne "
                                 "crea uno nuovo con le impostazioni predefinite.")
                      .arg(QDir::toNativeSeparators(ini));
        } else {
            QCOMPARE(messaggio, QString()); // the start names the folder's state
            perche = perche.arg(cartella);
        }
        // Nothing was made, and a save names the cause and the remedy.
        QVERIFY(::lstat(QFile::encodeName(ini).constData(), &st) != 0);
        QVERIFY(!Impostazioni::Riscrivi({{QStringLiteral("Backup"), QStringLiteral("1")}}, &errore));
        QCOMPARE(errore, perche);
        if (tipo == QLatin1String("file al posto della cartella"))
            QCOMPARE(c.leggi(QStringLiteral("Impostazioni")), QByteArray("mio"));
        return;
    }
    QCOMPARE(::lstat(QFile::encodeName(ini).constData(), &st), 0);
    // The inode number identifies the file itself. Moving it aside by renaming keeps the number,
    // while copying and deleting would give a new one, so the comparison further down shows that
    // the very same file, pipe, folder or link was moved.
    const auto inodePrima = st.st_ino;

    Stato &s = App();
    s.TotaleEstrazioni = 1000;
    s.EstrazioneIniziale = 500;
    s.QuantitaSpoglio = 5;
    s.LinkWeb[7] = QStringLiteral("vecchio");
    s.ServerArchivio = QStringLiteral("http://vecchio.example/");
    QString messaggio;
    QCOMPARE(Impostazioni::CaricaIniOPredefinite(s, ini, &messaggio), QStringLiteral("0"));
    if (tipo == QLatin1String("cartella collegata")) {
        // Nothing is read through the link: the defaults hold, and the start names the link (not this reading).
        QCOMPARE(messaggio, QString());
        QCOMPARE(int(s.QuantitaSpoglio), OpzioniLogica::SpoglioPredefinito);
        // The file behind the link must be as it was, and its folder must hold nothing beyond the
        // two names listed: no file set aside, no new defaults and no temporary file.
        QCOMPARE(leggiFile(fuori + QStringLiteral("/Impostazioni/Velmora.ini")), grande);
        QCOMPARE(QDir(fuori + QStringLiteral("/Impostazioni")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("MenuDesigner.ini"), QStringLiteral("Velmora.ini")}));
        return;
    }
    QVERIFY2(messaggio.startsWith(QStringLiteral("Le impostazioni non sono state lette:\n") + perche + QStringLiteral(".\n")),
             qPrintable(messaggio));
    // The state holds the defaults.
    QCOMPARE(s.EstrazioneIniziale, 500);
    QCOMPARE(int(s.QuantitaSpoglio), OpzioniLogica::SpoglioPredefinito);
    QCOMPARE(s.LinkWeb[0], OpzioniLogica::linkPredefinitoLotto());
    QCOMPARE(s.LinkWeb[7], QString());
    QCOMPARE(s.ServerArchivio, QString());

    const QString messo = daParte.at(giaDaParte);
    QVERIFY2(messaggio.endsWith(QStringLiteral("Il file è stato messo da parte come %1 e il programma riparte dalle "
                                               "impostazioni predefinite, salvate in un nuovo Velmora.ini.")
                                    .arg(QFileInfo(messo).fileName())),
             qPrintable(messaggio));
    // Set aside whole, as it was (a link as a link); those set aside before untouched.
    QCOMPARE(::lstat(QFile::encodeName(messo).constData(), &st), 0);
    QCOMPARE(st.st_ino, inodePrima);
    if (tipo == QLatin1String("oltre"))
        QCOMPARE(leggiFile(messo), grande);
    for (int i = 0; i < giaDaParte; ++i)
        QCOMPARE(leggiFile(daParte.at(i)), QByteArray("prima"));
    // The link was moved, not what it pointed to, so the file it led to keeps its content. In the
    // other rows that file was not made and reads as empty.
    QCOMPARE(leggiFile(fuori + QStringLiteral("/altro.ini")), tipo == QLatin1String("collegamento") ? QByteArray("Spoglio=30\r\n") : QByteArray());
    // The new file holds the defaults and takes every rewrite.
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), Impostazioni::contenuto(Impostazioni::righePredefinite(500)));
    QVERIFY(Impostazioni::CommutaAutoBackup());
    QVERIFY(c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nBackup=1\r\n"));
    // Read again, as at the next start: nothing more is set aside.
    QCOMPARE(Impostazioni::CaricaIniOPredefinite(s, ini, &messaggio), QStringLiteral("1"));
    QCOMPARE(messaggio, QString());
}

// Each kind of settings file as the start reads it, then as a writer changes it: every value the file
// holds stays, a key without its line takes its default (the file as it was kept aside, the message
// naming the key), and what a writer reports as saved is what the next start reads.
void TestImpostazioni::fileCompletatoAllAvvio_data()
{
    // Each row is one replacement in the complete file that fileCompletatoAllAvvio builds. The
    // message is compared whole, so a change to its wording in the program has to be made here
    // too.
    QTest::addColumn<QByteArray>("cambia"); // a line of the user's file -> its replacement ("" drops it)
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QString>("messaggio"); // what the start says; empty: nothing
    QTest::addColumn<QString>("scrittore"); // the writer afterwards, and the value the next start reads back
    QTest::addColumn<QString>("letto");
    const QString aggiunte = QStringLiteral("\nLe righe mancanti sono state aggiunte al file; il file com'era prima è "
                                            "conservato come Velmora.ini.danneggiato.");
    const QString segno = QStringLiteral("\nUna riga vale per la sua impostazione solo con il segno \"=\" subito dopo il nome.");
    QTest::newRow("Backup without its =") << QByteArray("Backup=0") << QByteArray("Backup")
                                          << QStringLiteral("Nel file delle impostazioni Velmora.ini mancava la riga Backup: "
                                                            "vale il valore predefinito (Backup=0); le altre impostazioni "
                                                            "sono rimaste com'erano.")
                                                 + segno + aggiunte
                                          << "Auto Backup" << "1";
    // The digits run straight on from the key, so the line is not that setting and 4242 is not
    // read. The default named in the message, 500, is the start the state held before the loading.
    QTest::newRow("EstrazioneIniziale4242") << QByteArray("EstrazioneIniziale=9000") << QByteArray("EstrazioneIniziale4242")
                                            << QStringLiteral("Nel file delle impostazioni Velmora.ini mancava la riga "
                                                              "EstrazioneIniziale: vale il valore predefinito "
                                                              "(EstrazioneIniziale=500); le altre impostazioni sono rimaste "
                                                              "com'erano.")
                                                   + segno + aggiunte
                                            << "DecrementaRicerca" << "4300";
    // One replacement spans six lines so that it can drop two keys that are apart. The message
    // lists them in file order and uses the plural. It leaves out the sentence about the "=",
    // since no line with either name remains.
    QTest::newRow("two keys missing") << QByteArray("Spoglio=30\r\nRitardatari=0\r\nImmagine=\r\n10Punto=20\r\nMargine210sup=1300\r\nMargine210sin=-50")
                                      << QByteArray("Ritardatari=0\r\nImmagine=\r\n10Punto=20\r\nMargine210sup=1300")
                                      << QStringLiteral("Nel file delle impostazioni Velmora.ini mancavano le righe Spoglio, "
                                                        "Margine210sin: valgono i valori predefiniti (Spoglio=14, "
                                                        "Margine210sin=-28); le altre impostazioni sono rimaste com'erano.")
                                             + aggiunte
                                      << "Spoglio" << "40";
    QTest::newRow("byte-order mark before the first key") << QByteArray("EstrazioneIniziale=9000")
                                                          << QByteArray("\xEF\xBB\xBF" "EstrazioneIniziale=9000") << QString()
                                                          << "DecrementaRicerca" << "4300";
}

void TestImpostazioni::fileCompletatoAllAvvio()
{
    QFETCH(QByteArray, cambia);
    QFETCH(QByteArray, in);
    QFETCH(QString, messaggio);
    QFETCH(QString, scrittore);
    QFETCH(QString, letto);
    CartellaProva c;
    const QString ini = Impostazioni::percorsoIni();
    QByteArray file = "EstrazioneIniziale=9000\r\nSfondo=0,255\r\nBackup=0\r\nSpoglio=30\r\nRitardatari=0\r\nImmagine=\r\n"
                      "10Punto=20\r\nMargine210sup=1300\r\nMargine210sin=-50\r\n[Web]\r\nLink=https://a.example/\r\n"
                      "Link=https://b.example/\r\nLink=https://terzo.example/\r\n";
    // A replacement whose text is not found would change nothing and say nothing, and the row
    // would then test a complete file.
    QVERIFY(file.contains(cambia));
    file.replace(cambia, in);
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), file);
    Stato &s = App();
    s.TotaleEstrazioni = 1000;
    s.EstrazioneIniziale = 500;
    // The Auto Backup row turns this flag round later and expects 1 in the file, so it has to
    // start as false.
    s.AutoBackup = false;
    QString detto;
    Impostazioni::CaricaIniOPredefinite(s, ini, &detto);
    QCOMPARE(detto, messaggio);
    // Every value the file holds is read; only a missing key took its default.
    const QByteArray testo = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    // A key counts as present only at the start of a line and with its "=" right after it.
    // "Backup" alone or "EstrazioneIniziale4242" is therefore missing, and the default is expected
    // for it. The mark was taken off above because it would hide the first key.
    const auto presente = [&testo](const QByteArray &k) { return testo.startsWith(k + '=') || testo.contains('\n' + k + '='); };
    QCOMPARE(s.EstrazioneIniziale, presente("EstrazioneIniziale") ? 9000 : 500);
    QCOMPARE(int(s.QuantitaSpoglio), presente("Spoglio") ? 30 : 14);
    QCOMPARE(s.MargineSinistro, presente("Margine210sin") ? -50.0 : -28.0);
    QCOMPARE(s.DimensioneMarcatore, QStringLiteral("20"));
    QCOMPARE(s.MargineSuperiore, QStringLiteral("1300"));
    QCOMPARE(s.ColoreSfondo, 255u);
    QCOMPARE(s.LinkWeb[2], QStringLiteral("https://terzo.example/"));
    // The file now has a line for every key, keeps every line it had, and the one set aside is the old file.
    bool ok = false;
    const QStringList righe = Impostazioni::leggiRighe(ini, &ok);
    QVERIFY(ok);
    // Stronger than comparing values: each key the writers rewrite must have a line of its own
    // now, since Riscrivi adds none and a later save of that key would fail.
    QCOMPARE(Impostazioni::chiaviMancanti(righe, Impostazioni::chiaviScritte()), QStringList());
    // The old lines must all still be there, the malformed ones too: "EstrazioneIniziale4242"
    // stays beside the proper line that was added.
    for (const QByteArray &r : testo.split('\n'))
        if (!r.trimmed().isEmpty())
            QVERIFY2(righe.contains(QString::fromLatin1(r.trimmed())), r.constData());
    // A copy is kept only when something was completed. In the row with the byte-order mark there
    // is no message, and the empty result shows that nothing was set aside.
    QCOMPARE(leggiFile(ini + QStringLiteral(".danneggiato")), messaggio.isEmpty() ? QByteArray() : file);

    // The writer: what it reports saved, the next start reads.
    bool salvato = false;
    if (scrittore == QLatin1String("Auto Backup")) {
        salvato = Impostazioni::CommutaAutoBackup();
    } else if (scrittore == QLatin1String("DecrementaRicerca")) {
        // s is the state App() returns, which is where DecrementaRicerca takes the number it
        // saves.
        s.EstrazioneIniziale = 4300;
        salvato = Impostazioni::DecrementaRicerca();
    } else {
        salvato = Impostazioni::Riscrivi({{scrittore, letto}});
    }
    QVERIFY(salvato);
    // A fresh state stands for the next start: the shared one already holds the new value in
    // memory and would hide a save that did not reach the file.
    Stato dopo;
    dopo.TotaleEstrazioni = 10000;
    const QString backup = Impostazioni::CaricaIniOPredefinite(dopo, ini, &detto);
    QCOMPARE(detto, QString());
    // For Auto Backup the value comes from what the loading returned, as that is the text of the
    // Backup line. The other two are read from the state.
    const QString valore = scrittore == QLatin1String("Auto Backup") ? backup
                         : scrittore == QLatin1String("Spoglio")      ? QString::number(dopo.QuantitaSpoglio)
                                                                       : QString::number(dopo.EstrazioneIniziale);
    QCOMPARE(valore, letto);
    QCOMPARE(dopo.DimensioneMarcatore, QStringLiteral("20"));
    QCOMPARE(dopo.LinkWeb[2], QStringLiteral("https://terzo.example/"));
}

// A file that begins with the UTF-8 mark was saved as UTF-8: its text is read so, and a rewrite keeps the
// mark and UTF-8, so that no value loses a character. Without the mark, or with bytes after it that are
// not UTF-8, the file is Windows-1252 and a rewrite keeps every byte of the other lines.
void TestImpostazioni::marcaUtf8_data()
{
    QTest::addColumn<QByteArray>("immagine"); // the bytes of the value of the Immagine line
    QTest::addColumn<bool>("marca");
    QTest::addColumn<QString>("letta");
    QTest::addColumn<QByteArray>("inizioRiscritto"); // what the rewritten file begins with
    const QString citta = QStringLiteral("C:\\foto\\città.png");
    QTest::newRow("mark, UTF-8") << QByteArray("C:\\foto\\citt\xC3\xA0.png") << true << citta << QByteArray("\xEF\xBB\xBF" "Estr");
    // The two bytes after "/home/" are ł, which Windows-1252 does not have. Written in that code
    // page it would turn into a question mark, so this row fails if the rewrite gives up UTF-8.
    QTest::newRow("mark, a character Windows-1252 lacks")
        << QByteArray("/home/\xC5\x82ukasz/citt\xC3\xA0.png") << true << QStringLiteral("/home/łukasz/città.png")
        << QByteArray("\xEF\xBB\xBF" "Estr");
    QTest::newRow("no mark, Windows-1252") << QByteArray("C:\\foto\\citt\xE0.png") << false << citta << QByteArray("Estr");
    // The byte 0xE0 opens a sequence of three in UTF-8, and the full stop after it cannot continue
    // one. The file is therefore read as Windows-1252, where 0xE0 is à, and the rewritten file
    // begins with "Estr", without the mark.
    QTest::newRow("mark, bytes that are not UTF-8") << QByteArray("C:\\foto\\citt\xE0.png") << true << citta << QByteArray("Estr");
}

void TestImpostazioni::marcaUtf8()
{
    QFETCH(QByteArray, immagine);
    QFETCH(bool, marca);
    QFETCH(QString, letta);
    QFETCH(QByteArray, inizioRiscritto);
    CartellaProva c;
    const QString ini = Impostazioni::percorsoIni();
    // There is no Ritardatari line and no link here, and the message must still be empty: their
    // absence does not make the start complete the file.
    const QByteArray righe = "EstrazioneIniziale=9000\r\nSfondo=0,255\r\nBackup=0\r\nSpoglio=30\r\nImmagine=" + immagine
                             + "\r\n10Punto=20\r\nMargine210sup=1300\r\nMargine210sin=-50\r\n";
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), (marca ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + righe);
    Stato s;
    QString detto;
    Impostazioni::CaricaIniOPredefinite(s, ini, &detto);
    QCOMPARE(detto, QString());
    QCOMPARE(s.ImmagineSfondo, letta);
    // A rewrite of another line: the value stays as it was read, and the bytes of the line too.
    QVERIFY(Impostazioni::RiscriviFile(ini, Impostazioni::percorsoTemporaneo(), {{QStringLiteral("Spoglio"), QStringLiteral("40")}}));
    const QByteArray dopo = leggiFile(ini);
    QVERIFY2(dopo.startsWith(inizioRiscritto), dopo.constData());
    // The bytes are compared, not the decoded text, so a value that was decoded one way and
    // encoded another would be noticed even if it read the same.
    QVERIFY(dopo.contains("\r\nImmagine=" + immagine + "\r\n"));
    QVERIFY(dopo.contains("\r\nSpoglio=40\r\n"));
    Stato riletto;
    Impostazioni::CaricaIniOPredefinite(riletto, ini, &detto);
    QCOMPARE(detto, QString());
    QCOMPARE(riletto.ImmagineSfondo, letta);
    QCOMPARE(int(riletto.QuantitaSpoglio), 40);
}

// Runs the tests without creating an application object. The generated file included after it is
// needed because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestImpostazioni)
#include "test_impostazioni.moc"
