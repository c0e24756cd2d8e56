#include "stats10/Tabellone.h"
#include "core/ArchivioFile.h"
#include "stats10/Estratti10.h"

namespace {
constexpr Maschera tuttiINumeri()
{
    Maschera m = 0;
    for (int n = 1; n <= 90; ++n)
        m |= bitNumero(n);
    return m;
}
constexpr Maschera Tutti = tuttiINumeri();

// Walks back from the picked draw over the draws with 10eLotto numbers; `passo` returns false to stop.
template <typename Passo>
void scorriIndietro(const IstantaneaTabellone &ist, Tabellone &t, Passo passo)
{
    Estratti10 e;
    qint32 n = ist.scelta;
    while (n >= 1) {
        if (n <= ist.archivio.size()) {
            t.ultimaLetta = n;
            if (CalcolaEstratti10eLotto(ist.archivio[n - 1], e) && !passo(n, e))
                break;
        }
        --n;
    }
    t.cursore = n;
}
} // namespace

IstantaneaTabellone leggiIstantaneaTabellone(const QString &percorsoLotto, qint32 scelta)
{
    IstantaneaTabellone ist;
    ist.scelta = scelta;
    if (scelta >= 1)
        ist.archivio = ArchivioFile::leggiIntervallo(percorsoLotto, 1, scelta);
    return ist;
}

Tabellone VisualizzaTabellone(const IstantaneaTabellone &ist)
{
    Tabellone t;
    Maschera piazzati = 0;
    scorriIndietro(ist, t, [&](qint32 n, const Estratti10 &e) {
        RigaTabellone r;
        r.estrazione = n;
        r.ritardo = qint32(t.righe.size());
        const Maschera nuovi = e.maschera & ~piazzati;
        for (size_t k = 0; k < 20; ++k)
            if (nuovi & bitNumero(e.numeri[k]))
                r.numeri[k] = e.numeri[k];
        r.somma = contaBit(nuovi);
        piazzati |= nuovi;
        t.righe.append(r);
        // The 90th number ends the board in the middle of its row: nothing after it would be new.
        return piazzati != Tutti;
    });
    return t;
}

void Ultimi(Tabellone &t, const IstantaneaTabellone &ist)
{
    if (t.righe.isEmpty())
        return;
    const RigaTabellone &prima = t.righe.first();
    const Maschera ultimi = mascheraDi(prima.numeri.cbegin(), prima.numeri.cend());
    Maschera piazzati = 0, trovati = 0;
    int riga = 0;
    scorriIndietro(ist, t, [&](qint32 n, const Estratti10 &e) {
        ++riga;
        piazzati |= e.maschera;
        const bool finito = piazzati == Tutti;
        if (finito && contaBit(trovati) == 20)
            return false;
        if (riga >= 2 && riga <= t.righe.size()) {
            RigaTabellone &r = t.righe[riga - 1];
            r.estrazione = n;
            const Maschera nuovi = e.maschera & ultimi & ~trovati;
            for (size_t k = 0; k < 20; ++k) {
                if (nuovi & bitNumero(e.numeri[k])) {
                    r.numeri[k] = e.numeri[k];
                    r.precedenti |= 1u << k;
                }
            }
            trovati |= nuovi;
            if (finito && contaBit(trovati) == 20)
                return false;
        }
        // Past the board's end the next draw falls in a row of its own, without delay or count.
        if (finito && contaBit(trovati) < 20)
            t.righe.append(RigaTabellone());
        return true;
    });
}

AspettoCella aspettoCella(const Tabellone &t, int r, int c)
{
    AspettoCella a;
    if (c < 0 || c >= ColonneTabellone || r < 0 || r > t.righe.size())
        return a;
    if (r == 0) {
        if (c == 0) {
            a.testo = QStringLiteral("Rit.");
            a.verdana = true;
        } else if (c == 21) {
            a.testo = QStringLiteral("Somma");
        } else {
            a.testo = QString::number(c);
            a.grassetto = true;
        }
        return a;
    }
    const RigaTabellone &riga = t.righe[r - 1];
    if (c == 0 || c == 21) {
        if (riga.aggiunta()) {
            a.sfondo = ColoreArgento;
        } else {
            a.sfondo = ColoreGrigio;
            a.inchiostro = ColoreGiallo;
            if (c == 0)
                a.testo = QString::number(riga.ritardo);
            else if (riga.somma > 0)
                a.testo = QString::number(riga.somma);
        }
        return a;
    }
    const size_t k = size_t(c - 1);
    if (riga.numeri[k] != 0)
        a.testo = QString::number(riga.numeri[k]);
    if (riga.precedente(c)) {
        a.sfondo = ColorePrecedente;
    } else if (riga.evidenza[k] >= 0) {
        a.sfondo = riga.evidenza[k];
        a.inchiostro = InchiostroEvidenziato;
    }
    return a;
}
