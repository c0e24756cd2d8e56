// Start-up: from the start of a new process to a main window whose menus respond (argument 0) and to
// its background picture drawn (argument 1), over a copy of the built program folder (the whole
// archive). Each iteration starts this executable again as a child that does what the program's main
// does and reports when a menu of the shown main window opens, then when the picture is there.
#include "CopiaCartella.h"
#include "core/CopiaUnica.h"
#include "core/Dialoghi.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "core/Appunti.h"
#include "ui/AppuntiSistema.h"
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
#include <cstdio>

namespace {
const char *const Figlio = "--figlio";

// The child: main's steps in a given program folder; prints "pronto" once the "Sistemi" menu of the
// shown window has opened, then "sfondo" once the area shows its picture.
int figlio(int argc, char **argv, const QString &cartella)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zentrova"));
    app.setOrganizationName(QStringLiteral("Zentrova Software"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    DialoghiRegistrati dialoghi;
    impostaDialoghi(&dialoghi);
    AppuntiSistema appunti;
    impostaAppunti(&appunti);
    const CopiaUnica copia(cartella);
    if (!copia.acquisita())
        return 1;
    auto *principale = new MDIForm1(cartella);
    principale->setAttribute(Qt::WA_DeleteOnClose);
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
    for (auto _ : state) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Figlio), cartella});
        const auto riga = [&p] {
            while (!p.canReadLine())
                if (!p.waitForReadyRead(30000))
                    return QByteArray();
            return p.readLine();
        };
        if (!riga().startsWith("pronto") || (state.range(0) == 1 && !riga().startsWith("sfondo"))) {
            state.SkipWithError("the child did not get ready");
            p.kill();
            p.waitForFinished();
            return;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        p.kill();
        p.waitForFinished(30000);
    }
    state.SetLabel(state.range(0) ? "to the background picture" : "to the menus");
}
BENCHMARK(BM_Avvio)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
