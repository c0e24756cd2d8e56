#pragma once
// Geometry of the closing animation: a rounded square that shrinks around the window's top-left area.
#include <QRect>
#include <QVector>

// The scales of the 101 steps: from 1.1 down by 0.01 (32-bit arithmetic) while at least 0.1.
QVector<float> scaleEsplosione();

// The rounded rectangle of RitagliaForm(incremento): corners (left, top) and (right, bottom) in pixels,
// halves rounded to even. Corner ellipses are 900 x 450 pixels.
struct RegioneRitaglio
{
    int sinistra, alto, destra, basso;
    static constexpr int larghezzaEllisse = 900;
    static constexpr int altezzaEllisse = 450;
};
RegioneRitaglio regioneRitaglio(float incremento);
