#include "stats10/Estratti10.h"

bool CalcolaEstratti10eLotto(const RecordEstrazione &r, Estratti10 &out)
{
    for (int w = 1; w <= NumeroRuote; ++w) {
        if (r.numero(1, w) == 0)
            return false;
        for (int p = 1; p <= PosizioniRuota; ++p)
            if (!numeroValido(r.numero(p, w)))
                return false;
    }
    Maschera m = 0;
    int presi = 0;
    for (int p = 1; p <= PosizioniRuota && presi < 20; ++p) {
        for (int w = 1; w <= NumeroRuote && presi < 20; ++w) {
            const int n = r.numero(p, w);
            const Maschera b = bitNumero(n);
            if (m & b)
                continue;
            m |= b;
            out.numeri[presi++] = quint8(n);
        }
    }
    if (presi < 20)
        return false;
    out.maschera = m;
    return true;
}

QVector<Estrazione10> Estratti10Intervallo(const QVector<RecordEstrazione> &archivio, qint32 da, qint32 a)
{
    QVector<Estrazione10> out;
    da = qMax(da, 1);
    a = qMin<qint32>(a, archivio.size());
    if (da > a)
        return out;
    out.reserve(a - da + 1);
    Estrazione10 e;
    for (qint32 n = da; n <= a; ++n) {
        if (CalcolaEstratti10eLotto(archivio[n - 1], e.estratti)) {
            e.numero = n;
            out.append(e);
        }
    }
    return out;
}
