// The whole integral development of 24 numbers in the system window: from "Elabora" to the tab
// "Sviluppo" showing its 1,961,256 lines. Reports the process's peak resident memory as well.
#include "core/Dialoghi.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/Ortogonali10elotto.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
double piccoMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
}

static void BM_Elabora24Numeri(benchmark::State &state)
{
    QTemporaryDir cartella;
    QDir(cartella.path()).mkpath(QStringLiteral("Impostazioni"));
    App().impostaCartella(cartella.path());
    DialoghiRegistrati dialoghi;
    impostaDialoghi(&dialoghi);
    const double prima = piccoMB();
    for (auto _ : state) {
        state.PauseTiming();
        auto *w = new Ortogonali10elotto;
        w->setProperty("Tag", QStringLiteral("1"));
        w->show();
        auto *griglia = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        for (int n = 1; n <= 24; ++n)
            emit griglia->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        w->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        auto *testo = w->findChild<QAbstractItemView *>(QStringLiteral("Testo"));
        testo->repaint(); // the first lines drawn, as the user sees them
        if (testo->model()->rowCount() != 1961256 || w->SSTab1->currentIndex() != 1)
            state.SkipWithError("development incomplete");

        state.PauseTiming();
        delete w;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["picco_MB"] = piccoMB();
    state.counters["base_MB"] = prima;
    impostaDialoghi(nullptr);
}
BENCHMARK(BM_Elabora24Numeri)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    registraFinestreSistemi(Finestre());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
