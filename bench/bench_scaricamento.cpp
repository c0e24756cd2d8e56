// How soon the stop button ends a wait for the server: "Preleva Archivio dal Web" and "Scarica Backup"
// waiting for the version file, "Preleva da Internet" for the page of the latest draw, each against a
// server that takes the request and never answers. The time runs from the click on the stop button
// to the command's return; the aim is under 100 ms.
#include "archive/Archivio.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "ui/Rete.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Takes every connection, reads the request and never answers.
class ServerMuto : public QObject
{
public:
    int richieste = 0;
    ServerMuto()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    m_letto += s->readAll();
                    if (m_letto.contains("\r\n\r\n")) {
                        m_letto.clear();
                        ++richieste;
                    }
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString indirizzo(const char *percorso) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(percorso));
    }

private:
    QTcpServer m_server;
    QByteArray m_letto;
};

// A program folder with the whole archive, its main window shown, the dialogs answered by script.
struct Ambiente
{
    QTemporaryDir cartella;
    DialoghiRegistrati dialoghi;
    ServerMuto server;
    std::unique_ptr<MDIForm1> principale;

    Ambiente()
    {
        const QDir d(cartella.path());
        for (const char *sotto : {"Archivio", "Impostazioni", "Backup"})
            d.mkpath(QLatin1String(sotto));
        for (const char *f : {"Archivio/Lotto.dat", "Archivio/Nazionale.dat", "Impostazioni/Velmora.ini", "Impostazioni/MenuDesigner.ini"}) {
            QFile::copy(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/") + QLatin1String(f), d.filePath(QLatin1String(f)));
            QFile::setPermissions(d.filePath(QLatin1String(f)), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        impostaDialoghi(&dialoghi);
        impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
        principale = std::make_unique<MDIForm1>(cartella.path());
        principale->impostaAnimazione(false);
        principale->show();
        App().ServerArchivio = server.indirizzo("");
        App().LinkWeb[0] = server.indirizzo("/pagina");
    }
    ~Ambiente()
    {
        principale->ChiudiFinestre();
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        impostaIndirizzoLocale({});
        impostaDialoghi(nullptr);
    }
};

struct Comando
{
    const char *nome, *finestra, *pulsante;
};
const Comando Comandi[] = {{"Preleva Archivio dal Web", "Archivio", "Command2"},
                           {"Scarica Backup", "Backup", "Command3"},
                           {"Preleva da Internet", "Archivio", "web"}};

} // namespace

static void BM_StopDellAttesa(benchmark::State &state)
{
    Ambiente a;
    const Comando &c = Comandi[state.range(0)];
    for (auto _ : state) {
        QPushButton *pulsante = Finestre().mostra(QLatin1String(c.finestra))->findChild<QPushButton *>(QLatin1String(c.pulsante));
        if (!pulsante) {
            state.SkipWithError("no button");
            return;
        }
        const int prima = a.server.richieste;
        QElapsedTimer dalloStop;
        QTimer sorveglia;
        QObject::connect(&sorveglia, &QTimer::timeout, [&] {
            Loading *l = Loading::corrente();
            if (dalloStop.isValid() || a.server.richieste == prima || !l || !l->isVisible())
                return;
            dalloStop.start();
            l->Command27->click();
        });
        sorveglia.start(5);
        pulsante->click();
        const qint64 ns = dalloStop.isValid() ? dalloStop.nsecsElapsed() : -1;
        sorveglia.stop();
        if (ns < 0) {
            state.SkipWithError("the wait ended before the stop button");
            return;
        }
        state.SetIterationTime(double(ns) / 1e9);
    }
    state.SetLabel(c.nome);
}
BENCHMARK(BM_StopDellAttesa)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
