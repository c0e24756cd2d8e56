#include "systems/Catalogo.h"
#include <QRegularExpression>

namespace Catalogo {

QString VoceIntegrale(int n) { return QStringLiteral("%1 numeri sistema Integrale").arg(n); }

static QString ridotto(int n, int k, int g, int e)
{
    return QStringLiteral("%1 numeri in %2 decine a garanzia %3 con %4 estratti").arg(n).arg(k).arg(g).arg(e);
}

int DecineVoce(const QString &voce)
{
    static const QRegularExpression forma(
        QStringLiteral("^\\d+ numeri in (\\d+) decine a garanzia \\d+ con \\d+ estratti$"));
    const QRegularExpressionMatch m = forma.match(voce);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList VociCatalogo(int n)
{
    QStringList v;
    if (n < MinimoElementi || n > MassimoElementi)
        return v;
    if (n <= MassimoIntegrale)
        v << VoceIntegrale(n);
    struct R { int n, k, g, e; };
    static constexpr R ridotti[] = {
        {13, 4, 5, 6},   {13, 13, 5, 5}, {13, 16, 6, 6}, {13, 52, 8, 8},
        {14, 5, 5, 6},   {14, 8, 10, 13}, {14, 14, 5, 5}, {14, 29, 6, 6},
        {15, 55, 6, 6},
        {16, 17, 5, 6},  {16, 34, 5, 5}, {16, 76, 6, 6},
        {17, 50, 8, 10},
        {18, 54, 5, 5},
        {19, 83, 5, 5},
        {20, 6, 6, 10},  {20, 46, 7, 10}, {20, 61, 5, 6}, {20, 105, 5, 5},
        {25, 8, 5, 10},  {25, 45, 6, 10},
        {27, 35, 5, 10},
        {30, 40, 5, 9},
    };
    for (const R &r : ridotti)
        if (r.n == n)
            v << ridotto(r.n, r.k, r.g, r.e);
    if (v.isEmpty())
        v << QString::fromLatin1(NessunSistema);
    return v;
}

QStringList ConteggiElementi()
{
    QStringList v;
    for (int n = MinimoElementi; n <= MassimoElementi; ++n)
        v << QString::number(n);
    return v;
}

QString DidascaliaCatalogo(int n) { return QStringLiteral("Sistemi disponibili con %1 numeri").arg(n); }

} // namespace Catalogo
