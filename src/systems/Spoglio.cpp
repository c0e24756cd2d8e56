#include "systems/Spoglio.h"
#include "stats10/Estratti10.h"
#include <QFile>

// ---- Drawn numbers ----

SortitiSpoglio::Esito SortitiSpoglio::alterna(int numero)
{
    if (numero < 1 || numero > 90)
        return Esito::Rifiutato;
    if (!m_flag[numero]) {
        if (m_quantita >= Massimo)
            return Esito::Rifiutato;
        ++m_quantita;
        m_flag[numero] = true;
        m_lista += QString::number(numero) + QLatin1Char(' ');
        return Esito::Aggiunto;
    }
    m_flag[numero] = false;
    --m_quantita;
    EliminaElementi2(numero);
    return Esito::Tolto;
}

void SortitiSpoglio::EliminaElementi2(int eliminato)
{
    // The rest in ascending order.
    QString nuova;
    for (int v = 1; v <= 90; ++v)
        if (v != eliminato && m_flag[v])
            nuova += QString::number(v) + QLatin1Char(' ');
    m_lista = nuova;
}

void SortitiSpoglio::deseleziona()
{
    m_flag.fill(false);
    m_quantita = 0;
    m_lista.clear();
}

bool SortitiSpoglio::carica(const std::array<quint8, 20> &numeri)
{
    std::array<bool, 91> visti{};
    for (quint8 n : numeri) {
        if (n < 1 || n > 90 || visti[n])
            return false;
        visti[n] = true;
    }
    deseleziona();
    for (quint8 n : numeri) {
        m_flag[n] = true;
        ++m_quantita;
        m_lista += QString::number(n) + QLatin1Char(' ');
    }
    return true;
}

double GeneratoreCasuale::prossimo()
{
    // xorshift64*: the top 53 bits as a fraction in [0, 1).
    m_stato ^= m_stato >> 12;
    m_stato ^= m_stato << 25;
    m_stato ^= m_stato >> 27;
    const std::uint64_t v = m_stato * 0x2545F4914F6CDD1DULL;
    return double(v >> 11) * (1.0 / 9007199254740992.0);
}

void GeneratoreCasuale::riparti() { m_stato = 0x2545F4914F6CDD1DULL; }

GeneratoreCasuale &Casuale()
{
    static GeneratoreCasuale g;
    return g;
}

std::array<quint8, 20> ColonnaCasuale(GeneratoreCasuale &g)
{
    std::array<quint8, 20> c{};
    for (;;) {
        Maschera visti = 0;
        bool ripetuto = false;
        for (quint8 &n : c) {
            n = quint8(int(90 * g.prossimo() + 1));
            if (visti & bitNumero(n))
                ripetuto = true;
            visti |= bitNumero(n);
        }
        if (!ripetuto)
            return c;
    }
}

std::optional<std::array<quint8, 20>> ColonnaDaArchivio(const RecordEstrazione &r)
{
    Estratti10 e;
    if (!CalcolaEstratti10eLotto(r, e))
        return std::nullopt;
    return e.numeri;
}

LetturaSortiti LeggiSortiti(const QString &lista)
{
    LetturaSortiti l;
    // Split at the blanks; the trailing blank belongs to no number.
    const QString corpo = lista.isEmpty() ? lista : lista.left(lista.size() - 1);
    if (corpo.trimmed().isEmpty())
        return l;
    for (const QString &t : corpo.split(QLatin1Char(' '))) {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || n < 1 || n > 90 || (l.maschera & bitNumero(n)) || l.numeri.size() >= SortitiSpoglio::Massimo) {
            l.numeri.clear();
            l.maschera = 0;
            return l;
        }
        l.numeri.append(n);
        l.maschera |= bitNumero(n);
    }
    l.valida = true;
    return l;
}

int CategoriaSpoglio(int punti)
{
    if (punti == 0)
        return 0;
    if (punti >= 5 && punti <= 10)
        return punti - 4;
    return -1;
}

QString TestoCategoria(int categoria)
{
    return QStringLiteral("Punti %1 ").arg(PuntiCategoria[categoria]);
}

QString RigaVincente(int categoria, qint64 schedina)
{
    return QLatin1Char('\t') + TestoCategoria(categoria) + QStringLiteral("      Schedina N° ") + QString::number(schedina);
}

ColonnaLetta LeggiColonna(const QByteArray &riga)
{
    ColonnaLetta c;
    const qsizetype inizio = riga.indexOf('>');
    if (inizio < 0) {
        c.esito = ColonnaLetta::SenzaColonna;
        return c;
    }
    // Slot by slot, "-" moving to the next: blanks skipped, then the leading digits of the piece
    // (a piece without them counts 0). Anything placed past the tenth slot makes the line no column.
    std::array<int, 11> valori{};
    int slot = 1;
    bool finito = false;
    for (qsizetype i = inizio + 1; i < riga.size(); ++i) {
        const char ch = riga.at(i);
        if (ch == '>')
            continue;
        if (ch == '-') {
            ++slot;
            finito = false;
            continue;
        }
        if (slot > 10) {
            c.esito = ColonnaLetta::NonConforme;
            return c;
        }
        c.quanti = slot;
        if (ch == ' ' || finito)
            continue;
        if (ch >= '0' && ch <= '9') {
            valori[slot] = valori[slot] * 10 + (ch - '0');
            if (valori[slot] > 255) {
                c.esito = ColonnaLetta::NonConforme;
                return c;
            }
        } else {
            finito = true;
        }
    }
    for (int i = 1; i <= 10; ++i)
        if (valori[i] >= 1 && valori[i] <= 90)
            c.maschera |= bitNumero(valori[i]);
    return c;
}

QVector<int> Indovinati(const QVector<int> &sortiti, const QVector<int> &scelti)
{
    QVector<int> v;
    for (int s : sortiti)
        for (int e : scelti)
            if (s == e)
                v.append(s);
    return v;
}

RisultatoSpoglio SpoglioSviluppo(const QString &percorso, Maschera sortiti, const GanciSpoglio &ganci)
{
    RisultatoSpoglio r;
    const bool letto = LeggiFileLavoroRighe(percorso, [&](const QByteArray &riga) {
        ++r.righe;
        if (ganci.progresso && r.righe % 256 == 255)
            ganci.progresso(r.righe);
        if (ganci.interrompi && *ganci.interrompi) {
            r.esito = RisultatoSpoglio::Interrotto;
            return false;
        }
        if (ganci.eventi)
            ganci.eventi();
        const ColonnaLetta c = LeggiColonna(riga);
        if (c.esito == ColonnaLetta::NonConforme) {
            r.esito = RisultatoSpoglio::Errore;
            return false;
        }
        if (c.esito == ColonnaLetta::SenzaColonna)
            return true;
        const int k = CategoriaSpoglio(contaBit(c.maschera & sortiti));
        if (k >= 0) {
            ++r.conteggi[k];
            if (ganci.vincente)
                ganci.vincente(RigaVincente(k, r.righe));
        }
        return true;
    });
    if (!letto)
        r.esito = RisultatoSpoglio::Errore;
    QFile::remove(percorso);
    return r;
}

bool LeggiFileLavoroRighe(const QString &percorso, const std::function<bool(const QByteArray &)> &perRiga)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // In blocks: a development can hold millions of lines.
    QByteArray resto;
    bool cr = false;
    for (;;) {
        const QByteArray blocco = f.read(1 << 20);
        if (blocco.isEmpty())
            break;
        qsizetype inizio = 0;
        for (qsizetype i = 0; i < blocco.size(); ++i) {
            const char ch = blocco.at(i);
            if (ch == '\n' && cr && i == inizio) { // the LF of a CR LF split across blocks or lines
                inizio = i + 1;
                cr = false;
                continue;
            }
            cr = false;
            if (ch == '\r' || ch == '\n') {
                resto.append(blocco.constData() + inizio, i - inizio);
                if (!perRiga(resto))
                    return true;
                resto.clear();
                cr = ch == '\r';
                inizio = i + 1;
            }
        }
        resto.append(blocco.constData() + inizio, blocco.size() - inizio);
    }
    if (!resto.isEmpty())
        perRiga(resto);
    return f.error() == QFileDevice::NoError;
}

// ---- Archive ----

QString RigaSpoglioArchivio::testoColonna() const
{
    QString t;
    for (quint8 n : colonna)
        t += QString::number(n) + QLatin1Char('-');
    return t;
}

QString RigaSpoglioArchivio::data() const
{
    return QStringLiteral("%1/%2/%3").arg(dati.Giorno).arg(dati.Mese).arg(dati.Anno);
}

bool LeggiColonneFile(const QString &percorso, QVector<Maschera> &colonne)
{
    colonne.clear();
    bool conforme = true;
    const bool letto = LeggiFileLavoroRighe(percorso, [&](const QByteArray &riga) {
        const ColonnaLetta c = LeggiColonna(riga);
        if (c.esito == ColonnaLetta::NonConforme) {
            conforme = false;
            return false;
        }
        if (c.esito == ColonnaLetta::Colonna)
            colonne.append(c.maschera);
        return true;
    });
    return letto && conforme;
}

RisultatoSpoglioArchivio SpoglioArchivio(const QVector<RecordEstrazione> &estrazioni, qint32 prima,
                                         const QVector<int> &scelti, const QVector<Maschera> &colonne,
                                         const GanciSpoglioArchivio &ganci)
{
    RisultatoSpoglioArchivio r;
    const Maschera pronostico = mascheraDi(scelti.begin(), scelti.end());
    int fatte = 0;
    for (int i = 0; i < estrazioni.size(); ++i) {
        const qint32 n = prima + i;
        const RecordEstrazione &d = estrazioni[i];
        Estratti10 e;
        if (!CalcolaEstratti10eLotto(d, e))
            continue;
        RigaSpoglioArchivio riga;
        riga.estrazione = n;
        riga.dati = d;
        riga.colonna = e.numeri;
        for (Maschera m : colonne) {
            const int k = CategoriaSpoglio(contaBit(m & e.maschera));
            if (k >= 0)
                ++riga.sviluppo[k];
        }
        if (ganci.interrompi && *ganci.interrompi) {
            r.interrotto = true;
            return r;
        }
        // Every chosen number counts, up to 30: above 10 hits is no class.
        const int k = CategoriaSpoglio(contaBit(pronostico & e.maschera));
        if (k >= 0)
            riga.pronostico[k] = 1;
        r.righe.prepend(riga);
        ++fatte;
        if (ganci.progresso)
            ganci.progresso(fatte);
        if (ganci.eventi)
            ganci.eventi();
    }
    return r;
}
