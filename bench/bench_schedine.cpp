#include "slips/StampaSchedine.h"
#include "systems/Spoglio.h"
#include "ui/Stampante.h"
#include "StampaProva.h"
#include <benchmark/benchmark.h>

using namespace schedina;

static Colonne integrale13()
{
    Colonne out;
    for (int a = 1; a <= 13; ++a)
        for (int b = a + 1; b <= 13; ++b)
            for (int c = b + 1; c <= 13; ++c) {
                QVector<int> col;
                for (int i = 1; i <= 13; ++i)
                    if (i != a && i != b && i != c)
                        col << i * 6 + 7;
                out << col;
            }
    return out;
}

// A whole 13-number integral system (286 slips and the summary) onto a recording surface.
static void BM_StampaTutteLeSchede(benchmark::State &state)
{
    const Colonne colonne = integrale13();
    const QStringList riepilogo = RigheRiepilogo(QDate(2026, 1, 1), QString(), {1, 2, 3}, QStringLiteral("1"));
    for (auto _ : state) {
        ModelloSchedina m;
        auto lavoro = std::make_shared<LavoroRegistrato>();
        SuperficieRegistrata s(lavoro);
        benchmark::DoNotOptimize(StampaTutteLeSchede(s, m, colonne, [] { return Parametri{565, 569, 15, -0.28, 12.69}; },
                                                     riepilogo));
    }
}
BENCHMARK(BM_StampaTutteLeSchede)->Unit(benchmark::kMillisecond);

// The same system read line by line from the development text, as the system window hands it over.
static void BM_StampaTutteLeSchedeDaRighe(benchmark::State &state)
{
    QStringList righe;
    for (const QVector<int> &c : integrale13()) {
        QStringList n;
        for (int x : c)
            n << QString::number(x);
        righe << QStringLiteral("%1\t>\t").arg(righe.size() + 1) + n.join(QLatin1Char('-'));
    }
    const QStringList riepilogo = RigheRiepilogo(QDate(2026, 1, 1), QString(), {1, 2, 3}, QStringLiteral("1"));
    const ColonnaPerNumero leggi = [&righe](int k) { return LeggiColonna(righe[k - 1].toLatin1()).elenco(); };
    for (auto _ : state) {
        ModelloSchedina m;
        auto lavoro = std::make_shared<LavoroRegistrato>();
        SuperficieRegistrata s(lavoro);
        benchmark::DoNotOptimize(StampaTutteLeSchede(
            s, m, int(righe.size()), leggi, [] { return Parametri{565, 569, 15, -0.28, 12.69}; }, riepilogo));
    }
}
BENCHMARK(BM_StampaTutteLeSchedeDaRighe)->Unit(benchmark::kMillisecond);

// The clipboard text of a series archive line.
static void BM_NumeriDaTesto(benchmark::State &state)
{
    const QString testo = QStringLiteral("- 7 - 12 - 19 - 23 - 31 - 45 - 52 - 60 - 77 - 90          S_12");
    for (auto _ : state)
        benchmark::DoNotOptimize(NumeriDaTesto(testo));
}
BENCHMARK(BM_NumeriDaTesto);

BENCHMARK_MAIN();
