#pragma once
// How long the interface thread did not answer while a command ran: a 1 ms precise timer ticks on the
// event loop, and the longest gap between two ticks is the freeze a user would feel. The command is
// started from the event loop, as a click would start it, and the loop runs until it has ended.
//
// Used with a benchmark of one iteration per repetition: the counter "attesa_max_ms" then has its median
// over the repetitions among the aggregates (->Repetitions(R)->Iterations(1)).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

class SondaReattivita
{
public:
    // Runs `comando` from the event loop and returns the longest time, in ms, in which the loop ran no
    // timer; `finito` tells when the command's effect is complete (for commands that end by themselves
    // later, such as a window filled by a queued call), by default as soon as `comando` returns.
    static double attesaMassima(const std::function<void()> &comando, const std::function<bool()> &finito = {})
    {
        QElapsedTimer orologio;
        QTimer battito;
        battito.setTimerType(Qt::PreciseTimer);
        battito.setInterval(1);
        qint64 ultimo = 0;
        qint64 massimo = 0;
        const auto tic = [&] {
            const qint64 ora = orologio.nsecsElapsed();
            massimo = std::max(massimo, ora - ultimo);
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
        return double(massimo) / 1e6;
    }
};
