// The archive scrutiny: every developed column against each of the last draws of the archive. The
// columns are scored on worker threads (a core left to the windows), a block of columns against all the
// draws at once; the calling thread waits for them, processing events, and passes a stop on.
#include "stats10/Estratti10.h"
#include "systems/ColonneSviluppate.h"
#include "systems/PuntiColonne.h"
#include "systems/Spoglio.h"
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// One draw that has 10eLotto numbers.
struct EstrazioneUtile
{
    int indice = 0;          // in the draws handed over
    Estratti10 numeri;
    std::uint32_t posizioni = 0; // its numbers among the chosen ones, as the generated columns hold them
};

// A piece of work: generated columns (masks) or columns read from edited lines (numbers).
struct Pezzo
{
    const std::uint32_t *maschere = nullptr;
    const Maschera *numeri = nullptr;
    std::size_t quante = 0;
};

void segnaPezzo(const Pezzo &p, const std::vector<EstrazioneUtile> &estrazioni, const std::vector<std::uint32_t> &posizioni,
                std::vector<ConteggiCategorie> &conteggi)
{
    if (p.maschere) {
        ContaCategorieMolte(p.maschere, p.quante, posizioni.data(), posizioni.size(), conteggi.data());
        return;
    }
    for (std::size_t k = 0; k < estrazioni.size(); ++k) {
        const Maschera e = estrazioni[k].numeri.maschera;
        for (std::size_t i = 0; i < p.quante; ++i) {
            const int c = CategoriaSpoglio(contaBit(p.numeri[i] & e));
            if (c >= 0)
                ++conteggi[k][std::size_t(c)];
        }
    }
}

} // namespace

int filiSpoglioArchivio(unsigned nuclei) { return int(std::max(2u, nuclei) - 1); }

RisultatoSpoglioArchivio SpoglioArchivio(const QVector<RecordEstrazione> &estrazioni, qint32 prima,
                                         const QVector<int> &scelti, const ColonneSviluppate &colonne,
                                         const GanciSpoglioArchivio &ganci)
{
    RisultatoSpoglioArchivio r;
    QElapsedTimer orologio;
    orologio.start();
    const auto pausa = [&](int fatte) {
        if (orologio.elapsed() < ganci.budgetMs)
            return;
        if (ganci.progresso)
            ganci.progresso(fatte);
        if (ganci.eventi)
            ganci.eventi();
        orologio.restart();
    };
    const auto fermato = [&] { return ganci.interrompi && *ganci.interrompi; };

    std::vector<EstrazioneUtile> utili;
    std::vector<std::uint32_t> posizioni;
    for (int i = 0; i < estrazioni.size(); ++i) {
        EstrazioneUtile u;
        u.indice = i;
        if (!CalcolaEstratti10eLotto(estrazioni[i], u.numeri))
            continue;
        u.posizioni = colonne.posizioni(u.numeri.maschera);
        utili.push_back(u);
        posizioni.push_back(u.posizioni);
    }

    // The lines in pieces: runs of generated columns as they are held, edited lines read once.
    std::vector<Pezzo> pezzi;
    std::vector<Maschera> lette;
    std::vector<std::pair<std::size_t, std::size_t>> tratti; // [inizio, fine) in `lette`
    QByteArray testo;
    constexpr int PezzoMaschere = 1 << 14;
    const int n = colonne.righe();
    for (int i = 0; i < n;) {
        const ColonneSviluppate::Tratto t = colonne.tratto(i, PezzoMaschere);
        if (t.maschere) {
            pezzi.push_back({t.maschere, nullptr, std::size_t(t.quante)});
            i += t.quante;
            continue;
        }
        const std::size_t inizio = lette.size();
        for (; i < n && !colonne.tratto(i, 1).maschere && lette.size() - inizio < 4096; ++i) {
            testo.clear();
            colonne.aggiungiRigaA(i, testo);
            const ColonnaLetta c = LeggiColonna(testo);
            if (c.esito == ColonnaLetta::NonConforme) {
                r.errore = true;
                return r;
            }
            if (c.esito == ColonnaLetta::Colonna)
                lette.push_back(c.maschera);
        }
        tratti.push_back({inizio, lette.size()});
        pezzi.push_back({});
        pausa(0);
        if (fermato()) {
            r.interrotto = true;
            return r;
        }
    }
    // `lette` has stopped growing: the pieces of read lines can point into it.
    for (std::size_t p = 0, t = 0; p < pezzi.size(); ++p)
        if (!pezzi[p].maschere) {
            pezzi[p].numeri = lette.data() + tratti[t].first;
            pezzi[p].quante = tratti[t].second - tratti[t].first;
            ++t;
        }

    // Worker threads take the pieces one after another; each keeps its own counts.
    const std::size_t d = utili.size();
    int fili = ganci.fili > 0 ? ganci.fili : filiSpoglioArchivio(std::thread::hardware_concurrency());
    fili = int(std::min<std::size_t>(std::size_t(fili), std::max<std::size_t>(1, pezzi.size())));
    std::vector<std::vector<ConteggiCategorie>> parziali(std::size_t(fili), std::vector<ConteggiCategorie>(d, ConteggiCategorie{}));
    std::atomic<std::size_t> prossimo{0};
    std::atomic<std::size_t> fatti{0};
    std::atomic<bool> basta{false};
    std::mutex m;
    std::condition_variable finito;
    int attivi = fili;
    std::vector<std::thread> lavoratori;
    for (int f = 0; f < fili && d > 0; ++f)
        lavoratori.emplace_back([&, f] {
            for (std::size_t p; !basta.load(std::memory_order_relaxed) && (p = prossimo++) < pezzi.size();) {
                segnaPezzo(pezzi[p], utili, posizioni, parziali[std::size_t(f)]);
                ++fatti;
            }
            const std::lock_guard<std::mutex> g(m);
            if (--attivi == 0)
                finito.notify_all();
        });
    if (!lavoratori.empty()) {
        // Events first, then the wait: a stop is seen even when the workers finish before the caller wakes.
        std::unique_lock<std::mutex> attesa(m);
        for (;;) {
            attesa.unlock();
            pausa(int(double(fatti.load()) / double(pezzi.size()) * double(d)));
            if (fermato())
                basta = true;
            attesa.lock();
            if (attivi == 0)
                break;
            finito.wait_for(attesa, std::chrono::milliseconds(std::clamp(ganci.budgetMs, 1, 30)));
        }
    }
    for (std::thread &t : lavoratori)
        t.join();
    if (basta || fermato()) {
        r.interrotto = true;
        return r;
    }

    const Maschera pronostico = mascheraDi(scelti.begin(), scelti.end());
    r.righe.reserve(qsizetype(d));
    for (std::size_t k = d; k-- > 0;) {
        const EstrazioneUtile &u = utili[k];
        RigaSpoglioArchivio riga;
        riga.estrazione = prima + u.indice;
        riga.dati = estrazioni[u.indice];
        riga.colonna = u.numeri.numeri;
        for (const auto &p : parziali)
            for (int c = 0; c < 7; ++c)
                riga.sviluppo[std::size_t(c)] += p[k][std::size_t(c)];
        // Every chosen number counts, up to 30: above 10 hits is no class.
        const int c = CategoriaSpoglio(contaBit(pronostico & u.numeri.maschera));
        if (c >= 0)
            riga.pronostico[std::size_t(c)] = 1;
        r.righe.append(riga);
    }
    if (ganci.progresso)
        ganci.progresso(int(d));
    return r;
}
