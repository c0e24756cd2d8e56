#pragma once
// Pure pieces of the small shared windows: the notice's palette draws and the about box's 3-D text.
#include <QVector>
#include <QtGlobal>

// The 16-colour palette of the notice window, as 0xRRGGBB.
extern const quint32 Palette16[16];
// The palette number for a pseudo-random fraction r (0 <= r < 1) scaled by `scala`, halves to even.
int indicePalette(double r, int scala);

struct Passo3D
{
    int x, y;
    int rosso, verde, blu;
};
// Depth shadow copies stepping one pixel left and one down, then a lighter copy (+80, at most 255) on top.
QVector<Passo3D> passiTesto3D(int x, int y, int profondita, int rosso, int verde, int blu);
