// The scrutinies of the integral development of 24 numbers (1,961,256 columns): the counting loop,
// the scrutiny against 20 drawn numbers (with and without the winning slips) and the archive scrutiny
// over the last 2,000 draws of the archive, on one core and on all of them, and how fast it stops.
// Items are column checks (columns x draws).
#include "MemoriaProcesso.h"
#include "PuntiPiano.h"
#include "core/ArchivioFile.h"
#include "systems/ColonneSviluppate.h"
#include "systems/MotoreIntegrale.h"
#include "systems/PuntiColonne.h"
#include "systems/Spoglio.h"
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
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

// The counting loop, one core: each loop this processor runs (the label marks the one in use) against the
// two plain loops of PuntiPiano.cpp, built for this processor, timed in turns within each iteration over
// the same columns, so that all meet the same load. Counters in giga pairs (column x draw) per second:
// the loop's, each plain loop's, and the ratio of the loop to the faster plain loop. Argument 0: the whole
// development (7.5 MB), read through the caches as the scrutiny of a development reads it: on a busy
// machine the memory sets much of its speed; argument 1: the first 4,096 columns over and over, from the
// first-level cache, as the archive scrutiny reads its blocks.
static void BM_ContaCategorie(benchmark::State &state, NucleoPunti nucleo)
{
    const ColonneSviluppate &c = sviluppo24();
    const ColonneSviluppate::Tratto t = c.tratto(0, c.righe());
    const std::uint32_t d = c.posizioni(sortiti(12));
    const bool inCache = state.range(0) == 1;
    const std::size_t n = inCache ? 4096 : std::size_t(t.quante);
    const std::size_t giri = std::size_t(t.quante) / n;
    // Which loop runs: 0 the loop under test, 1 and 2 the plain ones.
    const auto passa = [&](int chi, ConteggiCategorie &k) {
        if (chi == 0)
            for (std::size_t g = 0; g < giri; ++g)
                nucleo.conta(t.maschere, n, d, k);
        else if (chi == 1)
            for (std::size_t g = 0; g < giri; ++g)
                ContaCategoriePiano(t.maschere, n, d, k.data());
        else
            for (std::size_t g = 0; g < giri; ++g)
                ContaCategoriePianoIstogramma(t.maschere, n, d, k.data());
    };
    double tempi[3] = {};
    int turno = 0;
    for (auto _ : state) {
        ConteggiCategorie k[3] = {};
        double t3[3] = {};
        for (int volta = 0; volta < 3; ++volta) {
            const int chi = (turno + volta) % 3;
            // Passes in a row, the first untimed: each loop finds the columns as warm as its own passes
            // keep them in the caches, whatever the other loops did before.
            for (int passo = 0; passo < 4; ++passo) {
                ConteggiCategorie x{};
                const auto inizio = std::chrono::steady_clock::now();
                passa(chi, x);
                if (passo > 0)
                    t3[chi] += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
                k[chi] = x;
            }
        }
        turno = (turno + 1) % 3;
        if (k[0] != k[1] || k[0] != k[2])
            state.SkipWithError("the loops count differently");
        benchmark::DoNotOptimize(k);
        state.SetIterationTime(t3[0]);
        for (int i = 0; i < 3; ++i)
            tempi[i] += t3[i];
    }
    const double coppie = 3 * double(state.iterations()) * double(n * giri);
    state.SetItemsProcessed(qint64(coppie));
    state.counters["Gcoppie_s"] = coppie / tempi[0] / 1e9;
    state.counters["contatori_Gcoppie_s"] = coppie / tempi[1] / 1e9;
    state.counters["istogramma_Gcoppie_s"] = coppie / tempi[2] / 1e9;
    state.counters["rapporto"] = std::min(tempi[1], tempi[2]) / tempi[0];
    std::string etichetta = nucleo.nome;
    if (etichetta == IstruzioniPunti())
        etichetta += ", in use";
    state.SetLabel(etichetta + (inCache ? ", 4,096 columns in cache" : ", whole development"));
}

// "Spoglio" (argument 0) and "Schedine Vincenti" with every column winning (argument 1) on the store,
// events on their budget; extra_MB is the memory the step itself takes at its peak (the list of winning
// columns for "Schedine Vincenti").
static void BM_SpoglioSviluppo(benchmark::State &state)
{
    const ColonneSviluppate &c = sviluppo24();
    const bool vincenti = state.range(0) == 1;
    const Maschera s = sortiti(vincenti ? 20 : 12);
    std::size_t quanti = 0;
    qint64 eventi = 0;
    GanciSpoglio g;
    g.eventi = [&] { ++eventi; };
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const PiccoProprio picco;
        if (!picco.azzerato())
            state.SkipWithError("the system does not reset the peak of resident memory");
        state.ResumeTiming();
        const RisultatoSpoglio r = SpoglioSviluppo(c, s, vincenti, g);
        quanti = r.vincenti.size();
        benchmark::DoNotOptimize(r.conteggi);
        state.PauseTiming();
        extra = std::max(extra, picco.mb());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * c.righe());
    state.counters["vincenti"] = double(quanti);
    state.counters["extra_MB"] = extra;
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

int main(int argc, char **argv)
{
    for (const NucleoPunti &k : NucleiPunti())
        benchmark::RegisterBenchmark((std::string("BM_ContaCategorie/") + k.nome).c_str(), BM_ContaCategorie, k)
            ->Arg(0)
            ->Arg(1)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
