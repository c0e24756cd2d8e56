#pragma once
// A small archive whose 10eLotto numbers are chosen by hand.
#include "CartellaProva.h"
#include <QVector>

// A draw whose 20 10eLotto numbers are exactly `venti`: the first ten on position 1 of the ten wheels,
// the other ten on position 2, positions 3 to 5 repeating position 1.
inline RecordEstrazione conVenti(const QVector<int> &venti)
{
    QVector<int> n;
    for (int w = 0; w < 10; ++w)
        n << venti[w] << venti[10 + w] << venti[w] << venti[w] << venti[w];
    return estrazione(1 + venti[0] % 28, 1, 2021, n);
}
inline QVector<int> daA(int da, int a)
{
    QVector<int> v;
    for (int i = da; i <= a; ++i)
        v << i;
    return v;
}
// Five draws, the second without 10eLotto numbers (Genova not drawn).
inline QVector<RecordEstrazione> archivioFissaggio()
{
    RecordEstrazione d2 = conVenti(daA(31, 50));
    for (int p = 1; p <= 5; ++p)
        d2.setNumero(p, 4, 0);
    return {
        conVenti(QVector<int>{1, 2, 3, 4, 5, 6, 90} + daA(50, 62)), // decina 0: 7 members
        d2,
        conVenti(QVector<int>{11, 12} + daA(50, 67)),               // decina 1: 2 members
        conVenti(QVector<int>{1, 11, 12, 13} + daA(50, 65)),        // decina 0: 1, decina 1: 3
        conVenti(daA(50, 69)),
    };
}
