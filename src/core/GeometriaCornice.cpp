#include "core/GeometriaCornice.h"
#include <algorithm>

namespace GeometriaCornice {

QRect intorno(const QRect &cella, const QRect &contenuto)
{
    if (contenuto.isEmpty())
        return cella;
    const int d = Sporgenza;
    return cella.united(contenuto.adjusted(-Spessore, -Spessore, Spessore, Spessore)).intersected(cella.adjusted(-d, -d, d, d));
}

Cornice nellaVista(const QRect &cornice, const QRect &contenuto, const QRect &vista)
{
    const QRect r = cornice.intersected(vista);
    if (r.isEmpty())
        return {};
    // No side wider than half the frame, so that a tiny frame still shows its inside.
    const int metaL = std::max(1, r.width() / 2), metaA = std::max(1, r.height() / 2);
    const auto lato = [](int spazio, int meta) {
        return std::min({Spessore, std::max(SpessoreMinimo, spazio), meta});
    };
    if (contenuto.isEmpty() || !r.intersects(contenuto))
        return {r, QMargins(lato(Spessore, metaL), lato(Spessore, metaA), lato(Spessore, metaL), lato(Spessore, metaA))};
    // The room between each side of the frame and what the item shows.
    return {r, QMargins(lato(contenuto.left() - r.left(), metaL), lato(contenuto.top() - r.top(), metaA),
                        lato(r.right() - contenuto.right(), metaL), lato(r.bottom() - contenuto.bottom(), metaA))};
}

QPoint spostamento(const QRect &cornice, const QRect &vista)
{
    const auto asse = [](int inizio, int fine, int vInizio, int vFine) {
        if (fine - inizio > vFine - vInizio)
            return 0;
        if (inizio < vInizio)
            return vInizio - inizio;
        if (fine > vFine)
            return vFine - fine;
        return 0;
    };
    return {asse(cornice.left(), cornice.right(), vista.left(), vista.right()),
            asse(cornice.top(), cornice.bottom(), vista.top(), vista.bottom())};
}

} // namespace GeometriaCornice
