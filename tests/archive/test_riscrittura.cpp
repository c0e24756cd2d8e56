#include "CartellaProva.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

constexpr int L = RecordEstrazione::Dimensione;
constexpr int N = RecordNazionale::Dimensione;

QByteArray byteDi(const RecordEstrazione &r)
{
    QByteArray b(L, '\0');
    r.scriviIn(b.data());
    return b;
}
QByteArray byteDi(const RecordNazionale &r)
{
    QByteArray b(N, '\0');
    r.scriviIn(b.data());
    return b;
}

// The edited draw as the user would give it: a modification keeps draw n's date, an insertion takes the
// day after it (before draw n + 1), so that the archive's rule holds.
Riscrittura::Richiesta richiesta(Riscrittura::Tipo tipo, qint32 n, const QString &lotto = archivioRealeLotto())
{
    Riscrittura::Richiesta r;
    r.tipo = tipo;
    r.n = n;
    QVector<int> numeri;
    for (int i = 0; i < 50; ++i)
        numeri << i % 90 + 1;
    QDate d(2001, 5, 3);
    if (RecordEstrazione e; ArchivioFile::leggiEstrazione(lotto, n, e))
        d = QDate(e.Anno, e.Mese, e.Giorno).addDays(tipo == Riscrittura::Tipo::Inserimento ? 1 : 0);
    r.estrazione = estrazione(d.day(), d.month(), d.year(), numeri);
    r.nazionale.Giorno = qint16(d.day());
    r.nazionale.Mese = qint16(d.month());
    r.nazionale.Anno = qint16(d.year());
    r.nazionale.NumeroEstrazione = 4321; // replaced by the value stored for draw n
    for (int p = 0; p < 5; ++p)
        r.nazionale.Numeri[p] = qint16(p + 11);
    return r;
}

struct Archivi
{
    CartellaProva c;
    QString lotto = c.percorso(QStringLiteral("Archivio/Lotto.dat"));
    QString naz = c.percorso(QStringLiteral("Archivio/Nazionale.dat"));
    QByteArray lottoPrima = c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    QByteArray nazPrima = c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    QByteArray lottoOra() const { return c.leggi(QStringLiteral("Archivio/Lotto.dat")); }
    QByteArray nazOra() const { return c.leggi(QStringLiteral("Archivio/Nazionale.dat")); }
    bool tempAssenti() const
    {
        return !QFile::exists(c.percorso(QStringLiteral("Archivio/LottoTemp")))
            && !QFile::exists(c.percorso(QStringLiteral("Archivio/NazionaleTemp")));
    }
};

QString s_bersaglio;
bool guastoSu(const QString &percorso) { return !percorso.endsWith(QLatin1Char('/') + s_bersaglio); }

} // namespace

class TestRiscrittura : public QObject
{
    Q_OBJECT
private slots:
    void riscrittura_data();
    void riscrittura();
    void rifiuti_data();
    void rifiuti();
    void guasti_data();
    void guasti();
    void tempResiduoPiuLungo();
    void nazionaleCorto();
    void dataEsistente();
};

void TestRiscrittura::riscrittura_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("n");
    const int M = int(Riscrittura::Tipo::Modifica), I = int(Riscrittura::Tipo::Inserimento),
              E = int(Riscrittura::Tipo::Eliminazione);
    QTest::newRow("modify 1") << M << 1;
    QTest::newRow("modify 5000") << M << 5000;
    QTest::newRow("modify 7439") << M << 7439;
    QTest::newRow("modify 7440") << M << 7440;
    QTest::newRow("modify last") << M << 10913;
    QTest::newRow("insert after 7440") << I << 7440;
    QTest::newRow("insert after 9000") << I << 9000;
    QTest::newRow("insert after last") << I << 10913;
    QTest::newRow("delete 7440") << E << 7440;
    QTest::newRow("delete 7441") << E << 7441;
    QTest::newRow("delete 9000") << E << 9000;
    QTest::newRow("delete last") << E << 10913;
}

void TestRiscrittura::riscrittura()
{
    QFETCH(int, tipo);
    QFETCH(int, n);
    Archivi a;
    QCOMPARE(a.lottoPrima.size(), 10913 * L);
    QCOMPARE(a.nazPrima.size(), (10913 - 7439) * N);
    const Riscrittura::Richiesta r = richiesta(Riscrittura::Tipo(tipo), n);
    // The expected files, built by splicing the old bytes.
    QByteArray lotto = a.lottoPrima, naz = a.nazPrima;
    const qint32 k = n - 7439;
    RecordNazionale attesa = r.nazionale;
    if (k >= 1) {
        RecordNazionale vecchia;
        vecchia.leggiDa(a.nazPrima.constData() + (k - 1) * N);
        attesa.NumeroEstrazione = vecchia.NumeroEstrazione;
        QVERIFY(attesa.NumeroEstrazione != 4321);
    }
    switch (Riscrittura::Tipo(tipo)) {
    case Riscrittura::Tipo::Modifica:
        lotto.replace((n - 1) * L, L, byteDi(r.estrazione));
        if (k >= 1)
            naz.replace((k - 1) * N, N, byteDi(attesa));
        break;
    case Riscrittura::Tipo::Inserimento:
        lotto.insert(n * L, byteDi(r.estrazione));
        naz.insert(k * N, byteDi(attesa));
        break;
    case Riscrittura::Tipo::Eliminazione:
        lotto.remove((n - 1) * L, L);
        naz.remove((k - 1) * N, N);
        break;
    }
    QList<qint32> passi;
    QString errore;
    QVERIFY2(Riscrittura::riscrivi(a.lotto, a.naz, r, [&](qint32 i) { passi << i; }, &errore), qPrintable(errore));
    QVERIFY(a.lottoOra() == lotto);
    QVERIFY(a.nazOra() == naz);
    QVERIFY(a.tempAssenti());
    // Progress every 64 draws.
    QCOMPARE(passi.size(), (10913 + 1) / 64);
    QCOMPARE(passi.first(), 63);
}

void TestRiscrittura::rifiuti_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("n");
    QTest::newRow("insert after 7439") << int(Riscrittura::Tipo::Inserimento) << 7439;
    QTest::newRow("delete 7439") << int(Riscrittura::Tipo::Eliminazione) << 7439;
    QTest::newRow("delete 1") << int(Riscrittura::Tipo::Eliminazione) << 1;
    QTest::newRow("modify 0") << int(Riscrittura::Tipo::Modifica) << 0;
    QTest::newRow("modify past the end") << int(Riscrittura::Tipo::Modifica) << 10914;
}

void TestRiscrittura::rifiuti()
{
    QFETCH(int, tipo);
    QFETCH(int, n);
    Archivi a;
    QString errore;
    QVERIFY(!Riscrittura::riscrivi(a.lotto, a.naz, richiesta(Riscrittura::Tipo(tipo), n), {}, &errore));
    QVERIFY(!errore.isEmpty());
    QVERIFY(a.lottoOra() == a.lottoPrima);
    QVERIFY(a.nazOra() == a.nazPrima);
    QVERIFY(a.tempAssenti());
}

void TestRiscrittura::guasti_data()
{
    QTest::addColumn<QString>("bersaglio"); // the write or replacement that fails; "dir": LottoTemp is a folder
    QTest::addColumn<int>("tipo");
    for (const char *b : {"LottoTemp", "NazionaleTemp", "Lotto.dat", "Nazionale.dat", "dir"}) {
        QTest::addRow("%s, insert", b) << QString::fromLatin1(b) << int(Riscrittura::Tipo::Inserimento);
        QTest::addRow("%s, delete", b) << QString::fromLatin1(b) << int(Riscrittura::Tipo::Eliminazione);
    }
    QTest::newRow("Nazionale.dat, modify 100") << "Nazionale.dat" << int(Riscrittura::Tipo::Modifica);
}

void TestRiscrittura::guasti()
{
    QFETCH(QString, bersaglio);
    QFETCH(int, tipo);
    Archivi a;
    if (bersaglio == QLatin1String("dir"))
        QVERIFY(QDir(a.c.cartella()).mkpath(QStringLiteral("Archivio/LottoTemp/dentro")));
    else {
        s_bersaglio = bersaglio;
        FileSicuro::impostaGuasto(guastoSu);
    }
    const qint32 n = tipo == int(Riscrittura::Tipo::Modifica) ? 100 : 9000;
    QString errore;
    bool danneggiato = true;
    const bool ok = Riscrittura::riscrivi(a.lotto, a.naz, richiesta(Riscrittura::Tipo(tipo), n), {}, &errore, &danneggiato);
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(!ok);
    QVERIFY(!danneggiato);
    QVERIFY(!errore.isEmpty());
    // Both archive files byte for byte as before, no temporary file left behind.
    QVERIFY(a.lottoOra() == a.lottoPrima);
    QVERIFY(a.nazOra() == a.nazPrima);
    if (bersaglio != QLatin1String("dir"))
        QVERIFY(a.tempAssenti());
}

void TestRiscrittura::tempResiduoPiuLungo()
{
    Archivi a;
    // Left by an interrupted run: longer than the archive.
    a.c.scrivi(QStringLiteral("Archivio/LottoTemp"), QByteArray(12000 * L, '\x55'));
    a.c.scrivi(QStringLiteral("Archivio/NazionaleTemp"), QByteArray(5000 * N, '\x55'));
    QString errore;
    QVERIFY2(Riscrittura::riscrivi(a.lotto, a.naz, richiesta(Riscrittura::Tipo::Modifica, 10000), {}, &errore), qPrintable(errore));
    QCOMPARE(a.lottoOra().size(), a.lottoPrima.size());
    QCOMPARE(a.nazOra().size(), a.nazPrima.size());
    QVERIFY(a.lottoOra().left(9999 * L) == a.lottoPrima.left(9999 * L));
    QVERIFY(a.tempAssenti());
}

void TestRiscrittura::nazionaleCorto()
{
    // A Nazionale file that stops short: the records present keep their draws, the new one its place.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QVector<RecordEstrazione> estr(7445);
    for (int i = 0; i < estr.size(); ++i) {
        estr[i].Giorno = qint16(i % 28 + 1);
        estr[i].Anno = qint16(1871 + i);
        estr[i].Mese = 1;
    }
    QVector<RecordNazionale> naz(2);
    naz[0].NumeroEstrazione = 7440;
    naz[1].NumeroEstrazione = 7441;
    c.scriviArchivio(estr, naz);
    const QString pl = c.percorso(QStringLiteral("Archivio/Lotto.dat")), pn = c.percorso(QStringLiteral("Archivio/Nazionale.dat"));
    const QByteArray prima = c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    QCOMPARE(prima.size(), 2 * N);
    QString errore;
    QVERIFY2(Riscrittura::riscrivi(pl, pn, richiesta(Riscrittura::Tipo::Inserimento, 7443, pl), {}, &errore), qPrintable(errore));
    const QByteArray dopo = c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    QCOMPARE(dopo.size(), 5 * N); // records 3 and 4 zero, the new draw 7444 is record 5
    QCOMPARE(dopo.left(2 * N), prima);
    QCOMPARE(dopo.mid(2 * N, 2 * N), QByteArray(2 * N, '\0'));
    RecordNazionale r;
    r.leggiDa(dopo.constData() + 4 * N);
    QCOMPARE(int(r.Numeri[0]), 11);
    QCOMPARE(c.leggi(QStringLiteral("Archivio/Lotto.dat")).size(), 7446 * L);
}

void TestRiscrittura::dataEsistente()
{
    CartellaProva c;
    const QString pl = c.percorso(QStringLiteral("Archivio/Lotto.dat"));
    QVERIFY(Riscrittura::dataEsistente(pl, 7, 1, 1871, 0));
    QVERIFY(!Riscrittura::dataEsistente(pl, 7, 1, 1871, 1)); // draw 1 itself left out
    QVERIFY(Riscrittura::dataEsistente(pl, 21, 8, 2026, 0));
    QVERIFY(!Riscrittura::dataEsistente(pl, 22, 8, 2026, 0));
    QVERIFY(!Riscrittura::dataEsistente(pl, 8, 1, 1871, 0));
}

QTEST_APPLESS_MAIN(TestRiscrittura)
#include "test_riscrittura.moc"
