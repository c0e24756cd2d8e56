// How long the interface did not answer during the two long prints of a system window, on a machine
// without a printer (the pages go to a PDF file that the scripted save dialog names):
// - "Stampa" of the development listing of 20 numbers (184,756 columns, 4,017 pages), to its end;
// - "Stampa" with TUTTE on the slip tab of a 24-number system (1,961,256 slips), stopped with the
//   progress window's stop button once a few hundred slips are printed.
// The counter "attesa_max_ms" is the longest gap of the event loop (bench/SondaReattivita.h); its median
// over the repetitions is among the aggregates.
#include "SondaReattivita.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/Ortogonali10elotto.h"
#include "ui/StampaQt.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {
// A program folder, the dialogs answered by script and no printer on the system.
struct Ambiente
{
    QTemporaryDir cartella;
    DialoghiRegistrati dialoghi;
    StampanteSistema sistema;
    Ambiente()
    {
        QDir(cartella.path()).mkpath(QStringLiteral("Impostazioni"));
        App().impostaCartella(cartella.path());
        impostaDialoghi(&dialoghi);
        sistema.stampantePresente = [] { return false; };
        impostaStampante(&sistema);
    }
    ~Ambiente()
    {
        impostaStampante(nullptr);
        impostaDialoghi(nullptr);
    }
    // The answers of one print to PDF: yes to the file, then its name (a fresh one each time).
    QString preparaPdf()
    {
        const QString file = cartella.filePath(QStringLiteral("stampa.pdf"));
        QFile::remove(file);
        dialoghi.registro.clear();
        dialoghi.risposte = {Risposta::Si};
        dialoghi.testi = {file};
        return file;
    }
};

// A shown system window with the first `n` numbers of the grid chosen and developed.
Ortogonali10elotto *sviluppata(int n)
{
    auto *w = new Ortogonali10elotto;
    w->setProperty("Tag", QStringLiteral("1"));
    w->show();
    auto *griglia = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    for (int k = 1; k <= n; ++k)
        emit griglia->cellClicked((k - 1) / 10 + 1, (k - 1) % 10 + 1);
    QCoreApplication::processEvents();
    w->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    return w;
}

QPushButton *pulsante(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QLatin1String(nome)); }
} // namespace

// "Stampa" on the tab "Sviluppo", 20 numbers, to the last page.
static void BM_ListaVentiNumeri(benchmark::State &state)
{
    Ambiente a;
    Ortogonali10elotto *w = sviluppata(20);
    double attesa = 0;
    for (auto _ : state) {
        const QString file = a.preparaPdf();
        attesa = SondaReattivita::attesaMassima([&] { pulsante(w, "Command6")->click(); });
        if (!QFile::exists(file))
            state.SkipWithError("no PDF written");
    }
    state.counters["attesa_max_ms"] = attesa;
    delete w;
}
BENCHMARK(BM_ListaVentiNumeri)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseRealTime();

// "Stampa" with TUTTE on the tab "Schedina", 24 numbers, stopped after `range(0)` slips.
static void BM_TutteLeSchede24Numeri(benchmark::State &state)
{
    Ambiente a;
    static Ortogonali10elotto *w = nullptr;
    if (!w) {
        w = sviluppata(24);
        a.dialoghi.risposte = {Risposta::Ok};
        pulsante(w, "Command5")->click(); // "Gioca Sistema": the slip list, TUTTE selected
    }
    const int dopo = int(state.range(0));
    double attesa = 0;
    for (auto _ : state) {
        const QString file = a.preparaPdf();
        QTimer sorveglia;
        QObject::connect(&sorveglia, &QTimer::timeout, [dopo] {
            Loading *l = Loading::corrente();
            if (l && l->isVisible() && l->ProgressBar1->value() >= dopo)
                l->Command27->click();
        });
        sorveglia.start(1);
        attesa = SondaReattivita::attesaMassima([&] { pulsante(w, "Command8")->click(); });
        if (QFile::exists(file))
            state.SkipWithError("a stopped print left its file");
    }
    state.counters["attesa_max_ms"] = attesa;
}
BENCHMARK(BM_TutteLeSchede24Numeri)->Arg(300)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseRealTime();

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
