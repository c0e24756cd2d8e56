#include "CartellaProva.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/ControlloArchivio.h"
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
    void regolaDegliScrittori_data();
    void regolaDegliScrittori();
    void dataFutura_data();
    void dataFutura();
    void correzioneConAltroGuasto();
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
        const QDate d = QDate(1871, 1, 7).addDays(2 * i); // room for a draw between two
        estr[i].Giorno = qint16(d.day());
        estr[i].Mese = qint16(d.month());
        estr[i].Anno = qint16(d.year());
        estr[i].setNumero(1, 1, 1); // a wheel drawn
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

// Every writer refuses a result the archive's rule refuses, before anything is written: the six faults
// the issue names, each as the new draw, a corrected draw and an inserted draw would bring it. Both
// files stay byte for byte, no temporary file or journal is left, and the message names the draw and
// its cause. Without the fault each writer stores, so only the fault stops it.
void TestRiscrittura::regolaDegliScrittori_data()
{
    QTest::addColumn<QString>("scrittore");
    QTest::addColumn<QString>("guasto"); // empty: none
    QTest::addColumn<QString>("messaggio");
    // Where each writer puts its draw (the real archive ends 18/08, 20/08, 21/08/2026 with draws 10911 to
    // 10913): the new draw 10914 after 21/08; draw 10912 corrected between 18/08 and 21/08; a draw
    // inserted after 10911, between 18/08 and 20/08. Dated as it may be, then spoiled.
    const struct
    {
        const char *nome;
        qint32 n;            // the draw's number in the result
        const char *prima;   // the draw before it
        const char *dopo;    // the draw after it, if any
    } scrittori[] = {{"append", 10914, "N° 10913 del 21/08/2026", nullptr},
                     {"modify", 10912, "N° 10911 del 18/08/2026", "N° 10913 del 21/08/2026"},
                     {"insert", 10912, "N° 10911 del 18/08/2026", "N° 10913 del 20/08/2026"}};
    for (const auto &w : scrittori) {
        const QString vicine = QStringLiteral("deve seguire l'estrazione %1").arg(QString::fromUtf8(w.prima))
                             + (w.dopo ? QStringLiteral(" e precedere l'estrazione %1").arg(QString::fromUtf8(w.dopo)) : QString())
                             + QLatin1Char('.');
        const qint32 k = w.n - 7439;
        QTest::addRow("%s, valid", w.nome) << w.nome << "" << "";
        QTest::addRow("%s, date equal", w.nome)
            << w.nome << "data uguale"
            << QStringLiteral("La data inserità è una data gia esistente\nModificare la data dell'estrazione\n\nL'estrazione N° %1 del 18/08/2026 ")
                       .arg(w.n) + vicine;
        QTest::addRow("%s, date earlier", w.nome)
            << w.nome << "data precedente"
            << QStringLiteral("La data inserita non rispetta l'ordine delle estrazioni\nModificare la data dell'estrazione\n\n"
                              "L'estrazione N° %1 del 17/08/2026 ")
                       .arg(w.n) + vicine;
        QTest::addRow("%s, number 91", w.nome)
            << w.nome << "91"
            << QStringLiteral("I dati non sono conformi\nL'estrazione N° %1 contiene numeri fuori dall'intervallo da 0 a 90 "
                              "(91 sulla ruota di Bari)").arg(w.n);
        QTest::addRow("%s, repeated number", w.nome)
            << w.nome << "ripetuto"
            << QStringLiteral("I dati non sono conformi\nL'estrazione N° %1 del ").arg(w.n);
        QTest::addRow("%s, Nazionale out of range", w.nome)
            << w.nome << "nazionale 91"
            << QStringLiteral("I dati non sono conformi\nRuota Nazionale dell'estrazione N° %1: il record %2 contiene numeri "
                              "fuori dall'intervallo da 0 a 90 (91)").arg(w.n).arg(k);
        QTest::addRow("%s, no wheel drawn", w.nome)
            << w.nome << "senza ruote"
            << QStringLiteral("I dati non sono conformi\nL'estrazione N° %1 del ").arg(w.n);
        QTest::addRow("%s, Nazionale of another draw", w.nome)
            << w.nome << "nazionale altrui"
            << QStringLiteral("I dati non sono conformi\nRuota Nazionale dell'estrazione N° %1: il record %2 porta la data "
                              "20/08/2026, la sua estrazione N° %1 è del ").arg(w.n).arg(k);
    }
}

void TestRiscrittura::regolaDegliScrittori()
{
    QFETCH(QString, scrittore);
    QFETCH(QString, guasto);
    QFETCH(QString, messaggio);
    Archivi a;
    const bool accoda = scrittore == QLatin1String("append");
    Riscrittura::Richiesta r = richiesta(scrittore == QLatin1String("insert") ? Riscrittura::Tipo::Inserimento : Riscrittura::Tipo::Modifica,
                                         accoda ? 10913 : scrittore == QLatin1String("insert") ? 10911 : 10912);
    if (accoda) {
        r.estrazione.Giorno = r.nazionale.Giorno = 22;
    } else if (scrittore == QLatin1String("modify")) {
        r.estrazione.Giorno = r.nazionale.Giorno = 19; // between 18/08 and 21/08
    }
    auto data = [&](int giorno) { r.estrazione.Giorno = r.nazionale.Giorno = qint16(giorno); };
    if (guasto == QLatin1String("data uguale"))
        data(accoda ? 21 : 18);
    else if (guasto == QLatin1String("data precedente"))
        data(accoda ? 20 : 17);
    else if (guasto == QLatin1String("91"))
        r.estrazione.setNumero(1, 1, 91);
    else if (guasto == QLatin1String("ripetuto"))
        r.estrazione.setNumero(2, 1, r.estrazione.numero(1, 1));
    else if (guasto == QLatin1String("senza ruote"))
        std::fill(&r.estrazione.Numeri[0][0], &r.estrazione.Numeri[0][0] + NumeroRuote * PosizioniRuota, qint16(0));
    else if (guasto == QLatin1String("nazionale 91"))
        r.nazionale.Numeri[0] = 91;
    else if (guasto == QLatin1String("nazionale altrui"))
        r.nazionale.Giorno = 20;
    if (accoda && guasto == QLatin1String("data uguale"))
        messaggio.replace(QStringLiteral("del 18/08/2026"), QStringLiteral("del 21/08/2026"));
    if (accoda && guasto == QLatin1String("data precedente"))
        messaggio.replace(QStringLiteral("del 17/08/2026"), QStringLiteral("del 20/08/2026"));
    QString errore;
    const bool ok = accoda ? ArchivioFile::accodaEstrazione(a.lotto, a.naz, 10913, r.estrazione, r.nazionale, &errore)
                           : Riscrittura::riscrivi(a.lotto, a.naz, r, {}, &errore);
    if (guasto.isEmpty()) {
        QVERIFY2(ok, qPrintable(errore));
        QVERIFY(a.lottoOra() != a.lottoPrima);
        return;
    }
    QVERIFY(!ok);
    QVERIFY2(errore.startsWith(messaggio), qPrintable(errore + QStringLiteral(" <> ") + messaggio));
    if (guasto == QLatin1String("senza ruote"))
        QVERIFY2(errore.endsWith(QStringLiteral(" non ha nessuna ruota estratta (tutti i numeri sono 0)")), qPrintable(errore));
    QVERIFY(a.lottoOra() == a.lottoPrima);
    QVERIFY(a.nazOra() == a.nazPrima);
    QVERIFY(a.tempAssenti());
    QVERIFY(!QFile::exists(a.c.percorso(QStringLiteral("Archivio.giornale"))));
}

// A draw dated more than one day after the computer's date is refused by every writer where it would be
// the last draw, naming its date and today's; the day after today is taken (another time zone). Today is
// the date of the last draw of the archive, 21/08/2026 (draw 10913).
void TestRiscrittura::dataFutura_data()
{
    QTest::addColumn<QString>("scrittore");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<qint32>("n"); // the draw's number in the result
    for (const char *w : {"append", "modify the last", "insert after the last"}) {
        const qint32 n = QByteArray(w).startsWith("modify") ? 10913 : 10914;
        QTest::addRow("%s, the day after today", w) << w << QDate(2026, 8, 22) << n;
        QTest::addRow("%s, two days after today", w) << w << QDate(2026, 8, 23) << n;
        QTest::addRow("%s, 01/08/2036", w) << w << QDate(2036, 8, 1) << n;
    }
}

void TestRiscrittura::dataFutura()
{
    QFETCH(QString, scrittore);
    QFETCH(QDate, data);
    QFETCH(qint32, n);
    Archivi a;
    ControlloArchivio::impostaOggi(QDate(2026, 8, 21));
    Riscrittura::Richiesta r = richiesta(scrittore.startsWith(QLatin1String("insert")) ? Riscrittura::Tipo::Inserimento
                                                                                       : Riscrittura::Tipo::Modifica,
                                         10913);
    r.estrazione.Giorno = r.nazionale.Giorno = qint16(data.day());
    r.estrazione.Mese = r.nazionale.Mese = qint16(data.month());
    r.estrazione.Anno = r.nazionale.Anno = qint16(data.year());
    QString errore;
    const bool ok = scrittore == QLatin1String("append")
        ? ArchivioFile::accodaEstrazione(a.lotto, a.naz, 10913, r.estrazione, r.nazionale, &errore)
        : Riscrittura::riscrivi(a.lotto, a.naz, r, {}, &errore);
    if (data == QDate(2026, 8, 22)) {
        QVERIFY2(ok, qPrintable(errore));
        QCOMPARE(ControlloArchivio::esamina(a.lottoOra(), a.nazOra()), QString());
        return;
    }
    QVERIFY(!ok);
    QCOMPARE(errore, QStringLiteral("La data inserita non può essere posteriore alla data di oggi\nModificare la data "
                                    "dell'estrazione\n\nL'estrazione N° %1 porta la data %2, oggi è il 21/08/2026.")
                         .arg(n)
                         .arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
    QVERIFY(a.lottoOra() == a.lottoPrima);
    QVERIFY(a.nazOra() == a.nazPrima);
    QVERIFY(a.tempAssenti());
    QVERIFY(!QFile::exists(a.c.percorso(QStringLiteral("Archivio.giornale"))));
}

// The rule is held where a change happens: a fault elsewhere in the archive never stops the correction
// of another draw, nor the one of the fault itself; a deletion that would bring two draws out of order
// together is refused.
void TestRiscrittura::correzioneConAltroGuasto()
{
    Archivi a;
    // Draw 9002 dated as draw 9000: out of order after draw 9001.
    QByteArray l = a.lottoPrima;
    RecordEstrazione e9000;
    e9000.leggiDa(l.constData() + 8999 * L);
    RecordEstrazione e9002;
    e9002.leggiDa(l.constData() + 9001 * L);
    const RecordEstrazione giusta = e9002;
    e9002.Giorno = e9000.Giorno;
    e9002.Mese = e9000.Mese;
    e9002.Anno = e9000.Anno;
    l.replace(9001 * L, L, byteDi(e9002));
    a.c.scrivi(QStringLiteral("Archivio/Lotto.dat"), l);
    QString errore;
    // Deleting 9001 would put 9002 right after a draw of its own date.
    QVERIFY(!Riscrittura::riscrivi(a.lotto, a.naz, richiesta(Riscrittura::Tipo::Eliminazione, 9001), {}, &errore));
    QVERIFY2(errore.startsWith(QStringLiteral("L'estrazione N° 9001 non può essere eliminata: l'estrazione N° 9002 del %1 "
                                              "seguirebbe l'estrazione N° 9000 del %1")
                                   .arg(ControlloArchivio::data(e9000))),
             qPrintable(errore));
    QVERIFY(a.lottoOra() == l);
    // Another draw is corrected all the same.
    Riscrittura::Richiesta r = richiesta(Riscrittura::Tipo::Modifica, 10000);
    QVERIFY2(Riscrittura::riscrivi(a.lotto, a.naz, r, {}, &errore), qPrintable(errore));
    // And the fault itself: draw 9002 back on its date.
    r = richiesta(Riscrittura::Tipo::Modifica, 9002);
    r.estrazione.Giorno = r.nazionale.Giorno = giusta.Giorno;
    r.estrazione.Mese = r.nazionale.Mese = giusta.Mese;
    r.estrazione.Anno = r.nazionale.Anno = giusta.Anno;
    QVERIFY2(Riscrittura::riscrivi(a.lotto, a.naz, r, {}, &errore), qPrintable(errore));
    QCOMPARE(ControlloArchivio::esamina(a.lottoOra(), a.nazOra()), QString());
}

QTEST_APPLESS_MAIN(TestRiscrittura)
#include "test_riscrittura.moc"
