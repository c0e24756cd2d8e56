#include "ui/Display.h"
#include <QtMath>

namespace {
DisplayNonSupportato s_predefinito;
ServizioDisplay *s_display = nullptr;
}

ServizioDisplay &DisplayVideo() { return s_display ? *s_display : s_predefinito; }
void impostaDisplay(ServizioDisplay *servizio) { s_display = servizio; }

namespace {
int pixelLato(int logici, qreal rapporto)
{
    // Every n of the screen that the windows' rounding turns into `logici`: n / rapporto within half a pixel.
    const qreal stima = logici * rapporto;
    const auto potenza = [](int v) { return v > 0 ? int(qCountTrailingZeroBits(quint32(v))) : 0; };
    int scelto = -1;
    for (int n = qCeil(rapporto * (logici - 0.5)); n < rapporto * (logici + 0.5); ++n)
        if (scelto < 0 || potenza(n) > potenza(scelto)
            || (potenza(n) == potenza(scelto) && qAbs(n - stima) < qAbs(scelto - stima)))
            scelto = n;
    return scelto < 0 ? qRound(stima) : scelto;
}
} // namespace

QSize pixelSchermo(const QSize &logica, qreal rapporto)
{
    if (rapporto <= 0 || qFuzzyCompare(rapporto, 1.0))
        return logica;
    return QSize(pixelLato(logica.width(), rapporto), pixelLato(logica.height(), rapporto));
}
