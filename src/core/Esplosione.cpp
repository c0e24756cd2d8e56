#include "core/Esplosione.h"
#include <cmath>

QVector<float> scaleEsplosione()
{
    QVector<float> out;
    for (float s = 1.1f; s >= 0.1f; s -= 0.01f)
        out.append(s);
    return out;
}

RegioneRitaglio regioneRitaglio(float incremento)
{
    const float s = incremento > 1.0f ? 1.0f : incremento;
    const auto tonda = [](double v) { return int(std::nearbyint(v)); };
    const double basso = 172.0 - 860.0 * double(s);
    const double alto = 172.0 + 860.0 * double(s);
    return {tonda(basso), tonda(basso), tonda(alto), tonda(alto)};
}
