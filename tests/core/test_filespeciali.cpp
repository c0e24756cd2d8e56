// A named pipe in place of one of the program's files: every reader refuses it at once with a message
// in Italian, at start-up, in the archive window and in each reader of the logic. A reader that waited
// on the pipe would hang; a watchdog opens the pipe's other end after several seconds so that such a
// reader returns and the test fails instead of hanging.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/ArchivioFile.h"
#include "core/Impostazioni.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "series/SerieFile.h"
#include "slips/ContabilitaFile.h"
#include "stats10/Evidenziazione.h"
#include "stats10/TabelleFormazioni.h"
#include "systems/FileSistema.h"
#include "systems/MotoreRidotto.h"
#include "tables/FormazioniFile.h"
#include <QFile>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Opens the pipe for writing, again and again, once `secondi` have passed without being disarmed: a
// reader blocked on opening the pipe then goes on (and reads nothing).
class Sentinella
{
public:
    Sentinella(const QString &pipe, int secondi) : m_pipe(QFile::encodeName(pipe))
    {
        m_filo = std::thread([this, secondi] {
            std::unique_lock<std::mutex> l(m_mutex);
            if (m_cv.wait_for(l, std::chrono::seconds(secondi), [this] { return m_fermo; }))
                return;
            m_scattata = true;
            while (!m_cv.wait_for(l, std::chrono::milliseconds(100), [this] { return m_fermo; })) {
                const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~Sentinella() { ferma(); }
    // True when the reader had to be released.
    bool ferma()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_fermo = true;
        }
        m_cv.notify_all();
        if (m_filo.joinable())
            m_filo.join();
        return m_scattata;
    }

private:
    QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fermo = false;
    std::atomic<bool> m_scattata{false};
    std::thread m_filo;
};

// Well above what a loaded machine needs to open and refuse a file.
constexpr int AttesaMassima = 10;

bool ePipe(const QString &percorso)
{
    struct stat st;
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool creaPipe(const QString &percorso)
{
    QFile::remove(percorso);
    return ::mkfifo(QFile::encodeName(percorso).constData(), 0600) == 0;
}

const QString NonOrdinario = QStringLiteral("non è un file ordinario");

// Each reader of the logic, with what it says of the file it could not read.
using Lettore = std::function<QString(const QString &)>;
const std::map<QString, std::pair<QString, Lettore>> &elencoLettori()
{
    static const std::map<QString, std::pair<QString, Lettore>> l{
        {"impostazioni", {"Impostazioni/Velmora.ini", [](const QString &p) {
             QString e;
             Impostazioni::CaricaIniIn(App(), p, &e);
             return e;
         }}},
        {"riscrittura impostazioni", {"Impostazioni/Velmora.ini", [](const QString &p) {
             QString e;
             Impostazioni::RiscriviFile(p, p + QStringLiteral("2"), {{QStringLiteral("Backup"), QStringLiteral("1")}}, &e);
             return e;
         }}},
        {"menu", {"Impostazioni/MenuDesigner.ini", [](const QString &p) { return MenuIcone().installa(nullptr, p); }}},
        {"estrazioni", {"Archivio/Lotto.dat", [](const QString &p) {
             QString e;
             ArchivioFile::leggiTutte(p, &e);
             RecordEstrazione r;
             if (ArchivioFile::leggiEstrazione(p, 1, r) || ArchivioFile::contaEstrazioni(p) != 0)
                 return QStringLiteral("read");
             return e;
         }}},
        {"statistiche", {"Archivio/Lotto.dat", [](const QString &p) {
             return leggiIstantanea10(p, 1, 10).letta ? QStringLiteral("read") : NonOrdinario;
         }}},
        {"nazionale", {"Archivio/Nazionale.dat", [](const QString &p) {
             QString e;
             ArchivioFile::leggiTutteNazionale(p, &e);
             RecordNazionale r;
             return ArchivioFile::leggiEstrazioneNazionale(p, 7440, r) ? QStringLiteral("read") : e;
         }}},
        {"serie", {"Impostazioni/Serie", [](const QString &p) {
             QString e;
             SerieFile::leggiTutte(p, &e);
             RecordSerie r;
             return SerieFile::leggi(p, 1, r) ? QStringLiteral("read") : e;
         }}},
        {"serie evidenziate", {"Impostazioni/Serie", [](const QString &p) {
             QString e;
             CaricaPersonali(p, &e);
             return e;
         }}},
        {"tabelle", {"Impostazioni/Formazioni", [](const QString &p) { return FormazioniFile::CaricaFormazioni(p).perche; }}},
        {"contabilita", {"Impostazioni/Contabilita", [](const QString &p) {
             QString e;
             ContabilitaFile::elimina(p, p + QStringLiteral("2"), 1, &e);
             return ContabilitaFile::leggiRegistro(p).errore + e;
         }}},
        {"sistemi ridotti", {"Impostazioni/Immediati", [](const QString &p) {
             QByteArray dati;
             QString e;
             LeggiTabellaImmediati(p, dati, &e);
             return e;
         }}},
        {"sistema", {"prova.ten", [](const QString &p) { return FileSistema::LeggiSistema(p).errore; }}},
    };
    return l;
}

} // namespace

class TestFileSpeciali : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void lettori_data();
    void lettori();
    void avvio_data();
    void avvio();

protected:
    void dopoProva() override;

private:
    std::unique_ptr<CartellaProva> m_cartella;
    std::unique_ptr<MDIForm1> m_principale;
};

void TestFileSpeciali::dopoProva()
{
    if (m_principale) {
        App().ArchivioOccupato = 0;
        Finestre().chiudiTutte();
        m_principale.reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_cartella.reset();
}

void TestFileSpeciali::lettori_data()
{
    QTest::addColumn<QString>("lettore");
    for (const auto &[nome, l] : elencoLettori())
        QTest::newRow(qPrintable(nome)) << nome;
}

void TestFileSpeciali::lettori()
{
    QFETCH(QString, lettore);
    m_cartella = std::make_unique<CartellaProva>();
    const auto &[relativo, leggi] = elencoLettori().at(lettore);
    const QString pipe = m_cartella->percorso(relativo);
    QVERIFY(creaPipe(pipe));
    QString e;
    {
        Sentinella s(pipe, AttesaMassima);
        e = leggi(pipe);
        QVERIFY2(!s.ferma(), "the reader waited on the pipe");
    }
    QVERIFY2(e.contains(NonOrdinario), qPrintable(e));
    QVERIFY(ePipe(pipe)); // nothing was put in its place
}

void TestFileSpeciali::avvio_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Velmora.ini") << QStringLiteral("Impostazioni/Velmora.ini");
    QTest::newRow("Lotto.dat") << QStringLiteral("Archivio/Lotto.dat");
    QTest::newRow("Nazionale.dat") << QStringLiteral("Archivio/Nazionale.dat");
}

// The start and the archive window each say which file they cannot read, and go on.
void TestFileSpeciali::avvio()
{
    QFETCH(QString, file);
    m_cartella = std::make_unique<CartellaProva>();
    const QString pipe = m_cartella->percorso(file);
    QVERIFY(creaPipe(pipe));
    const QString nome = QFileInfo(file).fileName();
    auto detto = [&] {
        const QStringList testi = m_cartella->dialoghi.testiMostrati();
        return std::count_if(testi.begin(), testi.end(), [&](const QString &t) {
            return t.contains(QStringLiteral("Impossibile leggere %1: %2").arg(nome, NonOrdinario));
        });
    };
    {
        Sentinella s(pipe, AttesaMassima);
        m_principale = std::make_unique<MDIForm1>(m_cartella->cartella());
        m_principale->impostaAnimazione(false);
        QVERIFY2(!s.ferma(), "the start waited on the pipe");
    }
    QVERIFY2(detto() == 1, qPrintable(m_cartella->dialoghi.testiMostrati().join(QLatin1String(" | "))));
    if (file.startsWith(QLatin1String("Archivio/"))) {
        QCOMPARE(App().TotaleEstrazioni, file.endsWith(QLatin1String("Lotto.dat")) ? 0 : 10913);
        Sentinella s(pipe, AttesaMassima);
        QVERIFY(Finestre().mostra(QStringLiteral("Archivio")));
        QVERIFY2(!s.ferma(), "the archive window waited on the pipe");
        QCOMPARE(detto(), 2);
    }
    QVERIFY(ePipe(pipe)); // nothing was put in its place
}

ZENTROVA_TEST_MAIN(TestFileSpeciali)
#include "test_filespeciali.moc"
