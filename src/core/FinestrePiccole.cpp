#include "core/FinestrePiccole.h"
#include <cmath>

const quint32 Palette16[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

int indicePalette(double r, int scala)
{
    const int i = int(std::nearbyint(r * scala));
    return qBound(0, i, 15);
}

QVector<Passo3D> passiTesto3D(int x, int y, int profondita, int rosso, int verde, int blu)
{
    QVector<Passo3D> out;
    for (int i = 0; i <= profondita; ++i) {
        if (i == profondita)
            out.append({x - i, y + i, qMin(rosso + 80, 255), qMin(verde + 80, 255), qMin(blu + 80, 255)});
        else
            out.append({x - i, y + i, rosso, verde, blu});
    }
    return out;
}
