#include "stats10/TabelleNumeri.h"
#include <algorithm>

namespace {
// The numbers of a mask in ascending order; returns how many.
int numeriDi(Maschera m, int *out)
{
    int k = 0;
    std::uint64_t basso = std::uint64_t(m), alto = std::uint64_t(m >> 64);
    while (basso) {
        out[k++] = std::countr_zero(basso);
        basso &= basso - 1;
    }
    while (alto) {
        out[k++] = 64 + std::countr_zero(alto);
        alto &= alto - 1;
    }
    return k;
}

void intestazione(GrigliaDati &g, int c, const char *testo, bool grassetto = false)
{
    CellaGriglia &x = g.cella(1, c);
    x.testo = QLatin1String(testo);
    x.grassetto = grassetto;
}

GrigliaDati grigliaCoppie(int righe, int altezzaTitolo, int altezzaIntestazione)
{
    GrigliaDati g;
    g.dimensiona(righe, 4, 2, 1);
    const int larghezze[4] = {800, 1300, 1300, 1300};
    for (int c = 0; c < 4; ++c)
        g.larghezze[c] = larghezze[c];
    g.larghezzaControllo = 4700 + 500;
    g.altezze[0] = altezzaTitolo;
    g.altezze[1] = altezzaIntestazione;
    for (int r = 2; r < righe; ++r)
        g.altezze[r] = 300;
    g.unisciRiga[0] = true;
    intestazione(g, 1, "Ambo     =", true);
    intestazione(g, 2, "Ritardo  =", true);
    intestazione(g, 3, "Sortite  =", true);
    return g;
}
// Each record of the snapshot goes first to `record` (from 1); then `conta(w, numeri, k)` takes each
// record w (from 1) that has 10eLotto numbers: its k numbers in ascending order.
template <typename Conta>
void perOgniEstrazione(const Istantanea10 &ist, const std::function<void(int)> &record, Conta &&conta)
{
    int numeri[128];
    const Maschera *e = ist.estratti.constData();
    for (qsizetype i = 0; i < ist.estratti.size(); ++i) {
        if (record)
            record(int(i + 1));
        if (e[i])
            conta(qint32(i + 1), numeri, numeriDi(e[i], numeri));
    }
}

TabellaAmbi tabellaAmbiVuota(const Istantanea10 &ist)
{
    TabellaAmbi t;
    t.totale = int(ist.estratti.size());
    t.ultimo.assign(91 * 91, 0);
    t.sortite.assign(91 * 91, 0);
    return t;
}
} // namespace

std::array<Contatori, 91> CalcolaEstratti(const Istantanea10 &ist, const std::function<void(int)> &record)
{
    // The delay of a number is kept as the usable ordinal of its last hit and worked out at a hit or
    // at the end, so a draw costs its 20 numbers only.
    std::array<Contatori, 91> c{};
    std::array<qint32, 91> ultimo{};
    qint32 u = 0;
    perOgniEstrazione(ist, record, [&](qint32, const int *numeri, int k) {
        ++u;
        for (int j = 0; j < k; ++j) {
            const int n = numeri[j];
            Contatori &x = c[size_t(n)];
            const qint32 ritardo = u - ultimo[size_t(n)] - 1;
            if (ritardo > x.Storico)
                x.Storico = ritardo;
            ultimo[size_t(n)] = u;
            ++x.Sortite;
        }
    });
    for (int n = 1; n <= 90; ++n)
        c[size_t(n)].Attuale = u - ultimo[size_t(n)];
    return c;
}

TabellaAmbi CalcolaAmbi(const Istantanea10 &ist, const std::function<void(int)> &record)
{
    TabellaAmbi t = tabellaAmbiVuota(ist);
    perOgniEstrazione(ist, record, [&](qint32 w, const int *numeri, int k) {
        for (int a = 0; a + 1 < k; ++a) {
            const int base = numeri[a] * 91;
            for (int b = a + 1; b < k; ++b) {
                t.ultimo[size_t(base + numeri[b])] = w;
                ++t.sortite[size_t(base + numeri[b])];
            }
        }
    });
    return t;
}

TabellaAmbi CalcolaAmbiCapogioco(const Istantanea10 &ist, int capogioco, const std::function<void(int)> &record)
{
    TabellaAmbi t = tabellaAmbiVuota(ist);
    const Maschera bit = (capogioco >= 1 && capogioco <= 90) ? bitNumero(capogioco) : Maschera(0);
    int numeri[128];
    const Maschera *e = ist.estratti.constData();
    for (qsizetype i = 0; i < ist.estratti.size(); ++i) {
        if (record)
            record(int(i + 1));
        if (!(e[i] & bit))
            continue;
        const int k = numeriDi(e[i] & ~bit, numeri);
        for (int j = 0; j < k; ++j) {
            const size_t x = size_t(TabellaAmbi::indice(capogioco, numeri[j]));
            t.ultimo[x] = qint32(i + 1);
            ++t.sortite[x];
        }
    }
    return t;
}

GrigliaDati grigliaEstratti(const std::array<Contatori, 91> &c)
{
    GrigliaDati g;
    g.dimensiona(92, 4, 2, 0);
    // 1000 twips a column rather than 800, so that the headers ("Estratto =") show whole.
    for (int k = 0; k < 4; ++k)
        g.larghezze[k] = 1000;
    g.larghezzaControllo = 4000 + 300;
    g.altezze[0] = 500;
    g.altezze[1] = 400;
    for (int r = 2; r < 92; ++r)
        g.altezze[r] = 300;
    g.unisciRiga[0] = true;
    for (int k = 0; k < 4; ++k) {
        CellaGriglia &t = g.cella(0, k);
        t.testo = QStringLiteral("Estratti Ritardatari");
        t.punti = 10;
        t.grassetto = true;
    }
    intestazione(g, 0, "Estratto =");
    intestazione(g, 1, "Ritardo  =");
    intestazione(g, 2, "Storico  =");
    intestazione(g, 3, "Sortite  =");
    for (int n = 1; n <= 90; ++n) {
        const int r = n + 1;
        const Contatori &x = c[size_t(n)];
        CellaGriglia &numero = g.cella(r, 0);
        numero.testo = QString::number(n);
        numero.grassetto = true;
        numero.colore = ColoreBianco;
        numero.sfondo = ColoreGrigio;
        g.cella(r, 1) = {QString::number(x.Attuale), ColoreGrigioChiaro};
        g.imposta(r, 2, testoStorico(x));
        if (storicoSuperato(x))
            g.cella(r, 2).sfondo = ColoreCiano;
        g.cella(r, 3) = {QString::number(x.Sortite), ColoreGrigioChiaro};
    }
    return g;
}

GrigliaDati grigliaAmbi(const TabellaAmbi &t)
{
    GrigliaDati g = grigliaCoppie(4007, 500, 500);
    g.unisciColonna[0] = g.unisciColonna[3] = true;
    g.imposta(0, 0, QStringLiteral(" "));
    g.imposta(1, 0, QStringLiteral(" "));
    for (int k = 0; k < 4; ++k) {
        g.cella(0, k).punti = 10;
        g.cella(0, k).grassetto = true;
        if (k > 0)
            g.imposta(0, k, QStringLiteral("Ambi Ritardatari"));
    }
    int r = 2;
    for (int a = 1; a <= 89; ++a) {
        for (int b = a + 1; b <= 90; ++b, ++r) {
            g.imposta(r, 1, QString::number(a) + QLatin1Char(' ') + QString::number(b));
            CellaGriglia &rit = g.cella(r, 2);
            rit.testo = QString::number(t.ritardo(a, b));
            rit.colore = ColoreBianco;
            rit.sfondo = ColoreGrigio;
            g.imposta(r, 3, QString::number(t.colpi(a, b)));
        }
    }
    ordinaRighe(g, 3, false); // most hits first
    for (int i = 2; i < g.righe; ++i)
        g.imposta(i, 0, QString::number(i - 1));
    return g;
}

GrigliaDati grigliaAmbiCapogioco(const TabellaAmbi &t, int capogioco)
{
    GrigliaDati g = grigliaCoppie(91, 400, 400);
    g.unisciColonna[0] = true;
    const QString c = QString::number(capogioco);
    for (int k = 0; k < 4; ++k) {
        g.cella(0, k).punti = 10;
        g.cella(0, k).grassetto = true;
        g.imposta(0, k, k == 0 ? c : QStringLiteral("Ambi Capogioco"));
    }
    CellaGriglia &capo = g.cella(1, 0);
    capo.testo = c;
    capo.grassetto = true;
    capo.punti = 16;
    capo.colore = ColoreMarrone;
    int r = 2;
    for (int x = 1; x <= 90; ++x) {
        if (x == capogioco)
            continue;
        CellaGriglia &etichetta = g.cella(r, 1);
        etichetta.testo = c + QStringLiteral("  ") + QString::number(x);
        etichetta.colore = ColoreCiano;
        etichetta.sfondo = ColoreGrigio;
        g.imposta(r, 2, QString::number(t.ritardo(capogioco, x)));
        g.imposta(r, 3, QString::number(t.colpi(capogioco, x)));
        if (++r >= g.righe)
            break;
    }
    ordinaRighe(g, 2, true); // smallest delay first
    for (int i = 2; i < g.righe; ++i)
        g.imposta(i, 0, QString::number(i - 1));
    return g;
}

QString voceSerie(const QString &testoSerie, int k)
{
    return testoSerie + QStringLiteral("    S.") + QString::number(k);
}

QVector<int> numeriVoce(const QString &voce)
{
    std::array<qint64, 21> posti{};
    int posto = 1;
    QString corsa;
    for (int p = 1; p < voce.size(); ++p) { // the first character, a blank, is never read
        if (voce.mid(p, 5) == QLatin1String("    S"))
            break;
        if (voce[p] == u' ') {
            ++posto;
            corsa.clear();
            if (posto > 20)
                break; // a 21st number is not read
            continue;
        }
        corsa += voce[p];
        // The run's leading digits, as a decimal number; a run with none reads 0.
        qint64 v = 0;
        for (int i = 0; i < corsa.size() && corsa[i].isDigit() && v < 1000000; ++i)
            v = v * 10 + corsa[i].digitValue();
        posti[size_t(posto)] = v;
    }
    QVector<int> out;
    for (int i = 1; i <= qMin(posto, 20); ++i)
        out << int(posti[size_t(i)]);
    return out;
}

SerieMaschere maschereSerie(const QVector<int> &numeri)
{
    SerieMaschere s;
    std::array<int, 91> volte{};
    for (int n : numeri) {
        if (n < 1 || n > 90)
            continue; // never among a draw's numbers
        const int livello = volte[size_t(n)]++;
        if (livello >= 20)
            continue;
        s.livelli[size_t(livello)] |= bitNumero(n);
        s.nLivelli = qMax(s.nLivelli, livello + 1);
    }
    return s;
}

QVector<ContatoriGruppo> CalcolaPersonali(const QStringList &voci, const Istantanea10 &ist,
                                          const std::function<bool(int)> &inizioSerie)
{
    QVector<ContatoriGruppo> out(voci.size());
    const Maschera *e = ist.estratti.constData();
    const qsizetype n = ist.estratti.size();
    for (int i = 0; i < voci.size(); ++i) {
        const SerieMaschere s = maschereSerie(numeriVoce(voci[i]));
        if (inizioSerie && !inizioSerie(i + 1))
            return {};
        ContatoriGruppo &g = out[i];
        for (qsizetype j = 0; j < n; ++j)
            if (e[j])
                AggiornaRitardi(g, s.conta(e[j]));
    }
    return out;
}

GrigliaDati grigliaPersonaliVuota(int n, const QString &nome)
{
    GrigliaDati g;
    const int righe = qMax(1, n) + 3;
    g.dimensiona(righe, 13, 3, 1);
    g.unisciRiga[0] = g.unisciRiga[1] = true;
    g.unisciColonna[0] = true;
    int totale = 0;
    for (int c = 0; c < 13; ++c) {
        g.larghezze[c] = c == 0 ? 600 : (c % 3 == 0 ? 750 : 700);
        totale += g.larghezze[c];
    }
    g.larghezzaControllo = totale + 360;
    g.altezze[0] = g.altezze[1] = 500;
    intestazioneRitardi(g);
    for (int c = 1; c <= 12; ++c) {
        CellaGriglia &t = g.cella(0, c);
        t.testo = nome;
        t.colore = ColoreMarrone;
        t.punti = 12;
        CellaGriglia &k = g.cella(1, c);
        k.testo = categoriaRitardo(c);
        k.punti = 10;
        CellaGriglia &h = g.cella(2, c);
        h.testo = voceRitardo(c);
        h.punti = 8;
    }
    for (int r = 3; r < righe; ++r) {
        g.altezze[r] = 300;
        CellaGriglia &l = g.cella(r, 0);
        l.testo = QStringLiteral("S. ") + QString::number(r - 2);
        l.punti = 8;
        for (int c : {4, 5, 6, 10, 11, 12})
            g.cella(r, c).sfondo = ColoreGrigioChiaro;
    }
    return g;
}

void riempiGrigliaPersonali(GrigliaDati &g, const QVector<ContatoriGruppo> &contatori)
{
    for (int i = 0; i < contatori.size() && 3 + i < g.righe; ++i)
        scriviRitardi(g, 3 + i, contatori[i]);
}
