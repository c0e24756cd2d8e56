#pragma once
// How long the interface did not answer while a command ran, taken two ways:
// - from outside, as the user gets it: on an X server, the helper `sonda_ping` (beside the bench) sends
//   a _NET_WM_PING to the program's main window every 10 ms through the server, as a window manager
//   does, and the longest time to a reply is the freeze a user would feel ("risposta_x_ms");
// - in the process: a 1 ms precise timer ticks on the event loop, and the longest gap between two ticks
//   is "attesa_max_ms". It sees only the event loop's own turns, not the way through the X server and
//   the toolkit's reader thread, so it reads lower than the answer from outside.
// The command is started from the event loop, as a click would start it, and the loop runs until it
// has ended.
//
// Used with a benchmark of one iteration per repetition: a counter then has its median over the
// repetitions among the aggregates (->Repetitions(R)->Iterations(1)).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

// The helper process that pings a window from outside; one for the whole run, started at its first use.
class SondaX
{
public:
    // False offscreen, or when the helper is missing or cannot reach the X server.
    bool attiva()
    {
        if (!m_provata) {
            m_provata = true;
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                m_processo = std::make_unique<QProcess>();
                m_processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                m_processo->start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sonda_ping")), {});
                if (!m_processo->waitForStarted(10000))
                    m_processo.reset();
            }
        }
        return m_processo && m_processo->state() == QProcess::Running;
    }

    // Pings begin, before this returns: the window must exist on the X server (QWidget::winId()).
    void inizio(WId finestra)
    {
        if (!attiva())
            return;
        m_processo->write("inizio " + QByteArray::number(quint64(finestra)) + "\n");
        riga();
    }

    // The answers so far make a part of their own; the next part begins.
    void parziale()
    {
        if (attiva()) {
            m_processo->write("parziale\n");
            ++m_parziali;
        }
    }

    // Pings end; the event loop runs until every answer still due has come. The longest answer in ms,
    // or -1 without an X server (or when a ping was never answered); since the last parziale() when
    // there was one, and `primaParte` then has the longest answer before it.
    double fine(double *primaParte = nullptr)
    {
        if (!attiva())
            return -1;
        m_processo->write("fine\n");
        const auto risposta = [this] {
            const QList<QByteArray> campi = riga().split(' ');
            return campi.size() == 3 && campi[2].toLong() == 0 ? campi[0].toDouble() : -1.0;
        };
        for (; m_parziali > 0; --m_parziali) {
            const double r = risposta();
            if (primaParte)
                *primaParte = std::max(*primaParte, r);
        }
        return risposta();
    }

    ~SondaX()
    {
        if (m_processo) {
            m_processo->write("esci\n");
            if (!m_processo->waitForFinished(5000))
                m_processo->kill();
        }
    }

private:
    // The helper's next line; the event loop runs meanwhile, so the window answers the pings.
    QByteArray riga()
    {
        while (!m_processo->canReadLine() && m_processo->state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // the helper's line wakes it
        return m_processo->readLine().trimmed();
    }

    int m_parziali = 0;
    bool m_provata = false;
    std::unique_ptr<QProcess> m_processo;
};

inline SondaX &sondaX()
{
    static SondaX s;
    return s;
}

// The two figures of one command, in ms; `risposta` is -1 when there is no X server. When the measure
// was cut (SondaReattivita::taglio), the figures before the cut are apart, and the others come after it.
struct Reattivita
{
    double attesa = 0;
    double risposta = -1;
    double attesaPrima = -1;
    double rispostaPrima = -1;
};

class SondaReattivita
{
public:
    // Runs `comando` from the event loop, `finestra` (the main window) pinged from outside meanwhile.
    // `finito` tells when the command's effect is complete (for commands that end by themselves later,
    // such as a window filled by a queued call), by default as soon as `comando` returns.
    static Reattivita misura(QWidget *finestra, const std::function<void()> &comando, const std::function<bool()> &finito = {})
    {
        if (finestra && sondaX().attiva())
            sondaX().inizio(finestra->winId());
        Corsa c;
        corrente() = &c;
        const double attesa = attesaMassima(comando, finito, c);
        corrente() = nullptr;
        Reattivita r;
        r.attesa = attesa;
        if (c.tagliata) {
            r.attesaPrima = c.prima;
            r.rispostaPrima = -1;
            r.risposta = finestra ? sondaX().fine(&r.rispostaPrima) : -1;
        } else {
            r.risposta = finestra ? sondaX().fine() : -1;
        }
        return r;
    }

    // During a measure (from the command, say): what came so far is the part before the cut, and the
    // figures start again. One cut per measure.
    static void taglio()
    {
        Corsa *c = corrente();
        if (!c || c->tagliata)
            return;
        c->tagliata = true;
        c->prima = double(c->massimo) / 1e6;
        c->massimo = 0;
        sondaX().parziale();
    }

private:
    struct Corsa
    {
        qint64 massimo = 0;
        double prima = -1;
        bool tagliata = false;
    };
    static Corsa *&corrente()
    {
        static Corsa *c = nullptr;
        return c;
    }

    // The in-process figure.
    static double attesaMassima(const std::function<void()> &comando, const std::function<bool()> &finito, Corsa &c)
    {
        QElapsedTimer orologio;
        QTimer battito;
        battito.setTimerType(Qt::PreciseTimer);
        battito.setInterval(1);
        qint64 ultimo = 0;
        const auto tic = [&] {
            const qint64 ora = orologio.nsecsElapsed();
            c.massimo = std::max(c.massimo, ora - ultimo);
            ultimo = ora;
        };
        QObject::connect(&battito, &QTimer::timeout, tic);
        bool fatto = false;
        orologio.start();
        battito.start();
        QTimer::singleShot(0, [&] {
            comando();
            fatto = true;
        });
        while (!fatto || (finito && !finito()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // the beat wakes it every ms
        tic();
        battito.stop();
        return double(c.massimo) / 1e6;
    }
};
