// How long the interface did not answer during the long prints of a system window, on a machine
// without a printer (the pages go to a PDF file that the scripted save dialog names):
// - "Stampa" of the development listing of 20 numbers (184,756 columns, 4,017 pages), to its end;
// - "Stampa" of the development listing of 24 numbers (1,961,256 columns, 42,637 pages), stopped with
//   the progress window's stop button after 60 s of printing, and to its end;
// - "Stampa" with TUTTE on the slip tab of a 24-number system (1,961,256 slips), stopped after 30 s of
//   printing (the whole print takes hours).
// The counters (bench/SondaReattivita.h): "risposta_x_ms", the system window's longest answer to a ping
// through the X server, and "attesa_max_ms", the longest gap of the event loop; their medians over the
// repetitions are among the aggregates. For a stopped print they are those of the print up to the stop,
// and "stop_risposta_x_ms" and "stop_attesa_ms" those of the stop, from the click to the end (the file
// closed and removed); "raggiunta" is the page or slip shown at the stop. For a print to its end,
// "fine_risposta_x_ms" and "fine_attesa_ms" are those from its last page to its end (the document
// closed and given its name). The windows go to an X server as in bench_reattivita.
#include "SondaReattivita.h"
#include "ServerX.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/Ortogonali10elotto.h"
#include "ui/StampaQt.h"
#include "StampaProva.h"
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
    CodeScritte nessunaCoda;
    StampanteSistema sistema;
    Ambiente()
    {
        QDir(cartella.path()).mkpath(QStringLiteral("Impostazioni"));
        App().impostaCartella(cartella.path());
        impostaDialoghi(&dialoghi);
        sistema.code = &nessunaCoda;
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

// Watches the progress window of a print: after `secondi` of printing its stop button is clicked, or,
// with 0 seconds, the print goes on to its end; either moment cuts the measure. `raggiunta` is the page
// or slip shown then.
class Sorveglianza
{
public:
    explicit Sorveglianza(qint64 secondi) : m_dopo(secondi * 1000)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            Loading *l = Loading::corrente();
            if (m_tagliata || !l || !l->isVisible())
                return;
            if (!m_orologio.isValid())
                m_orologio.start(); // the print is on
            QProgressBar *b = l->ProgressBar1;
            const bool ultima = m_dopo == 0 && b->maximum() > 1 && b->value() == b->maximum();
            if (ultima || (m_dopo > 0 && m_orologio.elapsed() >= m_dopo)) {
                m_tagliata = true;
                raggiunta = b->value();
                SondaReattivita::taglio();
                if (m_dopo > 0)
                    l->Command27->click();
            }
        });
        m_timer.start(1);
    }
    int raggiunta = 0;

private:
    qint64 m_dopo;
    bool m_tagliata = false;
    QElapsedTimer m_orologio;
    QTimer m_timer;
};

// The counters of a print cut by a Sorveglianza: `fermata` names the figures after the cut.
void contatoriTagliati(benchmark::State &state, const Reattivita &r, bool fermata, int raggiunta)
{
    if (r.attesaPrima < 0) {
        state.SkipWithError(fermata ? "not stopped" : "no last page seen");
        return;
    }
    contatori(state, {r.attesaPrima, r.rispostaPrima});
    const std::string dopo = fermata ? "stop_" : "fine_";
    if (r.risposta >= 0)
        state.counters[dopo + "risposta_x_ms"] = r.risposta;
    state.counters[dopo + "attesa_ms"] = r.attesa;
    state.counters["raggiunta"] = raggiunta;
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

// "Stampa" on the tab "Sviluppo", 24 numbers, stopped after `range(0)` seconds, or to its end with 0.
static void BM_ListaVentiquattroNumeri(benchmark::State &state)
{
    Ambiente a;
    static Ortogonali10elotto *w = sviluppata(24);
    const bool ferma = state.range(0) > 0;
    Reattivita r;
    int raggiunta = 0;
    for (auto _ : state) {
        const QString file = a.preparaPdf();
        Sorveglianza s(state.range(0));
        r = SondaReattivita::misura(w, [&] { pulsante(w, "Command6")->click(); });
        raggiunta = s.raggiunta;
        if (QFile::exists(file) == ferma)
            state.SkipWithError(ferma ? "a stopped print left its file" : "no PDF written");
    }
    contatoriTagliati(state, r, ferma, raggiunta);
}
BENCHMARK(BM_ListaVentiquattroNumeri)->Arg(60)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->UseRealTime();

// "Stampa" with TUTTE on the tab "Schedina", 24 numbers, stopped after `range(0)` seconds.
static void BM_TutteLeSchede24Numeri(benchmark::State &state)
{
    Ambiente a;
    static Ortogonali10elotto *w = nullptr;
    if (!w) {
        w = sviluppata(24);
        a.dialoghi.risposte = {Risposta::Ok};
        pulsante(w, "Command5")->click(); // "Gioca Sistema": the slip list, TUTTE selected
    }
    Reattivita r;
    int raggiunta = 0;
    for (auto _ : state) {
        const QString file = a.preparaPdf();
        Sorveglianza s(state.range(0));
        r = SondaReattivita::misura(w, [&] { pulsante(w, "Command8")->click(); });
        raggiunta = s.raggiunta;
        if (QFile::exists(file))
            state.SkipWithError("a stopped print left its file");
    }
    contatoriTagliati(state, r, true, raggiunta);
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
