#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/ControlloArchivio.h"
#include "ServerProva.h"
#include "ProgrammiEsterni.h"
#include "archive/Archivio.h"
#include "archive/Backup.h"
#include "archive/BackupLogica.h"
#include "archive/Pubblicazione.h"
#include "archive/Scaricamento.h"
#include "archive/ServerArchivio.h"
#include "core/Conferma.h"
#include "core/Intervallo.h"
#include "core/Loading.h"
#include "core/ModificaArchivio.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "ui/Rete.h"
#include "ui/Shell.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <optional>
#include <sys/stat.h>

Q_DECLARE_METATYPE(ServerProva::Pagina)

namespace {

const QString Titolo = QStringLiteral("Error in Aggiornamento da Internet!");
const QString Errore = QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                      "Verificare connessione o contattare l'assistenza per il supporto,riavviare il programma");

// An archive of one draw every three days from 7 January 1871; the numbers depend on `seme`, the dates
// do not, so a longer archive continues a shorter one.
QVector<RecordEstrazione> archivio(int draws, int seme)
{
    QVector<RecordEstrazione> r;
    for (int i = 1; i <= draws; ++i) {
        QVector<int> n;
        for (int w = 0; w < 10; ++w)
            for (int p = 0; p < 5; ++p)
                n << (w * 7 + p * 11 + i + seme) % 90 + 1;
        const QDate d = QDate(1871, 1, 7).addDays(3 * (i - 1));
        r << estrazione(d.day(), d.month(), d.year(), n);
    }
    return r;
}

// The Nazionale records of the draws from 7440 on, each with its draw's date.
QVector<RecordNazionale> nazionale(const QVector<RecordEstrazione> &estrazioni)
{
    QVector<RecordNazionale> out;
    for (int i = PrimaEstrazioneNazionale; i <= estrazioni.size(); ++i) {
        RecordNazionale n;
        n.Giorno = estrazioni[i - 1].Giorno;
        n.Mese = estrazioni[i - 1].Mese;
        n.Anno = estrazioni[i - 1].Anno;
        n.NumeroEstrazione = qint16(i);
        for (int p = 0; p < 5; ++p)
            n.Numeri[p] = qint16((i + 13 * p) % 90 + 1);
        out << n;
    }
    return out;
}

constexpr int Locali = 7445, DelServer = 7450;

// Every file of a folder with its bytes.
QMap<QString, QByteArray> contenuto(const QString &cartella)
{
    QMap<QString, QByteArray> m;
    const QDir d(cartella);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(d.filePath(f));
        file.open(QIODevice::ReadOnly);
        m.insert(f, file.readAll());
    }
    return m;
}

// Writes the key ServerArchivio of a test folder's settings file.
void impostaServer(const CartellaProva &c, const QString &indirizzo)
{
    QByteArray ini = c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qsizetype i = ini.indexOf("ServerArchivio=");
    QVERIFY(i >= 0);
    ini.replace(i, ini.indexOf("\r\n", i) - i, "ServerArchivio=" + indirizzo.toLatin1());
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), ini);
}

// Counts the paintings of a window.
struct ContaDipinti : QObject
{
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

// The program's time-outs wait for the test's server: until the server holds the request, the timers
// of at least `soglia` ms have their ticks held back (a timer whose tick is held stays armed and ticks
// again a period later). A loaded machine may leave the wait's first 300 ms without a turn for the
// server; the time-out then still ends a wait that the server holds.
class ScadenzaDopoLaRichiesta : public QObject
{
public:
    ScadenzaDopoLaRichiesta(const ServerProva &server, int soglia) : m_server(server), m_soglia(soglia)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ScadenzaDopoLaRichiesta() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Timer || m_server.inAttesa > 0)
            return false;
        const auto *t = qobject_cast<QTimer *>(o);
        return t && t->interval() >= m_soglia;
    }

private:
    const ServerProva &m_server;
    int m_soglia;
};

struct Finestra
{
    CartellaProva c{CartellaProva::ArchivioVuoto};
    std::unique_ptr<MDIForm1> principale;
    ServerProva server;
    Archivio *a = nullptr;
    QByteArray nuovoLotto = byteRecord(archivio(DelServer, 5));
    QByteArray nuovoNaz = byteRecord(nazionale(archivio(DelServer, 5)));

    Finestra()
    {
        if (Conferma *k = Conferma::corrente())
            k->close();
        const QVector<RecordEstrazione> locale = archivio(Locali, 0);
        c.scriviArchivio(locale, nazionale(locale));
        c.scrivi(QStringLiteral("Archivio/Super.txt"), "vecchio");
        principale = std::make_unique<MDIForm1>(c.cartella());
        principale->impostaAnimazione(false);
        principale->show();
        App().ServerArchivio = server.indirizzo("");
        impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
        server.pagine["/download/backup.txt"] = {200, "12,3,2024,\"http://esempio.it/a,b.zip\""};
        server.pagine["/Download/Archivio/Lotto.txt"] = {200, nuovoLotto};
        server.pagine["/Download/Archivio/Nazionale.txt"] = {200, nuovoNaz};
        server.pagine["/Download/Archivio/Super.txt"] = {200, "nuovo"};
        a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    }
    ~Finestra()
    {
        impostaIndirizzoLocale({});
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString cartellaArchivio() const { return c.percorso(QStringLiteral("Archivio")); }
    void premi() const { QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton); }
};

} // namespace

class TestScaricamento : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void nomi();
    void archivioSostituito();
    void scaricamentoFallito_data();
    void scaricamentoFallito();
    void serverInaffidabile_data();
    void serverInaffidabile();
    void primaDelloScaricamento();
    void fileOstili_data();
    void fileOstili();
    void archivioPiuCorto();
    void cartellaDiLavoroCollegata();
    void precedenteLasciato_data();
    void precedenteLasciato();
    void indirizzoServer_data();
    void indirizzoServer();
    void pubblicatoEScaricato();
    void pubblicazioneRifiutata_data();
    void pubblicazioneRifiutata();
    void senzaServer_data();
    void senzaServer();
    void serverMuto_data();
    void serverMuto();
    void fineDeiComandi_data();
    void fineDeiComandi();
};

void TestScaricamento::nomi()
{
    QCOMPARE(Scaricamento::nomeSulServer(QStringLiteral("Lotto.dat")), QStringLiteral("Lotto.txt"));
    QCOMPARE(Scaricamento::nomeSulServer(QStringLiteral("Super.txt")), QStringLiteral("Super.txt"));
    QCOMPARE(Scaricamento::nomeFinale(QStringLiteral("Super.txt")), QStringLiteral("Super.txt"));
    QCOMPARE(Scaricamento::nomeFinale(QStringLiteral("Nazionale.dat")), QStringLiteral("Nazionale.dat"));
    QCOMPARE(Scaricamento::nomeFinale(QStringLiteral("Note.txt")), QStringLiteral("Note.dat"));
    // Only web addresses are fetched; a refused one leaves no file.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QString destinazione = c.percorso(QStringLiteral("x.dat"));
    QVERIFY(!Scaricamento::DownloadBinaryFile(QUrl::fromLocalFile(c.percorso(QStringLiteral("Archivio"))).toString(), destinazione));
    QVERIFY(!Scaricamento::DownloadBinaryFile(QStringLiteral("ftp://127.0.0.1/Lotto.txt"), destinazione));
    QVERIFY(!QFile::exists(destinazione));
}

void TestScaricamento::archivioSostituito()
{
    Finestra f;
    QVERIFY(f.a);
    QVERIFY(f.a->findChild<QPushButton *>(QStringLiteral("Command2"))->isEnabled());
    App().EstrazioneIniziale = 120;
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(Locali));
    f.premi();
    // The server's date is asked about, whatever the local last draw.
    QCOMPARE(f.c.dialoghi.registro.size(), 1);
    QCOMPARE(f.c.dialoghi.registro[0].testo,
             QStringLiteral("Archivio Estrazioni aggiornato al  12/3/2024\r\nVuoi prelevare l'aggiornamento?"));
    QCOMPARE(f.c.dialoghi.registro[0].titolo, QStringLiteral("Aggiornamento Disponibile!"));
    QCOMPARE(f.c.dialoghi.registro[0].pulsanti, PulsantiMessaggio::SiNo);
    const QMap<QString, QByteArray> atteso{{QStringLiteral("Lotto.dat"), f.nuovoLotto},
                                           {QStringLiteral("Nazionale.dat"), f.nuovoNaz},
                                           {QStringLiteral("Super.txt"), QByteArray("nuovo")}};
    QCOMPARE(contenuto(f.cartellaArchivio()), atteso);
    QVERIFY(!QDir(f.c.percorso(QStringLiteral("ArchivioTmp"))).exists());
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
    // The state follows the new archive; the start of the interval stays.
    QCOMPARE(App().TotaleEstrazioni, DelServer);
    QCOMPARE(App().EstrazioneIniziale, qint32(120));
    QCOMPARE(App().EstrazioneFinale, qint16(DelServer));
    // The status bar tells the new last draw and count.
    QCOMPARE(f.principale->pannello(3)->text(), Intervallo::pannelloUltimaEstrazione(archivio(DelServer, 5).last()));
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(DelServer));
    QVERIFY(!Finestre().trova(QStringLiteral("Archivio")));
    QVERIFY(Conferma::corrente());
    Conferma::corrente()->close();
}

void TestScaricamento::scaricamentoFallito_data()
{
    QTest::addColumn<QByteArray>("percorso");
    QTest::addColumn<int>("stato");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<qint64>("dichiarata");
    QTest::addColumn<QString>("causa"); // the last line of the message: the file and why, in Italian
    QTest::newRow("manca sul server") << QByteArray("/Download/Archivio/Nazionale.txt") << 404 << QByteArray("no") << qint64(-1)
                                      << "Nazionale.txt: file non trovato sul server (stato HTTP 404)";
    QTest::newRow("troncato") << QByteArray("/Download/Archivio/Lotto.txt") << 200 << QByteArray(5000, 'x') << qint64(40000)
                              << "Lotto.txt: il server ha chiuso la connessione";
    QTest::newRow("vuoto") << QByteArray("/Download/Archivio/Super.txt") << 200 << QByteArray() << qint64(-1)
                           << "Super.txt: file vuoto";
}

void TestScaricamento::scaricamentoFallito()
{
    QFETCH(QByteArray, percorso);
    QFETCH(int, stato);
    QFETCH(QByteArray, corpo);
    QFETCH(qint64, dichiarata);
    QFETCH(QString, causa);
    Finestra f;
    // A folder left by an earlier run brings nothing of its own into the archive.
    f.c.scrivi(QStringLiteral("ArchivioTmp/Avanzo.dat"), "avanzo");
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    f.server.pagine[percorso] = {stato, corpo, dichiarata};
    f.premi();
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QDir(f.c.percorso(QStringLiteral("ArchivioTmp"))).exists());
    QCOMPARE(App().TotaleEstrazioni, Locali);
    QCOMPARE(f.c.dialoghi.registro.size(), 2);
    QVERIFY(f.c.dialoghi.registro[1].testo.startsWith(Errore));
    QVERIFY(f.c.dialoghi.registro[1].testo.contains(QStringLiteral("L'archivio non è stato modificato")));
    QVERIFY2(f.c.dialoghi.registro[1].testo.endsWith(causa), qPrintable(f.c.dialoghi.registro[1].testo));
    QCOMPARE(f.c.dialoghi.registro[1].titolo, Titolo);
    QCOMPARE(f.c.dialoghi.registro[1].icona, IconaMessaggio::Errore);
    QVERIFY(Finestre().trova(QStringLiteral("Archivio")));
}

// A server that sends an archive file without end, announces one far beyond any archive, or sends it to
// an address that does not answer: the download stops at the limit of an archive file (128 MB) or at
// the announcement, says why, and leaves the archive as it was.
void TestScaricamento::serverInaffidabile_data()
{
    QTest::addColumn<ServerProva::Pagina>("pagina");
    QTest::addColumn<QString>("causa");
    ServerProva::Pagina infinita{200, {}};
    infinita.infinita = true;
    QTest::newRow("senza fine") << infinita << "Lotto.txt: risposta troppo grande";
    ServerProva::Pagina bugiarda = infinita;
    bugiarda.dichiarata = qint64(10) * 1024 * 1024 * 1024;
    QTest::newRow("10 GB annunciati") << bugiarda << "Lotto.txt: risposta troppo grande";
    const quint16 chiusa = ServerProva::portaChiusa();
    ServerProva::Pagina altrove{301, "spostato"};
    altrove.luogo = "http://127.0.0.1:" + QByteArray::number(chiusa) + "/Lotto.txt";
    QTest::newRow("rimanda a un indirizzo che non risponde")
        << altrove
        << QStringLiteral("Lotto.txt: il server rimanda a http://127.0.0.1:%1/Lotto.txt, che non si raggiunge: il server "
                          "ha rifiutato la connessione").arg(chiusa);
}

void TestScaricamento::serverInaffidabile()
{
    QFETCH(ServerProva::Pagina, pagina);
    QFETCH(QString, causa);
    Finestra f;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    f.server.pagine["/Download/Archivio/Lotto.txt"] = pagina;
    f.premi();
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QDir(f.c.percorso(QStringLiteral("ArchivioTmp"))).exists());
    QCOMPARE(App().TotaleEstrazioni, Locali);
    QCOMPARE(f.c.dialoghi.registro.size(), 2);
    QVERIFY2(f.c.dialoghi.registro[1].testo.endsWith(causa), qPrintable(f.c.dialoghi.registro[1].testo));
}

void TestScaricamento::primaDelloScaricamento()
{
    Finestra f;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    // No network: nothing is asked of the server.
    impostaIndirizzoLocale([] { return QStringLiteral("127.0.0.1"); });
    f.premi();
    QCOMPARE(f.server.richieste, 0);
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{Errore});
    QCOMPARE(f.c.dialoghi.registro.last().titolo, Titolo);
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    // Day 0, and a version file that is missing: the error with its cause, only the version file fetched.
    f.server.pagine["/download/backup.txt"] = {200, "0,3,2024,http://esempio.it"};
    f.c.dialoghi.registro.clear();
    f.premi();
    f.server.pagine.remove("/download/backup.txt");
    f.premi();
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QCOMPARE(testi[0], Errore + QStringLiteral("\r\n\r\nCausa: il file della versione sul server non indica la data dell'archivio"));
    QCOMPARE(testi[1], Errore + QStringLiteral("\r\n\r\nCausa: file non trovato sul server (stato HTTP 404)"));
    QCOMPARE(f.server.richieste, 2);
    // A server that refuses the connection: said so.
    const QString indirizzo = App().ServerArchivio;
    {
        QTcpServer chiuso;
        QVERIFY(chiuso.listen(QHostAddress::LocalHost));
        App().ServerArchivio = QStringLiteral("http://127.0.0.1:%1").arg(chiuso.serverPort());
    }
    f.c.dialoghi.registro.clear();
    f.premi();
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{Errore + QStringLiteral("\r\n\r\nCausa: il server ha rifiutato la connessione")});
    App().ServerArchivio = indirizzo;
    // No to the question: nothing downloaded.
    f.server.pagine["/download/backup.txt"] = {200, "1\r\n2\r\n2025\r\nhttp://esempio.it\r\n"};
    f.c.dialoghi.registro.clear();
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi();
    QCOMPARE(f.c.dialoghi.testiMostrati(),
             QStringList{QStringLiteral("Archivio Estrazioni aggiornato al  1/2/2025\r\nVuoi prelevare l'aggiornamento?")});
    QCOMPARE(f.server.richieste, 3);
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
}

// Files that arrive whole but are no archive, or not this archive's continuation: refused before
// anything is replaced, both archive files byte for byte as they were.
void TestScaricamento::fileOstili_data()
{
    QTest::addColumn<QByteArray>("lotto");
    QTest::addColumn<QByteArray>("naz");
    QTest::addColumn<QString>("motivo");
    const QVector<RecordEstrazione> buono = archivio(DelServer, 5);
    const QByteArray lotto = byteRecord(buono), naz = byteRecord(nazionale(buono));
    auto conData = [&](int n, int g, int m, int a) {
        QVector<RecordEstrazione> r = buono;
        r[n - 1].Giorno = qint16(g);
        r[n - 1].Mese = qint16(m);
        r[n - 1].Anno = qint16(a);
        return byteRecord(r);
    };
    QVector<RecordEstrazione> fuori = buono, ripetuto = buono;
    fuori[99].setNumero(3, 4, 91);
    ripetuto[7443].setNumero(3, 4, ripetuto[7443].numero(5, 4)); // Genova: the fifth number again in third place
    QVector<RecordNazionale> nazRipetuta = nazionale(buono);
    nazRipetuta[2].Numeri[4] = nazRipetuta[2].Numeri[0];
    QTest::newRow("pagina HTML") << QByteArray("<html><body><h1>Not Found</h1></body></html>\n") << naz
                                 << QStringLiteral("non è un multiplo di 106");
    QTest::newRow("Lotto di lunghezza sbagliata") << lotto + QByteArray(40, '\0') << naz << QStringLiteral("multiplo di 106");
    QTest::newRow("Nazionale di lunghezza sbagliata") << lotto << naz.left(naz.size() - 5) << QStringLiteral("multiplo di 18");
    QTest::newRow("Nazionale di un'altra lunghezza") << lotto << naz.left(naz.size() - 18)
                                                     << QStringLiteral("Nazionale.dat contiene 10 record");
    QTest::newRow("data impossibile") << conData(7000, 30, 2, 1928) << naz << QStringLiteral("non ha una data valida");
    QTest::newRow("date fuori ordine") << conData(7000, 1, 1, 1880) << naz << QStringLiteral("non segue la precedente");
    QTest::newRow("numero 91") << byteRecord(fuori) << naz << QStringLiteral("fuori dall'intervallo");
    QTest::newRow("numero ripetuto su una ruota") << byteRecord(ripetuto) << naz
                                                  << QStringLiteral("l'estrazione N° 7444 del %1 ripete un numero sulla ruota di Genova")
                                                         .arg(ControlloArchivio::data(lotto, 7444));
    QTest::newRow("numero Nazionale ripetuto") << lotto << byteRecord(nazRipetuta)
                                               << QStringLiteral("Nazionale.dat: il record 3 del %1 ripete un numero")
                                                      .arg(ControlloArchivio::data(lotto, 7442));
    QTest::newRow("altro archivio") << conData(1, 6, 1, 1871) << naz << QStringLiteral("non prosegue l'archivio attuale");
    QVector<RecordEstrazione> futura = buono, senzaRuote = buono;
    futura.last().Giorno = 1;
    futura.last().Mese = 8;
    futura.last().Anno = 2036;
    QVector<RecordNazionale> nazFutura = nazionale(futura);
    std::fill(&senzaRuote[7444].Numeri[0][0], &senzaRuote[7444].Numeri[0][0] + NumeroRuote * PosizioniRuota, qint16(0));
    QTest::newRow("ultima estrazione del 2036") << byteRecord(futura) << byteRecord(nazFutura)
                                                << QStringLiteral("l'estrazione N° %1 del 01/08/2036 è posteriore alla data di oggi")
                                                       .arg(DelServer);
    QTest::newRow("estrazione senza ruote") << byteRecord(senzaRuote) << naz
                                            << QStringLiteral("l'estrazione N° 7445 del %1 non ha nessuna ruota estratta")
                                                   .arg(ControlloArchivio::data(lotto, 7445));
}

void TestScaricamento::fileOstili()
{
    QFETCH(QByteArray, lotto);
    QFETCH(QByteArray, naz);
    QFETCH(QString, motivo);
    Finestra f;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    f.server.pagine["/Download/Archivio/Lotto.txt"] = {200, lotto};
    f.server.pagine["/Download/Archivio/Nazionale.txt"] = {200, naz};
    f.premi();
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioTmp"))));
    QCOMPARE(App().TotaleEstrazioni, Locali);
    QCOMPARE(f.c.dialoghi.registro.size(), 2);
    const QString &testo = f.c.dialoghi.registro[1].testo;
    QVERIFY2(testo.startsWith(Errore) && testo.contains(QStringLiteral("L'archivio non è stato modificato")), qPrintable(testo));
    QVERIFY2(testo.contains(motivo), qPrintable(testo));
}

// A server archive shorter than the local one replaces it only after a question whose default is No.
void TestScaricamento::archivioPiuCorto()
{
    const QVector<RecordEstrazione> corto = archivio(7442, 5);
    for (const Risposta r : {Risposta::No, Risposta::Si}) {
        Finestra f;
        const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
        f.server.pagine["/Download/Archivio/Lotto.txt"] = {200, byteRecord(corto)};
        f.server.pagine["/Download/Archivio/Nazionale.txt"] = {200, byteRecord(nazionale(corto))};
        f.c.dialoghi.risposte = {Risposta::Si, r};
        f.premi();
        QVERIFY(f.c.dialoghi.registro.size() >= 2);
        const DialogoRegistrato &d = f.c.dialoghi.registro[1];
        QVERIFY2(d.testo.contains(QStringLiteral("Contiene 7442 estrazioni, l'archivio attuale 7445")), qPrintable(d.testo));
        QCOMPARE(d.pulsanti, PulsantiMessaggio::SiNo);
        QCOMPARE(d.predefinito, Risposta::No);
        QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioTmp"))));
        if (r == Risposta::No) {
            QCOMPARE(f.c.dialoghi.registro.size(), 2); // declined: nothing more is said
            QCOMPARE(contenuto(f.cartellaArchivio()), prima);
        } else {
            QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), byteRecord(corto));
            QCOMPARE(App().TotaleEstrazioni, 7442);
            if (Conferma *k = Conferma::corrente())
                k->close();
        }
    }
}

// An ArchivioTmp that is a link to another folder: the link is removed, never what it points to.
void TestScaricamento::cartellaDiLavoroCollegata()
{
    Finestra f;
    QVERIFY(QDir(f.c.cartella()).mkdir(QStringLiteral("Altrove")));
    f.c.scrivi(QStringLiteral("Altrove/prezioso.dat"), "non toccare");
    QVERIFY(QFile::link(f.c.percorso(QStringLiteral("Altrove")), f.c.percorso(QStringLiteral("ArchivioTmp"))));
    f.premi();
    QCOMPARE(f.c.leggi(QStringLiteral("Altrove/prezioso.dat")), QByteArray("non toccare"));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.nuovoLotto);
    QVERIFY(!QFileInfo(f.c.percorso(QStringLiteral("ArchivioTmp"))).isSymLink());
    if (Conferma *k = Conferma::corrente())
        k->close();
}

// Something standing at ArchivioPrecedente when a download begins. A file or a pipe there is never
// removed: the download is refused with the reason the start gives, and the archive stays. A folder left
// by a swap cut short loses only the archive's files (Super.txt too, which a download brings) and their
// temporary copies; the rest is set aside, and the user is told so.
void TestScaricamento::precedenteLasciato_data()
{
    QTest::addColumn<QString>("cosa");
    QTest::newRow("a regular file") << "file";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to a file") << "collegamento";
    QTest::newRow("a folder with a file of the user's") << "cartella";
}

void TestScaricamento::precedenteLasciato()
{
    QFETCH(QString, cosa);
    Finestra f;
    const QString precedente = f.c.percorso(QStringLiteral("ArchivioPrecedente"));
    const QByteArray lotto = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    if (cosa == QLatin1String("file"))
        scriviFile(precedente, "mio");
    else if (cosa == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(precedente).constData(), 0600), 0);
    else if (cosa == QLatin1String("collegamento")) {
        scriviFile(f.c.percorso(QStringLiteral("fuori.txt")), "fuori");
        QVERIFY(QFile::link(f.c.percorso(QStringLiteral("fuori.txt")), precedente));
    } else
        for (const char *n : {"Lotto.dat", "Nazionale.dat", "Super.txt", "NazionaleTemp", ".Lotto.dat.nuovo", "lettera.txt"})
            scriviFile(precedente + QLatin1Char('/') + QLatin1String(n), n);
    f.premi();
    const QStringList testi = f.c.dialoghi.testiMostrati();
    if (cosa == QLatin1String("collegamento")) {
        // Refused by the rule of every linked own folder; the link and the file it leads to stay.
        QCOMPARE(testi.size(), 2);
        QVERIFY2(testi[1].contains(QStringLiteral("La cartella ArchivioPrecedente è un collegamento")), qPrintable(testi[1]));
        QVERIFY(QFileInfo(precedente).isSymLink());
        QCOMPARE(f.c.leggi(QStringLiteral("fuori.txt")), QByteArray("fuori"));
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        if (Conferma *k = Conferma::corrente())
            k->close();
        return;
    }
    if (cosa != QLatin1String("cartella")) {
        QCOMPARE(testi.size(), 2);
        const QStringList avvio = ModificaArchivio::riprendi(f.c.cartella());
        QCOMPARE(avvio.size(), 1);
        QVERIFY2(avvio[0].startsWith(QStringLiteral("Al posto della cartella ArchivioPrecedente")), qPrintable(avvio[0]));
        QVERIFY2(testi[1].endsWith(QStringLiteral("L'archivio non è stato modificato: ") + avvio[0]), qPrintable(testi[1]));
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Super.txt")), QByteArray("vecchio"));
        const QFileInfo fi(precedente);
        QVERIFY(cosa == QLatin1String("file") ? fi.isFile() && f.c.leggi(QStringLiteral("ArchivioPrecedente")) == "mio"
                                              : !fi.isFile() && !fi.isDir() && fi.exists());
        return;
    }
    QCOMPARE(testi.size(), 2);
    QVERIFY2(testi[1].startsWith(QStringLiteral("La cartella ArchivioPrecedente, dove il programma tiene la vecchia cartella "
                                                "Archivio mentre la sostituisce, conteneva anche ciò che il programma non vi "
                                                "aveva messo (lettera.txt)")),
             qPrintable(testi[1]));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.nuovoLotto);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Super.txt")), QByteArray("nuovo"));
    QCOMPARE(QDir(precedente + QStringLiteral(".danneggiato")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("lettera.txt")});
    QVERIFY(!QFileInfo::exists(precedente));
    QVERIFY(Conferma::corrente());
    Conferma::corrente()->close();
}

// The settings value gives the server's address; the fixed paths go under its folder.
void TestScaricamento::indirizzoServer_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("versione");
    QTest::addColumn<QString>("lotto");
    QTest::newRow("host") << "http://127.0.0.1:8000" << "http://127.0.0.1:8000/download/backup.txt"
                          << "http://127.0.0.1:8000/Download/Archivio/Lotto.txt";
    QTest::newRow("barra finale") << " https://srv.example/ " << "https://srv.example/download/backup.txt"
                                  << "https://srv.example/Download/Archivio/Lotto.txt";
    QTest::newRow("cartella") << "https://srv.example/zentrova//" << "https://srv.example/zentrova/download/backup.txt"
                              << "https://srv.example/zentrova/Download/Archivio/Lotto.txt";
    QTest::newRow("maiuscole nello schema") << "HTTP://srv.example" << "http://srv.example/download/backup.txt"
                                            << "http://srv.example/Download/Archivio/Lotto.txt";
    QTest::newRow("con domanda") << "https://srv.example/?x=1" << "" << "";
    QTest::newRow("con utente") << "https://io@srv.example/" << "" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "" << "";
}

void TestScaricamento::indirizzoServer()
{
    QFETCH(QString, valore);
    QFETCH(QString, versione);
    QFETCH(QString, lotto);
    QString messaggio;
    const QUrl server = ServerArchivio::indirizzo(valore, &messaggio);
    QCOMPARE(server.isValid(), !versione.isEmpty());
    QCOMPARE(messaggio.isEmpty(), server.isValid());
    if (server.isValid()) {
        QCOMPARE(ServerArchivio::versione(server).toString(), versione);
        QCOMPARE(ServerArchivio::fileArchivio(server, Scaricamento::nomeSulServer(QStringLiteral("Lotto.dat"))).toString(), lotto);
    }
}

// End to end: a program folder whose archive is one draw longer is published with the tool, a web
// server on 127.0.0.1 serves that folder, and the program, pointed at it through its settings file,
// downloads it; "Scarica Backup" reads the same version file.
void TestScaricamento::pubblicatoEScaricato()
{
    CartellaProva editore;
    QVector<int> n;
    for (int w = 0; w < 10; ++w)
        for (int p = 0; p < 5; ++p)
            n << (w * 7 + p * 11) % 90 + 1;
    RecordNazionale naz;
    naz.Giorno = 22;
    naz.Mese = 8;
    naz.Anno = 2026;
    naz.NumeroEstrazione = 10914;
    for (int p = 0; p < 5; ++p)
        naz.Numeri[p] = qint16(p + 1);
    editore.scrivi(QStringLiteral("Archivio/Lotto.dat"),
                   editore.leggi(QStringLiteral("Archivio/Lotto.dat")) + byteRecord(QVector<RecordEstrazione>{estrazione(22, 8, 2026, n)}));
    editore.scrivi(QStringLiteral("Archivio/Nazionale.dat"),
                   editore.leggi(QStringLiteral("Archivio/Nazionale.dat")) + byteRecord(QVector<RecordNazionale>{naz}));
    QTemporaryDir pubblicata;
    // Without its three arguments the tool says how to call it, in Italian, and writes nothing.
    {
        QProcess uso;
        uso.start(QStringLiteral(ZENTROVA_PUBBLICA), {editore.cartella()});
        QVERIFY(uso.waitForFinished(60000));
        QCOMPARE(uso.exitCode(), 2);
        QVERIFY(uso.readAllStandardOutput().isEmpty());
        const QString testo = QString::fromUtf8(uso.readAllStandardError());
        QVERIFY2(testo.startsWith(QStringLiteral("uso: pubblica <cartella del programma> <cartella del server> <link per il download>\n")),
                 qPrintable(testo));
        QCOMPARE(QDir(pubblicata.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    // On success one line: what it wrote and the last draw published.
    const QString detto = eseguiProgramma(QStringLiteral(ZENTROVA_PUBBLICA),
                                          {editore.cartella(), pubblicata.path(), QStringLiteral("https://esempio.it/archivio,2026.zip")});
    QCOMPARE(detto, QStringLiteral("Pubblicati in %1: Download/Archivio/Lotto.txt, Download/Archivio/Nazionale.txt, "
                                   "download/backup.txt (ultima estrazione N° 10914 del 22/08/2026)\n")
                        .arg(QDir::toNativeSeparators(pubblicata.path())));
    ServerProva server;
    server.servi(pubblicata.path());
    QCOMPARE(server.pagine.keys().size(), 3);

    CartellaProva c;
    impostaServer(c, server.indirizzo("/"));
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ShellRegistrata shell;
    impostaShell(&shell);
    {
        MDIForm1 principale(c.cartella());
        principale.impostaAnimazione(false);
        principale.show();
        QCOMPARE(App().TotaleEstrazioni, 10913);
        // Another window open: it closes before the archive changes.
        QByteArray allaChiusura;
        const AllaChiusura chiusura(Finestre().mostra(QStringLiteral("Backup")),
                                    [&] { allaChiusura = c.leggi(QStringLiteral("Archivio/Lotto.dat")); });
        auto *a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
        QVERIFY(a);
        const QByteArray prima = c.leggi(QStringLiteral("Archivio/Lotto.dat"));
        QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(allaChiusura, prima);
        QCOMPARE(c.dialoghi.testiMostrati(),
                 QStringList{QStringLiteral("Archivio Estrazioni aggiornato al  22/8/2026\r\nVuoi prelevare l'aggiornamento?")});
        QCOMPARE(c.leggi(QStringLiteral("Archivio/Lotto.dat")), editore.leggi(QStringLiteral("Archivio/Lotto.dat")));
        QCOMPARE(c.leggi(QStringLiteral("Archivio/Nazionale.dat")), editore.leggi(QStringLiteral("Archivio/Nazionale.dat")));
        QCOMPARE(App().TotaleEstrazioni, 10914);
        QVERIFY(Conferma::corrente());
        Conferma::corrente()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
        QVERIFY(a);
        QCOMPARE(a->memoria().totale(), 10914);

        c.dialoghi.registro.clear();
        QTest::mouseClick(Finestre().mostra(QStringLiteral("Backup"))->findChild<QPushButton *>(QStringLiteral("Command3")),
                          Qt::LeftButton);
        QCOMPARE(c.dialoghi.testiMostrati(),
                 QStringList{QStringLiteral("Estrazioni aggiornate al :22/8/2026\r\nVuoi prelevare l'aggiornamento?")});
        QCOMPARE(shell.aperti, QList<QUrl>{QUrl(QStringLiteral("https://esempio.it/archivio,2026.zip"))});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    impostaShell(nullptr);
    impostaIndirizzoLocale({});
}

// The tool publishes nothing from what is not an archive, nor with a link that is not a web address.
void TestScaricamento::pubblicazioneRifiutata_data()
{
    QTest::addColumn<QByteArray>("lotto");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("motivo");
    const QByteArray buono = byteRecord(archivio(20, 0));
    QTest::newRow("link file") << buono << "file:///etc/passwd" << "http:// o https://";
    QTest::newRow("link vuoto") << buono << "" << "http:// o https://";
    QTest::newRow("record troncato") << buono.left(buono.size() - 1) << "http://esempio.it/" << "multiplo di 106";
    QTest::newRow("senza estrazioni") << QByteArray() << "http://esempio.it/" << "";
    QVector<RecordEstrazione> futura = archivio(20, 0), senzaRuote = archivio(20, 0);
    futura.last().Giorno = 1;
    futura.last().Mese = 8;
    futura.last().Anno = 2036;
    std::fill(&senzaRuote.last().Numeri[0][0], &senzaRuote.last().Numeri[0][0] + NumeroRuote * PosizioniRuota, qint16(0));
    QTest::newRow("ultima estrazione del 2036") << byteRecord(futura) << "http://esempio.it/"
                                                << "l'estrazione N° 20 del 01/08/2036 è posteriore alla data di oggi";
    QTest::newRow("ultima estrazione senza ruote") << byteRecord(senzaRuote) << "http://esempio.it/"
                                                   << "l'estrazione N° 20 del 05/03/1871 non ha nessuna ruota estratta";
}

void TestScaricamento::pubblicazioneRifiutata()
{
    QFETCH(QByteArray, lotto);
    QFETCH(QString, link);
    QFETCH(QString, motivo);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), lotto);
    QTemporaryDir server;
    const QString e = Pubblicazione::pubblica(c.cartella(), server.path(), link);
    QVERIFY(!e.isEmpty());
    QVERIFY2(e.contains(motivo), qPrintable(e));
    QCOMPARE(QDir(server.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Without a usable server address both commands say so and ask nothing of any server.
void TestScaricamento::senzaServer_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("inizio");
    const QString nessuno = QStringLiteral("Il server degli aggiornamenti non è impostato.");
    const QString nonValido = QStringLiteral("L'indirizzo del server degli aggiornamenti non è valido:\n");
    QTest::newRow("vuoto") << QString() << nessuno;
    QTest::newRow("solo spazi") << QStringLiteral("   ") << nessuno;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/") << nonValido;
    QTest::newRow("file") << QStringLiteral("file:///srv/archivio") << nonValido;
    QTest::newRow("senza schema") << QStringLiteral("www.esempio.it") << nonValido;
    QTest::newRow("senza host") << QStringLiteral("http://") << nonValido;
}

void TestScaricamento::senzaServer()
{
    QFETCH(QString, valore);
    QFETCH(QString, inizio);
    Finestra f;
    App().ServerArchivio = valore;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    f.premi();
    QTest::mouseClick(Finestre().mostra(QStringLiteral("Backup"))->findChild<QPushButton *>(QStringLiteral("Command3")),
                      Qt::LeftButton);
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    // The settings file as this system writes its path, and the restart that the change needs.
    const QString file = QDir::toNativeSeparators(f.c.percorso(QStringLiteral("Impostazioni/Velmora.ini")));
    for (const QString &t : testi) {
        QVERIFY2(t.startsWith(inizio), qPrintable(t));
        QVERIFY2(t.endsWith(QStringLiteral("ServerArchivio del file\n") + file + QStringLiteral("\npoi riavviare il programma.")),
                 qPrintable(t));
        // An address given is shown alone on its own line.
        if (!valore.trimmed().isEmpty())
            QCOMPARE(t.split(QLatin1Char('\n')).value(1), valore.trimmed());
    }
    QCOMPARE(f.server.richieste, 0);
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
}

// A server that never answers: while the command waits the windows keep repainting, the stop button
// of the progress window ends the wait at once, nothing is said and the archive is byte for byte as
// it was.
void TestScaricamento::serverMuto_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QByteArray>("muta");
    QTest::addColumn<int>("domande");
    // How the wait is stopped: "pulsante" (the stop button), "finestra" (the progress window closed by
    // the user), "Esc" (given to the window that has the keyboard: the progress window).
    QTest::addColumn<QString>("stop");
    QTest::newRow("file di versione") << "Archivio" << "Command2" << QByteArray("/download/backup.txt") << 0 << "pulsante";
    QTest::newRow("file di versione, Esc") << "Archivio" << "Command2" << QByteArray("/download/backup.txt") << 0 << "Esc";
    QTest::newRow("file dell'archivio") << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Nazionale.txt") << 1
                                        << "pulsante";
    QTest::newRow("file dell'archivio, finestra chiusa")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << 1 << "finestra";
    QTest::newRow("file dell'archivio, Esc")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << 1 << "Esc";
    QTest::newRow("pagina dell'ultima estrazione") << "Archivio" << "web" << QByteArray("/pagina") << 0 << "pulsante";
    QTest::newRow("pagina dell'ultima estrazione, Esc") << "Archivio" << "web" << QByteArray("/pagina") << 0 << "Esc";
    QTest::newRow("Scarica Backup") << "Backup" << "Command3" << QByteArray("/download/backup.txt") << 0 << "pulsante";
}

void TestScaricamento::serverMuto()
{
    QFETCH(QString, finestra);
    QFETCH(QString, pulsante);
    QFETCH(QByteArray, muta);
    QFETCH(int, domande);
    QFETCH(QString, stop);
    Finestra f;
    App().LinkWeb[0] = f.server.indirizzo("/pagina");
    f.server.pagine[muta].muta = true;
    const QMap<QString, QByteArray> prima = contenuto(f.cartellaArchivio());
    QWidget *w = Finestre().mostra(finestra);
    QVERIFY(w);
    ContaDipinti dipinti;
    f.principale->installEventFilter(&dipinti);
    // Once the server holds the request unanswered, the main window is asked to repaint every 20 ms;
    // after three paintings the stop button is pressed.
    int dipintiDaRichiesta = -1;
    bool menuDuranteAttesa = true;
    QElapsedTimer dalloStop;
    QTimer sorveglia;
    QObject::connect(&sorveglia, &QTimer::timeout, f.principale.get(), [&] {
        f.principale->update();
        Loading *l = Loading::corrente();
        if (f.server.inAttesa == 0 || !l || !l->isVisible() || dalloStop.isValid())
            return;
        if (dipintiDaRichiesta < 0)
            dipintiDaRichiesta = dipinti.n;
        if (dipinti.n - dipintiDaRichiesta < 3)
            return;
        menuDuranteAttesa = menuSiApre(f.principale.get()); // only the stop button takes input
        dalloStop.start();
        if (stop == QLatin1String("finestra"))
            l->close();
        else if (stop == QLatin1String("Esc")) {
            if (QWindow *dove = QGuiApplication::focusWindow())
                QTest::keyClick(dove, Qt::Key_Escape);
        } else
            QTest::mouseClick(l->Command27, Qt::LeftButton);
    });
    sorveglia.start(20);
    QTest::mouseClick(w->findChild<QPushButton *>(pulsante), Qt::LeftButton);
    const qint64 attesaDopoStop = dalloStop.isValid() ? dalloStop.elapsed() : -1;
    sorveglia.stop();
    f.principale->removeEventFilter(&dipinti);
    QVERIFY2(dalloStop.isValid(), "the window did not repaint under the progress window while the server kept silent");
    QVERIFY(!menuDuranteAttesa);
    // At once, not at the end of the 30 s the server is given (bench_scaricamento measures how soon).
    QVERIFY2(attesaDopoStop < 5000, qPrintable(QStringLiteral("%1 ms").arg(attesaDopoStop)));
    QCOMPARE(f.c.dialoghi.registro.size(), domande);
    QCOMPARE(contenuto(f.cartellaArchivio()), prima);
    QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioTmp"))));
    QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
    QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
    QCOMPARE(App().TotaleEstrazioni, Locali);
    QVERIFY(menuSiApre(f.principale.get()));
}

// Whichever way a server command ends (the question answered Yes or No, an error, the server's time
// running out, the stop button, the progress window closed), the main window takes the mouse again:
// a click on its menu bar opens the menu.
void TestScaricamento::fineDeiComandi_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QByteArray>("attesa"); // the page whose wait ends as the row says
    QTest::addColumn<QString>("fine");
    struct Comando
    {
        const char *nome, *finestra, *pulsante, *attesa;
    };
    const Comando comandi[] = {{"Preleva Archivio dal Web", "Archivio", "Command2", "/download/backup.txt"},
                               {"Scarica Backup", "Backup", "Command3", "/download/backup.txt"},
                               {"Preleva da Internet", "Archivio", "web", "/pagina"}};
    for (const Comando &c : comandi)
        for (const char *fine : {"Sì", "No", "errore", "tempo scaduto", "stop", "finestra chiusa"})
            QTest::addRow("%s, %s", c.nome, fine) << c.finestra << c.pulsante << QByteArray(c.attesa) << QString::fromUtf8(fine);
    QTest::newRow("Preleva Archivio dal Web, stop al file dell'archivio")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << "stop";
    QTest::newRow("Preleva Archivio dal Web, tempo scaduto al file dell'archivio")
        << "Archivio" << "Command2" << QByteArray("/Download/Archivio/Lotto.txt") << "tempo scaduto";
}

void TestScaricamento::fineDeiComandi()
{
    QFETCH(QString, finestra);
    QFETCH(QString, pulsante);
    QFETCH(QByteArray, attesa);
    QFETCH(QString, fine);
    Finestra f;
    ShellRegistrata shell; // Yes to "Scarica Backup" opens its link
    impostaShell(&shell);
    App().LinkWeb[0] = f.server.indirizzo("/pagina");
    QByteArray pagina = "<pre>LOTTO\nESTRAZIONE DEL 22/08/2026 sabato\n";
    for (const char *ruota : {"BARI", "CAGLIARI", "FIRENZE", "GENOVA", "MILANO", "NAPOLI", "PALERMO", "ROMA", "TORINO", "VENEZIA"})
        pagina += QByteArray(ruota) + " 1 2 3 4 5\n";
    f.server.pagine["/pagina"] = {200, pagina + "NAZIONALE 51 52 53 54 55\nFine pagina 2026</pre>"};
    if (fine == QStringLiteral("Sì"))
        f.c.dialoghi.risposte = {Risposta::Si};
    else if (fine == QLatin1String("No"))
        f.c.dialoghi.risposte = {Risposta::No};
    else if (fine == QLatin1String("errore"))
        f.server.pagine[attesa] = {404, "no"};
    else
        f.server.pagine[attesa].muta = true;
    std::optional<ScadenzaDopoLaRichiesta> scadenza;
    if (fine == QLatin1String("tempo scaduto")) {
        ServerArchivio::impostaAttesa(300);
        scadenza.emplace(f.server, 300);
    }
    // Stop or close the progress window once the server holds the request.
    QTimer sorveglia;
    QObject::connect(&sorveglia, &QTimer::timeout, f.principale.get(), [&] {
        Loading *l = Loading::corrente();
        if (f.server.inAttesa == 0 || !l || !l->isVisible())
            return;
        if (fine == QLatin1String("stop"))
            QTest::mouseClick(l->Command27, Qt::LeftButton);
        else if (fine == QLatin1String("finestra chiusa"))
            l->close();
    });
    sorveglia.start(10);
    QTest::mouseClick(Finestre().mostra(finestra)->findChild<QPushButton *>(pulsante), Qt::LeftButton);
    sorveglia.stop();
    scadenza.reset();
    ServerArchivio::impostaAttesa(30000);
    impostaShell(nullptr);
    if (fine == QLatin1String("tempo scaduto") || fine == QLatin1String("stop") || fine == QLatin1String("finestra chiusa"))
        QCOMPARE(f.server.inAttesa, 1);
    if (fine == QStringLiteral("Sì") || fine == QLatin1String("No"))
        QCOMPARE(f.c.dialoghi.registro.value(0).pulsanti, PulsantiMessaggio::SiNo);
    if (Conferma *k = Conferma::corrente()) { // the notice after a download closes by its button
        k->close();
        // What its closing hands to the window system (the activation moving on) is handled before
        // the user's next click, as on a desktop.
        QCoreApplication::processEvents();
    }
    QVERIFY(!QGuiApplication::modalWindow());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(menuSiApre(f.principale.get()));
}

ZENTROVA_TEST_MAIN(TestScaricamento)
#include "test_scaricamento.moc"
