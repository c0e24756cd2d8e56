#include "systems/ColonneSviluppate.h"
#include "core/Cp1252.h"
#include <bit>

ColonneSviluppate::ColonneSviluppate(const std::vector<int> &elementi)
{
    m_n = int(elementi.size());
    for (int p = 0; p < m_n && p < 32; ++p)
        m_numeroDelBit[m_n - 1 - p] = elementi[p];
}

void ColonneSviluppate::aggiungiColonna(const std::array<int, 10> &colonna)
{
    std::array<std::uint8_t, 10> c{};
    for (int i = 0; i < 10; ++i)
        c[i] = std::uint8_t(colonna[i]);
    m_colonne.push_back(c);
}

void ColonneSviluppate::riserva(std::size_t colonne) { m_maschere.reserve(colonne); }

std::uint32_t *ColonneSviluppate::apriMaschere(std::size_t massimo)
{
    m_maschereAperte = m_maschere.size();
    m_maschere.resize(m_maschereAperte + massimo);
    return m_maschere.data() + m_maschereAperte;
}

void ColonneSviluppate::chiudiMaschere(std::size_t quante) { m_maschere.resize(m_maschereAperte + quante); }

void ColonneSviluppate::compatta()
{
    if (m_maschere.size() < m_maschere.capacity() / 2)
        m_maschere.shrink_to_fit();
}

int ColonneSviluppate::righe() const { return m_conIndice ? int(m_indice.size()) : colonneGenerate(); }

ColonneSviluppate::Sorgente ColonneSviluppate::sorgente(int i) const
{
    Sorgente s;
    if (i < 0 || i >= righe())
        return s;
    if (!m_conIndice)
        s.generata = i;
    else if (m_indice[i] >= 0)
        s.generata = m_indice[i];
    else
        s.testo = -1 - m_indice[i];
    return s;
}

bool ColonneSviluppate::modificata(int i) const { return sorgente(i).testo >= 0; }

std::array<int, 10> ColonneSviluppate::colonna(int g) const
{
    std::array<int, 10> c{};
    if (g < 0 || g >= colonneGenerate())
        return c;
    if (g < int(m_maschere.size())) {
        std::uint32_t m = m_maschere[g];
        for (int k = 0; k < 10 && m; ++k) {
            const int b = 31 - std::countl_zero(m);
            c[k] = m_numeroDelBit[b];
            m ^= std::uint32_t(1) << b;
        }
    } else {
        const auto &b = m_colonne[g - m_maschere.size()];
        for (int k = 0; k < 10; ++k)
            c[k] = b[k];
    }
    return c;
}

static char *scriviNumero(char *p, unsigned v)
{
    char tmp[12];
    int n = 0;
    do {
        tmp[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    while (n)
        *p++ = tmp[--n];
    return p;
}

int ColonneSviluppate::scriviGenerata(int g, char *buf) const
{
    char *p = scriviNumero(buf, unsigned(g + 1));
    *p++ = '\t';
    *p++ = '>';
    *p++ = ' ';
    *p++ = ' ';
    *p++ = ' ';
    const std::array<int, 10> c = colonna(g);
    for (int k = 0; k < 10; ++k) {
        if (k)
            *p++ = '-';
        p = scriviNumero(p, unsigned(c[k]));
    }
    return int(p - buf);
}

QString ColonneSviluppate::riga(int i) const
{
    const Sorgente s = sorgente(i);
    if (s.testo >= 0)
        return m_testi[s.testo];
    if (s.generata < 0)
        return QString();
    char buf[96];
    return QString::fromLatin1(buf, scriviGenerata(s.generata, buf));
}

void ColonneSviluppate::aggiungiRigaA(int i, QByteArray &out) const
{
    const Sorgente s = sorgente(i);
    if (s.testo >= 0) {
        out += Cp1252::codifica(m_testi[s.testo]);
    } else if (s.generata >= 0) {
        char buf[96];
        out.append(buf, scriviGenerata(s.generata, buf));
    }
}

void ColonneSviluppate::costruisciIndice()
{
    if (m_conIndice)
        return;
    const int n = colonneGenerate();
    m_indice.resize(std::size_t(n));
    for (int g = 0; g < n; ++g)
        m_indice[std::size_t(g)] = g;
    m_conIndice = true;
}

void ColonneSviluppate::impostaRiga(int i, const QString &testo)
{
    if (i < 0 || i >= righe())
        return;
    costruisciIndice();
    const Sorgente s = sorgente(i);
    if (s.testo >= 0) {
        m_testi[std::size_t(s.testo)] = testo;
        return;
    }
    m_testi.push_back(testo);
    m_indice[std::size_t(i)] = -std::int32_t(m_testi.size());
}

void ColonneSviluppate::inserisciRighe(int i, const QStringList &testi)
{
    if (i < 0 || i > righe() || testi.isEmpty())
        return;
    costruisciIndice();
    std::vector<std::int32_t> nuove;
    nuove.reserve(std::size_t(testi.size()));
    for (const QString &t : testi) {
        m_testi.push_back(t);
        nuove.push_back(-std::int32_t(m_testi.size()));
    }
    m_indice.insert(m_indice.begin() + i, nuove.begin(), nuove.end());
}

void ColonneSviluppate::rimuoviRighe(int i, int quante)
{
    if (i < 0 || quante <= 0 || i + quante > righe())
        return;
    costruisciIndice();
    m_indice.erase(m_indice.begin() + i, m_indice.begin() + i + quante);
}

QString ColonneSviluppate::testo() const
{
    QString t;
    for (int i = 0; i < righe(); ++i)
        t += riga(i) + QStringLiteral("\r\n");
    return t;
}

void ColonneSviluppate::impostaTesto(const QString &testo)
{
    m_maschere.clear();
    m_colonne.clear();
    m_testi.clear();
    m_indice.clear();
    m_conIndice = true;
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList righe = t.split(QLatin1Char('\n'));
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast(); // the line end of the last line
    for (const QString &r : righe) {
        m_testi.push_back(r);
        m_indice.push_back(-std::int32_t(m_testi.size()));
    }
}

std::size_t ColonneSviluppate::byteOccupati() const
{
    std::size_t b = m_maschere.capacity() * sizeof(std::uint32_t) + m_colonne.capacity() * 10 +
                    m_indice.capacity() * sizeof(std::int32_t);
    for (const QString &t : m_testi)
        b += sizeof(QString) + std::size_t(t.capacity()) * 2;
    return b;
}
