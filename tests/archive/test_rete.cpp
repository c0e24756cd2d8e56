#include "ServerProva.h"
#include "ui/Rete.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTest>

Q_DECLARE_METATYPE(ServerProva::Pagina)

class TestRete : public QObject
{
    Q_OBJECT
private slots:
    void scarica_data();
    void scarica();
    void schemiRifiutati();
    void serverAssente();
    void interruzione();
    void indirizzoLocaleSostituibile();
    void causeInItaliano_data();
    void causeInItaliano();
    void limiteDiDimensione_data();
    void limiteDiDimensione();
    void rimandoSeguito();
};

void TestRete::scarica_data()
{
    QTest::addColumn<int>("stato");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<bool>("ok");
    QTest::newRow("200") << 200 << QByteArray("ESTRAZIONE DEL 16/10/2010") << true;
    QTest::newRow("200 empty") << 200 << QByteArray() << true;
    QTest::newRow("204") << 204 << QByteArray() << true;
    QTest::newRow("404 with a body") << 404 << QByteArray("ESTRAZIONE DEL 16/10/2010") << false;
    QTest::newRow("500") << 500 << QByteArray("errore") << false;
}

void TestRete::scarica()
{
    QFETCH(int, stato);
    QFETCH(QByteArray, corpo);
    QFETCH(bool, ok);
    ServerProva server;
    server.pagine.insert("/pagina", {stato, corpo});
    const Http::Risposta r = Http::scarica(QUrl(server.indirizzo("/pagina")), 5000);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.stato, stato);
    QCOMPARE(server.richieste, 1);
    if (ok)
        QCOMPARE(r.corpo, corpo);
    else
        QVERIFY(r.corpo.isEmpty() && !r.errore.isEmpty());
}

void TestRete::schemiRifiutati()
{
    // Only web addresses are fetched: a link in the settings never reads a local file.
    for (const char *u : {"file:///etc/passwd", "ftp://127.0.0.1/x", "qrc:/x", "http://"}) {
        const Http::Risposta r = Http::scarica(QUrl(QLatin1String(u)), 2000);
        QVERIFY2(!r.ok, u);
        QCOMPARE(r.errore, QStringLiteral("indirizzo non valido"));
    }
}

void TestRete::serverAssente()
{
    const quint16 porta = ServerProva::portaChiusa();
    const Http::Risposta r = Http::scarica(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(porta)), 3000);
    QVERIFY(!r.ok);
    QCOMPARE(r.stato, 0);
    QCOMPARE(r.errore, QStringLiteral("il server ha rifiutato la connessione"));
}

// A server that keeps silent: the request ends when the caller's stop flag rises, long before its
// time-out, and says it was stopped rather than failed; a flag already up ends it before it starts.
void TestRete::interruzione()
{
    ServerProva server;
    server.pagine.insert("/muta", {200, "x", -1, true});
    bool ferma = false;
    QTimer sorveglia;
    QObject::connect(&sorveglia, &QTimer::timeout, &server, [&] { ferma = server.inAttesa == 1; });
    sorveglia.start(10);
    QElapsedTimer t;
    t.start();
    Http::Risposta r = Http::scarica(QUrl(server.indirizzo("/muta")), 20000, 1024, [&] { return ferma; });
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    QVERIFY(ferma);
    QVERIFY(r.interrotta);
    QVERIFY(!r.ok);
    QVERIFY(r.corpo.isEmpty());
    QCOMPARE(r.errore, QStringLiteral("interrotto dall'utente"));
    r = Http::scarica(QUrl(server.indirizzo("/muta")), 20000, 1024, [] { return true; });
    QVERIFY(r.interrotta);
}

void TestRete::indirizzoLocaleSostituibile()
{
    impostaIndirizzoLocale([] { return QStringLiteral("127.0.0.1"); });
    QCOMPARE(IndirizzoLocale(), QStringLiteral("127.0.0.1"));
    impostaIndirizzoLocale({});
    const QString reale = IndirizzoLocale();
    QVERIFY(!reale.isEmpty());
    QVERIFY(!QHostAddress(reale).isNull());
}

// Why a retrieval failed reads in Italian, whatever Qt or the server said: statuses, a connection
// refused or cut, endless redirects, a server that keeps silent past the time-out.
void TestRete::causeInItaliano_data()
{
    QTest::addColumn<ServerProva::Pagina>("pagina");
    QTest::addColumn<QString>("causa");
    QTest::newRow("404") << ServerProva::Pagina{404, "Not Found"} << "file non trovato sul server (stato HTTP 404)";
    QTest::newRow("403") << ServerProva::Pagina{403, "Forbidden"} << "accesso negato dal server (stato HTTP 403)";
    QTest::newRow("410") << ServerProva::Pagina{410, "Gone"} << "file non più disponibile sul server (stato HTTP 410)";
    QTest::newRow("418") << ServerProva::Pagina{418, "?"} << "richiesta rifiutata dal server (stato HTTP 418)";
    QTest::newRow("500") << ServerProva::Pagina{500, "x"} << "errore interno del server (stato HTTP 500)";
    QTest::newRow("503") << ServerProva::Pagina{503, "x"} << "servizio non disponibile, riprovare più tardi (stato HTTP 503)";
    QTest::newRow("redirect not followed") << ServerProva::Pagina{302, "x"}
                                           << "il server rimanda a un altro indirizzo (stato HTTP 302)";
    ServerProva::Pagina cerchio{302, "x"};
    cerchio.luogo = "/pagina";
    QTest::newRow("redirect loop") << cerchio << "troppi reindirizzamenti";
    const quint16 chiusa = ServerProva::portaChiusa();
    ServerProva::Pagina altrove{301, "x"};
    altrove.luogo = "http://127.0.0.1:" + QByteArray::number(chiusa) + "/archivio";
    QTest::newRow("redirect to a closed port")
        << altrove
        << QStringLiteral("il server rimanda a http://127.0.0.1:%1/archivio, che non si raggiunge: il server ha rifiutato "
                          "la connessione").arg(chiusa);
    QTest::newRow("connection cut") << ServerProva::Pagina{200, "abc", 4000} << "il server ha chiuso la connessione";
    QTest::newRow("silent server") << ServerProva::Pagina{200, "x", -1, true} << "il server non ha risposto entro 1 secondo";
}

void TestRete::causeInItaliano()
{
    QFETCH(ServerProva::Pagina, pagina);
    QFETCH(QString, causa);
    ServerProva server;
    server.pagine.insert("/pagina", pagina);
    const Http::Risposta r = Http::scarica(QUrl(server.indirizzo("/pagina")), 1000);
    QVERIFY(!r.ok);
    QVERIFY(!r.interrotta);
    QCOMPARE(r.errore, causa);
}

// The body is held to its limit while it arrives: an endless stream, chunked or not, ends at the limit
// with "risposta troppo grande"; a size announced beyond the limit ends it before any of it is read, a
// short one is believed. The test server would send for ever: every row ends only by the limit.
void TestRete::limiteDiDimensione_data()
{
    QTest::addColumn<ServerProva::Pagina>("pagina");
    QTest::addColumn<qint64>("corpo"); // the size of the body taken; -1 when refused
    constexpr qint64 Limite = 1024 * 1024;
    ServerProva::Pagina infinita{200, {}};
    infinita.infinita = true;
    QTest::newRow("endless") << infinita << qint64(-1);
    ServerProva::Pagina aPezzi = infinita;
    aPezzi.aPezzi = true;
    QTest::newRow("endless, in chunks") << aPezzi << qint64(-1);
    ServerProva::Pagina grande = infinita;
    grande.dichiarata = qint64(10) * 1024 * 1024 * 1024;
    QTest::newRow("10 GB announced, endless") << grande << qint64(-1);
    QTest::newRow("10 GB announced, 3 bytes sent") << ServerProva::Pagina{200, "abc", grande.dichiarata} << qint64(-1);
    QTest::newRow("one byte over") << ServerProva::Pagina{200, QByteArray(Limite + 1, 'x')} << qint64(-1);
    QTest::newRow("at the limit") << ServerProva::Pagina{200, QByteArray(Limite, 'x')} << Limite;
    ServerProva::Pagina piccola = infinita;
    piccola.dichiarata = 100;
    QTest::newRow("100 bytes announced, endless") << piccola << qint64(100);
}

void TestRete::limiteDiDimensione()
{
    QFETCH(ServerProva::Pagina, pagina);
    QFETCH(qint64, corpo);
    ServerProva server;
    server.pagine.insert("/pagina", pagina);
    const Http::Risposta r = Http::scarica(QUrl(server.indirizzo("/pagina")), 20000, 1024 * 1024);
    QVERIFY(!r.interrotta);
    if (corpo < 0) {
        QVERIFY(!r.ok);
        QCOMPARE(r.errore, QStringLiteral("risposta troppo grande"));
        QVERIFY(r.corpo.isEmpty());
    } else {
        QVERIFY2(r.ok, qPrintable(r.errore));
        QCOMPARE(r.corpo, QByteArray(corpo, 'x'));
    }
}

// A redirect that is followed gives the body of the page it leads to, and nothing of its own.
void TestRete::rimandoSeguito()
{
    ServerProva server;
    ServerProva::Pagina rimando{301, QByteArray(4000, 'r')};
    rimando.luogo = "/nuova";
    server.pagine.insert("/vecchia", rimando);
    server.pagine.insert("/nuova", {200, "ESTRAZIONE DEL 16/10/2010"});
    const Http::Risposta r = Http::scarica(QUrl(server.indirizzo("/vecchia")), 5000, 1000);
    QVERIFY2(r.ok, qPrintable(r.errore));
    QCOMPARE(r.corpo, QByteArray("ESTRAZIONE DEL 16/10/2010"));
    QCOMPARE(server.richieste, 2);
}

QTEST_GUILESS_MAIN(TestRete)
#include "test_rete.moc"
