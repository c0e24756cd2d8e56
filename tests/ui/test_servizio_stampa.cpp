// The print code against a real print service of its own: cupsd in the foreground with its configuration,
// spool, logs and state in a temporary folder, listening on one free port of 127.0.0.1 only, and the
// program's print code pointed at it with CUPS_SERVER. The queues have the cups-pdf driver and hold every
// job, so the file each job handed over stays in the spool and is read back with pdfinfo; their device is
// /dev/null, so that nothing is ever printed. Nothing of the machine's own print service is used: not its
// configuration (CUPS_SERVERROOT points at the temporary folder), its spool, nor a service it runs.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "ProgrammiEsterni.h"
#include "Azioni.h"
#include "core/Loading.h"
#include "ui/RisposteCups.h"
#include "ui/StampaQt.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
const QString Driver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString Problemi = QStringLiteral("Errore di Stampa");

// The service's programs live in the system's sbin folders, which a user's PATH may not list.
QString programma(const QString &nome)
{
    QString p = QStandardPaths::findExecutable(nome);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(nome, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return p.isEmpty() ? nome : p;
}

// Where the service's folder goes: the runtime folder that the tests' shell makes in the test's own home
// and removes even when the test is killed, else the temporary folder.
QString baseDelServizio()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

// A print service of the test's own, on one port for the whole test (the library keeps the server it
// was first pointed at): stopped and started again on that port.
class ServizioDiProva
{
public:
    QTemporaryDir cartella{baseDelServizio() + QStringLiteral("/servizio-stampa-XXXXXX")};
    quint16 porta = 0;

    // Why the service did not start; empty once it answers.
    QString avvia()
    {
        QDir d(cartella.path());
        for (const char *c : {"spool/tmp", "log", "cache", "state", "home", "tmp"})
            d.mkpath(QLatin1String(c));
        QString errore;
        // A port found free may be taken before the service binds it: another one, then.
        for (int tentativo = 0; tentativo < 5; ++tentativo) {
            porta = portaLibera();
            if ((errore = avviaSu()).isEmpty())
                return {};
        }
        return errore;
    }
    // Started again on the same port once stopped.
    QString riavvia() { return avviaSu(); }
    void ferma()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        riprendi();
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(60000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }
    bool attivo() const { return m_cupsd.state() == QProcess::Running; }
    // Stopped by a signal: it still takes connections (the system queues them) and answers none.
    void sospendi()
    {
        ::kill(pid_t(m_cupsd.processId()), SIGSTOP);
        m_sospeso = true;
    }
    void riprendi()
    {
        if (m_sospeso && attivo())
            ::kill(pid_t(m_cupsd.processId()), SIGCONT);
        m_sospeso = false;
    }
    ~ServizioDiProva() { ferma(); }

    QString spool() const { return cartella.filePath(QStringLiteral("spool")); }
    // The files of the jobs held, by job number.
    QStringList lavori() const
    {
        QStringList l = QDir(spool()).entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
        for (QString &f : l)
            f = QDir(spool()).filePath(f);
        return l;
    }
    QString log() const
    {
        QFile f(cartella.filePath(QStringLiteral("log/error_log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
    }

private:
    static quint16 portaLibera()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

    void scriviConfigurazione()
    {
        const QString d = cartella.path();
        scriviFile(cartella.filePath(QStringLiteral("cups-files.conf")),
                   QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                  "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                  "PageLog %1/log/page_log\nPrintcap %1/printcap\nFileDevice Yes\n")
                       .arg(d)
                       .toUtf8());
        // Only this port, no browsing, no web pages; anyone on this computer may set the queues up, so
        // that the test runs the same as root or not.
        scriviFile(cartella.filePath(QStringLiteral("cupsd.conf")),
                   QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nBrowsing Off\nDefaultAuthType None\n"
                                  "WebInterface No\n<Location />\nOrder allow,deny\nAllow from 127.0.0.1\n</Location>\n"
                                  "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                       .arg(porta)
                       .toUtf8());
    }

    QString avviaSu()
    {
        scriviConfigurazione();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Not the machine's colour manager nor its service browser, over the system's message bus.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        m_cupsd.setProcessEnvironment(env);
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.setStandardOutputFile(cartella.filePath(QStringLiteral("log/cupsd.out")), QIODevice::Append);
        // The service goes with the test, even when the test is killed.
        m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_cupsd.start(programma(QStringLiteral("cupsd")),
                      {QStringLiteral("-f"), QStringLiteral("-c"), cartella.filePath(QStringLiteral("cupsd.conf")),
                       QStringLiteral("-s"), cartella.filePath(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted())
            return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        // Until it takes connections, or gives up (another process on the port, a configuration refused).
        for (int i = 0; i < 600; ++i) {
            if (m_cupsd.waitForFinished(100))
                break;
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, porta);
            if (s.waitForConnected(1000))
                return {};
        }
        const QString come = m_cupsd.state() == QProcess::NotRunning
            ? QStringLiteral("ended with code %1").arg(m_cupsd.exitCode())
            : QStringLiteral("did not answer");
        ferma();
        const QString uscita = QString::fromLocal8Bit(leggiFile(cartella.filePath(QStringLiteral("log/cupsd.out"))));
        return QStringLiteral("cupsd %1 on port %2: %3 %4").arg(come).arg(porta).arg(uscita, log());
    }

    QProcess m_cupsd;
    bool m_sospeso = false;
};

// Page size of a PDF's first page, in millimetres, as pdfinfo reads it.
QSizeF paginaMm(const QString &pdf)
{
    const QRegularExpression r(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = r.match(eseguiProgramma(QStringLiteral("pdfinfo"), {pdf}));
    if (!m.hasMatch())
        return {};
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 25.4 / 72;
}

// A job of a few lines and a dot: true when the queue took it.
bool stampaProva(SuperficieStampa &s, int righe = 3)
{
    bool ok = s.punto(1440, 2880, 45);
    for (int i = 0; i < righe && ok; ++i)
        ok = s.stampaRiga(QStringLiteral("riga %1").arg(i));
    return ok && s.fine();
}
} // namespace

class TestServizioStampa : public ProvaFinestre
{
    Q_OBJECT
    ServizioDiProva m_servizio;

    // The service's own tools, with the test's environment (its server, its configuration folder, its home).
    void strumento(const QString &nome, const QStringList &argomenti)
    {
        eseguiProgramma(programma(nome), argomenti);
    }
    // A queue of the cups-pdf driver on its paper that holds every job, made anew; the user's lpoptions
    // for it, and none for any other.
    void coda(const QString &nome, const QString &pagina, const QStringList &opzioniUtente = {})
    {
        senzaOpzioni();
        QProcess::execute(programma(QStringLiteral("lpadmin")), {QStringLiteral("-x"), nome});
        strumento(QStringLiteral("lpadmin"), {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                                              QStringLiteral("file:///dev/null"), QStringLiteral("-P"), Driver,
                                              QStringLiteral("-o"), QStringLiteral("PageSize=") + pagina, QStringLiteral("-o"),
                                              QStringLiteral("job-hold-until-default=indefinite")});
        for (const QString &o : opzioniUtente)
            strumento(QStringLiteral("lpoptions"), {QStringLiteral("-p"), nome, QStringLiteral("-o"), o});
    }

    // The default queue an A4 "prova"; the PDF question answered `pdf`, naming pagine.pdf in `scelti`,
    // which is returned.
    QString sullaPredefinita(CartellaProva &c, const QTemporaryDir &scelti, bool pdf)
    {
        coda(QStringLiteral("prova"), QStringLiteral("A4"));
        strumento(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("prova")});
        const QString file = scelti.filePath(QStringLiteral("pagine.pdf"));
        c.dialoghi.risposte = {pdf ? Risposta::Si : Risposta::No};
        c.dialoghi.testi = {file};
        return file;
    }

    // No lpoptions: the user's, and the system's (where root's go).
    void senzaOpzioni()
    {
        QFile::remove(m_servizio.cartella.filePath(QStringLiteral("home/.cups/lpoptions")));
        QFile::remove(m_servizio.cartella.filePath(QStringLiteral("lpoptions")));
    }

protected:
    // A test that stopped the service leaves it running again for the next.
    void dopoProva() override
    {
        m_servizio.riprendi();
        if (!m_servizio.attivo())
            QVERIFY2(m_servizio.riavvia().isEmpty(), qPrintable(m_servizio.log()));
    }

private slots:
    void initTestCase()
    {
        // What deps.sh installs is there: missing, it fails the test, as any program the tests call.
        for (const char *p : {"cupsd", "lpadmin", "lpoptions", "cupsreject"})
            QVERIFY2(QFileInfo(programma(QLatin1String(p))).isExecutable(),
                     qPrintable(QStringLiteral("program '%1' not found: run scripts/deps.sh (package cups)")
                                    .arg(QLatin1String(p))));
        QVERIFY2(QFileInfo::exists(Driver),
                 "the cups-pdf driver is missing: run scripts/deps.sh (package printer-driver-cups-pdf)");
        QVERIFY(m_servizio.cartella.isValid());
        const QString errore = m_servizio.avvia();
        if (!errore.isEmpty()) {
            // Where the tests run as root (CI) the service always starts: there it is a failure. A user may
            // lack what the service needs.
            if (::geteuid() == 0)
                QFAIL(qPrintable(errore));
            QSKIP(qPrintable(QStringLiteral("no print service of the test's own could start here: ") + errore));
        }
        // The library and the tools: this service, this folder's configuration, this folder's home (the
        // user's lpoptions), and the pages of a job in this folder too.
        qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(m_servizio.porta).toUtf8());
        qputenv("CUPS_SERVERROOT", QFile::encodeName(m_servizio.cartella.path()));
        qputenv("HOME", QFile::encodeName(m_servizio.cartella.filePath(QStringLiteral("home"))));
        qputenv("TMPDIR", QFile::encodeName(m_servizio.cartella.filePath(QStringLiteral("tmp"))));
    }

    // The job's paper is the queue's, or the one the user chose for it, as the PDF handed over has it; a
    // queue that names no paper is told, and nothing is sent.
    void carta_data()
    {
        QTest::addColumn<QString>("pagina");         // the queue's PageSize
        QTest::addColumn<QStringList>("opzioni");    // the user's lpoptions
        QTest::addColumn<QSizeF>("mm");              // the pages' size; empty: none printed
        QTest::addColumn<QString>("messaggio");      // then how what the user is told begins
        const QString nonDice = QStringLiteral("La stampante prova non dice su quale formato di carta stampa: non è stato "
                                               "stampato nulla. Scegliere il formato della carta nelle impostazioni della "
                                               "stampante (o con il comando \"lpoptions -p prova -o media=A4\", con il "
                                               "formato della carta che usa), poi ripetere la stampa.");
        QTest::newRow("A4") << "A4" << QStringList() << QSizeF(210, 297) << "";
        QTest::newRow("Letter") << "Letter" << QStringList() << QSizeF(215.9, 279.4) << "";
        QTest::newRow("Legal") << "Legal" << QStringList() << QSizeF(215.9, 355.6) << "";
        QTest::newRow("A5") << "A5" << QStringList() << QSizeF(148.5, 209.9) << "";
        QTest::newRow("DL") << "EnvDL" << QStringList() << QSizeF(110, 220) << "";
        QTest::newRow("media=Custom.100x150mm on A4") << "A4" << QStringList{"media=Custom.100x150mm"} << QSizeF(100, 150) << "";
        QTest::newRow("PageSize=Letter on Legal") << "Legal" << QStringList{"PageSize=Letter"} << QSizeF(215.9, 279.4) << "";
        QTest::newRow("PageSize=A5 on A4") << "A4" << QStringList{"PageSize=A5"} << QSizeF(148, 210) << "";
        // The driver lists no A6: it would print on A4 what was drawn on A6.
        QTest::newRow("PageSize=A6 on A4") << "A4" << QStringList{"PageSize=A6"} << QSizeF()
                                           << "La stampante prova non offre il formato di carta scelto (PageSize=A6, 105 x "
                                              "148 mm): non è stato stampato nulla. La stampante offre: ";
        // It takes a media it does not list as a size of the user's own.
        QTest::newRow("media=A6 on A4") << "A4" << QStringList{"media=A6"} << QSizeF(105, 148) << "";
        QTest::newRow("a queue on Custom.100x150mm") << "Custom.100x150mm" << QStringList() << QSizeF() << nonDice;
        QTest::newRow("a queue on Custom") << "Custom" << QStringList() << QSizeF() << nonDice;
    }
    void carta()
    {
        QFETCH(QString, pagina);
        QFETCH(QStringList, opzioni);
        QFETCH(QSizeF, mm);
        QFETCH(QString, messaggio);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        coda(QStringLiteral("prova"), pagina, opzioni);
        const QStringList prima = m_servizio.lavori();
        auto lavoro = lavoroSuCoda(CodeDelSistema(), QStringLiteral("prova"), QStringLiteral("Prova"));
        if (mm.isEmpty()) {
            QVERIFY(!lavoro);
            const QStringList testi = c.dialoghi.testiMostrati();
            QCOMPARE(testi.size(), 1);
            QVERIFY2(testi.first().startsWith(messaggio), qPrintable(testi.first()));
            QCOMPARE(m_servizio.lavori(), prima);
            return;
        }
        QVERIFY(lavoro);
        QVERIFY2(stampaProva(*lavoro), qPrintable(lavoro->messaggioErrore(Problemi)));
        QCOMPARE(c.dialoghi.registro.size(), 0);
        const QStringList dopo = m_servizio.lavori();
        QCOMPARE(dopo.size(), prima.size() + 1);
        const QSizeF letta = paginaMm(dopo.last());
        QVERIFY2(qAbs(letta.width() - mm.width()) < 1 && qAbs(letta.height() - mm.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2 mm").arg(letta.width()).arg(letta.height())));
    }

    // The default queue is the one the system's tools print on, also when the user set options for it
    // before it became the default (lpoptions then names it without making it the user's default).
    void predefinita()
    {
        coda(QStringLiteral("prova"), QStringLiteral("A4"), {QStringLiteral("media=A5")});
        QCOMPARE(CodeDelSistema().elenco().predefinita, QString());
        strumento(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("prova")});
        const CodeStampa::Elenco e = CodeDelSistema().elenco();
        QCOMPARE(e.predefinita, QStringLiteral("prova"));
        QCOMPARE(e.nonRaggiungibile, QString());
    }

    // The default the user named (in lpoptions, or LPDEST) is a queue gone: told, naming it and where it was
    // named, and nothing printed on the service's default in its place.
    void predefinitaMancante_data()
    {
        QTest::addColumn<QString>("dove"); // "lpoptions", "LPDEST"
        QTest::newRow("lpoptions") << "lpoptions";
        QTest::newRow("LPDEST") << "LPDEST";
    }
    void predefinitaMancante()
    {
        QFETCH(QString, dove);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        coda(QStringLiteral("altra"), QStringLiteral("A4"));
        strumento(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("altra")});
        coda(QStringLiteral("prova"), QStringLiteral("A4"));
        QString file;
        if (dove == QLatin1String("LPDEST")) {
            qputenv("LPDEST", "prova");
        } else {
            strumento(QStringLiteral("lpoptions"), {QStringLiteral("-d"), QStringLiteral("prova")});
            // Root's go to the system's file, a user's to the home.
            for (const QString &f : {QStringLiteral("home/.cups/lpoptions"), QStringLiteral("lpoptions")})
                if (QFileInfo::exists(m_servizio.cartella.filePath(f)))
                    file = m_servizio.cartella.filePath(f);
            QVERIFY(!file.isEmpty());
        }
        strumento(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("prova")});
        const QStringList prima = m_servizio.lavori();
        StampanteSistema sistema;
        auto lavoro = sistema.apri(QStringLiteral("Prova"));
        qunsetenv("LPDEST");
        senzaOpzioni();
        QVERIFY(!lavoro);
        const QString dovePhrase = file.isEmpty() ? QStringLiteral("con la variabile d'ambiente LPDEST")
                                                  : QStringLiteral("nel file ") + file;
        QCOMPARE(c.dialoghi.testiMostrati().size(), 1);
        QVERIFY2(c.dialoghi.testiMostrati().first().startsWith(
                     QStringLiteral("La stampante prova, scelta come predefinita %1, non c'è tra le stampanti del sistema "
                                    "(altra): non è stato stampato nulla.\n")
                         .arg(dovePhrase)),
                 qPrintable(c.dialoghi.testiMostrati().first()));
        QCOMPARE(m_servizio.lavori(), prima);
    }

    // A service that takes connections and answers nothing (stopped by a signal), before the first page or
    // while it is handed the pages drawn: the windows go on, the progress window's stop button or Esc end
    // the wait; left to wait, the wait ends at the print's bound. Stopped before the first page, or once the
    // pages are drawn but before the job was asked for (the service is stopped before the hand-over's first
    // ask), no job exists: a stop tells nothing and sends nothing, no answer is told as a service that does
    // not answer, with the PDF offered (the pages drawn, for the hand-over). A job asked for and left
    // unanswered is told by consegnaInterrotta (test_rispostecups): no point of the service's own lies
    // between its creation and its document where a signal could stop it every time.
    void servizioSospeso_data()
    {
        QTest::addColumn<QString>("quando"); // "prima", "consegna"
        QTest::addColumn<QString>("come");   // "pulsante", "Esc", "attesa"
        QTest::addColumn<bool>("pdf");       // the answer to the PDF question
        for (const char *quando : {"prima", "consegna"}) {
            const QString q = QLatin1String(quando) == QLatin1String("prima") ? QStringLiteral("before the first page")
                                                                             : QStringLiteral("handed the pages");
            QTest::addRow("%s, stopped by its button", qPrintable(q)) << quando << "pulsante" << false;
            QTest::addRow("%s, stopped by Esc", qPrintable(q)) << quando << "Esc" << false;
            QTest::addRow("%s, no answer, PDF declined", qPrintable(q)) << quando << "attesa" << false;
            QTest::addRow("%s, no answer, pages in a PDF file", qPrintable(q)) << quando << "attesa" << true;
        }
    }
    void servizioSospeso()
    {
        QFETCH(QString, quando);
        QFETCH(QString, come);
        QFETCH(bool, pdf);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir scelti(m_servizio.cartella.filePath(QStringLiteral("scelti-XXXXXX")));
        const QString file = sullaPredefinita(c, scelti, pdf);
        StampanteSistema sistema;
        // Only the stop ends a wait that is to be stopped.
        sistema.attesa = come == QLatin1String("attesa") ? std::chrono::milliseconds(1000) : std::chrono::hours(1);
        std::unique_ptr<AlValore> stop;
        const auto fermaDopo = [&stop, &come] {
            if (come == QLatin1String("Esc"))
                stop = std::make_unique<AlValore>(0, [](Loading *l) { QTest::keyClick(l, Qt::Key_Escape); });
            else if (come == QLatin1String("pulsante"))
                stop = std::make_unique<AlValore>(0);
        };
        if (quando == QLatin1String("consegna")) {
            const QStringList prima = m_servizio.lavori();
            auto lavoro = sistema.apri(QStringLiteral("Prova"));
            QVERIFY2(lavoro, qPrintable(c.dialoghi.testiMostrati().join(QLatin1Char('\n'))));
            bool finito = true;
            {
                StampaInCorso corsa;
                QVERIFY(lavoro->punto(1440, 2880, 45));
                for (int i = 0; i < 3; ++i)
                    QVERIFY(lavoro->stampaRiga(QStringLiteral("riga %1").arg(i)));
                m_servizio.sospendi();
                fermaDopo();
                finito = lavoro->fine();
            }
            QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
            QVERIFY(!finito);
            AvvisaStampaFallita(*lavoro, Problemi);
            if (come == QLatin1String("attesa")) {
                QCOMPARE(c.dialoghi.testiMostrati(),
                         QStringList{Problemi + QStringLiteral("\n\n") + RisposteCups::servizioNonRisponde()
                                     + QLatin1Char('\n') + DomandaPdf});
                QVERIFY(!lavoro->causa().pagine.isEmpty());
            } else {
                QCOMPARE(c.dialoghi.testiMostrati(), QStringList());
                QVERIFY(lavoro->causa().fermata);
                QCOMPARE(lavoro->causa().pagine, QString());
            }
            QCOMPARE(QFileInfo::exists(file), pdf);
            if (pdf)
                QCOMPARE(pagineDelPdf(file), 1);
            // The service, running again, has no job: none was asked for.
            m_servizio.riprendi();
            QCOMPARE(eseguiProgramma(programma(QStringLiteral("lpstat")), {QStringLiteral("-o")}), QString());
            QCOMPARE(m_servizio.lavori(), prima);
            return;
        }
        fermaDopo();
        m_servizio.sospendi();
        auto lavoro = sistema.apri(QStringLiteral("Prova"));
        QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
        if (come != QLatin1String("attesa")) {
            QVERIFY(!lavoro);
            QCOMPARE(c.dialoghi.testiMostrati(), QStringList());
            return;
        }
        QCOMPARE(c.dialoghi.testiMostrati(),
                 QStringList{QStringLiteral("Il servizio di stampa del sistema (CUPS) non risponde: le stampanti non si "
                                            "possono usare. Per stampare su una stampante, riavviare il servizio (ad esempio "
                                            "con il comando \"sudo systemctl restart cups\"), poi ripetere la stampa.\n")
                             + DomandaPdf});
        QCOMPARE(bool(lavoro), pdf);
        if (pdf) {
            QVERIFY(stampaProva(*lavoro));
            QCOMPARE(pagineDelPdf(file), 1);
        }
    }

    // A queue that takes no job is told with its reason, when it was given one.
    void rifiuto_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::newRow("with a reason") << "Toner esaurito";
        QTest::newRow("no reason") << "";
    }
    void rifiuto()
    {
        QFETCH(QString, motivo);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        coda(QStringLiteral("prova"), QStringLiteral("A4"));
        strumento(QStringLiteral("cupsreject"),
                  motivo.isEmpty() ? QStringList{QStringLiteral("prova")}
                                   : QStringList{QStringLiteral("-r"), motivo, QStringLiteral("prova")});
        const QStringList prima = m_servizio.lavori();
        auto lavoro = lavoroSuCoda(CodeDelSistema(), QStringLiteral("prova"), QStringLiteral("Prova"));
        QVERIFY(lavoro);
        QVERIFY(!stampaProva(*lavoro));
        QCOMPARE(lavoro->messaggioErrore(Problemi),
                 Problemi + QStringLiteral("\n\nLa stampante prova non accetta lavori%1: non è stato stampato nulla. "
                                           "Riattivarla nelle impostazioni delle stampanti del sistema, poi ripetere la stampa.")
                                .arg(motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo)));
        QVERIFY(lavoro->causa().pagine.isEmpty());
        QCOMPARE(m_servizio.lavori(), prima);
    }

    // The service stopped before a job: told so, the PDF offered. Stopped during one: told as stopped (not
    // as the queue gone), and the pages drawn offered as a PDF file, whole; kept only while the job lives.
    // A queue deleted during a job from a service that runs is told as gone, with nothing to save.
    void servizioFermo_data()
    {
        QTest::addColumn<QString>("quando"); // "prima", "durante", "coda eliminata"
        QTest::addColumn<bool>("pdf");       // the answer to the PDF question
        QTest::newRow("stopped before the job") << "prima" << false;
        QTest::newRow("stopped during the job, pages saved") << "durante" << true;
        QTest::newRow("stopped during the job, declined") << "durante" << false;
        QTest::newRow("the queue deleted during the job") << "coda eliminata" << false;
    }
    void servizioFermo()
    {
        QFETCH(QString, quando);
        QFETCH(bool, pdf);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir scelti(m_servizio.cartella.filePath(QStringLiteral("scelti-XXXXXX")));
        const QString file = sullaPredefinita(c, scelti, pdf);
        const QDir tmp(m_servizio.cartella.filePath(QStringLiteral("tmp")));
        StampanteSistema sistema;
        if (quando == QLatin1String("prima")) {
            m_servizio.ferma();
            QVERIFY(!sistema.apri(QStringLiteral("Prova")));
            QCOMPARE(c.dialoghi.testiMostrati(),
                     QStringList{RisposteCups::servizioNonInFunzione() + QLatin1Char('\n') + DomandaPdf});
            return;
        }
        auto lavoro = sistema.apri(QStringLiteral("Prova"));
        QVERIFY2(lavoro, qPrintable(c.dialoghi.testiMostrati().join(QLatin1Char('\n'))));
        for (int i = 0; i < 2000; ++i)
            QVERIFY(lavoro->stampaRiga(QStringLiteral("riga %1").arg(i)));
        const int pagine = lavoro->pagine();
        QVERIFY(pagine > 10);
        if (quando == QLatin1String("durante"))
            m_servizio.ferma();
        else
            strumento(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("prova")});
        QVERIFY(!lavoro->fine());
        AvvisaStampaFallita(*lavoro, Problemi);
        if (quando == QLatin1String("coda eliminata")) {
            QCOMPARE(c.dialoghi.testiMostrati(),
                     QStringList{Problemi + QStringLiteral("\n\nLa stampante prova non c'è più tra le stampanti del "
                                                           "sistema: non è stato stampato nulla.")});
            QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        } else {
            QCOMPARE(c.dialoghi.testiMostrati(),
                     QStringList{Problemi + QStringLiteral("\n\nIl servizio di stampa del sistema (CUPS) si è fermato "
                                                           "durante la stampa: le pagine non sono andate alla stampante "
                                                           "prova. Per stampare su una stampante, avviare il servizio (ad "
                                                           "esempio con il comando \"sudo systemctl start cups\"), poi "
                                                           "ripetere la stampa.\n")
                                 + DomandaPdf});
            QCOMPARE(c.dialoghi.registro.first().icona, IconaMessaggio::Domanda);
        }
        QCOMPARE(QFileInfo::exists(file), pdf);
        if (pdf) {
            QCOMPARE(pagineDelPdf(file), pagine);
            QCOMPARE(QDir(scelti.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pagine.pdf")});
        }
        // The pages drawn stay while the job lives, and go with it.
        const QString rimaste = lavoro->causa().pagine;
        QCOMPARE(rimaste.isEmpty(), quando == QLatin1String("coda eliminata"));
        QVERIFY(rimaste.isEmpty() || QFileInfo::exists(rimaste));
        lavoro.reset();
        QCOMPARE(tmp.entryList({QStringLiteral("zentrova-stampa-*")}, QDir::Files | QDir::Hidden), QStringList());
    }
};

ZENTROVA_TEST_MAIN(TestServizioStampa)
#include "test_servizio_stampa.moc"
