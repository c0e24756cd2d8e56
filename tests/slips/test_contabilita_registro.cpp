// The accounts ledger's file: record bytes, the entry rules, damaged records, the delete's rewrite, the
// errors told, listing and totals.
#include "ProvaFinestre.h"
#include "ContabilitaProva.h"
#include "CartellaProva.h"
#include "core/Stato.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace ContabilitaFile;
// QtTest carries each table cell in a QVariant, so EsitoVoce must be a registered metatype before
// addColumn and QFETCH can use it. The macro specialises a Qt template and therefore stands at
// global scope with the qualified name, outside the unnamed namespace below.
Q_DECLARE_METATYPE(ContabilitaFile::EsitoVoce)

namespace {
// Builds expected bytes without going through codifica, little-endian whatever the host, so a
// changed byte order in the encoder shows up as a mismatch.
QByteArray le16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    // The length is passed because small values have a zero second byte: le16(2) is 02 00, and a
    // constructor that stops at the first NUL would drop it.
    return QByteArray(b, 2);
}
} // namespace

// QtTest runs initTestCase first; a slot ending in _data fills the table whose rows its namesake
// then goes through one at a time. The tests that touch the disk build their own CartellaProva, so
// none relies on files another left behind.
class TestContabilitaRegistro : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recordSuDisco();
    void voceInserita_data();
    void voceInserita();
    void recordDanneggiati_data();
    void recordDanneggiati();
    void scritturaEliminazione();
    void eliminazioneFallitaLasciaIlFile();
    void erroriInItaliano();
    void elencoETotali();
};

void TestContabilitaRegistro::initTestCase()
{
    // Whatever formats or parses through the default QLocale then uses the decimal comma, whatever
    // the machine's own settings.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestContabilitaRegistro::recordSuDisco()
{
    const RecordGiocata r = voce(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2009"), QStringLiteral("12,50"),
                                 QString(), QStringLiteral("Città"));
    const QByteArray b = byte(r);
    QCOMPARE(b.size(), 169);
    // Day, month and year each carry a two-byte length, at offsets 0, 4 and 8. The stake starts at
    // 14 as text: code 8, length 5, then the characters. The empty win is a number: code 2 and the
    // value 0, with no length. That gives 4 + 4 + 6 + 9 + 4 = 27 bytes.
    QByteArray atteso = le16(2) + "05" + le16(2) + "03" + le16(4) + "2009" + le16(8) + le16(5) + "12,50" + le16(2) + le16(0);
    QCOMPARE(atteso.size(), 27);
    // In Latin-1 the accented letter is one byte, so the note is 5 bytes plus 120 blanks, 125 in
    // all. The amounts before it vary in length, so it has no fixed offset; here it ends at 152
    // and 17 zero bytes fill the record.
    atteso += QByteArray("Citt\xe0", 5) + QByteArray(120, ' ');
    atteso += QByteArray(169 - atteso.size(), '\0');
    QCOMPARE(b, atteso);

    RecordGiocata letto;
    QCOMPARE(decodifica(b.constData(), letto), Lettura::Valido);
    QCOMPARE(letto, r);
    // Decoding keeps the blanks that pad the note, so code wanting the bare text has to trim it.
    QCOMPARE(letto.Note.size(), 125);
}

void TestContabilitaRegistro::voceInserita_data()
{
    QTest::addColumn<QStringList>("caselle"); // day, month, year, stake, win
    QTest::addColumn<EsitoVoce>("esito");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("giocata");
    QTest::addColumn<bool>("giocataTesto");

    const auto V = EsitoVoce::Valida, N = EsitoVoce::NonConforme, L = EsitoVoce::TroppoLunga;
    QTest::newRow("5 3") << QStringList{"5", "3", "2009", "", ""} << V << "05/03/2009" << "0" << false;
    QTest::newRow("05 unchanged") << QStringList{"05", "12", "2009", "2", ""} << V << "05/12/2009" << "2" << true;
    // Day and month are checked for range separately, not as a calendar date, so 31 February
    // passes.
    QTest::newRow("31 February") << QStringList{"31", "02", "2009", "", ""} << V << "31/02/2009" << "0" << false;
    QTest::newRow("empty year") << QStringList{"1", "1", "", "", ""} << V << "01/01/" << "0" << false;
    QTest::newRow("day 0") << QStringList{"0", "3", "2009", "", ""} << N << "" << "" << false;
    QTest::newRow("day 00") << QStringList{"00", "3", "2009", "", ""} << N << "" << "" << false;
    QTest::newRow("day 32") << QStringList{"32", "3", "2009", "", ""} << N << "" << "" << false;
    QTest::newRow("empty day") << QStringList{"", "3", "2009", "", ""} << N << "" << "" << false;
    QTest::newRow("month 0") << QStringList{"5", "0", "2009", "", ""} << N << "" << "" << false;
    QTest::newRow("month 13") << QStringList{"5", "13", "2009", "", ""} << N << "" << "" << false;
    // A stake worth zero becomes the number 0 however it is spelled, while 0,50 is kept as text.
    QTest::newRow("stake 000") << QStringList{"5", "3", "2009", "000", ""} << V << "05/03/2009" << "0" << false;
    QTest::newRow("stake 0,00") << QStringList{"5", "3", "2009", "0,00", ""} << V << "05/03/2009" << "0" << false;
    QTest::newRow("stake 0,50") << QStringList{"5", "3", "2009", "0,50", ""} << V << "05/03/2009" << "0,50" << true;
    QTest::newRow("two commas") << QStringList{"5", "3", "2009", "1,2,3", ""} << N << "" << "" << false;
    QTest::newRow("comma alone") << QStringList{"5", "3", "2009", ",", ""} << N << "" << "" << false;
    QTest::newRow("win with letter") << QStringList{"5", "3", "2009", "", "1a"} << N << "" << "" << false;
    // The fixed record bounds the amounts: 169 bytes less 14 for the date, 125 for the note and 4
    // of code and length for each text amount leave 22 characters. So 12 + 11 = 23 is too long,
    // and 12 + 10 = 22 fills the record exactly.
    QTest::newRow("23 amount characters") << QStringList{"5", "3", "2009", "123456789,12", "12345678,12"} << L << "" << "" << false;
    QTest::newRow("22 amount characters") << QStringList{"5", "3", "2009", "123456789,12", "1234567,12"} << V << "05/03/2009"
                                          << "123456789,12" << true;
}

void TestContabilitaRegistro::voceInserita()
{
    QFETCH(QStringList, caselle);
    QFETCH(EsitoVoce, esito);
    RecordGiocata r;
    QCOMPARE(preparaVoce(caselle[0], caselle[1], caselle[2], caselle[3], caselle[4], QString(), r), esito);
    if (esito != EsitoVoce::Valida)
        return;
    QFETCH(QString, data);
    QFETCH(QString, giocata);
    QFETCH(bool, giocataTesto);
    // Zero for the year and the month means no filter, so the single record must come back as one
    // row.
    const Bilancio b = calcola({r}, 0, 0);
    QCOMPARE(b.righe.size(), 1);
    QCOMPARE(b.righe[0].data, data);
    QCOMPARE(b.righe[0].giocata, giocata);
    QCOMPARE(r.Giocata.testo, giocataTesto);
    QByteArray bytes;
    QVERIFY(codifica(r, bytes));
    QCOMPARE(bytes.size(), 169);
}

void TestContabilitaRegistro::recordDanneggiati_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("letti");
    const QByteArray buono = byte(voce("1", "2", "2020", "3", "4", "a"));
    QByteArray annoLungo = buono;
    // The damage is written into encoded bytes at the layout's offsets: 0 day length, 8 year
    // length, 14 stake code, 16 stake length. The explicit quint16 matters: a bare 5 is an int,
    // and its four bytes would run over the first two digits of the year.
    qToLittleEndian<quint16>(5, annoLungo.data() + 8);
    QByteArray oltre = buono;
    qToLittleEndian<quint16>(8, oltre.data() + 14);
    qToLittleEndian<quint16>(60000, oltre.data() + 16);
    QByteArray codice = buono;
    qToLittleEndian<quint16>(5, codice.data() + 14);
    QByteArray vuoto = buono;
    qToLittleEndian<quint16>(0, vuoto.data());

    QTest::newRow("partial tail") << buono + buono.left(100) << 1;
    QTest::newRow("year length 5") << buono + annoLungo + buono << 1;
    QTest::newRow("amount past the record") << buono + oltre + buono << 1;
    // Reading stops at the first damaged record and does not search for a sound one behind it, so
    // a bad first record gives 0.
    QTest::newRow("unknown type code") << codice + buono << 0;
    QTest::newRow("empty day ends") << buono + vuoto + buono << 1;
    QTest::newRow("all zero") << QByteArray(169 * 2, '\0') << 0;
    QTest::newRow("all 0xff") << QByteArray(169, '\xff') << 0;
    // Values that no entry can hold are damage too, not values to list and add up.
    QByteArray giorno99 = buono;
    memcpy(giorno99.data() + 2, "99", 2);
    QByteArray mese13 = buono;
    memcpy(mese13.data() + 6, "13", 2);
    QByteArray annoLettere = buono;
    memcpy(annoLettere.data() + 10, "20a0", 4);
    RecordGiocata enorme = voce("1", "2", "2020", "3", "4", "a");
    // 1e308 is still a finite double, but two of them add up to infinity; the record has to end
    // the reading before it reaches the totals.
    enorme.Giocata = Importo::daTesto(QStringLiteral("1e308"));
    QTest::newRow("day 99") << buono + giorno99 + buono << 1;
    QTest::newRow("month 13") << buono + buono + mese13 << 2;
    QTest::newRow("year with a letter") << annoLettere << 0;
    QTest::newRow("amount 1e308") << buono + byte(enorme) << 1;
}

void TestContabilitaRegistro::recordDanneggiati()
{
    QFETCH(QByteArray, file);
    QFETCH(int, letti);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"), file);
    QCOMPARE(leggiTutte(percorso()).size(), letti);
    // What stopped the reading is told, unless it was the end or an empty day.
    const Registro r = leggiRegistro(percorso());
    // The end is regular in two cases: the records read account for the whole file, or the next
    // two bytes, a day length, are zero. A partial tail meets neither: 169 is not 269, and the
    // next bytes are 02 00.
    const bool fine = qsizetype(letti) * 169 == file.size() || file.mid(letti * 169, 2) == QByteArray(2, '\0');
    QCOMPARE(r.integro(), fine);
    QCOMPARE(r.descrizione().isEmpty(), fine);
}

void TestContabilitaRegistro::scritturaEliminazione()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QVERIFY(QDir(c.percorso(QStringLiteral("Impostazioni"))).removeRecursively());
    QVERIFY(creaSeMancante(percorso())); // also the missing folder
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), QByteArray());

    const RecordGiocata a = voce("1", "1", "2020", "2", ""), b = voce("2", "1", "2020", "3", "1"),
                        d = voce("3", "1", "2020", "", "9");
    // Record numbers start at 1, and writing the number after the last one appends.
    QVERIFY(scrivi(percorso(), 1, a));
    QVERIFY(scrivi(percorso(), 2, b));
    QVERIFY(scrivi(percorso(), 3, d));
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro({a, b, d}));
    // Writing over a record changes that record alone.
    QVERIFY(scrivi(percorso(), 2, d));
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro({a, d, d}));
    // Puts b back so that the delete below proves which record went: from a, d, d, removing either
    // 2 or 3 would leave the same bytes.
    QVERIFY(scrivi(percorso(), 2, b));

    // A stale temporary file from an interrupted delete does not leak into the ledger.
    c.scrivi(QStringLiteral("Contabilita2"), QByteArray(500, 'x'));
    QVERIFY(elimina(percorso(), percorsoTemporaneo(), 2));
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro({a, d}));
    QVERIFY(!QFile::exists(percorsoTemporaneo()));

    QString errore;
    // Only two records remain, so number 3 must be refused with a message and the file left as it
    // was.
    QVERIFY(!elimina(percorso(), percorsoTemporaneo(), 3, &errore));
    QVERIFY(!errore.isEmpty());
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro({a, d}));

    QVERIFY(elimina(percorso(), percorsoTemporaneo(), 1));
    QVERIFY(elimina(percorso(), percorsoTemporaneo(), 1));
    // Deleting the last record leaves a ledger of zero bytes, not a missing file.
    QVERIFY(QFile::exists(percorso()));
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), QByteArray());
    QVERIFY(!QFile::exists(percorsoTemporaneo()));
}

void TestContabilitaRegistro::eliminazioneFallitaLasciaIlFile()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // Records after the end of the listing and a partial tail are kept by a delete, not thrown away.
    const QByteArray prima = registro({voce("1", "1", "2020", "2", ""), voce("2", "1", "2020", "3", "")}) +
                             QByteArray(169, '\0') + byte(voce("9", "9", "1999", "", "")) + QByteArray(10, 'z');
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"), prima);
    QVERIFY(QDir(c.cartella()).mkdir(QStringLiteral("Contabilita2"))); // the temporary file cannot be written
    QString errore;
    QVERIFY(!elimina(percorso(), percorsoTemporaneo(), 1, &errore));
    QVERIFY(!errore.isEmpty());
    // The failure on the temporary file has to come before the ledger is touched.
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), prima);

    QVERIFY(QDir(c.cartella()).rmdir(QStringLiteral("Contabilita2")));
    QVERIFY(elimina(percorso(), percorsoTemporaneo(), 1));
    // Exactly the first 169 of 686 bytes go; the other 517, the zero record and the 10 odd bytes
    // among them, stay in order.
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), prima.mid(169));
}

// What the ledger says when its file cannot be made or read is Italian, the file and the cause named.
void TestContabilitaRegistro::erroriInItaliano()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // A folder where the register should be: it can be neither read nor deleted from.
    QVERIFY(QDir(c.cartella()).mkpath(QStringLiteral("Impostazioni/Contabilita")));
    QString errore;
    QVERIFY(!elimina(percorso(), percorsoTemporaneo(), 1, &errore));
    QCOMPARE(errore, QStringLiteral("Impossibile leggere Contabilita: non è un file ordinario"));
    // The settings folder is a file: the register cannot be created under it.
    QVERIFY(QDir(c.percorso(QStringLiteral("Impostazioni"))).removeRecursively());
    c.scrivi(QStringLiteral("Impostazioni"), "non una cartella");
    // Without this, the text of the first failure could pass for that of the second.
    errore.clear();
    QVERIFY(!creaSeMancante(percorso(), &errore));
    QCOMPARE(errore, QStringLiteral("Impossibile salvare Contabilita: una parte del percorso non è una cartella. Controllare "
                                    "che la cartella Impostazioni esista, poi ripetere l'operazione."));
}

void TestContabilitaRegistro::elencoETotali()
{
    const QVector<RecordGiocata> voci = {
        voce("5", "3", "2009", "2", "0,50"), voce("6", "3", "09", "1,5", ""), voce("7", "4", "2009", "", "10"),
        voce("8", "3", "2010", "3", "1"),    voce("9", "3", "", "1", ""),     voce("1", "3", "2009", "", "")};
    // Years are compared as text and listed in order of first appearance, so 09 stands apart from
    // 2009; the empty year is left out.
    QCOMPARE(anni(voci), (QStringList{"2009", "09", "2010"}));

    const Bilancio tutti = calcola(voci, 0, 0);
    QCOMPARE(tutti.righe.size(), 6);
    // Stakes are 2 + 1,5 + 3 + 1 and wins 0,5 + 10 + 1; empty amounts count as zero. The balance
    // is wins less stakes, 11,5 - 7,5 = 4.
    QCOMPARE(tutti.giocate, 7.5);
    QCOMPARE(tutti.vincite, 11.5);
    QCOMPARE(euro(tutti.saldo()), QStringLiteral("€  4,00"));

    const Bilancio marzo = calcola(voci, 0, 3);
    QCOMPARE(marzo.righe.size(), 5);
    // A row keeps its record number in the ledger, the kind elimina takes, and not its place in
    // the filtered list: without April's record 3, the March rows are records 1, 2, 4, 5 and 6.
    QCOMPARE(marzo.righe[1].record, 2);
    QCOMPARE(marzo.righe[3].data, QStringLiteral("09/03/"));
    QCOMPARE(marzo.giocate, 7.5);
    QCOMPARE(marzo.vincite, 1.5);
    QVERIFY(marzo.negativo());
    QCOMPARE(euro(marzo.saldo()), QStringLiteral("€  -6,00"));

    const Bilancio anno2009 = calcola(voci, 2009, 0);
    QCOMPARE(anno2009.righe.size(), 3); // not 09
    QCOMPARE(anno2009.righe[2].record, 6);
    QCOMPARE(euro(anno2009.saldo()), QStringLiteral("€  8,50"));

    // In binary 0,1 + 0,2 is slightly more than 0,3, so the plain difference is about -5.5e-17. It
    // must count as even, and print without a minus sign.
    const Bilancio pari = calcola({voce("1", "1", "2020", "0,1", ""), voce("1", "1", "2020", "0,2", "0,3")}, 0, 0);
    QVERIFY(!pari.negativo());
    QCOMPARE(euro(pari.saldo()), QStringLiteral("€  0,00"));
    // Two decimals and no thousands separator, although the Italian locale has one.
    QCOMPARE(euro(1234567.891), QStringLiteral("€  1234567,89"));
}

ZENTROVA_TEST_MAIN(TestContabilitaRegistro)
#include "test_contabilita_registro.moc"
