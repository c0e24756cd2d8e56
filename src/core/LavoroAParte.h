#pragma once
// Work that would hold the calling thread too long runs on a helper thread, while the calling thread
// runs `attesa` about every 10 ms until the work has ended: on the interface thread, `attesa` lets the
// pending events run (ElaborazioneInCorso::eventi), so the windows keep painting and answering. The work
// must not touch what `attesa` may change meanwhile; its result is handed back once it has ended.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

template <typename Lavoro>
std::invoke_result_t<Lavoro &> eseguiAParte(Lavoro lavoro, const std::function<void()> &attesa)
{
    using Risultato = std::invoke_result_t<Lavoro &>;
    static_assert(!std::is_void_v<Risultato>, "the work hands back a result");
    std::mutex m;
    std::condition_variable cv;
    bool fatto = false;
    std::optional<Risultato> risultato;
    std::exception_ptr eccezione;
    std::thread filo([&] {
        std::optional<Risultato> r;
        std::exception_ptr e;
        try {
            r.emplace(lavoro());
        } catch (...) {
            e = std::current_exception();
        }
        const std::lock_guard<std::mutex> g(m);
        risultato = std::move(r);
        eccezione = e;
        fatto = true;
        cv.notify_all();
    });
    std::unique_lock<std::mutex> l(m);
    while (!cv.wait_for(l, std::chrono::milliseconds(10), [&] { return fatto; })) {
        l.unlock();
        if (attesa)
            attesa();
        l.lock();
    }
    l.unlock();
    filo.join();
    if (eccezione)
        std::rethrow_exception(eccezione);
    return std::move(*risultato);
}
