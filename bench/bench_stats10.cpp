// The formation tables of the statistics window over the whole real archive: the engine alone, the
// engine from the file (one bulk read), to a filled grid, and through the window itself.
#include "core/ArchivioFile.h"
#include "core/Stato.h"
#include "stats10/DieciStat.h"
#include "stats10/GrigliaFlex.h"
#include "stats10/TabelleFormazioni.h"
#include <QApplication>
#include <benchmark/benchmark.h>

static const QString cartella = QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR);
static const QString lotto = cartella + QStringLiteral("/Archivio/Lotto.dat");

static const Istantanea10 &tutto()
{
    static const Istantanea10 ist = leggiIstantanea10(lotto, 1, ArchivioFile::contaEstrazioni(lotto));
    return ist;
}

static void BM_Istantanea(benchmark::State &state)
{
    for (auto _ : state) {
        Istantanea10 ist = leggiIstantanea10(lotto, 1, 1 << 30);
        benchmark::DoNotOptimize(ist.estratti.data());
    }
    state.counters["estrazioni"] = double(tutto().estratti.size());
}
BENCHMARK(BM_Istantanea)->Unit(benchmark::kMillisecond);

static void BM_Motore(benchmark::State &state)
{
    const DefinizioneTabella def = definizioneTabella(TabellaFormazioni(state.range(0)));
    const Istantanea10 &ist = tutto();
    for (auto _ : state) {
        auto c = CalcolaTabellaFormazioni(def, ist);
        benchmark::DoNotOptimize(c.data());
    }
    state.SetLabel(def.titolo.toStdString());
}
BENCHMARK(BM_Motore)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

static void BM_MotoreDaFile(benchmark::State &state)
{
    const DefinizioneTabella def = definizioneTabella(TabellaFormazioni(state.range(0)));
    for (auto _ : state) {
        const Istantanea10 ist = leggiIstantanea10(lotto, 1, 1 << 30);
        auto c = CalcolaTabellaFormazioni(def, ist);
        benchmark::DoNotOptimize(c.data());
    }
    state.SetLabel(def.titolo.toStdString());
}
BENCHMARK(BM_MotoreDaFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

static void BM_GrigliaPiena(benchmark::State &state)
{
    const DefinizioneTabella def = definizioneTabella(TabellaFormazioni(state.range(0)));
    GrigliaFlex griglia;
    griglia.resize(800, 400);
    griglia.show();
    for (auto _ : state) {
        const Istantanea10 ist = leggiIstantanea10(lotto, 1, 1 << 30);
        griglia.imposta(grigliaFormazioni(def, CalcolaTabellaFormazioni(def, ist)));
        QApplication::processEvents(); // the one repaint
    }
    state.SetLabel(def.titolo.toStdString());
}
BENCHMARK(BM_GrigliaPiena)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Through the window: progress window, yields, snapshot, engine, grid.
static void BM_Finestra(benchmark::State &state)
{
    DieciStat w;
    w.show();
    QApplication::processEvents();
    void (DieciStat::*const procedure[4])() = {&DieciStat::CalcolaDecine, &DieciStat::CalcolaFigure,
                                               &DieciStat::CalcolaCadenze, &DieciStat::CalcolaControfigure};
    for (auto _ : state) {
        (w.*procedure[state.range(0)])();
        QApplication::processEvents();
    }
    state.SetLabel(definizioneTabella(TabellaFormazioni(state.range(0))).titolo.toStdString());
}
BENCHMARK(BM_Finestra)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    App().impostaCartella(cartella);
    ContaEstrazioni();
    App().EstrazioneIniziale = 1;
    App().EstrazioneFinale = qint16(App().TotaleEstrazioni);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
