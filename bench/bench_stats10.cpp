// The formation tables of the statistics window over the whole real archive: the engine alone, the
// engine from the file (one bulk read), to a filled grid, and through the window itself.
#include "core/ArchivioFile.h"
#include "core/Stato.h"
#include "stats10/DieciStat.h"
#include "stats10/GrigliaFlex.h"
#include "stats10/TabelleFormazioni.h"
#include "stats10/TabelleNumeri.h"
#include "tables/FormazioniFile.h"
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

// Number and pair tables: 0 "Estratti", 1 "Ambi", 2 "Ambi Capogioco" (capogioco 45).
static const char *const nomiNumeri[3] = {"Estratti", "Ambi", "Ambi Capogioco"};

static GrigliaDati grigliaNumeri(int quale, const Istantanea10 &ist)
{
    if (quale == 0)
        return grigliaEstratti(CalcolaEstratti(ist));
    if (quale == 1)
        return grigliaAmbi(CalcolaAmbi(ist));
    return grigliaAmbiCapogioco(CalcolaAmbiCapogioco(ist, 45), 45);
}

static void BM_MotoreNumeri(benchmark::State &state)
{
    const Istantanea10 &ist = tutto();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            auto c = CalcolaEstratti(ist);
            benchmark::DoNotOptimize(c.data());
        } else if (state.range(0) == 1) {
            auto t = CalcolaAmbi(ist);
            benchmark::DoNotOptimize(t.sortite.data());
        } else {
            auto t = CalcolaAmbiCapogioco(ist, 45);
            benchmark::DoNotOptimize(t.sortite.data());
        }
    }
    state.SetLabel(nomiNumeri[state.range(0)]);
}
BENCHMARK(BM_MotoreNumeri)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Engine and the grid's data (labels, first sort), from the file.
static void BM_DatiGrigliaNumeri(benchmark::State &state)
{
    for (auto _ : state) {
        const Istantanea10 ist = leggiIstantanea10(lotto, 1, 1 << 30);
        GrigliaDati g = grigliaNumeri(int(state.range(0)), ist);
        benchmark::DoNotOptimize(g.celle.data());
    }
    state.SetLabel(nomiNumeri[state.range(0)]);
}
BENCHMARK(BM_DatiGrigliaNumeri)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_GrigliaPienaNumeri(benchmark::State &state)
{
    GrigliaFlex griglia;
    griglia.resize(800, 400);
    griglia.show();
    for (auto _ : state) {
        const Istantanea10 ist = leggiIstantanea10(lotto, 1, 1 << 30);
        griglia.imposta(grigliaNumeri(int(state.range(0)), ist));
        QApplication::processEvents();
    }
    state.SetLabel(nomiNumeri[state.range(0)]);
}
BENCHMARK(BM_GrigliaPienaNumeri)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_FinestraNumeri(benchmark::State &state)
{
    DieciStat w;
    w.show();
    QApplication::processEvents();
    void (DieciStat::*const procedure[3])() = {&DieciStat::ElementiRuota, &DieciStat::Ambi, &DieciStat::AmbiCapogioco};
    for (auto _ : state) {
        (w.*procedure[state.range(0)])();
        QApplication::processEvents();
    }
    state.SetLabel(nomiNumeri[state.range(0)]);
}
BENCHMARK(BM_FinestraNumeri)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A personal table of 300 series of 10 numbers.
static QStringList trecentoSerie()
{
    QStringList voci;
    for (int i = 0; i < 300; ++i) {
        QString t;
        for (int j = 0; j < 10; ++j)
            t += QLatin1Char(' ') + QString::number(1 + (i * 7 + j * 13) % 90);
        voci << voceSerie(t, i + 1);
    }
    return voci;
}

static void BM_MotorePersonali(benchmark::State &state)
{
    const QStringList voci = trecentoSerie();
    const Istantanea10 &ist = tutto();
    for (auto _ : state) {
        auto c = CalcolaPersonali(voci, ist);
        benchmark::DoNotOptimize(c.data());
    }
    state.SetLabel("300 serie");
}
BENCHMARK(BM_MotorePersonali)->Unit(benchmark::kMillisecond);

static void BM_GrigliaPienaPersonali(benchmark::State &state)
{
    const QStringList voci = trecentoSerie();
    GrigliaFlex griglia;
    griglia.resize(800, 400);
    griglia.show();
    for (auto _ : state) {
        const Istantanea10 ist = leggiIstantanea10(lotto, 1, 1 << 30);
        GrigliaDati g = grigliaPersonaliVuota(int(voci.size()), QStringLiteral("Prova"));
        riempiGrigliaPersonali(g, CalcolaPersonali(voci, ist));
        griglia.imposta(g);
        QApplication::processEvents();
    }
    state.SetLabel("300 serie");
}
BENCHMARK(BM_GrigliaPienaPersonali)->Unit(benchmark::kMillisecond);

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
