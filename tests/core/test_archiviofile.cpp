/*
 * Checks how draws are read from, counted in and appended to the two binary archive files,
 * Lotto.dat and Nazionale.dat. The reading tests use the real archive and compare it with known
 * draws, while the appending tests work in a CartellaProva folder and reach its files through the
 * paths in App(). The number of draws already stored decides where the next record goes in both
 * files, so each append is judged by the resulting sizes and bytes or by reading the record back.
 * One test makes the second file fail and expects both files unchanged.
 */
#include "CartellaProva.h"
#include "core/ArchivioFile.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include <QFile>
#include <QTest>

namespace {
// Fifty numbers as a valid draw holds them: none twice on one wheel.
QVector<int> diversi(int base)
{
    QVector<int> n;
    // Fifty consecutive values modulo 90 cannot repeat, whatever the base: diversi(9) gives 10 to
    // 59, and a base near 90 wraps round to 1.
    for (int i = 0; i < 50; ++i)
        n << (base + i) % 90 + 1;
    return n;
}
} // namespace

class TestArchivioFile : public QObject
{
    Q_OBJECT
private slots:
    void realeLayout_data();
    void realeLayout();
    void realeConteggi();
    void contaConCodaParziale();
    void accodaSopraCodaParziale();
    void accodaNazionaleOltreUnVuoto();
    void accodaPrimaDellaNazionale();
    void guastoSecondaScritturaLasciaFileIdentici();
    void letturaFuoriArchivioNonTocca();
};

void TestArchivioFile::realeLayout_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("data");
    // An empty list skips the check of the first wheel, as the loop over it in realeLayout then
    // never runs.
    QTest::addColumn<QVector<int>>("bari");
    QTest::addColumn<bool>("cagliari");
    QTest::addColumn<bool>("genova");
    QTest::newRow("draw 1") << 1 << "07/01/1871" << QVector<int>{0, 0, 0, 0, 0} << false << false;
    QTest::newRow("draw 7440") << 7440 << "04/05/2005" << QVector<int>{29, 10, 18, 7, 85} << true << true;
    QTest::newRow("draw 10913") << 10913 << "21/08/2026" << QVector<int>{} << true << true;
}

void TestArchivioFile::realeLayout()
{
    QFETCH(int, n);
    QFETCH(QString, data);
    QFETCH(QVector<int>, bari);
    QFETCH(bool, cagliari);
    QFETCH(bool, genova);
    RecordEstrazione r;
    QVERIFY(ArchivioFile::leggiEstrazione(archivioRealeLotto(), n, r));
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(r.Giorno, 2, 10, QLatin1Char('0')).arg(r.Mese, 2, 10, QLatin1Char('0')).arg(r.Anno), data);
    for (int p = 1; p <= bari.size(); ++p)
        QCOMPARE(int(r.numero(p, 1)), bari[p - 1]);
    QCOMPARE(r.ruotaEstratta(2), cagliari);
    QCOMPARE(r.ruotaEstratta(4), genova);
    // Draw 1's Firenze wheel: 15 71 18 64 81, wheel-major on disk at offsets 26..34.
    if (n == 1) {
        // A Lotto record is 106 bytes: three 16-bit date fields, then ten wheels of five 16-bit
        // numbers. Number p of wheel w starts at 6 + (w - 1) * 10 + (p - 1) * 2, so wheel 3 runs
        // from 26 to 34. Numbers stop at 90, so the low byte, stored first, is enough to compare.
        QFile f(archivioRealeLotto());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.read(106);
        QCOMPARE(int(quint8(b[26])), 15);
        QCOMPARE(int(quint8(b[34])), 81);
        QCOMPARE(int(r.numero(5, 3)), 81);
    }
}

void TestArchivioFile::realeConteggi()
{
    // 10913 records of 106 bytes make 1156778. Nazionale has 18-byte records starting at draw
    // 7440, so 10913 - 7439 = 3474 of them make 62532. A longer real archive changes these figures
    // together.
    QCOMPARE(QFileInfo(archivioRealeLotto()).size(), 1156778);
    QCOMPARE(QFileInfo(archivioRealeNazionale()).size(), 62532);
    QCOMPARE(ArchivioFile::contaEstrazioni(archivioRealeLotto()), 10913);
    RecordNazionale n;
    QVERIFY(ArchivioFile::leggiEstrazioneNazionale(archivioRealeNazionale(), 7440, n));
    QCOMPARE((QVector<int>{n.Numeri[0], n.Numeri[1], n.Numeri[2], n.Numeri[3], n.Numeri[4]}), (QVector<int>{72, 12, 42, 57, 31}));
    QCOMPARE(int(n.NumeroEstrazione), 7440);
    const auto tutte = ArchivioFile::leggiTutte(archivioRealeLotto());
    QCOMPARE(tutte.size(), 10913);
    RecordEstrazione ultima;
    // The bulk read and the single read must agree on the last record, where an offset slipping
    // along the file would show.
    QVERIFY(ArchivioFile::leggiEstrazione(archivioRealeLotto(), 10913, ultima));
    QVERIFY(tutte.last() == ultima);
}

void TestArchivioFile::contaConCodaParziale()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // 368 bytes: three whole records and 50 bytes of a fourth, which must not count as a draw.
    QByteArray dati(106 * 3 + 50, '\x01');
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), dati);
    ContaEstrazioni();
    QCOMPARE(App().TotaleEstrazioni, 3);
    QCOMPARE(App().EstrazioneCorrente, 3);
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), {});
    ContaEstrazioni();
    QCOMPARE(App().TotaleEstrazioni, 0);
    QVERIFY(!LeggiEstrazione()); // nothing to read, no crash
}

void TestArchivioFile::accodaSopraCodaParziale()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // Two whole records and 7 stray bytes. The new draw must start at byte 212, over the stray
    // bytes, and not at the end of the file; the size then comes to exactly 318.
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), QByteArray(106 * 2 + 7, '\x02'));
    const RecordEstrazione r = estrazione(1, 2, 2027, diversi(9));
    QString err;
    QVERIFY(ArchivioFile::accodaEstrazione(App().PercorsoLotto, App().PercorsoNazionale, 2, r, {}, &err));
    const QByteArray dopo = c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    QCOMPARE(dopo.size(), 106 * 3);
    RecordEstrazione letto;
    QVERIFY(ArchivioFile::leggiEstrazione(App().PercorsoLotto, 3, letto));
    QVERIFY(letto == r);
    // Draw 3 comes before draw 7440, the first with a Nazionale record, so the append succeeds
    // without writing one, whether the file is absent or empty.
    QVERIFY(!QFile::exists(c.percorso(QStringLiteral("Archivio/Nazionale.dat"))) || c.leggi(QStringLiteral("Archivio/Nazionale.dat")).isEmpty());
}

void TestArchivioFile::accodaNazionaleOltreUnVuoto()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    // 7449 draws but only 3 Nazionale records: draw 7450 goes to record 11, the gap stays zero-filled.
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), QByteArray(106 * 7449, '\0'));
    // The existing records are filled with a non-zero byte, so that they differ from the zero
    // filling expected after them.
    c.scrivi(QStringLiteral("Archivio/Nazionale.dat"), QByteArray(18 * 3, '\x05'));
    RecordNazionale n;
    n.Giorno = 3;
    n.Mese = 4;
    n.Anno = 2027;
    n.NumeroEstrazione = 7450;
    n.Numeri[0] = 88;
    QVERIFY(ArchivioFile::accodaEstrazione(App().PercorsoLotto, App().PercorsoNazionale, 7449, estrazione(3, 4, 2027, diversi(1)), n, nullptr));
    const QByteArray naz = c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    QCOMPARE(naz.size(), 18 * 11);
    // Draw 7450 is record 7450 - 7439 = 11, so records 4 to 10 are the gap: 126 bytes from offset
    // 54.
    QCOMPARE(naz.mid(18 * 3, 18 * 7), QByteArray(18 * 7, '\0'));
    RecordNazionale letto;
    QVERIFY(ArchivioFile::leggiEstrazioneNazionale(App().PercorsoNazionale, 7450, letto));
    QVERIFY(letto == n);
}

void TestArchivioFile::accodaPrimaDellaNazionale()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), QByteArray(106 * 7438, '\0'));
    c.scrivi(QStringLiteral("Archivio/Nazionale.dat"), {});
    RecordNazionale n{2, 1, 2005, 7440, {7}}; // the date of draw 7440, which alone takes it
    QVERIFY(ArchivioFile::accodaEstrazione(App().PercorsoLotto, App().PercorsoNazionale, 7438, estrazione(1, 1, 2005, diversi(1)), n, nullptr));
    QCOMPARE(c.leggi(QStringLiteral("Archivio/Nazionale.dat")).size(), 0); // draw 7439: no record
    QVERIFY(ArchivioFile::accodaEstrazione(App().PercorsoLotto, App().PercorsoNazionale, 7439, estrazione(2, 1, 2005, diversi(1)), n, nullptr));
    QCOMPARE(c.leggi(QStringLiteral("Archivio/Nazionale.dat")).size(), 18); // draw 7440: record 1
}

// The fault hook receives just a path, so the one that must fail is kept here and has to be set
// before the hook is installed. The hook returns false to make that path fail and true to let the
// others through.
static QString s_percorsoGuasto;
static bool guasto(const QString &percorso) { return percorso != s_percorsoGuasto; }

void TestArchivioFile::guastoSecondaScritturaLasciaFileIdentici()
{
    CartellaProva c;
    const QByteArray lottoPrima = c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    const QByteArray nazPrima = c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    s_percorsoGuasto = App().PercorsoNazionale;
    FileSicuro::impostaGuasto(&guasto);
    QString errore;
    const RecordNazionale n{22, 8, 2026, 10914, {1, 2, 3, 4, 5}};
    const bool ok = ArchivioFile::accodaEstrazione(App().PercorsoLotto, App().PercorsoNazionale, 10913,
                                                   estrazione(22, 8, 2026, diversi(3)), n, &errore);
    // Removed before the checks: a failing QVERIFY returns from the test at once and would leave
    // the fault active for the tests that follow.
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(!ok);
    QVERIFY2(errore.contains(QStringLiteral("Nazionale.dat")), qPrintable(errore)); // the fault, not the rule
    QCOMPARE(c.leggi(QStringLiteral("Archivio/Lotto.dat")), lottoPrima);
    QCOMPARE(c.leggi(QStringLiteral("Archivio/Nazionale.dat")), nazPrima);

    // The same with a Nazionale file that cannot be opened at all.
    QFile::remove(App().PercorsoNazionale);
    // A folder takes the file's name, so opening it for writing fails in the system itself, with
    // no hook installed.
    QDir().mkpath(App().PercorsoNazionale);
    QVERIFY(!ArchivioFile::accodaEstrazione(App().PercorsoLotto, App().PercorsoNazionale, 10913,
                                            estrazione(22, 8, 2026, diversi(3)), n, &errore));
    QCOMPARE(c.leggi(QStringLiteral("Archivio/Lotto.dat")), lottoPrima);
}

void TestArchivioFile::letturaFuoriArchivioNonTocca()
{
    // Recognisable values put in beforehand: a failed read must leave the caller's record as it
    // was, neither cleared nor half filled.
    RecordEstrazione r = estrazione(9, 9, 1999, QVector<int>(50, 4));
    const RecordEstrazione prima = r;
    // Draws are numbered from 1, so 0 and 10914 lie just outside the two ends of the archive.
    QVERIFY(!ArchivioFile::leggiEstrazione(archivioRealeLotto(), 0, r));
    QVERIFY(!ArchivioFile::leggiEstrazione(archivioRealeLotto(), 10914, r));
    QVERIFY(r == prima);
    RecordNazionale n;
    n.Numeri[0] = 42;
    // 7439 is the last draw without a Nazionale record; its position would be 0, just before the
    // first.
    QVERIFY(!ArchivioFile::leggiEstrazioneNazionale(archivioRealeNazionale(), 7439, n));
    QCOMPARE(int(n.Numeri[0]), 42);
}

QTEST_APPLESS_MAIN(TestArchivioFile)
#include "test_archiviofile.moc"
