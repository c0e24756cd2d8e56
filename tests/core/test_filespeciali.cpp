// A named pipe, a socket, a folder, or a sparse file of 100 GB, in place of one of the program's files:
// every reader refuses it at once with a message in Italian (one for every kind of file that is not a
// regular one; for the huge file: its name and the limit of its kind), at start-up, in the windows and
// in each reader of the logic, writes nothing and leaves the program usable. A reader that
// waited on the pipe would hang; a watchdog opens the pipe's other end after several seconds so that such a
// reader returns and the test fails instead of hanging. A reader that loaded the huge file would fail on
// memory.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "archive/BackupLogica.h"
#include "archive/Pubblicazione.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/Impostazioni.h"
#include "core/ModificaArchivio.h"
#include "core/MenuExtended.h"
#include "core/FileSicuro.h"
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
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

constexpr qint64 CentoGB = qint64(100) * 1024 * 1024 * 1024;

bool creaEnorme(const QString &percorso)
{
    QFile::remove(percorso);
    scriviFile(percorso, {});
    return QFile::resize(percorso, CentoGB);
}

// What stands in place of the file: "pipe", "socket", "cartella" (a folder) or "100 GB".
bool crea(const QString &tipo, const QString &percorso)
{
    return tipo == QLatin1String("100 GB") ? creaEnorme(percorso) : creaNonOrdinario(tipo, percorso);
}

// Still the pipe, the socket, the empty folder or the untouched sparse file.
bool intatto(const QString &tipo, const QString &percorso)
{
    if (tipo == QLatin1String("pipe"))
        return ePipe(percorso);
    struct stat st;
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0)
        return false;
    if (tipo == QLatin1String("socket"))
        return S_ISSOCK(st.st_mode);
    if (tipo == QLatin1String("cartella"))
        return S_ISDIR(st.st_mode) && QDir(percorso).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return S_ISREG(st.st_mode) && st.st_size == CentoGB;
}

// Every entry of a folder, hidden ones included, and of each file its size and time of change: what a run
// left written.
QMap<QString, QPair<qint64, QDateTime>> istantanea(const QString &cartella)
{
    QMap<QString, QPair<qint64, QDateTime>> m;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo i(it.next());
        m[QDir(cartella).relativeFilePath(i.filePath())] = i.isDir() ? qMakePair(qint64(0), QDateTime())
                                                                     : qMakePair(i.size(), i.lastModified());
    }
    return m;
}

const QString NonOrdinario = QStringLiteral("non è un file ordinario");
const QString OltreIlLimite = QStringLiteral("il file supera la dimensione massima di %1");

// A reader that only tells that it read nothing (its window says why).
const QString Muto = QStringLiteral("nothing read");

// Each reader of the logic: the file it reads, the limit of that file, what it says of a file it could
// not read, and whether a pipe, a socket and a folder in place of the file are tried on it.
struct Lettore
{
    QString relativo;
    QString limite;
    std::function<QString(const QString &)> leggi;
    bool pipe = true;
};

const std::map<QString, Lettore> &elencoLettori()
{
    static const std::map<QString, Lettore> l{
        {"impostazioni", {"Impostazioni/Velmora.ini", "1 MB", [](const QString &p) {
             QString e;
             Impostazioni::CaricaIniIn(App(), p, &e);
             return e;
         }}},
        {"riscrittura impostazioni", {"Impostazioni/Velmora.ini", "1 MB", [](const QString &p) {
             QString e;
             Impostazioni::RiscriviFile(p, p + QStringLiteral("2"), {{QStringLiteral("Backup"), QStringLiteral("1")}}, &e);
             return e;
         }}},
        {"menu", {"Impostazioni/MenuDesigner.ini", "1 MB", [](const QString &p) { return MenuIcone().installa(nullptr, p); }}},
        {"estrazioni", {"Archivio/Lotto.dat", "128 MB", [](const QString &p) {
             QString e;
             ArchivioFile::leggiTutte(p, &e);
             RecordEstrazione r;
             if (ArchivioFile::leggiEstrazione(p, 1, r) || ArchivioFile::contaEstrazioni(p) != 0)
                 return QStringLiteral("read");
             return e;
         }}},
        {"statistiche", {"Archivio/Lotto.dat", "128 MB", [](const QString &p) {
             return leggiIstantanea10(p, 1, 10).letta ? QStringLiteral("read") : Muto;
         }}},
        {"accodamento", {"Archivio/Lotto.dat", "128 MB", [](const QString &p) {
             QString e;
             ArchivioFile::accodaEstrazione(p, App().PercorsoNazionale, 10913, RecordEstrazione(), RecordNazionale(), &e);
             return e;
         }}},
        {"riscrittura archivio", {"Archivio/Nazionale.dat", "32 MB", [](const QString &p) {
             QString e;
             Riscrittura::Richiesta r;
             r.n = 10913;
             ArchivioFile::leggiEstrazione(App().PercorsoLotto, r.n, r.estrazione);
             Riscrittura::riscrivi(App().PercorsoLotto, p, r, {}, &e);
             return e;
         }}},
        {"crea backup", {"Archivio/Lotto.dat", "128 MB", [](const QString &) {
             QString e;
             BackupArchivio::CreaBackup(App().percorso(QStringLiteral("Backup")), QStringLiteral("prova"), &e);
             return e;
         }, false}},
        {"ripristino", {"Backup/21_8_2026_BK/Archivio/Lotto.dat", "128 MB", [](const QString &p) {
             QString e;
             BackupArchivio::Ripristina(QFileInfo(p).dir().filePath(QStringLiteral("..")), &e, [](const QString &) { return true; });
             return e;
         }}},
        {"pubblicazione", {"Archivio/Lotto.dat", "128 MB", [](const QString &) {
             QTemporaryDir server;
             return Pubblicazione::pubblica(App().cartellaProgramma, server.path(), QStringLiteral("http://127.0.0.1/"));
         }}},
        {"serie accoda", {"Impostazioni/Serie", "64 MB", [](const QString &p) {
             QString e;
             SerieFile::accoda(p, SerieFile::recordDaNumeri({1, 2}), &e);
             return e;
         }}},
        {"nazionale", {"Archivio/Nazionale.dat", "32 MB", [](const QString &p) {
             QString e;
             ArchivioFile::leggiTutteNazionale(p, &e);
             RecordNazionale r;
             return ArchivioFile::leggiEstrazioneNazionale(p, 7440, r) ? QStringLiteral("read") : e;
         }}},
        {"serie", {"Impostazioni/Serie", "64 MB", [](const QString &p) {
             QString e;
             SerieFile::leggiTutte(p, &e);
             RecordSerie r;
             return SerieFile::leggi(p, 1, r) ? QStringLiteral("read") : e;
         }}},
        {"serie evidenziate", {"Impostazioni/Serie", "64 MB", [](const QString &p) {
             QString e;
             CaricaPersonali(p, &e);
             return e;
         }}},
        {"tabelle", {"Impostazioni/Formazioni", "64 MB", [](const QString &p) { return FormazioniFile::CaricaFormazioni(p).perche; }}},
        {"contabilita", {"Impostazioni/Contabilita", "16 MB", [](const QString &p) {
             QString e;
             ContabilitaFile::elimina(p, p + QStringLiteral("2"), 1, &e);
             return ContabilitaFile::leggiRegistro(p).errore + e;
         }}},
        {"sistemi ridotti", {"Impostazioni/Immediati", "64 MB", [](const QString &p) {
             QByteArray dati;
             QString e;
             LeggiTabellaImmediati(p, dati, &e);
             return e;
         }}},
        {"sistema", {"prova.ten", "1 MB", [](const QString &p) { return FileSistema::LeggiSistema(p).errore; }}},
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
    QTest::addColumn<QString>("tipo");
    for (const auto &[nome, l] : elencoLettori()) {
        // Whatever other kind of file stands there, one message, before anything is opened.
        if (l.pipe)
            for (const char *tipo : {"pipe", "socket", "cartella"})
                QTest::newRow(qPrintable(nome + QStringLiteral(", ") + QLatin1String(tipo))) << nome << QString::fromLatin1(tipo);
        QTest::newRow(qPrintable(nome + QStringLiteral(", 100 GB"))) << nome << QStringLiteral("100 GB");
    }
}

void TestFileSpeciali::lettori()
{
    QFETCH(QString, lettore);
    QFETCH(QString, tipo);
    m_cartella = std::make_unique<CartellaProva>();
    const Lettore &l = elencoLettori().at(lettore);
    const QString file = m_cartella->percorso(l.relativo);
    QVERIFY(crea(tipo, file));
    const auto prima = istantanea(m_cartella->cartella());
    QString e;
    {
        Sentinella s(file, AttesaMassima);
        e = l.leggi(file);
        QVERIFY2(!s.ferma(), "the reader waited on the pipe");
    }
    const QString atteso = tipo != QLatin1String("100 GB") ? NonOrdinario : OltreIlLimite.arg(l.limite);
    QVERIFY2(e == Muto || e.contains(atteso), qPrintable(e));
    QVERIFY(intatto(tipo, file));
    QCOMPARE(istantanea(m_cartella->cartella()), prima); // nothing was written
}

void TestFileSpeciali::avvio_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("limite");
    QTest::addColumn<QString>("finestra"); // the window that reads it again, or reads it first
    const std::initializer_list<std::array<const char *, 3>> file{
        {"Impostazioni/Velmora.ini", "1 MB", ""},
        {"Archivio/Lotto.dat", "128 MB", "Archivio"},
        {"Archivio/Nazionale.dat", "32 MB", "Archivio"},
        {"Archivio.giornale", "64 KB", ""},
        {"Impostazioni/Serie", "64 MB", "Serie"},
    };
    for (const char *tipo : {"pipe", "socket", "100 GB"})
        for (const auto &[f, limite, finestra] : file)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QFileInfo(QString::fromLatin1(f)).fileName(),
                                                                   QLatin1String(tipo))))
                << QString::fromLatin1(f) << QString::fromLatin1(tipo) << QString::fromLatin1(limite)
                << QString::fromLatin1(finestra);
}

// The start and the windows each say which file they cannot read and why, write nothing and go on. A
// journal that cannot be read is set aside whole, as any journal that cannot be used.
void TestFileSpeciali::avvio()
{
    QFETCH(QString, file);
    QFETCH(QString, tipo);
    QFETCH(QString, limite);
    QFETCH(QString, finestra);
    m_cartella = std::make_unique<CartellaProva>();
    const QString percorso = m_cartella->percorso(file);
    QVERIFY(crea(tipo, percorso));
    auto prima = istantanea(m_cartella->cartella());
    const QString nome = QFileInfo(file).fileName();
    const QString perche = QStringLiteral("Impossibile leggere %1: %2")
                               .arg(nome, tipo != QLatin1String("100 GB") ? NonOrdinario : OltreIlLimite.arg(limite));
    auto detto = [&] {
        const QStringList testi = m_cartella->dialoghi.testiMostrati();
        return std::count_if(testi.begin(), testi.end(), [&](const QString &t) { return t.contains(perche); });
    };
    {
        Sentinella s(percorso, AttesaMassima);
        m_principale = std::make_unique<MDIForm1>(m_cartella->cartella());
        m_principale->impostaAnimazione(false);
        QVERIFY2(!s.ferma(), "the start waited on the pipe");
    }
    const bool allAvvio = finestra != QLatin1String("Serie");
    QVERIFY2(detto() == (allAvvio ? 1 : 0), qPrintable(m_cartella->dialoghi.testiMostrati().join(QLatin1String(" | "))));
    if (file.startsWith(QLatin1String("Archivio/")))
        QCOMPARE(App().TotaleEstrazioni, file.endsWith(QLatin1String("Lotto.dat")) ? 0 : 10913);
    if (!finestra.isEmpty()) {
        Sentinella s(percorso, AttesaMassima);
        QVERIFY(Finestre().mostra(finestra));
        QVERIFY2(!s.ferma(), "the window waited on the pipe");
        QCOMPARE(detto(), allAvvio ? 2 : 1);
    }
    // Still usable: the archive window opens and shows the draws it could read.
    QVERIFY(Finestre().mostra(QStringLiteral("Archivio")));
    if (nome == QLatin1String("Archivio.giornale")) {
        QVERIFY(!FileSicuro::esiste(percorso));
        const QString daParte = nome + QStringLiteral(".danneggiato");
        QVERIFY(intatto(tipo, m_cartella->percorso(daParte)));
        prima[daParte] = prima.take(nome);
    } else if (nome == QLatin1String("Velmora.ini")) {
        // The settings are set aside whole too, and a file with the defaults takes their place.
        const QString daParte = file + QStringLiteral(".danneggiato");
        QVERIFY(intatto(tipo, m_cartella->percorso(daParte)));
        prima[daParte] = prima.take(file);
        QCOMPARE(m_cartella->leggi(file), Impostazioni::contenuto(Impostazioni::righePredefinite(1)));
        prima[file] = istantanea(m_cartella->cartella()).value(file);
    } else {
        QVERIFY(intatto(tipo, percorso));
    }
    QCOMPARE(istantanea(m_cartella->cartella()), prima); // nothing else was written
}

ZENTROVA_TEST_MAIN(TestFileSpeciali)
#include "test_filespeciali.moc"
