#include "systems/Condizioni.h"
#include <algorithm>
#include <limits>

qint64 ValoreTesto(const QString &testo)
{
    constexpr qint64 limite = std::numeric_limits<qint32>::max();
    qint64 v = 0;
    for (QChar c : testo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = std::min(limite, v * 10 + (c.unicode() - '0'));
    }
    return v;
}

void StatoCondizioni::AzzeraGrupeFis()
{
    CondizioneFisse = CondizionePariDispari = CondizioneConsecutivi = CondizioneGruppi = false;
    PariDispariAmmessi.fill(false);
    ConsecutiviAmmessi.fill(false);
    Fisse.fill(0);
    for (QString &d : DefinizioneGruppo)
        d.clear();
    MinGruppo.fill(0);
    MaxGruppo.fill(0);
    QuantitaGruppi = 0;
}

void StatoCondizioni::AzzeraConePari()
{
    PariDispariAmmessi.fill(false);
    ConsecutiviAmmessi.fill(false);
}

void StatoCondizioni::SalvaPresenze(const QStringList &correnti, bool attiva)
{
    Fisse.fill(0);
    if (correnti.isEmpty()) {
        CondizioneFisse = false;
        return;
    }
    // The dialog offers at most the chosen numbers; slots beyond 90 do not exist.
    for (int k = 1; k <= std::min<qsizetype>(90, correnti.size()); ++k)
        Fisse[k] = int(ValoreTesto(correnti.at(k - 1)));
    CondizioneFisse = attiva;
}

template <std::size_t N>
static bool salvaConteggi(std::array<bool, N> &ammessi, const QStringList &correnti, const QStringList &scelte, bool attiva)
{
    ammessi.fill(false);
    if (correnti.isEmpty())
        return false;
    for (const QString &voce : correnti)
        for (std::size_t p = 0; p < N && p < std::size_t(scelte.size()); ++p)
            if (scelte.at(qsizetype(p)) == voce)
                ammessi[p] = true;
    return attiva;
}

void StatoCondizioni::SalvaPariDispari(const QStringList &correnti, const QStringList &scelte, bool attiva)
{
    CondizionePariDispari = salvaConteggi(PariDispariAmmessi, correnti, scelte, attiva);
}

void StatoCondizioni::SalvaConsecutivi(const QStringList &correnti, const QStringList &scelte, bool attiva)
{
    CondizioneConsecutivi = salvaConteggi(ConsecutiviAmmessi, correnti, scelte, attiva);
}

void StatoCondizioni::SalvaGruppi(int quantita, const QStringList &definizioni, const QStringList &minimi,
                                  const QStringList &massimi, bool attiva)
{
    for (QString &d : DefinizioneGruppo)
        d.clear();
    MinGruppo.fill(0);
    MaxGruppo.fill(0);
    QuantitaGruppi = 0;
    if (quantita <= 0) {
        CondizioneGruppi = false;
        return;
    }
    QuantitaGruppi = std::min(quantita, MassimoGruppi);
    for (int g = 1; g <= QuantitaGruppi; ++g) {
        DefinizioneGruppo[g] = definizioni.value(g - 1);
        MinGruppo[g] = ValoreTesto(minimi.value(g - 1));
        MaxGruppo[g] = ValoreTesto(massimi.value(g - 1));
    }
    CondizioneGruppi = attiva;
}

bool AnalizzaGruppo(const QString &definizione, std::vector<int> &numeri)
{
    numeri.clear();
    QString token;
    auto chiudi = [&]() -> bool {
        if (token.isEmpty())
            return true;
        const qint64 v = ValoreTesto(token);
        if (v > 255)
            return false; // the test's slots are 8-bit
        numeri.back() = int(v);
        return true;
    };
    for (QChar c : definizione) {
        if (c == QLatin1Char('-')) {
            if (!chiudi())
                return false;
            token.clear();
            if (numeri.size() == MassimoNumeriGruppo)
                return false;
            numeri.push_back(0);
        } else {
            if (numeri.empty())
                return false; // a number before the first hyphen has no slot
            token.append(c);
        }
    }
    return chiudi();
}

QStringList VociFisse(const StatoCondizioni &s)
{
    QStringList v;
    if (!s.CondizioneFisse)
        return v;
    for (int k = 1; k <= 90; ++k)
        if (s.Fisse[k] != 0)
            v << QString::number(s.Fisse[k]);
    return v;
}

QStringList VociPariDispari(const StatoCondizioni &s)
{
    QStringList v;
    if (!s.CondizionePariDispari)
        return v;
    for (int e = 0; e <= 10; ++e)
        if (s.PariDispariAmmessi[e])
            v << QStringLiteral("%1 - %2").arg(e).arg(10 - e);
    return v;
}

QStringList VociConsecutivi(const StatoCondizioni &s)
{
    QStringList v;
    if (!s.CondizioneConsecutivi)
        return v;
    for (int c = 0; c <= 9; ++c)
        if (s.ConsecutiviAmmessi[c])
            v << QString::number(c);
    return v;
}

QStringList RigheGruppi(const StatoCondizioni &s)
{
    QStringList v;
    if (!s.CondizioneGruppi)
        return v;
    for (int g = 1; g <= std::min(s.QuantitaGruppi, MassimoGruppi); ++g)
        v << QStringLiteral("Gr_%1  Punti: %2 - %3").arg(g).arg(s.MinGruppo[g]).arg(s.MaxGruppo[g]);
    return v;
}

std::array<QString, MassimoGruppi + 1> MemoCondizioni(const StatoCondizioni &s)
{
    std::array<QString, MassimoGruppi + 1> memo;
    if (s.CondizioneGruppi && s.QuantitaGruppi > 0)
        for (int g = 1; g <= std::min(s.QuantitaGruppi, MassimoGruppi); ++g)
            memo[g] = s.DefinizioneGruppo[g];
    return memo;
}

QString TestoRigaGruppo(const QString &rigaList4, int riga, const std::array<QString, MassimoGruppi + 1> &memo)
{
    const int g = riga + 1;
    return rigaList4 + QStringLiteral(" -----> ") + (g >= 1 && g <= MassimoGruppi ? memo[g] : QString());
}

bool FiltroCompilato::compila(const StatoCondizioni &s, const std::vector<int> &elementi, int *gruppoErrato)
{
    *this = FiltroCompilato();
    if (gruppoErrato)
        *gruppoErrato = 0;
    m_n = int(elementi.size());
    if (m_n > 30)
        return false; // a column mask holds 30 positions
    // Positions holding each value (a verified list has no repeats, but nothing relies on it).
    std::array<std::uint32_t, 256> mascheraDi{};
    for (int p = 0; p < m_n; ++p)
        if (elementi[p] >= 0 && elementi[p] <= 255)
            mascheraDi[elementi[p]] |= bitPosizione(p, m_n);
    auto maschera = [&](qint64 v) { return v >= 0 && v <= 255 ? mascheraDi[v] : 0u; };

    if (s.CondizioneFisse) {
        for (int k = 1; k <= 90; ++k)
            if (s.Fisse[k] > 0)
                m_numeriFissi.push_back(s.Fisse[k]);
        if (!m_numeriFissi.empty()) {
            m_attivi |= Fisse;
            for (int v : m_numeriFissi) {
                const std::uint32_t m = maschera(v);
                if (m == 0)
                    m_fisseImpossibili = true;
                m_fisse |= m;
            }
            if (m_fisseImpossibili)
                m_fisse |= 1u << 31; // never in a column: nothing passes
        }
    }
    if (s.CondizionePariDispari) {
        m_attivi |= Pari;
        for (int p = 0; p < m_n; ++p)
            if (elementi[p] % 2 == 0)
                m_pari |= bitPosizione(p, m_n);
        for (int e = 0; e <= 10; ++e)
            if (s.PariDispariAmmessi[e])
                m_pariAmmessi |= 1u << e;
    }
    if (s.CondizioneConsecutivi) {
        m_attivi |= Consecutivi;
        for (int c = 0; c <= 9; ++c)
            if (s.ConsecutiviAmmessi[c])
                m_consAmmessi |= 1u << c;
        for (int p = 0; p < m_n; ++p) {
            const std::uint32_t succ = maschera(qint64(elementi[p]) + 1);
            if (!succ)
                continue;
            m_coppieGeneriche.push_back({bitPosizione(p, m_n), succ});
            if (succ == (bitPosizione(p, m_n) >> 1))
                m_coppie |= bitPosizione(p, m_n);
            else
                m_consecutiviAdiacenti = false;
        }
    }
    if (s.CondizioneGruppi && s.QuantitaGruppi > 0) {
        m_attivi |= Gruppi;
        for (int g = 1; g <= std::min(s.QuantitaGruppi, MassimoGruppi); ++g) {
            Gruppo gr;
            if (!AnalizzaGruppo(s.DefinizioneGruppo[g], gr.numeri)) {
                if (gruppoErrato)
                    *gruppoErrato = g;
                m_attivi = 0;
                m_gruppi.clear();
                return false;
            }
            gr.minimo = s.MinGruppo[g];
            gr.massimo = s.MaxGruppo[g];
            // A number listed k times in the group counts k hits: one mask per level of repetition.
            std::array<int, 32> volte{};
            for (int v : gr.numeri)
                for (int p = 0; p < m_n; ++p)
                    if (maschera(v) & bitPosizione(p, m_n))
                        ++volte[p];
            for (int livello = 1;; ++livello) {
                std::uint32_t m = 0;
                for (int p = 0; p < m_n; ++p)
                    if (volte[p] >= livello)
                        m |= bitPosizione(p, m_n);
                if (!m)
                    break;
                gr.livelli.push_back(m);
            }
            m_gruppi.push_back(std::move(gr));
        }
        for (std::size_t i = 0; i < m_gruppi.size(); ++i) {
            const Gruppo &gr = m_gruppi[i];
            if (gr.livelli.size() > 1) {
                m_gruppiMultipli.push_back(i);
                continue;
            }
            const std::uint32_t maschera = gr.livelli.empty() ? 0u : gr.livelli[0];
            const qint64 massimoPossibile = std::min(10, std::popcount(maschera));
            const qint64 minimo = std::max<qint64>(0, gr.minimo);
            const qint64 massimo = std::min(massimoPossibile, gr.massimo);
            if (minimo > massimo)
                m_gruppiImpossibili = true;
            else if (minimo > 0 || massimo < massimoPossibile)
                m_gruppiSemplici.push_back({maschera, int(minimo), unsigned(massimo - minimo)});
        }
    }
    return true;
}

bool FiltroCompilato::passaColonna(const std::array<int, 10> &colonna) const
{
    if (m_attivi & Fisse) {
        std::size_t c = 0;
        for (int x : colonna)
            for (int f : m_numeriFissi)
                c += (x == f);
        if (c != m_numeriFissi.size())
            return false;
    }
    if (m_attivi & Pari) {
        int e = 0;
        for (int x : colonna)
            e += (x % 2 == 0);
        if (!((m_pariAmmessi >> e) & 1u))
            return false;
    }
    if (m_attivi & Consecutivi) {
        int c = 0;
        for (int a : colonna)
            for (int b : colonna)
                c += (a == b + 1);
        if (c > 9 || !((m_consAmmessi >> c) & 1u))
            return false;
    }
    if (m_attivi & Gruppi) {
        for (const Gruppo &g : m_gruppi) {
            qint64 h = 0;
            for (int x : colonna)
                for (int v : g.numeri)
                    h += (v == x);
            if (h < g.minimo || h > g.massimo)
                return false;
        }
    }
    return true;
}
