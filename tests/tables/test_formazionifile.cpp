/*
 * Checks the operations on the tables' file down to the single byte. A record takes 1204 bytes: a
 * name and 300 series places, each text preceded by a two-byte little-endian length, then filler.
 * The file tests put records built by tabella and byte into a new CartellaProva, run an operation
 * on percorso() and compare what is left on disk. Operations that rewrite the file go through
 * percorsoTemporaneo() as well, and a refused or failed one has to leave the tables as they were.
 */
#include "CartellaProva.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "tables/FormazioniFile.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace FormazioniFile;

namespace {
// Fills the series places from the first on and leaves the rest empty. The list may hold at most
// the 300 places of a record.
RecordFormazione tabella(const QString &nome, const QStringList &serie)
{
    RecordFormazione r;
    r.Nome = nome;
    for (int i = 0; i < serie.size(); ++i)
        r.ElencoSerie[i] = serie[i];
    return r;
}
// Gives the stored form of a record that is expected to fit. If it does not, qFatal ends the whole
// program, since a test without its starting record has nothing to compare.
QByteArray byte(const RecordFormazione &r)
{
    QByteArray b;
    if (!codifica(r, b))
        qFatal("table does not fit");
    return b;
}
// A series of 20 two-digit numbers: 60 characters.
QString serie60(int primo)
{
    QVector<int> v;
    // The remainder keeps the numbers within 10..89, so each has two digits: serie60(0) is 10..29,
    // and serie60(75) is 85..89 followed by 10..24.
    for (int i = 0; i < 20; ++i)
        v.append(10 + (primo + i) % 80);
    return testoSerie(v);
}
// The second line of the message when a table would not fit.
QString oltre602(int caratteri)
{
    // The second number is the excess over the limit: oltre602(604) ends with "604, 2 oltre il
    // limite."
    return QStringLiteral("Una tabella contiene al massimo 602 caratteri tra nome e serie (una serie di 20 numeri "
                          "di due cifre ne occupa 60): questa ne conterebbe %1, %2 oltre il limite.")
        .arg(caratteri)
        .arg(caratteri - 602);
}
}

class TestFormazioni : public QObject
{
    Q_OBJECT
private slots:
    void recordByteAByte();
    void cp1252ERilettura();
    void testiSerie();
    void limite602_data();
    void limite602();
    void danneggiato_data();
    void danneggiato();
    void elencoSenzaFile();
    void elencoConRecordVuoti();
    void codaParziale();
    void elencoRecordDanneggiatoNonSovrascritto();
    void serieDiUnNome();
    void nomePresente();
    void nomeDoppioRifiutato_data();
    void nomeDoppioRifiutato();
    void eliminaUnicaTabella();
    void eliminaSecondaDiTre();
    void temporaneoVecchio();
    void aggiungiSerie();
    void aggiungiNonStaErroreNienteScritto_data();
    void aggiungiNonStaErroreNienteScritto();
    void eliminaSerieRicostruisceOgniRecord();
    void riscritturaRecordDanneggiatoLasciaFile();
    void discoPienoDiceLaCausa_data();
    void discoPienoDiceLaCausa();
};

void TestFormazioni::recordByteAByte()
{
    const QByteArray b = byte(tabella(QStringLiteral("AB"), {QStringLiteral(" 5 12 33"), QStringLiteral(" 7")}));
    QCOMPARE(b.size(), 1204);
    QByteArray atteso = QByteArray::fromHex("0200") + "AB" + QByteArray::fromHex("0800") + " 5 12 33" +
                        QByteArray::fromHex("0200") + " 7";
    // An empty place still costs its two length bytes, here 596 in all. With 4 bytes for the name,
    // 10 and 4 for the two series, the used part is 614 bytes and the filler 590.
    atteso += QByteArray(2 * 298, '\0'); // places 3..300 empty
    QCOMPARE(b.left(atteso.size()), atteso);
    QCOMPARE(atteso.size(), 602 + 2 + 8 + 2);
    QCOMPARE(b.mid(atteso.size()), QByteArray(1204 - atteso.size(), '\0')); // filler
}

void TestFormazioni::cp1252ERilettura()
{
    const RecordFormazione r = tabella(QStringLiteral("Città€"), {QStringLiteral(" 1 2"), QStringLiteral(" 07 90")});
    const QByteArray b = byte(r);
    // The length counts bytes of code page 1252, where à is E0 and € is 80, so six characters take
    // six bytes. In UTF-8 the same name would take nine.
    QCOMPARE(b.left(8), QByteArray::fromHex("0600") + QByteArray("Citt\xe0\x80", 6));
    RecordFormazione letto;
    // decodifica is given a pointer and no size, so the buffer must hold a whole record of 1204
    // bytes.
    QVERIFY(decodifica(b.constData(), letto));
    QCOMPARE(letto.Nome, r.Nome);
    QCOMPARE(letto.ElencoSerie, r.ElencoSerie);
    QCOMPARE(letto.serie(), (QStringList{" 1 2", " 07 90"}));
}

void TestFormazioni::testiSerie()
{
    QCOMPARE(testoSerie({5, 12, 33}), QStringLiteral(" 5 12 33"));
    QCOMPARE(numeriSerie(QStringLiteral(" 5 12 33")), (QVector<int>{5, 12, 33}));
    // The leading zero is lost in the numbers: passed back through testoSerie they would give " 7
    // 90". This is why the file keeps the text of a series and the rereading test compares text.
    QCOMPARE(numeriSerie(QStringLiteral(" 07 90")), (QVector<int>{7, 90}));
}

void TestFormazioni::limite602_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("quante"); // series of 20 two-digit numbers
    QTest::addColumn<bool>("salvata");
    QTest::newRow("602 characters fit") << "AB" << 10 << true;
    QTest::newRow("603 do not") << "ABC" << 10 << false;
    QTest::newRow("eleven series of 20") << "AB" << 11 << false;
}

void TestFormazioni::limite602()
{
    QFETCH(QString, nome);
    QFETCH(int, quante);
    QFETCH(bool, salvata);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QStringList dieci;
    for (int i = 0; i < quante; ++i)
        dieci.append(serie60(i));
    // Name and series share one limit: 2 + 600 is exactly 602 and fits, 3 + 600 is one too many,
    // and 2 + 660 is 60 too many.
    const int caratteri = int(dieci.join(QString()).size() + nome.size());
    const QByteArray prima = byte(tabella(QStringLiteral("Prima"), {QStringLiteral(" 1")}));
    c.scrivi("Impostazioni/Formazioni", prima);
    QString perche;
    const Esito e = SalvaFormazione(percorso(), nome, dieci, &perche);
    QCOMPARE(e == Esito::Ok, salvata);
    if (salvata) {
        const QByteArray b = c.leggi("Impostazioni/Formazioni");
        QCOMPARE(b.size(), 2408);
        QCOMPARE(b.left(1204), prima);
        // The tenth series, then the 290 empty places end at the record's last byte.
        QCOMPARE(b.mid(1204 + 4 + 9 * 62, 62), QByteArray::fromHex("3c00") + Cp1252::codifica(dieci.last()));
        // The name AB takes 4 bytes and each series 62, so 624 bytes are used and the 580 that
        // remain are 290 empty lengths. No filler is left in a full record.
        QCOMPARE(b.mid(1204 + 4 + 10 * 62), QByteArray(580, '\0'));
        QCOMPARE(CaricaSerieF(percorso(), nome), dieci);
        QVERIFY(perche.isEmpty());
    } else {
        // The Part's words first, then the limit and how far past it the table goes.
        QCOMPARE(messaggio(e), QStringLiteral("Errore nel salvataggio dei dati"));
        QCOMPARE(perche, oltre602(caratteri));
        QCOMPARE(messaggio(e, perche), QStringLiteral("Errore nel salvataggio dei dati\n") + perche);
        QCOMPARE(c.leggi("Impostazioni/Formazioni"), prima);
    }
    QStringList troppe;
    // With the name X these are 603 characters, so both limits are passed at once; the message
    // expected below speaks of the number of series, which therefore comes first.
    for (int i = 0; i < 301; ++i)
        troppe.append(QStringLiteral(" 1"));
    QCOMPARE(SalvaFormazione(percorso(), QStringLiteral("X"), troppe, &perche), Esito::ErroreSalvataggio);
    QCOMPARE(perche, QStringLiteral("Una tabella contiene al massimo 300 serie: questa ne conterebbe 301, 1 oltre il limite."));
}

void TestFormazioni::danneggiato_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("lunghezza");
    QTest::newRow("name longer than the record") << 0 << 2000;
    // Offset 4 is the length of the first series, after two length bytes and "AB". The text starts
    // at 6, so 1199 characters would end at 1205, one byte past the record.
    QTest::newRow("series runs past the end") << 4 << 1199;
    // The text itself ends inside the record, at 6 + 1196 = 1202, but the two bytes after it can
    // hold one length where 299 are still due.
    QTest::newRow("last length field runs past") << 4 << 1196; // the next length would start at 1202
}

void TestFormazioni::danneggiato()
{
    QFETCH(int, offset);
    QFETCH(int, lunghezza);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QByteArray b = byte(tabella(QStringLiteral("AB"), {QStringLiteral(" 5 6")}));
    // The length is overwritten in a finished record, because codifica would not produce a record
    // with such a length itself.
    qToLittleEndian<quint16>(quint16(lunghezza), b.data() + offset);
    RecordFormazione r;
    QVERIFY(!decodifica(b.constData(), r));
    const QByteArray buona = byte(tabella(QStringLiteral("CD"), {QStringLiteral(" 1 2")}));
    c.scrivi("Impostazioni/Formazioni", buona + b);
    const Elenco e = CaricaFormazioni(percorso());
    QCOMPARE(e.esito, Esito::Danneggiato);
    QVERIFY(e.nomi.isEmpty());
    QCOMPARE(messaggio(e.esito), QStringLiteral("Il file delle formazioni è mancante oppure è stato danneggiato"));
    // Listing is all or nothing: one damaged record gives no names, not even CD. Reading the
    // series of one name goes on past the damage and still finds CD.
    QCOMPARE(CaricaSerieF(percorso(), QStringLiteral("CD")), (QStringList{" 1 2"}));
    QVERIFY(CaricaSerieF(percorso(), QStringLiteral("AB")).isEmpty()); // passed over
}

void TestFormazioni::elencoSenzaFile()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QVERIFY(!QFile::exists(percorso()));
    const Elenco e = CaricaFormazioni(percorso());
    QCOMPARE(e.esito, Esito::Ok);
    QVERIFY(e.nomi.isEmpty());
    // Listing a missing file creates it empty and counts as success, so the first save finds a
    // file to write to.
    QVERIFY(QFile::exists(percorso()));
    QCOMPARE(QFile(percorso()).size(), 0);
    QCOMPARE(SalvaFormazione(percorso(), QStringLiteral("Prima"), {QStringLiteral(" 1 2")}), Esito::Ok);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), byte(tabella(QStringLiteral("Prima"), {QStringLiteral(" 1 2")})));

    // Here the folder itself is gone, so the file cannot be created either, and the answer changes
    // from Ok to Danneggiato. The check relies on percorso() leading into the folder made last.
    CartellaProva senza(CartellaProva::ArchivioVuoto);
    QDir(senza.percorso("Impostazioni")).removeRecursively();
    QCOMPARE(CaricaFormazioni(percorso()).esito, Esito::Danneggiato);
}

void TestFormazioni::elencoConRecordVuoti()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // The name alone makes a record empty: vuoto2 holds a series and is still left out of the
    // list.
    RecordFormazione vuoto1, vuoto2 = tabella(QString(), {QStringLiteral(" 9")});
    QByteArray fileB = byte(tabella("A", {" 1"})) + byte(tabella("B", {" 2"})) + byte(tabella("C", {" 3"})) + byte(vuoto1) + byte(vuoto2);
    fileB[4 * 1204 + 1203] = 'x'; // filler of an empty record: copied unchanged
    c.scrivi("Impostazioni/Formazioni", fileB);
    QCOMPARE(CaricaFormazioni(percorso()).nomi, (QStringList{"A", "B", "C"}));
    QCOMPARE(RinominaFormazione(percorso(), percorsoTemporaneo(), "B", "Bis"), Esito::Ok);
    QByteArray atteso = fileB;
    atteso.replace(1204, 1204, byte(tabella("Bis", {" 2"})));
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), atteso);
    // The new table takes the first empty record, the fourth, so the file stays at five records
    // and the order of the names follows the places in the file.
    QCOMPARE(SalvaFormazione(percorso(), "D", {" 4 5"}), Esito::Ok);
    const QByteArray dopo = c.leggi("Impostazioni/Formazioni");
    QCOMPARE(dopo.size(), 5 * 1204);
    QCOMPARE(dopo.mid(3 * 1204, 1204), byte(tabella("D", {" 4 5"})));
    QCOMPARE(CaricaFormazioni(percorso()).nomi, (QStringList{"A", "Bis", "C", "D"}));
}

void TestFormazioni::codaParziale()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QByteArray a = byte(tabella("A", {" 1"})), b = byte(tabella("B", {" 2"}));
    c.scrivi("Impostazioni/Formazioni", a + b + QByteArray(100, '\x05'));
    QCOMPARE(CaricaFormazioni(percorso()).nomi, (QStringList{"A", "B"}));
    // The 100 odd bytes do not make a record: the new one starts at 2 * 1204, right after B, and
    // covers them entirely.
    QCOMPARE(SalvaFormazione(percorso(), "C", {" 3"}), Esito::Ok); // over the tail
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), a + b + byte(tabella("C", {" 3"})));
    c.scrivi("Impostazioni/Formazioni", a + b + QByteArray(100, '\x05'));
    QCOMPARE(EliminaFormazione(percorso(), percorsoTemporaneo(), "A"), Esito::Ok); // whole records only
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), b);
}

void TestFormazioni::elencoRecordDanneggiatoNonSovrascritto()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QByteArray danneggiato = byte(tabella("X", {" 1"}));
    // The name X takes one byte, so the length of the first series lies at offset 3.
    qToLittleEndian<quint16>(5000, danneggiato.data() + 3);
    const QByteArray fileB = byte(tabella("A", {" 1"})) + danneggiato + byte(RecordFormazione());
    c.scrivi("Impostazioni/Formazioni", fileB);
    QCOMPARE(CaricaFormazioni(percorso()).esito, Esito::Danneggiato);
    // The empty third record is not used when a damaged one comes before it: the new table goes to
    // the end, and the bytes already there stay as they are.
    QCOMPARE(SalvaFormazione(percorso(), "N", {" 2"}), Esito::Ok);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), fileB + byte(tabella("N", {" 2"})));
}

void TestFormazioni::serieDiUnNome()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi("Impostazioni/Formazioni", byte(tabella("Uno", {" 1 2", " 3"})) + byte(tabella("uno", {" 4"})) +
                                            byte(tabella("Uno", {" 5 6"})));
    // Records with the same name are read as one table, their series joined in file order. Here
    // capitals count, unlike in NomeTabellaPresente, so "uno" is another table.
    QCOMPARE(CaricaSerieF(percorso(), "Uno"), (QStringList{" 1 2", " 3", " 5 6"}));
    QCOMPARE(CaricaSerieF(percorso(), "uno"), (QStringList{" 4"}));
    QVERIFY(CaricaSerieF(percorso(), "UNO").isEmpty());
}

void TestFormazioni::nomePresente()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi("Impostazioni/Formazioni", byte(tabella("Terni", {" 1"})) + byte(tabella("Altra", {" 2"})));
    QVERIFY(NomeTabellaPresente(percorso(), "TERNI"));
    QVERIFY(NomeTabellaPresente(percorso(), "altra"));
    QVERIFY(!NomeTabellaPresente(percorso(), "Nuova"));
    // The third argument is the table being renamed, which does not count as a duplicate of
    // itself. The next check shows that other tables still do.
    QVERIFY(!NomeTabellaPresente(percorso(), "TERNI", "Terni")); // a rename to other capitals
    QVERIFY(NomeTabellaPresente(percorso(), "ALTRA", "Terni"));
}

// A name another table has, in any capitals or as the file would store it, is refused by the file
// operations themselves: nothing is written, so two tables never merge.
void TestFormazioni::nomeDoppioRifiutato_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("other capitals") << QStringLiteral("TERNI");
    QTest::newRow("stored alike") << QStringLiteral("Tab\u0101"); // the code page has no ā: stored as "Tab?"
}

void TestFormazioni::nomeDoppioRifiutato()
{
    QFETCH(QString, nome);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // Each row of data meets its own table here: TERNI collides with the first and the name stored
    // as "Tab?" with the second. Altra is the one renamed, so it cannot be the cause of the
    // refusal.
    const QByteArray prima = byte(tabella("Terni", {" 1"})) + byte(tabella("Tab?", {" 2"})) + byte(tabella("Altra", {" 3"}));
    c.scrivi("Impostazioni/Formazioni", prima);
    QVERIFY(NomeTabellaPresente(percorso(), nome));
    QCOMPARE(SalvaFormazione(percorso(), nome, {" 4"}), Esito::Doppione);
    QCOMPARE(RinominaFormazione(percorso(), percorsoTemporaneo(), "Altra", nome), Esito::Doppione);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), prima);
    QCOMPARE(messaggio(Esito::Doppione), QStringLiteral("Attenzione: Il nominativo inserito\nè gia presente in Archivio"));
}

void TestFormazioni::eliminaUnicaTabella()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi("Impostazioni/Formazioni", byte(tabella("Sola", {" 1"})));
    QCOMPARE(EliminaFormazione(percorso(), percorsoTemporaneo(), "Sola"), Esito::Ok);
    // Deleting the last table leaves a file of zero bytes, not a missing one, and listing it gives
    // no names and no error.
    QVERIFY(QFile::exists(percorso()));
    QCOMPARE(QFile(percorso()).size(), 0);
    QVERIFY(!QFile::exists(percorsoTemporaneo()));
    QVERIFY(CaricaFormazioni(percorso()).nomi.isEmpty());
}

void TestFormazioni::eliminaSecondaDiTre()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QByteArray a = byte(tabella("A", {" 1"})), b = byte(tabella("B", {" 2"})), cc = byte(tabella("C", {" 3"}));
    c.scrivi("Impostazioni/Formazioni", a + b + cc);
    QCOMPARE(EliminaFormazione(percorso(), percorsoTemporaneo(), "B"), Esito::Ok);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), a + cc);
}

void TestFormazioni::temporaneoVecchio()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QByteArray a = byte(tabella("A", {" 1"})), b = byte(tabella("B", {" 2"}));
    // The leftover temporary file is longer than the new contents, five records against two.
    // Unless it is emptied first, its last records would end up in the tables' file.
    c.scrivi("Impostazioni/Formazioni2", a + a + a + a + b);
    c.scrivi("Impostazioni/Formazioni", a + b);
    QCOMPARE(RinominaFormazione(percorso(), percorsoTemporaneo(), "A", "Z"), Esito::Ok);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), byte(tabella("Z", {" 1"})) + b);
    QVERIFY(!QFile::exists(percorsoTemporaneo()));
    // A temporary file that cannot be written: the tables stay as they were.
    QCOMPARE(RinominaFormazione(percorso(), c.percorso("manca/Formazioni2"), "Z", "Y"), Esito::ErroreSalvataggio);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), byte(tabella("Z", {" 1"})) + b);
}

void TestFormazioni::aggiungiSerie()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi("Impostazioni/Formazioni", byte(tabella("A", {" 1", " 2"})) + byte(tabella("B", {" 9"})));
    // The series goes into the first free place of the record, the third, and the record of B that
    // follows keeps its bytes.
    QCOMPARE(AggiungiSerieInFormazione(percorso(), percorsoTemporaneo(), "A", " 5 12 33"), Esito::Ok);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), byte(tabella("A", {" 1", " 2", " 5 12 33"})) + byte(tabella("B", {" 9"})));
}

void TestFormazioni::aggiungiNonStaErroreNienteScritto_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("serie");
    QTest::addColumn<QString>("nuova");
    QTest::addColumn<QString>("perche");
    QStringList piene;
    for (int i = 0; i < 300; ++i)
        piene.append(QStringLiteral(" 1"));
    QStringList nove;
    for (int i = 0; i < 9; ++i)
        nove.append(serie60(i));
    // The starting record still fits, with 1 + 600 characters. One more series passes both limits,
    // and again the number of series is the one reported.
    QTest::newRow("300 places in use")
        << "P" << piene << " 2" << "Una tabella contiene al massimo 300 serie: questa ne conterebbe 301, 1 oltre il limite.";
    // Nine series and the name make 544 characters, which fit; the tenth brings them to 604.
    QTest::newRow("would pass 602 characters") << "Nome" << nove << serie60(50) << oltre602(604);
}

void TestFormazioni::aggiungiNonStaErroreNienteScritto()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, serie);
    QFETCH(QString, nuova);
    QFETCH(QString, perche);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QByteArray prima = byte(tabella(nome, serie)) + byte(tabella("B", {" 9"}));
    c.scrivi("Impostazioni/Formazioni", prima);
    QString detto;
    QCOMPARE(AggiungiSerieInFormazione(percorso(), percorsoTemporaneo(), nome, nuova, &detto), Esito::ErroreSalvataggio);
    QCOMPARE(detto, perche);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), prima);
    QVERIFY(!QFile::exists(percorsoTemporaneo()));
    // A rename that makes the record too long fails the same way.
    if (serie.size() == 9) {
        // A longer name draws on the same 602 characters: 63 + 540 = 603.
        QCOMPARE(RinominaFormazione(percorso(), percorsoTemporaneo(), nome, QString(63, QLatin1Char('n')), &detto),
                 Esito::ErroreSalvataggio);
        QCOMPARE(detto, oltre602(603));
        QCOMPARE(c.leggi("Impostazioni/Formazioni"), prima);
    }
}

void TestFormazioni::eliminaSerieRicostruisceOgniRecord()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QByteArray altra = byte(tabella("Altra", {" 7"}));
    c.scrivi("Impostazioni/Formazioni", byte(tabella("T", {" 1", " 2"})) + altra + byte(tabella("T", {" 3", " 4", " 5"})));
    // Positions count from 1 and run on through the records of the same name, passing over other
    // tables: 1 and 2 are in the first record, 3 to 5 in the second.
    QCOMPARE(EliminaSerie(percorso(), percorsoTemporaneo(), "T", 4), Esito::Ok); // " 4", the second of the second record
    QCOMPARE(c.leggi("Impostazioni/Formazioni"),
             byte(tabella("T", {" 1", " 2"})) + altra + byte(tabella("T", {" 3", " 5"})));
    QCOMPARE(EliminaSerie(percorso(), percorsoTemporaneo(), "T", 1), Esito::Ok);
    QCOMPARE(CaricaSerieF(percorso(), "T"), (QStringList{" 2", " 3", " 5"}));
    const QByteArray prima = c.leggi("Impostazioni/Formazioni");
    // Two deletions have left three series, so position 4 no longer exists. The answer is
    // NonTrovata and the file is not changed.
    QCOMPARE(EliminaSerie(percorso(), percorsoTemporaneo(), "T", 4), Esito::NonTrovata);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), prima);
}

void TestFormazioni::riscritturaRecordDanneggiatoLasciaFile()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QByteArray danneggiato = byte(tabella("T", {" 1"}));
    qToLittleEndian<quint16>(1500, danneggiato.data() + 3);
    const QByteArray prima = byte(tabella("A", {" 1"})) + danneggiato;
    c.scrivi("Impostazioni/Formazioni", prima);
    // The name T can be read but its series cannot, so the record cannot be rebuilt with one more.
    // The operation fails as a whole and the damaged bytes stay.
    QCOMPARE(AggiungiSerieInFormazione(percorso(), percorsoTemporaneo(), "T", " 2"), Esito::ErroreSalvataggio);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), prima);
    // Records of other tables are copied byte for byte, damaged or not.
    QCOMPARE(RinominaFormazione(percorso(), percorsoTemporaneo(), "A", "B"), Esito::Ok);
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), byte(tabella("B", {" 1"})) + danneggiato);
    QVERIFY(!QFile::exists(percorsoTemporaneo()));
}

// A full disk: each write says why it failed, and the file stays as it was.
void TestFormazioni::discoPienoDiceLaCausa_data()
{
    QTest::addColumn<int>("operazione");
    QTest::newRow("new table") << 0;
    QTest::newRow("rename") << 1;
    QTest::newRow("added series") << 2;
    QTest::newRow("deleted series") << 3;
    QTest::newRow("deleted table") << 4;
}

void TestFormazioni::discoPienoDiceLaCausa()
{
    QFETCH(int, operazione);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QByteArray prima = byte(tabella("A", {" 1 2", " 3 4"})) + byte(tabella("B", {" 9"}));
    c.scrivi("Impostazioni/Formazioni", prima);
    // The hook makes FileSicuro's writes fail as on a full disk. It is set after the starting file
    // is written, so that only the operation under test meets it.
    FileSicuro::impostaGuasto([](const QString &) { return false; });
    QString perche;
    // Starting from Ok, a row whose number has no case below would fail the comparison and not
    // pass unnoticed.
    Esito e = Esito::Ok;
    switch (operazione) {
    case 0: e = SalvaFormazione(percorso(), "C", {" 5 6"}, &perche); break;
    case 1: e = RinominaFormazione(percorso(), percorsoTemporaneo(), "A", "Z", &perche); break;
    case 2: e = AggiungiSerieInFormazione(percorso(), percorsoTemporaneo(), "A", " 7 8", &perche); break;
    case 3: e = EliminaSerie(percorso(), percorsoTemporaneo(), "A", 1, &perche); break;
    case 4: e = EliminaFormazione(percorso(), percorsoTemporaneo(), "A", &perche); break;
    }
    // The hook belongs to FileSicuro and not to this test, so it would stay for the next one. It
    // is removed before the checks because a failed QCOMPARE returns from the function at once.
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(e, Esito::ErroreSalvataggio);
    QCOMPARE(messaggio(e, perche),
             QStringLiteral("Errore nel salvataggio dei dati\nImpossibile salvare Formazioni: spazio su disco esaurito. Il "
                            "file Formazioni è rimasto com'era. Liberare spazio sul disco, poi ripetere l'operazione."));
    QCOMPARE(c.leggi("Impostazioni/Formazioni"), prima);
    // Cleaning up is part of the promise: a failed operation leaves no temporary file behind,
    // whichever of the five it was.
    QVERIFY(!QFile::exists(percorsoTemporaneo()));
}

QTEST_APPLESS_MAIN(TestFormazioni)
#include "test_formazionifile.moc"
