#include "stats10/Evidenziazione.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include "stats10/Formazioni.h"
#include <QFile>
#include <QtEndian>
#include <cmath>

QStringList vociElementi()
{
    QStringList v{QStringLiteral("Elemento")};
    for (int n = 1; n <= 90; ++n)
        v << QString::number(n);
    return v;
}

Maschera mascheraElemento(int indice)
{
    return indice >= 1 && indice <= 90 ? bitNumero(indice) : Maschera(0);
}

QStringList vociFormazioni()
{
    QStringList v{QStringLiteral("Combinazioni")};
    for (int r = 1; r <= 8; ++r)
        v << QStringLiteral("Radicale %1").arg(r);
    v << QStringLiteral("Gemelli");
    for (int d = 0; d <= 8; ++d)
        v << QStringLiteral("Decina %1").arg(d);
    for (int f = 1; f <= 9; ++f)
        v << QStringLiteral("Figura %1").arg(f);
    for (int c = 1; c <= 10; ++c)
        v << QStringLiteral("Cadenza %1").arg(c % 10);
    for (int k = 1; k <= 10; ++k)
        v << QStringLiteral("Controfigura %1").arg(k);
    v << QStringLiteral("Pari") << QStringLiteral("Dispari") << QStringLiteral("da 1 a 30")
      << QStringLiteral("da 31 a 60") << QStringLiteral("da 61 a 90");
    return v;
}

Maschera mascheraVoceFormazione(int p)
{
    if (p >= 1 && p <= 8)
        return mascheraFormazione(TipoFormazione::Radicale, p);
    if (p == 9)
        return mascheraFormazione(TipoFormazione::Gemelli);
    if (p >= 10 && p <= 18)
        return mascheraFormazione(TipoFormazione::Decina, p - 10);
    if (p >= 19 && p <= 27)
        return mascheraFormazione(TipoFormazione::Figura, p - 18);
    if (p >= 28 && p <= 37)
        return mascheraFormazione(TipoFormazione::Cadenza, p - 27);
    if (p >= 38 && p <= 47)
        return mascheraFormazione(TipoFormazione::Controfigura, p - 37);
    switch (p) {
    case 48: return mascheraFormazione(TipoFormazione::Pari);
    case 49: return mascheraFormazione(TipoFormazione::Dispari);
    case 50: return mascheraFormazione(TipoFormazione::Range1_30);
    case 51: return mascheraFormazione(TipoFormazione::Range31_60);
    case 52: return mascheraFormazione(TipoFormazione::Range61_90);
    default: return 0;
    }
}

QStringList CaricaPersonali(const QString &percorsoSerie, QString *errore)
{
    QStringList voci{QStringLiteral("Archivio Serie")};
    // Opened as the series archive opens it: created empty when missing; only a regular file is read.
    if (!FileSicuro::esiste(percorsoSerie))
        FileSicuro::creaVuoto(percorsoSerie);
    QByteArray dati;
    if (const QString e = FileSicuro::leggi(percorsoSerie, dati, FileSicuro::Massimo::Serie); !e.isEmpty()) {
        if (errore && FileSicuro::esiste(percorsoSerie))
            *errore = e;
    } else {
        const qsizetype intere = dati.size() / RecordSerie::Dimensione;
        for (qsizetype k = 0; k < intere; ++k) {
            const char *rec = dati.constData() + k * RecordSerie::Dimensione;
            QString voce;
            for (int i = 0; i < 20; ++i) {
                const int n = qFromLittleEndian<qint16>(rec + 2 * i);
                // A value that is no lottery number (only a damaged record has one) ends the series.
                if (!numeroValido(n))
                    break;
                voce += QLatin1Char('-') + QString::number(n);
            }
            voci << voce;
        }
    }
    if (voci.size() == 1)
        return {NessunaSerie};
    return voci;
}

SerieEvidenziata PrelevaElementi2(const QString &voce)
{
    SerieEvidenziata s;
    int valore = -1; // -1 outside a run of digits
    auto chiudi = [&] {
        if (valore >= 0 && s.TotaleElementi <= 20)
            s.NumeriSerie[size_t(s.TotaleElementi)] = quint8(valore <= 255 ? valore : 0); // too big: matches nothing
        valore = -1;
    };
    for (const QChar ch : voce) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            if (valore < 0) {
                if (s.TotaleElementi == 20)
                    break;
                ++s.TotaleElementi;
                valore = 0;
            }
            valore = qMin(valore * 10 + (ch.unicode() - '0'), 1000);
        } else {
            chiudi();
        }
    }
    chiudi();
    return s;
}

Maschera SerieEvidenziata::maschera() const
{
    return mascheraDi(NumeriSerie.cbegin() + 1, NumeriSerie.cbegin() + 1 + TotaleElementi);
}

int PrendiSerieCorrente(const QString &voce)
{
    const SerieEvidenziata s = PrelevaElementi2(voce);
    for (int i = 1; i <= 20; ++i)
        App().NumeriSerie[size_t(i)] = s.NumeriSerie[size_t(i)];
    return s.TotaleElementi;
}

Maschera mascheraSerieCorrente(int totale)
{
    SerieEvidenziata s;
    s.NumeriSerie = App().NumeriSerie;
    s.TotaleElementi = qBound(0, totale, 20);
    return s.maschera();
}

namespace {
double luminanza(quint32 c)
{
    auto lineare = [](quint32 v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineare((c >> 16) & 0xFF) + 0.7152 * lineare((c >> 8) & 0xFF) + 0.0722 * lineare(c & 0xFF);
}

double contrasto(quint32 a, quint32 b)
{
    const double la = luminanza(a), lb = luminanza(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
} // namespace

quint32 inchiostroLeggibile(quint32 sfondo, quint32 evidenziato, quint32 normale)
{
    return contrasto(sfondo, evidenziato) >= contrasto(sfondo, normale) ? evidenziato : normale;
}
