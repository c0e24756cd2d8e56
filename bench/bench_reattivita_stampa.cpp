// How long the interface did not answer during the two long prints of a system window, on a machine
// without a printer (the pages go to a PDF file that the scripted save dialog names):
// - "Stampa" of the development listing of 20 numbers (184,756 columns, 4,017 pages), to its end;
// - "Stampa" with TUTTE on the slip tab of a 24-number system (1,961,256 slips), stopped with the
//   progress window's stop button after 30 s of printing (the whole print takes hours).
// The counters (bench/SondaReattivita.h): "risposta_x_ms", the system window's longest answer to a ping
// through the X server, and "attesa_max_ms", the longest gap of the event loop; their medians over the
// repetitions are among the aggregates. For the slips they are those of the print up to the stop, and
// "stop_risposta_x_ms" and "stop_attesa_ms" those of the stop, from the click to the end (the file
// closed and removed). The windows go to an X server as in bench_reattivita.
#include "SondaReattivita.h"
#include "ServerX.h"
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
#include <QElapsedTimer>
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

void contatori(benchmark::State &state, const Reattivita &r)
{
    if (r.risposta >= 0)
        state.counters["risposta_x_ms"] = r.risposta;
    state.counters["attesa_max_ms"] = r.attesa;
}
} // namespace

// "Stampa" on the tab "Sviluppo", 20 numbers, to the last page.
static void BM_ListaVentiNumeri(benchmark::State &state)
{
    Ambiente a;
    Ortogonali10elotto *w = sviluppata(20);
    Reattivita r;
    for (auto _ : state) {
        const QString file = a.preparaPdf();
        r = SondaReattivita::misura(w, [&] { pulsante(w, "Command6")->click(); });
        if (!QFile::exists(file))
            state.SkipWithError("no PDF written");
    }
    contatori(state, r);
    delete w;
}
BENCHMARK(BM_ListaVentiNumeri)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseRealTime();

// "Stampa" with TUTTE on the tab "Schedina", 24 numbers, stopped after `range(0)` seconds; the counter
// "schede" is the slips printed by then.
static void BM_TutteLeSchede24Numeri(benchmark::State &state)
{
    Ambiente a;
    static Ortogonali10elotto *w = nullptr;
    if (!w) {
        w = sviluppata(24);
        a.dialoghi.risposte = {Risposta::Ok};
        pulsante(w, "Command5")->click(); // "Gioca Sistema": the slip list, TUTTE selected
    }
    const qint64 dopo = state.range(0) * 1000;
    Reattivita r;
    int schede = 0;
    for (auto _ : state) {
        const QString file = a.preparaPdf();
        QElapsedTimer orologio;
        QTimer sorveglia;
        QObject::connect(&sorveglia, &QTimer::timeout, [&] {
            Loading *l = Loading::corrente();
            if (!l || !l->isVisible())
                return;
            if (!orologio.isValid())
                orologio.start(); // the print is on
            if (orologio.elapsed() >= dopo) {
                schede = l->ProgressBar1->value();
                SondaReattivita::taglio();
                l->Command27->click();
            }
        });
        sorveglia.start(1);
        r = SondaReattivita::misura(w, [&] { pulsante(w, "Command8")->click(); });
        if (QFile::exists(file))
            state.SkipWithError("a stopped print left its file");
    }
    if (r.attesaPrima < 0) {
        state.SkipWithError("not stopped");
        return;
    }
    contatori(state, {r.attesaPrima, r.rispostaPrima});
    if (r.risposta >= 0)
        state.counters["stop_risposta_x_ms"] = r.risposta;
    state.counters["stop_attesa_ms"] = r.attesa;
    state.counters["schede"] = schede;
}
BENCHMARK(BM_TutteLeSchede24Numeri)->Arg(30)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    const ServerX server;
    QApplication app(argc, argv);
    registraFinestreSistemi(Finestre());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
