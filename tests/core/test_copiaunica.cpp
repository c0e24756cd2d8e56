// One running copy per program folder, with the built program started in temporary program folders.
#include "CartellaProva.h"
#include "core/CopiaUnica.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Whether the process holds the lock of the program folder, as the system lists the locks it keeps.
bool tieneIlLock(qint64 pid, const QString &cartella)
{
    struct stat st;
    const QByteArray file = QFile::encodeName(QDir(cartella).filePath(QLatin1String(CopiaUnica::NomeFile)));
    if (::stat(file.constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = ':' + QByteArray::number(quint64(st.st_ino));
    for (const QByteArray &riga : locks.readAll().split('\n')) {
        const QList<QByteArray> campi = riga.simplified().split(' ');
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"
        if (campi.size() >= 6 && campi[1] == "FLOCK" && campi[3] == "WRITE" && campi[4].toLongLong() == pid
            && campi[5].endsWith(inode))
            return true;
    }
    return false;
}

// The built program copied into a program folder and started there headless; killed at the end.
class Programma
{
public:
    explicit Programma(const QString &cartella, const QString &tmpdir = {}) : m_cartella(cartella)
    {
        const QString eseguibile = QDir(cartella).filePath(QStringLiteral("zentrova"));
        if (!QFile::exists(eseguibile)) {
            QFile::copy(QStringLiteral(ZENTROVA_PROGRAM_EXE), eseguibile);
            QFile::setPermissions(eseguibile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!tmpdir.isEmpty())
            env.insert(QStringLiteral("TMPDIR"), tmpdir);
        m_processo.setProcessEnvironment(env);
        m_processo.setWorkingDirectory(QDir::rootPath()); // it must find its folder by itself
        m_processo.start(eseguibile, {});
    }
    ~Programma()
    {
        m_processo.kill();
        m_processo.waitForFinished();
    }
    // Waits until the program holds the lock of its folder; false when it ends or takes too long.
    bool inFunzione()
    {
        for (int i = 0; i < 1500 && m_processo.state() != QProcess::NotRunning; ++i) {
            if (tieneIlLock(m_processo.processId(), m_cartella))
                return true;
            QTest::qSleep(20);
        }
        qWarning("%s", m_processo.readAllStandardError().constData());
        return false;
    }
    void uccidi()
    {
        m_processo.kill(); // SIGKILL: no closing code runs
        m_processo.waitForFinished();
    }
    QProcess::ExitStatus stato() const { return m_processo.exitStatus(); }

private:
    QString m_cartella;
    QProcess m_processo;
};
} // namespace

class TestCopiaUnica : public QObject
{
    Q_OBJECT
private slots:
    void nelloStessoProcesso();
    void dueCartelleAffiancate();
    void secondoAvvioRifiutato_data();
    void secondoAvvioRifiutato();
    void copiaUccisaNonBlocca();
    void programmaAvviatoNonTieneIlLock();
    void fileDiBloccoNonOrdinario_data();
    void fileDiBloccoNonOrdinario();
};

void TestCopiaUnica::nelloStessoProcesso()
{
    CartellaProva c;
    {
        CopiaUnica prima(c.cartella());
        QVERIFY(prima.acquisita());
        QVERIFY(prima.consentiAvvio(QStringLiteral("zentrova")));
        CopiaUnica seconda(c.cartella());
        QVERIFY(!seconda.acquisita());
    }
    QVERIFY(c.dialoghi.registro.isEmpty());
    // The file stays, hidden in the program folder and out of Archivio; only a live holder blocks.
    QVERIFY(QFile::exists(c.percorso(QLatin1String(CopiaUnica::NomeFile))));
    QVERIFY(QDir(c.cartella()).entryList(QDir::Files).isEmpty());
    QCOMPARE(QDir(c.percorso(QStringLiteral("Archivio"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("Lotto.dat"), QStringLiteral("Nazionale.dat")}));
    CopiaUnica dopo(c.cartella());
    QVERIFY(dopo.acquisita());
}

void TestCopiaUnica::dueCartelleAffiancate()
{
    CartellaProva a, b, c;
    Programma pa(a.cartella()), pb(b.cartella());
    QVERIFY(pa.inFunzione());
    QVERIFY(pb.inFunzione());
    QVERIFY(!CopiaUnica(a.cartella()).acquisita());
    QVERIFY(!CopiaUnica(b.cartella()).acquisita());
    QVERIFY(CopiaUnica(c.cartella()).acquisita());
}

void TestCopiaUnica::secondoAvvioRifiutato_data()
{
    QTest::addColumn<bool>("collegamento"); // the second start reaches the folder through a symbolic link
    QTest::addColumn<bool>("altraTemporanea"); // the first copy runs with another temporary folder
    QTest::newRow("stessa cartella") << false << false;
    QTest::newRow("attraverso un collegamento") << true << false;
    QTest::newRow("altra cartella temporanea") << false << true;
}

void TestCopiaUnica::secondoAvvioRifiutato()
{
    QFETCH(bool, collegamento);
    QFETCH(bool, altraTemporanea);
    CartellaProva c;
    QTemporaryDir altro;
    Programma p(c.cartella(), altraTemporanea ? altro.path() : QString());
    QVERIFY(p.inFunzione());
    QString percorso = c.cartella();
    if (collegamento) {
        percorso = altro.filePath(QStringLiteral("collegamento"));
        QVERIFY(QFile::link(c.cartella(), percorso));
    }
    const CopiaUnica seconda(percorso);
    QVERIFY(!seconda.acquisita());
    QVERIFY(!seconda.consentiAvvio(QStringLiteral("zentrova")));
    QCOMPARE(c.dialoghi.registro.size(), 1);
    const DialogoRegistrato &d = c.dialoghi.registro.first();
    QCOMPARE(d.testo, QStringLiteral("Una copia di zentrova è già in funzione"));
    QCOMPARE(d.titolo, QStringLiteral("Zentrova"));
    QCOMPARE(d.icona, IconaMessaggio::Nessuna);
    QCOMPARE(d.pulsanti, PulsantiMessaggio::Ok);
}

void TestCopiaUnica::copiaUccisaNonBlocca()
{
    CartellaProva c;
    {
        Programma p(c.cartella());
        QVERIFY(p.inFunzione());
        p.uccidi();
        QCOMPARE(p.stato(), QProcess::CrashExit);
    }
    QVERIFY(CopiaUnica(c.cartella()).acquisita());
    Programma ancora(c.cartella());
    QVERIFY(ancora.inFunzione());
}

void TestCopiaUnica::programmaAvviatoNonTieneIlLock()
{
    // A program started from the running copy (a browser, the calculator) may outlive it.
    CartellaProva c;
    QProcess figlio;
    {
        CopiaUnica prima(c.cartella());
        QVERIFY(prima.acquisita());
        figlio.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(figlio.waitForStarted());
    }
    QVERIFY(CopiaUnica(c.cartella()).acquisita());
    figlio.kill();
    figlio.waitForFinished();
}

void TestCopiaUnica::fileDiBloccoNonOrdinario_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("causa");
    QTest::newRow("link to a file outside") << "collegamento" << "è un collegamento";
    QTest::newRow("dangling link") << "collegamento pendente" << "è un collegamento";
    QTest::newRow("socket") << "socket" << "non è un file ordinario";
    QTest::newRow("named pipe") << "pipe" << "non è un file ordinario";
    QTest::newRow("folder") << "cartella" << "è una cartella";
}

// Anything but a regular file in place of the lock file: no copy starts, neither the first nor a second
// (a socket or a pipe used to let every copy start), each says why, and nothing outside the program
// folder is created or locked through a link.
void TestCopiaUnica::fileDiBloccoNonOrdinario()
{
    QFETCH(QString, tipo);
    QFETCH(QString, causa);
    CartellaProva c;
    QTemporaryDir fuori;
    const QString bersaglio = fuori.filePath(QStringLiteral("bersaglio"));
    const QString blocco = c.percorso(QLatin1String(CopiaUnica::NomeFile));
    const QByteArray b = QFile::encodeName(blocco);
    int sock = -1;
    if (tipo == QLatin1String("collegamento")) {
        scriviFile(bersaglio, "altro");
        QVERIFY(QFile::link(bersaglio, blocco));
    } else if (tipo == QLatin1String("collegamento pendente")) {
        QVERIFY(QFile::link(bersaglio, blocco));
    } else if (tipo == QLatin1String("socket")) {
        sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        QVERIFY(size_t(b.size()) < sizeof a.sun_path);
        memcpy(a.sun_path, b.constData(), size_t(b.size()));
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    } else if (tipo == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(b.constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkdir(blocco));
    }
    struct stat prima;
    QCOMPARE(::lstat(b.constData(), &prima), 0);
    {
        const CopiaUnica prima(c.cartella());
        const CopiaUnica seconda(c.cartella());
        for (const CopiaUnica *copia : {&prima, &seconda}) {
            QVERIFY(!copia->acquisita());
            QVERIFY(!copia->inFunzione());
            QCOMPARE(copia->causa(), causa);
            QVERIFY(!copia->consentiAvvio(QStringLiteral("zentrova")));
        }
    }
    QCOMPARE(c.dialoghi.registro.size(), 2);
    const DialogoRegistrato &d = c.dialoghi.registro.first();
    QCOMPARE(d.testo, QStringLiteral("Impossibile avviare Zentrova: il file .zentrova.lock della cartella del programma, "
                                     "che impedisce di avviare due copie del programma nella stessa cartella, non si può "
                                     "usare: %1.\nEliminare .zentrova.lock dalla cartella del programma e avviare di nuovo "
                                     "il programma.")
                         .arg(causa));
    QCOMPARE(d.titolo, QStringLiteral("Zentrova"));
    QCOMPARE(d.icona, IconaMessaggio::Errore);
    QCOMPARE(d.pulsanti, PulsantiMessaggio::Ok);
    // Nothing was made through the link, and what stands in place of the file is as it was.
    QCOMPARE(QDir(fuori.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             tipo == QLatin1String("collegamento") ? QStringList{QStringLiteral("bersaglio")} : QStringList{});
    if (tipo == QLatin1String("collegamento"))
        QCOMPARE(leggiFile(bersaglio), QByteArray("altro"));
    struct stat dopo;
    QCOMPARE(::lstat(b.constData(), &dopo), 0);
    QCOMPARE(dopo.st_mode, prima.st_mode);
    QCOMPARE(dopo.st_ino, prima.st_ino);
    if (sock >= 0)
        ::close(sock);
    // Once it is gone, the program starts as ever.
    QVERIFY(FileSicuro::rimuoviAlbero(blocco).isEmpty());
    QVERIFY(CopiaUnica(c.cartella()).acquisita());
}

QTEST_GUILESS_MAIN(TestCopiaUnica)
#include "test_copiaunica.moc"
