#include "slips/ModelloSchedina.h"
#include "core/Stato.h"
#include "ui/Stampante.h"
#include <Qt>
#include <algorithm>
#include <cmath>

namespace schedina {

long long ArrotondaPari(double v)
{
    const double basso = std::floor(v);
    const double resto = v - basso;
    if (resto > 0.5)
        return static_cast<long long>(basso) + 1;
    if (resto < 0.5)
        return static_cast<long long>(basso);
    const auto b = static_cast<long long>(basso);
    return (b % 2 == 0) ? b : b + 1;
}

int DiametroSchermo(double M) { return static_cast<int>(std::max<long long>(1, ArrotondaPari(M / 2.0))); }
int DiametroStampa(double M) { return static_cast<int>(std::max<long long>(1, ArrotondaPari(3.0 * M))); }

std::optional<QPointF> CentroCasella(int n)
{
    if (n < 1 || n > 90)
        return std::nullopt;
    const int c = (n - 1) % 15;
    const int r = 1 + (n - 1) / 15;
    return QPointF(0.68 + 0.615 * c, 1.58 + 0.444 * r);
}

const QVector<QVector<Casella>> &CaselleSchedina()
{
    static const QVector<QVector<Casella>> righe = [] {
        const auto fila = [](const Fila &f) {
            QVector<Casella> r;
            for (int i = 0; i < f.quante; ++i)
                r.append(Casella{QPointF(f.x0 + f.passo * i, f.y), f.passo - 0.12, AltezzaCasella});
            return r;
        };
        QVector<QVector<Casella>> t{fila(FilaQuanti)};
        for (int n = 1; n <= 90; ++n) {
            if ((n - 1) % 15 == 0)
                t.append(QVector<Casella>());
            t.last().append(Casella{*CentroCasella(n), LarghezzaNumero, AltezzaCasella});
        }
        t << fila(FilaImporto) << fila(FilaEstrazioni) << fila(FilaOpzioni);
        return t;
    }();
    return righe;
}

std::optional<std::pair<int, int>> CasellaDopoTasto(int riga, int colonna, int tasto)
{
    const auto &t = CaselleSchedina();
    if (riga < 0 || riga >= t.size() || colonna < 0 || colonna >= t[riga].size())
        return std::nullopt;
    const int ultima = int(t[riga].size()) - 1;
    const auto versoRiga = [&](int r) {
        const double x = t[riga][colonna].centro.x();
        int migliore = 0;
        for (int c = 1; c < t[r].size(); ++c)
            if (std::abs(t[r][c].centro.x() - x) < std::abs(t[r][migliore].centro.x() - x))
                migliore = c;
        return std::pair{r, migliore};
    };
    switch (tasto) {
    case Qt::Key_Left: return std::pair{riga, std::max(0, colonna - 1)};
    case Qt::Key_Right: return std::pair{riga, std::min(ultima, colonna + 1)};
    case Qt::Key_Home: return std::pair{riga, 0};
    case Qt::Key_End: return std::pair{riga, ultima};
    case Qt::Key_Up: return riga > 0 ? versoRiga(riga - 1) : std::pair{riga, colonna};
    case Qt::Key_Down: return riga + 1 < t.size() ? versoRiga(riga + 1) : std::pair{riga, colonna};
    default: return std::nullopt;
    }
}

double PrecisioneSingola(double v)
{
    volatile float f = static_cast<float>(v);
    return f;
}

QPointF PosizioneStampa(double x, double y, const Parametri &p)
{
    return QPointF(PrecisioneSingola(p.FX * x + p.FX * p.L), PrecisioneSingola(p.FY * y + p.FY * p.T));
}

double ValoreTesto(const QString &testo)
{
    const QString t = QString(testo).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool cifre = false, punto = false;
    int fine = i;
    for (; fine < t.size(); ++fine) {
        const QChar ch = t[fine];
        if (ch.isDigit() && ch.unicode() < 128)
            cifre = true;
        else if (ch == QLatin1Char('.') && !punto)
            punto = true;
        else
            break;
    }
    if (!cifre)
        return 0;
    return t.left(fine).toDouble();
}

Parametri ParametriSistema()
{
    Parametri p;
    p.FX = 565;
    p.FY = 569;
    p.M = ValoreTesto(App().DimensioneMarcatore);
    p.L = App().MargineSinistro / 100.0;
    p.T = ValoreTesto(App().MargineSuperiore) / 100.0;
    return p;
}

QVector<int> NumeriDaTesto(const QString &testo)
{
    QVector<int> out;
    const int limite = std::min<int>(testo.size(), 254);
    int valore = 0;
    bool inCorso = false;
    auto chiudi = [&] {
        if (inCorso)
            out << valore;
        inCorso = false;
        valore = 0;
    };
    int i = 0;
    for (; i < limite && out.size() < 90; ++i) {
        const QChar ch = testo[i];
        if (ch == QLatin1Char('R') || ch == QLatin1Char('S'))
            break;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            inCorso = true;
            valore = std::min(valore * 10 + (ch.unicode() - '0'), 100000); // anything above 90 marks nothing
        } else {
            chiudi();
        }
    }
    // A run cut by the 254-character limit is not a number of the text: drop it.
    const bool tagliata = inCorso && i == limite && limite < testo.size() && testo[limite].isDigit();
    if (!tagliata && out.size() < 90)
        chiudi();
    return out;
}

} // namespace schedina

void ModelloSchedina::Trova_yPos()
{
    if (const auto c = schedina::CentroCasella(NumeroCorrente))
        PosizioneY = c->y();
}

void ModelloSchedina::Trova_xPos()
{
    if (const auto c = schedina::CentroCasella(NumeroCorrente))
        PosizioneX = c->x();
}

bool ModelloSchedina::AggiungiMarca()
{
    if (Quantita >= schedina::Capacita)
        return false;
    ++Quantita;
    PuntoX[Quantita] = PosizioneX;
    PuntoY[Quantita] = PosizioneY;
    return true;
}

bool ModelloSchedina::MarcaNumero(int n)
{
    if (n < 1 || n > 90)
        return false;
    NumeroCorrente = static_cast<qint16>(n);
    Trova_yPos();
    Trova_xPos();
    return AggiungiMarca();
}

bool ModelloSchedina::ClickUrna(int i)
{
    if (i < 0 || i >= 90)
        return false;
    if (StatoUrna[i] == -1) {
        StatoUrna[i] = 0;
        return false;
    }
    StatoUrna[i] = -1;
    NumeroUrna = static_cast<qint16>(i + 1);
    bool marcato = false;
    if (NumeroUrna != 0)
        marcato = MarcaNumero(NumeroUrna);
    NumeroUrna = 0;
    return marcato;
}

void ModelloSchedina::CancellaMarche()
{
    Quantita = 0;
    PuntoX.fill(0);
    PuntoY.fill(0);
}

void ModelloSchedina::AzzeraUrna()
{
    StatoUrna.fill(0);
    NumeroUrna = 0;
}

bool ModelloSchedina::HaMarcaConX() const
{
    for (int i = 1; i <= schedina::Capacita; ++i)
        if (PuntoX[i] > 0)
            return true;
    return false;
}

bool ModelloSchedina::StampaPunti(SuperficieStampa &s, const schedina::Parametri &p) const
{
    const int d = schedina::DiametroStampa(p.M);
    for (int i = 1; i <= schedina::Capacita; ++i) {
        if (PuntoY[i] == 0)
            continue;
        const QPointF q = schedina::PosizioneStampa(PuntoX[i], PuntoY[i], p);
        s.CurrentX = q.x();
        s.CurrentY = q.y();
        if (!s.punto(q.x(), q.y(), d))
            return false;
    }
    return true;
}

bool ModelloSchedina::StampaTutto(SuperficieStampa &s, const schedina::Parametri &p) const
{
    return StampaPunti(s, p) && s.fine();
}

bool ModelloSchedina::StampaTuttoS(SuperficieStampa &s, const schedina::Parametri &p, int indiceLista) const
{
    s.CurrentX = 0;
    s.CurrentY = 567;
    const int numero = indiceLista != 0 ? indiceLista : s.numeroPagina();
    return s.stampaRiga(QStringLiteral(" %1").arg(numero)) && StampaPunti(s, p);
}
