// Saved system files: the exact bytes written, the round trip of every condition, the refusal of
// malformed and hostile files, the replacement of an old file, and the listing of a folder.
#include "core/FileSicuro.h"
#include "systems/FileSistema.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <QtTest>

using namespace FileSistema;

namespace {
// Ends every line with CR LF, the last one included, as the writer does.
QByteArray crlf(const QStringList &righe)
{
    QByteArray b;
    for (const QString &r : righe)
        b += r.toLatin1() + "\r\n";
    return b;
}

// What the window hands the writer after a run with the conditions of `s`.
DaSalvare daStato(const QString &titolo, const QVector<int> &elementi, const StatoCondizioni &s)
{
    // The three lists are filled only when their switch is on, while the state is copied whole.
    // The writer therefore receives choices that are switched off too and must leave them out.
    DaSalvare d;
    d.titolo = titolo;
    d.elementi = elementi;
    if (s.CondizioneFisse)
        d.fisse = VociFisse(s);
    if (s.CondizionePariDispari)
        d.pariDispari = VociPariDispari(s);
    if (s.CondizioneConsecutivi)
        d.consecutivi = VociConsecutivi(s);
    d.gruppi = s.CondizioneGruppi;
    d.stato = s;
    return d;
}

void scriviFile(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    // A failed QVERIFY in a helper returns only from the helper: the failure is recorded, but the
    // calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

QByteArray leggiFile(const QString &percorso)
{
    QFile f(percorso);
    // A file that cannot be opened gives empty bytes, so a comparison with expected content fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Tests of the format work on bytes in memory, from DaSalvare through TestoSistema to
// AnalizzaSistema and CondizioniLette. Tests that touch the disk each use a temporary folder of
// their own, removed when the test ends.
class TestFileSistema : public QObject
{
    Q_OBJECT
private slots:
    void esempioByteAByte();
    void senzaCondizioniDueRighe();
    void pariDispariZeroUnoDieci();
    void andataERitornoQuattroCondizioni();
    void righeIgnorate();
    void condizioniPrimaDellaListaPerse();
    void fileMalformati_data();
    void fileMalformati();
    void fileMancanteOEnorme();
    void scritturaSostituisceTutto();
    void scritturaFallitaLasciaIlVecchio();
    void avanziRimossi();
    void didascalia_data();
    void didascalia();
    void elencoCartella();
};

void TestFileSistema::esempioByteAByte()
{
    // The state is filled field by field so that the bytes checked below do not depend on the
    // dialogs' callbacks.
    StatoCondizioni s;
    s.CondizionePariDispari = true;
    s.PariDispariAmmessi[4] = s.PariDispariAmmessi[5] = s.PariDispariAmmessi[6] = true;
    s.CondizioneConsecutivi = true;
    s.ConsecutiviAmmessi[0] = s.ConsecutiviAmmessi[1] = true;
    s.CondizioneGruppi = true;
    s.QuantitaGruppi = 2;
    s.DefinizioneGruppo[1] = QStringLiteral("-3-7-12");
    s.MinGruppo[1] = 1;
    s.MaxGruppo[1] = 2;
    s.DefinizioneGruppo[2] = QStringLiteral("-40-45-56-61");
    s.MinGruppo[2] = 0;
    s.MaxGruppo[2] = 2;
    const DaSalvare d = daStato(QStringLiteral("13 numeri in 13 decine a garanzia 5 con 5 estratti"),
                                {3, 7, 12, 15, 21, 33, 40, 45, 56, 61, 72, 80, 88}, s);
    // Every number of the list is followed by a blank, the last one too. Even counts take two
    // characters before the hyphen, so one digit is padded as "4 -", while consecutive pairs are
    // not padded. A group line is the definition, "Punti", then minimum and maximum.
    QCOMPARE(TestoSistema(d), QByteArray("Sistema=13 numeri in 13 decine a garanzia 5 con 5 estratti\r\n"
                                         "Lista=3 7 12 15 21 33 40 45 56 61 72 80 88 \r\n"
                                         "PariDispari=4 -5 -6 -\r\n"
                                         "Consecutivi=0-1-\r\n"
                                         "Gruppi\r\n"
                                         "-3-7-12Punti1-2\r\n"
                                         "-40-45-56-61Punti0-2\r\n"));
}

void TestFileSistema::senzaCondizioniDueRighe()
{
    StatoCondizioni s;
    // A list that the dialog left without its switch on is not written.
    s.PariDispariAmmessi[3] = true;
    // A group is present but CondizioneGruppi stays off, so not even the "Gruppi" line may appear.
    s.QuantitaGruppi = 1;
    s.DefinizioneGruppo[1] = QStringLiteral("-1");
    QCOMPARE(TestoSistema(daStato(QStringLiteral("11 numeri sistema Integrale"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, s)),
             QByteArray("Sistema=11 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 \r\n"));
}

void TestFileSistema::pariDispariZeroUnoDieci()
{
    StatoCondizioni s;
    s.CondizionePariDispari = true;
    s.PariDispariAmmessi[0] = s.PariDispariAmmessi[1] = s.PariDispariAmmessi[10] = true;
    const QByteArray b = TestoSistema(daStato(QStringLiteral("12 numeri sistema Integrale"), {}, s));
    // "10" fills both characters and leaves no blank before the hyphen. The line ends on both
    // sides of the search text make sure that the whole line matches.
    QVERIFY(b.contains("\r\nPariDispari=0 -1 -10-\r\n"));
    // The element list was empty, so this also shows that a bare "Lista=" line can be read back.
    const Lettura l = AnalizzaSistema(b);
    QVERIFY2(l.completa, qPrintable(l.errore));
    const StatoCondizioni letto = CondizioniLette(l);
    QVERIFY(letto.CondizionePariDispari);
    // Each flag is compared in both directions: 0, 1 and 10 must be set and all the others clear.
    for (int e = 0; e <= 10; ++e)
        QCOMPARE(letto.PariDispariAmmessi[e], e == 0 || e == 1 || e == 10);
}

void TestFileSistema::andataERitornoQuattroCondizioni()
{
    StatoCondizioni s;
    s.CondizioneFisse = true;
    s.Fisse[1] = 5;
    s.Fisse[2] = 17;
    s.Fisse[3] = 90;
    s.CondizionePariDispari = true;
    s.PariDispariAmmessi[3] = s.PariDispariAmmessi[7] = true;
    s.CondizioneConsecutivi = true;
    s.ConsecutiviAmmessi[0] = s.ConsecutiviAmmessi[9] = true;
    s.CondizioneGruppi = true;
    s.QuantitaGruppi = MassimoGruppi; // every group slot in use
    for (int g = 1; g <= MassimoGruppi; ++g) {
        // Both numbers stay within 1 to 90: group 100 gives "-11-71".
        s.DefinizioneGruppo[g] = QStringLiteral("-%1-%2").arg(g % 90 + 1).arg((g * 7) % 90 + 1);
        // The minimum runs from 0 to 2 and the maximum from 2 to 10, so the minimum never exceeds
        // the maximum.
        s.MinGruppo[g] = g % 3;
        s.MaxGruppo[g] = 2 + g % 9;
    }
    const QVector<int> elementi{5, 17, 20, 21, 22, 33, 41, 50, 63, 77, 84, 89, 90};
    const QString titolo = QStringLiteral("13 numeri in 13 decine a garanzia 5 con 5 estratti");
    const Lettura l = AnalizzaSistema(TestoSistema(daStato(titolo, elementi, s)));
    QVERIFY2(l.completa, qPrintable(l.errore));
    // Six entries come from the system, the list, the three other conditions and the "Gruppi"
    // line; each group then adds one.
    QCOMPARE(l.voci.size(), 6 + MassimoGruppi);
    QCOMPARE(l.voci[0].tipo, Voce::Sistema);
    // The count is taken from the start of the title, "13 numeri...".
    QCOMPARE(l.voci[0].conteggio, 13);
    QCOMPARE(l.voci[0].testo, titolo);
    QCOMPARE(l.voci[1].tipo, Voce::Lista);
    QCOMPARE(l.voci[1].numeri, elementi);
    // The whole state is compared, so a field that is added to the equality but not to the file
    // would fail here if it were set.
    QCOMPARE(CondizioniLette(l), s);
}

void TestFileSistema::righeIgnorate()
{
    // Empty lines, lines with no key, bare LF or CR line ends, a "Gruppi" line with no group.
    const QByteArray b = "\r\nSistema=12 numeri sistema Integrale\nCommento libero\r\r\nsistema=99\r\n"
                         "Lista=1 2 3 4 5 6 7 8 9 10 11 12 \rPresenze=4-9-xx\r\nGruppi\r\n\r\n";
    const Lettura l = AnalizzaSistema(b);
    QVERIFY2(l.completa, qPrintable(l.errore));
    // Only the system, the list, the fixed numbers and "Gruppi" count. Keys are case sensitive:
    // "sistema=99" is skipped as free text, where "Sistema=99" would be refused as out of range.
    QCOMPARE(l.voci.size(), 4);
    const StatoCondizioni s = CondizioniLette(l);
    QVERIFY(s.CondizioneFisse);
    QCOMPARE(s.Fisse[1], 4);
    QCOMPARE(s.Fisse[2], 9);
    QCOMPARE(s.Fisse[3], 0); // text after the last "-" is ignored
    // The "Gruppi" line alone switches the condition on, even with zero groups.
    QVERIFY(s.CondizioneGruppi);
    QCOMPARE(s.QuantitaGruppi, 0);
}

void TestFileSistema::condizioniPrimaDellaListaPerse()
{
    // One condition stands before the list and one after it. Parsing accepts both, but applying
    // the entries keeps only what follows the list, so the writer must put the list first.
    const Lettura l = AnalizzaSistema(crlf({"Sistema=11 numeri sistema Integrale", "Consecutivi=2-",
                                            "Lista=1 2 3 4 5 6 7 8 9 10 11 ", "PariDispari=5 -"}));
    QVERIFY(l.completa);
    const StatoCondizioni s = CondizioniLette(l);
    QVERIFY(!s.CondizioneConsecutivi);
    QVERIFY(!s.ConsecutiviAmmessi[2]);
    QVERIFY(s.CondizionePariDispari && s.PariDispariAmmessi[5]);
}

void TestFileSistema::fileMalformati_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<int>("vociLette"); // entries read before the refused line
    QTest::addColumn<QString>("motivo");

    const QByteArray testa = crlf({"Sistema=12 numeri sistema Integrale", "Lista=1 2 3 4 5 6 7 8 9 10 11 12 "});
    // The 56 numbers run from 2 to 57, all within range, so only their quantity can cause the
    // refusal.
    QString lunga;
    for (int i = 1; i <= 56; ++i)
        lunga += QString::number(i % 90 + 1) + QLatin1Char(' ');
    QString fisse91;
    for (int i = 0; i < 91; ++i)
        fisse91 += QStringLiteral("1-");
    QByteArray gruppi101 = testa + "Gruppi\r\n";
    for (int g = 0; g < 101; ++g)
        gruppi101 += "-1-2Punti0-1\r\n";

    QTest::newRow("conteggio 10") << crlf({"Sistema=10 numeri"}) << 0 << "Riga 1: il sistema non indica da 11 a 30";
    QTest::newRow("conteggio 31") << crlf({"Lista=", "Sistema=31 numeri"}) << 1 << "Riga 2: il sistema non";
    QTest::newRow("titolo vuoto") << crlf({"Sistema="}) << 0 << "da 11 a 30";
    QTest::newRow("titolo non numerico") << crlf({"Sistema=a1 numeri"}) << 0 << "da 11 a 30";
    QTest::newRow("lista di 56") << crlf({QStringLiteral("Lista=") + lunga}) << 0 << "più di 55 numeri";
    // Fields 0 to 30 are 31 numbers. Unlike the list of 56, this one is reported but its entry is
    // kept, cut to the first 30, hence the count of 1.
    QTest::newRow("lista di 31") << crlf({QStringLiteral("Lista=") + lunga.section(QLatin1Char(' '), 0, 30) + QLatin1Char(' ')}) << 1
                                 << "Riga 1: la lista contiene 31 numeri ma un sistema ne ha al massimo 30: restano scelti i "
                                    "primi 30 della lista";
    QTest::newRow("lista con 91") << crlf({"Lista=1 2 91 "}) << 0 << "fuori da 1-90";
    QTest::newRow("lista con 0") << crlf({"Lista=1 0 3 "}) << 0 << "fuori da 1-90";
    QTest::newRow("lista con testo") << crlf({"Lista=1 x 3 "}) << 0 << "fuori da 1-90";
    // A number too large for an integer must be refused as out of range and not wrap into a valid
    // one.
    QTest::newRow("lista enorme") << crlf({"Lista=99999999999999999999 "}) << 0 << "fuori da 1-90";
    // The final blank is part of the format: without it the last number is not accepted, even if
    // all the digits are there.
    QTest::newRow("lista senza spazio finale") << crlf({"Lista=1 2 3"}) << 0 << "terminare con uno spazio";
    QTest::newRow("91 fisse") << testa + crlf({QStringLiteral("Presenze=") + fisse91}) << 2 << "Riga 3: più di 90 numeri fissi";
    QTest::newRow("fissa 95") << testa + crlf({"Presenze=3-95-"}) << 2 << "numero fisso fuori da 1-90";
    // The empty field between the two hyphens is refused here, whereas an empty slot in a group
    // definition reads as 0.
    QTest::newRow("fissa vuota") << testa + crlf({"Presenze=3--"}) << 2 << "numero fisso fuori da 1-90";
    QTest::newRow("pari 11") << testa + crlf({"PariDispari=4 -11-"}) << 2 << "numeri pari 11 oltre il massimo di 10";
    QTest::newRow("pari enorme") << testa + crlf({"PariDispari=99999999999999999999-"}) << 2 << "oltre il massimo di 10";
    QTest::newRow("consecutivi 10") << testa + crlf({"Consecutivi=0-10-"}) << 2 << "coppie consecutive 10 oltre il massimo di 9";
    QTest::newRow("101 gruppi") << gruppi101 << 3 + 100 << "Riga 104: più di 100 gruppi";
    // "Gruppi" is itself an entry, so three are read before the bad group line.
    QTest::newRow("gruppo senza Punti") << testa + crlf({"Gruppi", "-1-2"}) << 3 << "Riga 4: riga di gruppo senza";
    // "Punti" is there, but the hyphen between minimum and maximum is missing.
    QTest::newRow("gruppo senza trattino") << testa + crlf({"Gruppi", "-1-2Punti3"}) << 3 << "riga di gruppo senza";
    // After "Gruppi" a line is read as a group even if it holds a known key, so groups must come
    // last in the file.
    QTest::newRow("chiave dopo Gruppi") << testa + crlf({"Gruppi", "Sistema=12 numeri sistema Integrale"}) << 3
                                        << "riga di gruppo senza";
}

void TestFileSistema::fileMalformati()
{
    QFETCH(QByteArray, dati);
    QFETCH(int, vociLette);
    QFETCH(QString, motivo);
    const Lettura l = AnalizzaSistema(dati);
    QVERIFY(!l.completa);
    // Only a fragment is compared, so a row may leave out the line number or the rest of the
    // message.
    QVERIFY2(l.errore.contains(motivo), qPrintable(l.errore));
    QCOMPARE(l.voci.size(), vociLette);
    // What was read before stays usable.
    CondizioniLette(l);
}

void TestFileSistema::fileMancanteOEnorme()
{
    QTemporaryDir dir;
    // The file does not exist; the message must give its bare name, without the folder.
    Lettura l = LeggiSistema(dir.filePath(QStringLiteral("manca.ten")));
    QVERIFY(!l.completa);
    QVERIFY(l.errore.contains(QStringLiteral("impossibile aprire il file manca.ten")));

    // Huge but harmless values stay within the state: minimum and maximum saturate.
    const QByteArray grandi = crlf({"Gruppi", "-1Punti99999999999999999999-99999999999999999999"});
    l = AnalizzaSistema(grandi);
    QVERIFY(l.completa);
    // The limit is the largest 32-bit value, the same at which ValoreTesto saturates.
    QCOMPARE(CondizioniLette(l).MinGruppo[1], qint64(std::numeric_limits<qint32>::max()));

    QByteArray enorme = crlf({"Sistema=11 numeri sistema Integrale"});
    // The filler alone is as long as the limit, so the first line takes the file beyond it.
    enorme += QByteArray(int(FileSicuro::Massimo::Sistema), 'x');
    scriviFile(dir.filePath(QStringLiteral("enorme.ten")), enorme);
    l = LeggiSistema(dir.filePath(QStringLiteral("enorme.ten")));
    QVERIFY(!l.completa);
    // The size is refused before any parsing: even the valid first line gives no entry.
    QVERIFY(l.voci.isEmpty());
    QCOMPARE(l.errore, QStringLiteral("Impossibile leggere enorme.ten: il file supera la dimensione massima di 1 MB"));
}

void TestFileSistema::scritturaSostituisceTutto()
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("prova.ten"));
    // The old content is much longer than the new one, so writing over it without replacing the
    // file would leave a tail of "v".
    scriviFile(p, QByteArray(4000, 'v'));
    QString errore;
    QVERIFY(ScriviSistema(p, "Sistema=11 numeri sistema Integrale\r\n", &errore));
    QFile f(p);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("Sistema=11 numeri sistema Integrale\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prova.ten")}); // no leftovers
}

void TestFileSistema::scritturaFallitaLasciaIlVecchio()
{
    QTemporaryDir dir;
    // A folder in the way of the file: nothing can be written there.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("occupato.ten")));
    QString errore;
    QVERIFY(!ScriviSistema(dir.filePath(QStringLiteral("occupato.ten")), "Lista=\r\n", &errore));
    QVERIFY(!errore.isEmpty());
    // Here the parent folder does not exist, and saving must fail without creating it.
    QVERIFY(!ScriviSistema(dir.filePath(QStringLiteral("manca/prova.ten")), "Lista=\r\n", &errore));
    // Hidden files are listed too, so a temporary copy left by a failed save would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A save cut short leaves its hidden copy ".<name>.ten.nuovo" beside the file: the next save into that
// folder removes every such copy, and nothing else: no link (nor what it points to), no folder, no
// other file, nothing in another folder.
void TestFileSistema::avanziRimossi()
{
    QTemporaryDir dir, altra;
    const QDir d(dir.path());
    const QString fuori = altra.filePath(QStringLiteral("fuori.ten.nuovo"));
    scriviFile(fuori, "di un altro");
    // This is the copy that an interrupted save of the same file would leave, so the new save
    // meets its own leftover as well.
    scriviFile(FileSicuro::temporaneoNascosto(d.filePath(QStringLiteral("prova.ten"))), "Sistema=interrotto");
    // Only the first two names are leftovers, the extension being matched without regard to case.
    // The others each miss one part: the leading dot, a name before ".ten", the ".ten" itself or
    // the final ".nuovo".
    for (const char *n : {".vecchio.ten.nuovo", ".Maiuscolo.TEN.nuovo", "visibile.ten.nuovo", ".ten.nuovo", ".altro.txt.nuovo",
                          ".vecchio.ten", "altro.ten"})
        scriviFile(d.filePath(QLatin1String(n)), "x");
    // The name of the link fits the pattern exactly, so only its being a link spares it; the same
    // goes for the folder below.
    QVERIFY(QFile::link(fuori, d.filePath(QStringLiteral(".collegamento.ten.nuovo"))));
    QVERIFY(d.mkdir(QStringLiteral(".cartella.ten.nuovo")));
    scriviFile(altra.filePath(QStringLiteral(".vecchio.ten.nuovo")), "altra cartella");
    QString errore;
    QVERIFY(ScriviSistema(d.filePath(QStringLiteral("prova.ten")), "Sistema=11 numeri sistema Integrale\r\n", &errore));
    // The filter shows hidden entries, folders and links, so anything removed by mistake or left
    // behind changes the list.
    QCOMPARE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({".altro.txt.nuovo", ".cartella.ten.nuovo", ".collegamento.ten.nuovo", ".ten.nuovo", ".vecchio.ten",
                          "altro.ten", "prova.ten", "visibile.ten.nuovo"}));
    // Neither the target of the link nor the file of a matching name in the other folder may
    // change.
    QCOMPARE(leggiFile(fuori), QByteArray("di un altro"));
    QCOMPARE(leggiFile(altra.filePath(QStringLiteral(".vecchio.ten.nuovo"))), QByteArray("altra cartella"));
}

void TestFileSistema::didascalia_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("ten") << "prova.ten" << "prova";
    QTest::newRow("maiuscole") << "Prova.TEN" << "Prova";
    QTest::newRow("senza estensione") << "prova" << "prova";
    QTest::newRow("altra estensione") << "prova.txt" << "prova.txt";
    // Removing the extension would leave an empty caption, so the name stays whole.
    QTest::newRow("solo estensione") << ".ten" << ".ten";
    // The name is shorter than the extension itself, and comparing its end must not reach before
    // its start.
    QTest::newRow("corto") << "ab" << "ab";
}

void TestFileSistema::didascalia()
{
    QFETCH(QString, titolo);
    QFETCH(QString, atteso);
    QCOMPARE(DidascaliaSalvato(titolo), atteso);
}

void TestFileSistema::elencoCartella()
{
    QTemporaryDir dir;
    // Only the first two qualify: the others have another extension, a leading dot that hides
    // them, or an extension that merely begins with ".ten".
    for (const char *n : {"b.ten", "A.ten", "c.txt", ".nascosto.ten", "d.tenx"})
        scriviFile(dir.filePath(QLatin1String(n)), "Lista=\r\n");
    // A folder may bear the right extension, but it is not a saved system and must not be listed.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella.ten")));
    QCOMPARE(SistemiSalvati(dir.path()), (QStringList{QStringLiteral("A.ten"), QStringLiteral("b.ten")}));
    // An empty path must give no entries; QDir would otherwise take it as the current folder.
    QCOMPARE(SistemiSalvati(QString()), QStringList());
}

QTEST_APPLESS_MAIN(TestFileSistema)
#include "test_sistemi_file.moc"
