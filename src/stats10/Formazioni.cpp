/*
 * Builds the members of a formation from a kind and an index. NumeriFormazione lists them in
 * order, and mascheraFormazione passes that same list to mascheraDi, so the list and the mask
 * cannot disagree. An index outside the kind's range leaves the list empty, and the kinds without
 * an index ignore it.
 */
#include "stats10/Formazioni.h"

QVector<quint8> NumeriFormazione(TipoFormazione tipo, int indice)
{
    QVector<quint8> v;
    auto da = [&v](int inizio, int fine, int passo) {
        for (int n = inizio; n <= fine; n += passo)
            v.append(quint8(n));
    };
    switch (tipo) {
    case TipoFormazione::Radicale:
        // Index 3 gives 3, 30, 33, 39.
        if (indice >= 1 && indice <= 8)
            v = {quint8(indice), quint8(10 * indice), quint8(11 * indice), quint8(10 * indice + 9)};
        break;
    case TipoFormazione::Gemelli:
        da(11, 88, 11);
        break;
    case TipoFormazione::Decina:
        // Decina 0 starts from n = 0, stored as 90, so it reads 90, 1, ..., 9; decina 8 runs from
        // 80 to 89.
        if (indice >= 0 && indice <= 8)
            for (int n = 10 * indice; n <= 10 * indice + 9; ++n)
                v.append(quint8(n == 0 ? 90 : n));
        break;
    case TipoFormazione::Figura:
        if (indice >= 1 && indice <= 9)
            da(indice, 90, 9);
        break;
    case TipoFormazione::Cadenza:
        if (indice >= 1 && indice <= 10)
            da(indice, 90, 10);
        break;
    case TipoFormazione::Controfigura:
        if (indice >= 1 && indice <= 10) {
            // k, k+11, ... while within 90; a next value in 91..98 becomes the gemello 11*(v-90).
            for (int n = indice; n <= 98; n += 11) {
                // k = 3 runs 3, 14, ..., 80, then 91 becomes 11; k = 1 stops at 89, since 100 is
                // past the loop's limit. Either way there are nine members.
                if (n > 90) {
                    v.append(quint8(11 * (n - 90)));
                    break;
                }
                v.append(quint8(n));
            }
        }
        break;
    case TipoFormazione::Pari:
        da(2, 90, 2);
        break;
    case TipoFormazione::Dispari:
        da(1, 89, 2);
        break;
    case TipoFormazione::Range1_30:
        da(1, 30, 1);
        break;
    case TipoFormazione::Range31_60:
        da(31, 60, 1);
        break;
    case TipoFormazione::Range61_90:
        da(61, 90, 1);
        break;
    }
    return v;
}

Maschera mascheraFormazione(TipoFormazione tipo, int indice)
{
    const QVector<quint8> v = NumeriFormazione(tipo, indice);
    return mascheraDi(v.cbegin(), v.cend());
}
