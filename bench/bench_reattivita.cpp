// Responsiveness: for each command that used to hold the interface, the longest time the main window
// took to answer while it went on, from outside through the X server ("risposta_x_ms") and in the
// process ("attesa_max_ms", see SondaReattivita.h), with the command's whole time beside them. Every
// command runs in the real windows of a main window over a copy of the built program folder (the
// whole archive), as the user starts it: start-up's first paint with the background picture, the first
// opening of "Tabelle Statistiche" and the first new system window (each in a new process), then in
// one process: "Tabelle Statistiche" opened again, "Ambi", the archive scrutiny over every draw,
// "Schedine Vincenti", a further system window (F6), storing a draw and deleting one, "Calcolatrice".
//
// One iteration per repetition: each counter has its median among the aggregates. A command ends when
// its result has been painted. The windows go to an Xvfb of the bench's own, or to the X server that
// DISPLAY names; QT_QPA_PLATFORM=offscreen runs them without one (no "risposta_x_ms" then).
#include "SondaReattivita.h"
#include "CopiaCartella.h"
#include "ServerX.h"
#include "core/ArchivioFile.h"
#include "core/Conferma.h"
#include "core/ConfermaArchiviazione.h"
#include "core/CopiaUnica.h"
#include "core/Dialoghi.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "stats10/DieciStat.h"
#include "stats10/GrigliaFlex.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SpoglioFinestre.h"
#include "ui/Shell.h"
#include "core/Appunti.h"
#include "ui/Caratteri.h"
#include "ui/VistaRighe.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
const char *const Figlio = "--figlio";
constexpr int Ripetizioni = 7;

// The widgets painted since the last azzera(): a command's result is complete once it is on screen.
class Dipinti : public QObject
{
public:
    Dipinti() { QCoreApplication::instance()->installEventFilter(this); }
    void azzera() { m_dipinti.clear(); }
    bool dipinto(const QWidget *w) const { return w && m_dipinti.contains(w); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            m_dipinti.insert(o);
        return false;
    }

private:
    QSet<const QObject *> m_dipinti;
};

// One main window over a copy of the program folder, for the whole run; the dialogs answered by script.
struct Programma
{
    QTemporaryDir dir;
    QString cartella;
    DialoghiRegistrati dialoghi;
    AppuntiMemoria appunti;
    MDIForm1 *principale = nullptr;
    Dipinti dipinti;

    Programma(const Programma &) = delete;
    Programma()
    {
        cartella = QDir(dir.path()).filePath(QStringLiteral("Zentrova"));
        if (!copiaCartella(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR), cartella))
            qFatal("program folder not copied");
        impostaDialoghi(&dialoghi);
        impostaAppunti(&appunti);
        principale = new MDIForm1(cartella);
        principale->showMaximized();
        riposa();
    }

    ~Programma()
    {
        riposa();
        delete principale;
        impostaDialoghi(nullptr);
        impostaAppunti(nullptr);
    }

    // Every child window closed and the events they leave run.
    void riposa()
    {
        principale->ChiudiFinestre();
        if (Conferma *c = Conferma::corrente())
            c->close();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Runs `comando` under the probes until `risultato` gives a widget that has been painted; the
    // answer times and the time taken.
    void misura(benchmark::State &state, const std::function<void()> &comando, const std::function<QWidget *()> &risultato)
    {
        bool visto = false;
        QElapsedTimer t;
        dipinti.azzera();
        t.start();
        misuraFino(state, comando, [&] {
            if (!visto) {
                if (t.elapsed() > 120000)
                    return true; // never shown: reported below
                QWidget *w = risultato();
                visto = w && dipinti.dipinto(w);
            }
            return visto;
        });
        if (!visto)
            state.SkipWithError("the result was not shown");
    }

    // The same until `finito`, by default until the command returns.
    void misuraFino(benchmark::State &state, const std::function<void()> &comando, const std::function<bool()> &finito = {})
    {
        QElapsedTimer t;
        t.start();
        const Reattivita r = SondaReattivita::misura(principale, comando, finito);
        const double durata = double(t.nsecsElapsed()) / 1e6;
        state.SetIterationTime(durata / 1e3);
        scriviContatori(state, r, durata);
    }

    static void scriviContatori(benchmark::State &state, const Reattivita &r, double durata)
    {
        if (r.risposta >= 0)
            state.counters["risposta_x_ms"] = r.risposta;
        state.counters["attesa_max_ms"] = r.attesa;
        state.counters["durata_ms"] = durata;
    }

    template <typename T>
    T *finestra(const char *nome) const
    {
        return qobject_cast<T *>(Finestre().trova(QLatin1String(nome)));
    }

    // A new system window with `numeri` chosen and developed, shown on its tab "Spoglio".
    Ortogonali10elotto *sistema(const QVector<int> &numeri)
    {
        principale->NuovoSistema();
        auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        for (int n : numeri)
            emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        w->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        w->SSTab1->setCurrentIndex(2);
        QCoreApplication::processEvents();
        return w;
    }
};

std::unique_ptr<Programma> s_programma; // made by the first benchmark that needs it, gone before the application

Programma &programma()
{
    if (!s_programma)
        s_programma = std::make_unique<Programma>();
    return *s_programma;
}

QVector<int> primi(int quanti)
{
    QVector<int> v;
    for (int n = 1; n <= quanti; ++n)
        v << n;
    return v;
}

// What a new process measures: start-up to the background picture (the built-in one, or a photo of
// the user's of 4000 x 3000 pixels), or, once the shown main window has settled, the first opening of a
// window in it.
enum class Prima { Avvio, TabelleStatistiche, NuovoSistema, AvvioFoto };

// The child: main's steps over a program folder, the window shown, then the command measured under the
// probe. Prints the gap and the time, or "muto" when the result never showed.
int figlio(int argc, char **argv, Prima cosa, const QString &cartella)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zentrova"));
    app.setOrganizationName(QStringLiteral("Zentrova Software"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Caratteri::sostituisciMancanti();
    DialoghiRegistrati dialoghi;
    impostaDialoghi(&dialoghi);
    AppuntiMemoria appunti;
    impostaAppunti(&appunti);
    const CopiaUnica copia(cartella);
    if (!copia.acquisita())
        return 1;
    Dipinti dipinti;
    auto *principale = new MDIForm1(cartella);
    QWidget *area = principale->area()->viewport();
    bool sfondo = false;
    QElapsedTimer t;
    // The area has its background picture for its size, painted.
    const auto conSfondo = [&] {
        if (t.elapsed() > 60000)
            return true;
        const QBrush b = principale->area()->background();
        const bool pronto = !b.texture().isNull() && b.texture().size() == area->size();
        if (pronto && !sfondo) {
            sfondo = true;
            dipinti.azzera();
        }
        return sfondo && dipinti.dipinto(area);
    };
    // The window exists on the X server from here (show would make it first thing), so that it can be
    // pinged from the show on.
    principale->winId();
    t.start();
    Reattivita r = SondaReattivita::misura(principale, [&] { principale->showMaximized(); }, conSfondo);
    double durata = double(t.nsecsElapsed()) / 1e6;
    bool visto = sfondo;
    if (cosa != Prima::Avvio && cosa != Prima::AvvioFoto && visto) {
        // Settled: a moment of nothing to do, then the command.
        QElapsedTimer quiete;
        quiete.start();
        while (quiete.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const bool tabelle = cosa == Prima::TabelleStatistiche;
        QWidget *griglia = nullptr;
        visto = false;
        dipinti.azzera();
        t.restart();
        r = SondaReattivita::misura(
            principale, [&] { principale->voce(QLatin1String(tabelle ? "mnuFormazioni" : "mnuDieciSistemi"))->trigger(); }, [&] {
                if (t.elapsed() > 60000)
                    return true;
                if (!griglia) {
                    if (tabelle) {
                        if (auto *w = qobject_cast<DieciStat *>(Finestre().trova(QStringLiteral("DieciStat"))))
                            if (w->MSFlexGrid3->isVisible())
                                griglia = w->MSFlexGrid3->viewport();
                    } else if (auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva())) {
                        if (auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1")); g && g->isVisible())
                            griglia = g->viewport();
                    }
                }
                visto = dipinti.dipinto(griglia);
                return visto;
            });
        durata = double(t.nsecsElapsed()) / 1e6;
    }
    std::printf("%s %f %f %f\n", visto ? "visto" : "muto", r.attesa, durata, r.risposta);
    std::fflush(stdout);
    principale->ChiudiFinestre();
    delete principale;
    return 0;
}

// Each repetition a new process over the same copy of the program folder.
void inNuovoProcesso(benchmark::State &state, Prima cosa)
{
    QTemporaryDir dir;
    const QString cartella = QDir(dir.path()).filePath(QStringLiteral("Zentrova"));
    if (!copiaCartella(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR), cartella)) {
        state.SkipWithError("program folder not copied");
        return;
    }
    if (cosa == Prima::AvvioFoto) {
        // A photo-like picture: smooth shading under fine detail, as a camera gives it.
        QImage foto(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < foto.height(); ++y) {
            auto *riga = reinterpret_cast<QRgb *>(foto.scanLine(y));
            for (int x = 0; x < foto.width(); ++x)
                riga[x] = qRgb((x / 16 + y / 24) & 0xFF, (x * y / 4096) & 0xFF, (x ^ y) & 0xFF);
        }
        const QString percorso = QDir(cartella).filePath(QStringLiteral("foto.jpg"));
        QFile ini(QDir(cartella).filePath(QStringLiteral("Impostazioni/Velmora.ini")));
        QByteArray testo;
        if (ini.open(QIODevice::ReadOnly))
            testo = ini.readAll();
        ini.close();
        if (!foto.save(percorso, "JPG", 90) || !testo.contains("\r\nImmagine=\r\n")) {
            state.SkipWithError("photo not prepared");
            return;
        }
        testo.replace("\r\nImmagine=\r\n", "\r\nImmagine=" + QFile::encodeName(percorso) + "\r\n");
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(testo) != testo.size()) {
            state.SkipWithError("settings not written");
            return;
        }
    }
    for (auto _ : state) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Figlio), QString::number(int(cosa)), cartella});
        if (!p.waitForFinished(150000)) {
            p.kill();
            p.waitForFinished();
        }
        const QList<QByteArray> campi = p.readAllStandardOutput().trimmed().split(' ');
        if (campi.size() != 4 || campi[0] != "visto") {
            state.SkipWithError("the result was not shown");
            return;
        }
        state.SetIterationTime(campi[2].toDouble() / 1e3);
        Programma::scriviContatori(state, {campi[1].toDouble(), campi[3].toDouble()}, campi[2].toDouble());
    }
}
} // namespace

// Start-up: the main window built over a copy of the program folder, then shown, to the background
// picture painted in the area (from the show on: before it there is no window to answer). Argument 1:
// with a photo of the user's as the picture, stretched over the area.
static void BM_AvvioSfondo(benchmark::State &state) { inNuovoProcesso(state, state.range(0) ? Prima::AvvioFoto : Prima::Avvio); }
BENCHMARK(BM_AvvioSfondo)->Arg(0)->Arg(1)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly(true);

// The first opening of "Tabelle Statistiche" in a new process, from the menu, to its "Decine" table painted.
static void BM_TabelleStatistichePrimaApertura(benchmark::State &state) { inNuovoProcesso(state, Prima::TabelleStatistiche); }
BENCHMARK(BM_TabelleStatistichePrimaApertura)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

// The first new system window (F6) in a new process, to its grid of numbers painted.
static void BM_NuovoSistemaPrimo(benchmark::State &state) { inNuovoProcesso(state, Prima::NuovoSistema); }
BENCHMARK(BM_NuovoSistemaPrimo)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

// "Tabelle Statistiche" from the menu, closed in between: the window opens on the "Decine" table.
static void BM_TabelleStatisticheApertura(benchmark::State &state)
{
    Programma &p = programma();
    for (auto _ : state) {
        p.misura(state, [&] { p.principale->voce(QStringLiteral("mnuFormazioni"))->trigger(); }, [&]() -> QWidget * {
            auto *w = p.finestra<DieciStat>("DieciStat");
            return w && w->MSFlexGrid3->isVisible() ? w->MSFlexGrid3->viewport() : nullptr;
        });
        p.riposa();
    }
}
BENCHMARK(BM_TabelleStatisticheApertura)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

// "Ambi" on the open statistics window, over the whole archive.
static void BM_Ambi(benchmark::State &state)
{
    Programma &p = programma();
    App().EstrazioneIniziale = 1;
    p.principale->voce(QStringLiteral("mnuFormazioni"))->trigger();
    QCoreApplication::processEvents();
    auto *w = p.finestra<DieciStat>("DieciStat");
    for (auto _ : state) {
        w->Option1[0]->setChecked(true); // "Decine" again, outside the measure
        QCoreApplication::processEvents();
        p.misura(state, [&] { w->Option1[5]->click(); }, [&]() -> QWidget * {
            return w->MSFlexGrid3->isVisible() && w->MSFlexGrid3->rowCount() == 4007 ? w->MSFlexGrid3->viewport() : nullptr;
        });
    }
    p.riposa();
}
BENCHMARK(BM_Ambi)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly(true);

// "Spoglio da Archivio" over every draw the setting allows (all but two) with the integral system of
// 15 numbers (3,003 columns) or 20 (184,756), to its window shown; then the window is closed.
static void BM_SpoglioArchivioTutte(benchmark::State &state)
{
    Programma &p = programma();
    Ortogonali10elotto *w = p.sistema(primi(int(state.range(0))));
    App().QuantitaSpoglio = qint16(App().TotaleEstrazioni - 2);
    for (auto _ : state) {
        QPointer<SpoglioArchivio10elotto> d; // the window lives while the command waits on it
        bool vista = false;
        auto *chiudi = new QTimer;
        QObject::connect(chiudi, &QTimer::timeout, [&] {
            if (!d)
                d = qobject_cast<SpoglioArchivio10elotto *>(QApplication::activeModalWidget());
            if (d && p.dipinti.dipinto(d->MSFlexGrid1->viewport())) {
                vista = true;
                d->reject();
            }
        });
        bool chiusa = false;
        p.misura(state, [&] {
            chiudi->start(5);
            w->findChild<QPushButton *>(QStringLiteral("Command21"))->click();
            chiusa = true;
        }, [&]() -> QWidget * { return chiusa ? w : nullptr; });
        delete chiudi;
        if (!vista)
            state.SkipWithError("window not shown");
        QCoreApplication::processEvents();
    }
    App().QuantitaSpoglio = 14;
    p.riposa();
}
BENCHMARK(BM_SpoglioArchivioTutte)->Arg(15)->Arg(20)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

// "Schedine Vincenti" on the integral system of 24 numbers with all 20 drawn numbers in it: every one
// of the 1,961,256 columns wins, to the list shown; then the list is closed.
static void BM_SchedineVincenti(benchmark::State &state)
{
    Programma &p = programma();
    static const int ventiquattro[24] = {1, 2, 3, 5, 8, 9, 12, 14, 15, 17, 20, 22, 23, 26, 29, 30, 33, 35, 36, 40, 44, 45, 50, 60};
    Ortogonali10elotto *w = p.sistema(QVector<int>(std::begin(ventiquattro), std::end(ventiquattro)));
    auto *sortiti = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
    for (int i = 0; i < 20; ++i)
        emit sortiti->cellClicked((ventiquattro[i] - 1) / 10 + 1, (ventiquattro[i] - 1) % 10 + 1);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        p.misura(state, [&] { w->findChild<QPushButton *>(QStringLiteral("Command22"))->click(); }, []() -> QWidget * {
            SchedineV *v = SchedineV::corrente();
            return v && v->isVisible() && v->List1->model()->rowCount() == 1961256 ? v->List1->viewport() : nullptr;
        });
        if (SchedineV *v = SchedineV::corrente())
            v->close();
        QCoreApplication::processEvents();
    }
    p.riposa();
}
BENCHMARK(BM_SchedineVincenti)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly(true);

// "Nuovo Sistema" (F6): a new system window, to its first tab painted; closed in between.
static void BM_NuovoSistema(benchmark::State &state)
{
    Programma &p = programma();
    for (auto _ : state) {
        p.misura(state, [&] { p.principale->voce(QStringLiteral("mnuDieciSistemi"))->trigger(); }, []() -> QWidget * {
            auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
            if (!w)
                return nullptr;
            auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
            return g && g->isVisible() ? g->viewport() : nullptr;
        });
        p.riposa();
    }
}
BENCHMARK(BM_NuovoSistema)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->DisplayAggregatesOnly(true);

namespace {
// A draw after the last one: its numbers, a day later.
void nuovaEstrazione()
{
    Stato &s = App();
    RecordEstrazione ultima;
    ArchivioFile::leggiEstrazione(s.PercorsoLotto, s.TotaleEstrazioni, ultima);
    QDate d = QDate(ultima.Anno, ultima.Mese, ultima.Giorno).addDays(1);
    s.DatiEstrazione = ultima;
    s.DatiEstrazione.Giorno = qint16(d.day());
    s.DatiEstrazione.Mese = qint16(d.month());
    s.DatiEstrazione.Anno = qint16(d.year());
    s.DatiNazionale = RecordNazionale{};
    s.DatiNazionale.Giorno = s.DatiEstrazione.Giorno;
    s.DatiNazionale.Mese = s.DatiEstrazione.Mese;
    s.DatiNazionale.Anno = s.DatiEstrazione.Anno;
    s.DatiNazionale.NumeroEstrazione = qint16(s.TotaleEstrazioni + 1);
    for (int k = 0; k < 5; ++k)
        s.DatiNazionale.Numeri[k] = qint16(10 + k);
}

QWidget *conferma()
{
    Conferma *c = Conferma::corrente();
    return c && c->isVisible() ? c : nullptr;
}
} // namespace

// Storing a new draw from the archive window ("Archiviare Estrazione ?" answered Yes), to the notice
// "Aggiornamento Eseguito" painted. The draw is deleted again outside the measure.
static void BM_ArchiviaEstrazione(benchmark::State &state)
{
    Programma &p = programma();
    for (auto _ : state) {
        p.principale->voce(QStringLiteral("mnumatrice(1)"))->trigger();
        QCoreApplication::processEvents();
        nuovaEstrazione();
        const qint32 prima = App().TotaleEstrazioni;
        p.dialoghi.risposte = {Risposta::Si};
        p.misura(state, [] { ConfermaArchiviazione(2); }, [] { return conferma(); });
        if (App().TotaleEstrazioni != prima + 1)
            state.SkipWithError("draw not stored");
        p.riposa();
        // Back as it was.
        p.principale->voce(QStringLiteral("mnumatrice(1)"))->trigger();
        QCoreApplication::processEvents();
        p.dialoghi.risposte = {Risposta::Si};
        Finestre().trova(QStringLiteral("Archivio"))->findChild<QPushButton *>(QStringLiteral("Command8"))->click();
        p.riposa();
    }
}
BENCHMARK(BM_ArchiviaEstrazione)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

// "Elimina Estrazione" on the last draw (the question answered Yes), to the notice painted. The draw
// was stored outside the measure.
static void BM_EliminaEstrazione(benchmark::State &state)
{
    Programma &p = programma();
    for (auto _ : state) {
        nuovaEstrazione();
        p.dialoghi.risposte = {Risposta::Si};
        ConfermaArchiviazione(2);
        p.riposa();
        const qint32 prima = App().TotaleEstrazioni;
        p.principale->voce(QStringLiteral("mnumatrice(1)"))->trigger();
        QCoreApplication::processEvents();
        auto *elimina = Finestre().trova(QStringLiteral("Archivio"))->findChild<QPushButton *>(QStringLiteral("Command8"));
        p.dialoghi.risposte = {Risposta::Si};
        p.misura(state, [&] { elimina->click(); }, [] { return conferma(); });
        if (App().TotaleEstrazioni != prima - 1)
            state.SkipWithError("draw not deleted");
        p.riposa();
    }
}
BENCHMARK(BM_EliminaEstrazione)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

// "Calcolatrice" (F8) with PATH on a folder of the bench's own: argument 0, no calculator there (the
// notice "Calcolatrice non disponibile su questo sistema" is the answer); 1, only the last calculator
// the command knows of, a script that ends at once.
static void BM_Calcolatrice(benchmark::State &state)
{
    Programma &p = programma();
    QTemporaryDir cartella;
    const bool presente = state.range(0) != 0;
    if (presente) {
        QFile f(QDir(cartella.path()).filePath(calcolatrici().constLast()));
        if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\nexit 0\n") < 0
            || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            state.SkipWithError("calculator not written");
            return;
        }
    }
    const QByteArray percorso = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(cartella.path()));
    for (auto _ : state) {
        p.dialoghi.registro.clear();
        p.misuraFino(state, [&] { p.principale->voce(QStringLiteral("mnucalcola"))->trigger(); });
        if (p.dialoghi.registro.isEmpty() == !presente)
            state.SkipWithError(presente ? "the calculator did not start" : "no notice");
    }
    qputenv("PATH", percorso);
    p.riposa();
}
BENCHMARK(BM_Calcolatrice)->Arg(0)->Arg(1)->Repetitions(Ripetizioni)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

int main(int argc, char **argv)
{
    const ServerX server;
    if (argc == 4 && qstrcmp(argv[1], Figlio) == 0) {
        int n = 1;
        return figlio(n, argv, Prima(QByteArray(argv[2]).toInt()), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zentrova"));
    app.setOrganizationName(QStringLiteral("Zentrova Software"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Caratteri::sostituisciMancanti();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_programma.reset();
    return 0;
}
