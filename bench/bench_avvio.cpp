// Start-up: from the start of a new process to the main window's first paint (argument 2), to a main
// window whose menus respond (argument 0) and to its background picture drawn (argument 1), over a copy
// of the built program folder (the whole archive). Each iteration starts this executable again as a
// child that does what the program's main does and reports the processor time it has used once the
// main window has first been painted ("cpu_ms", user + system, every thread), then when a menu of the
// shown window opens, then when the picture is there.
#include "CopiaCartella.h"
#include "core/CopiaUnica.h"
#include "core/Dialoghi.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "core/Appunti.h"
#include "ui/AppuntiSistema.h"
#include "ui/Caratteri.h"
#include "ui/StileProgramma.h"
#include "ui/Traduzioni.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {
const char *const Figlio = "--figlio";

// The processor time of this process so far, in ms.
double tempoProcessore()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3
        + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
}

// Prints "dipinto <processor ms>" once, after the first paint of the watched window has ended.
class PrimoDipinto : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_visto) {
            m_visto = true;
            QTimer::singleShot(0, this, [] {
                std::printf("dipinto %.3f\n", tempoProcessore());
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    bool m_visto = false;
};

// The child: main's steps in a given program folder; prints "dipinto" once the main window has been
// painted, "pronto" once the "Sistemi" menu of the shown window has opened, then "sfondo" once the area
// shows its picture.
int figlio(int argc, char **argv, const QString &cartella)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zentrova"));
    app.setOrganizationName(QStringLiteral("Zentrova Software"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Traduzioni::caricaQtItaliano();
    Caratteri::sostituisciMancanti();
    installaStileProgramma();
    DialoghiRegistrati dialoghi;
    impostaDialoghi(&dialoghi);
    AppuntiSistema appunti;
    impostaAppunti(&appunti);
    const CopiaUnica copia(cartella);
    if (!copia.acquisita())
        return 1;
    auto *principale = new MDIForm1(cartella);
    principale->setAttribute(Qt::WA_DeleteOnClose);
    principale->installEventFilter(new PrimoDipinto(principale));
    principale->showMaximized();
    QTimer::singleShot(0, principale, [principale] {
        QCoreApplication::processEvents(); // what the first pass of the loop paints
        QMenu *sistemi = principale->findChild<QMenu *>(QStringLiteral("mnumatrice(7)_menu"));
        if (!sistemi)
            std::exit(2);
        sistemi->popup(principale->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        std::printf(sistemi->isVisible() ? "pronto\n" : "muto\n");
        std::fflush(stdout);
        sistemi->close();
        // Then the background picture, drawn once the area's size has settled.
        auto *attesa = new QTimer(principale);
        QObject::connect(attesa, &QTimer::timeout, principale, [principale] {
            if (principale->area()->background().texture().isNull())
                return;
            std::printf("sfondo\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        attesa->start(2);
    });
    return app.exec();
}
} // namespace

static void BM_Avvio(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString cartella = QDir(dir.path()).filePath(QStringLiteral("Zentrova"));
    if (!copiaCartella(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR), cartella)) {
        state.SkipWithError("program folder not copied");
        return;
    }
    QList<double> cpus;
    for (auto _ : state) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Figlio), cartella});
        // The child's lines, with its processor time taken from "dipinto" wherever that comes.
        double cpu = -1;
        const auto riga = [&p, &cpu, &state] {
            for (;;) {
                while (!p.canReadLine())
                    if (!p.waitForReadyRead(30000))
                        return QByteArray();
                const QByteArray r = p.readLine();
                if (!r.startsWith("dipinto "))
                    return r;
                cpu = r.mid(8).trimmed().toDouble();
                if (state.range(0) == 2)
                    return r;
            }
        };
        const bool pronto = state.range(0) == 2 ? riga().startsWith("dipinto")
                                                : riga().startsWith("pronto") && (state.range(0) == 0 || riga().startsWith("sfondo"));
        if (!pronto) {
            state.SkipWithError("the child did not get ready");
            p.kill();
            p.waitForFinished();
            return;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (cpu >= 0) // on an X server the first paint may come after the menus
            cpus.append(cpu);
        p.kill();
        p.waitForFinished(30000);
    }
    std::sort(cpus.begin(), cpus.end());
    state.counters["cpu_ms"] = cpus.isEmpty() ? 0 : cpus[cpus.size() / 2]; // the median
    const char *const fino[] = {"to the menus", "to the background picture", "to the first paint"};
    state.SetLabel(fino[state.range(0)]);
}
BENCHMARK(BM_Avvio)->Arg(2)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (argc == 3 && qstrcmp(argv[1], Figlio) == 0) {
        int n = 1;
        return figlio(n, argv, QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
