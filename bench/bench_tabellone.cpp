// The analytic board over the whole real archive: the bulk read, the engine alone (one board, its
// earlier appearances, and the board of every draw in turn), to a filled grid, and through the window.
#include "core/ArchivioFile.h"
#include "core/Stato.h"
#include "stats10/Dieci.h"
#include "stats10/Tabellone.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QCheckBox>
#include <QScrollBar>
#include <benchmark/benchmark.h>

static const QString cartella = QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR);
static const QString lotto = cartella + QStringLiteral("/Archivio/Lotto.dat");
static qint32 totale() { return ArchivioFile::contaEstrazioni(lotto); }

static void BM_Istantanea(benchmark::State &state)
{
    for (auto _ : state) {
        IstantaneaTabellone ist = leggiIstantaneaTabellone(lotto, totale());
        benchmark::DoNotOptimize(ist.archivio.data());
    }
}
BENCHMARK(BM_Istantanea)->Unit(benchmark::kMicrosecond);

static void BM_Tabellone(benchmark::State &state)
{
    const IstantaneaTabellone ist = leggiIstantaneaTabellone(lotto, totale());
    for (auto _ : state) {
        Tabellone t = VisualizzaTabellone(ist);
        benchmark::DoNotOptimize(t.righe.data());
    }
}
BENCHMARK(BM_Tabellone)->Unit(benchmark::kMicrosecond);

static void BM_TabelloneUltimi(benchmark::State &state)
{
    const IstantaneaTabellone ist = leggiIstantaneaTabellone(lotto, totale());
    for (auto _ : state) {
        Tabellone t = VisualizzaTabellone(ist);
        Ultimi(t, ist);
        benchmark::DoNotOptimize(t.righe.data());
    }
}
BENCHMARK(BM_TabelloneUltimi)->Unit(benchmark::kMicrosecond);

// Every draw of the archive picked in turn, on one snapshot: the whole archive walked as boards.
static void BM_OgniEstrazione(benchmark::State &state)
{
    const IstantaneaTabellone tutto = leggiIstantaneaTabellone(lotto, totale());
    qint64 righe = 0;
    for (auto _ : state) {
        IstantaneaTabellone ist;
        ist.archivio = tutto.archivio;
        for (qint32 n = 2; n <= tutto.archivio.size(); ++n) {
            ist.scelta = n;
            Tabellone t = VisualizzaTabellone(ist);
            Ultimi(t, ist);
            righe += t.righe.size();
        }
    }
    state.counters["tabelloni"] = double(tutto.archivio.size() - 1);
    benchmark::DoNotOptimize(righe);
}
BENCHMARK(BM_OgniEstrazione)->Unit(benchmark::kMillisecond);

// From the file to a filled and painted grid.
static void BM_GrigliaPiena(benchmark::State &state)
{
    GrigliaTabellone g;
    g.resize(700, 430);
    g.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const IstantaneaTabellone ist = leggiIstantaneaTabellone(lotto, totale());
        Tabellone t = VisualizzaTabellone(ist);
        Ultimi(t, ist);
        g.imposta(t);
        g.repaint();
    }
}
BENCHMARK(BM_GrigliaPiena)->Unit(benchmark::kMicrosecond);

// "Aggiorna" through the window with a number, a formation and the earlier appearances.
static void BM_Finestra(benchmark::State &state)
{
    App().impostaCartella(cartella);
    ContaEstrazioni();
    Dieci w;
    w.show();
    w.Combo1->setCurrentIndex(7);
    w.Combo3->setCurrentIndex(48);
    w.Check1->setChecked(true);
    QApplication::processEvents();
    for (auto _ : state) {
        w.Command4->click();
        w.MSFlexGrid2->repaint();
    }
}
BENCHMARK(BM_Finestra)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
