// The scrutinies of the integral development of 24 numbers (1,961,256 columns): the counting loop,
// the scrutiny against 20 drawn numbers (with and without the winning slips) and the archive scrutiny
// over the last 2,000 draws of the archive, on one core and on all of them, and how fast it stops.
// Items are column checks (columns x draws).
#include "MemoriaProcesso.h"
#include "core/ArchivioFile.h"
#include "systems/ColonneSviluppate.h"
#include "systems/MotoreIntegrale.h"
#include "systems/PuntiColonne.h"
#include "systems/Spoglio.h"
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <thread>

namespace {
const QString lotto = QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Lotto.dat");

std::vector<int> ventiquattro()
{
    return {1, 2, 3, 5, 8, 9, 12, 14, 15, 17, 20, 22, 23, 26, 29, 30, 33, 35, 36, 40, 44, 45, 50, 60};
}

const ColonneSviluppate &sviluppo24()
{
    static const ColonneSviluppate c = [] {
        ColonneSviluppate s(ventiquattro());
        FiltroCompilato f;
        f.compila(StatoCondizioni{}, ventiquattro());
        Integrale(f, 24, &s, GanciMotore{});
        return s;
    }();
    return c;
}

// The last 2,000 draws of the archive, and the 24 numbers as the chosen ones.
struct Ultime2000
{
    qint32 prima = qint32(QFile(lotto).size() / 106) - 1999;
    QVector<RecordEstrazione> estrazioni = ArchivioFile::leggiIntervallo(lotto, prima, prima + 1999);
    QVector<int> scelti = [] {
        QVector<int> v;
        for (int n : ventiquattro())
            v << n;
        return v;
    }();
};

// 20 drawn numbers: `dentro` of them among the 24 chosen ones.
Maschera sortiti(int dentro)
{
    Maschera m = 0;
    const std::vector<int> v = ventiquattro();
    for (int i = 0; i < dentro; ++i)
        m |= bitNumero(v[std::size_t(i)]);
    for (int x = 61; contaBit(m) < 20; ++x)
        m |= bitNumero(x);
    return m;
}

} // namespace

// The counting loop alone, one core.
static void BM_ContaCategorie(benchmark::State &state)
{
    const ColonneSviluppate &c = sviluppo24();
    const ColonneSviluppate::Tratto t = c.tratto(0, c.righe());
    const std::uint32_t d = c.posizioni(sortiti(12));
    ConteggiCategorie k{};
    for (auto _ : state) {
        k = {};
        ContaCategorie(t.maschere, std::size_t(t.quante), d, k);
        benchmark::DoNotOptimize(k);
    }
    state.SetItemsProcessed(state.iterations() * t.quante);
    state.SetLabel(IstruzioniPunti());
}
BENCHMARK(BM_ContaCategorie)->Unit(benchmark::kMicrosecond);

// "Spoglio" (argument 0) and "Schedine Vincenti" with every column winning (argument 1) on the store,
// events on their budget.
static void BM_SpoglioSviluppo(benchmark::State &state)
{
    const ColonneSviluppate &c = sviluppo24();
    const bool vincenti = state.range(0) == 1;
    const Maschera s = sortiti(vincenti ? 20 : 12);
    const double prima = memoriaMB("VmRSS:");
    std::size_t quanti = 0;
    qint64 eventi = 0;
    GanciSpoglio g;
    g.eventi = [&] { ++eventi; };
    for (auto _ : state) {
        const RisultatoSpoglio r = SpoglioSviluppo(c, s, vincenti, g);
        quanti = r.vincenti.size();
        benchmark::DoNotOptimize(r.conteggi);
    }
    state.SetItemsProcessed(state.iterations() * c.righe());
    state.counters["vincenti"] = double(quanti);
    state.counters["extra_MB"] = memoriaMB("VmHWM:") - prima;
    state.SetLabel(vincenti ? "winning slips, every column wins" : "counts");
}
BENCHMARK(BM_SpoglioSviluppo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The archive scrutiny over the last 2,000 draws: one worker thread (argument 1) or one per core but one (0).
static void BM_SpoglioArchivio(benchmark::State &state)
{
    const ColonneSviluppate &c = sviluppo24();
    const Ultime2000 u;
    bool stop = false;
    GanciSpoglioArchivio g;
    g.interrompi = &stop;
    g.eventi = [] {};
    g.fili = int(state.range(0));
    int righe = 0;
    for (auto _ : state) {
        const RisultatoSpoglioArchivio r = SpoglioArchivio(u.estrazioni, u.prima, u.scelti, c, g);
        righe = int(r.righe.size());
        benchmark::DoNotOptimize(r.righe.data());
    }
    state.SetItemsProcessed(state.iterations() * qint64(c.righe()) * righe);
    state.counters["estrazioni"] = righe;
    state.counters["fili"] = g.fili ? g.fili : double(filiSpoglioArchivio(std::thread::hardware_concurrency()));
}
BENCHMARK(BM_SpoglioArchivio)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stop button during the archive scrutiny of 2,000 draws on the default threads: the time from the stop
// request (100 ms into the scan, when events run) to the scan's return.
static void BM_FermaSpoglioArchivio(benchmark::State &state)
{
    const ColonneSviluppate &c = sviluppo24();
    const Ultime2000 u;
    double peggiore = 0;
    for (auto _ : state) {
        bool stop = false;
        QElapsedTimer orologio;
        qint64 premuto = 0;
        GanciSpoglioArchivio g;
        g.interrompi = &stop;
        g.eventi = [&] {
            if (!stop && orologio.elapsed() >= 100) {
                stop = true;
                premuto = orologio.nsecsElapsed();
            }
        };
        orologio.start();
        const RisultatoSpoglioArchivio r = SpoglioArchivio(u.estrazioni, u.prima, u.scelti, c, g);
        const double attesa = double(orologio.nsecsElapsed() - premuto) / 1e6;
        if (!r.interrotto)
            state.SkipWithError("not stopped");
        state.SetIterationTime(attesa / 1000);
        peggiore = std::max(peggiore, attesa);
    }
    state.counters["peggiore_ms"] = peggiore;
}
BENCHMARK(BM_FermaSpoglioArchivio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
