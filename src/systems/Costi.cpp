/*
 * Turns stakes and column counts into the texts of the cost labels, and reads such texts back. The
 * formatters share one Italian locale, and LeggiNumero reverses its notation. VisualizzaCosti
 * relies on that round trip: it recovers the integral count from a label's text, then formats the
 * costs derived from it. Stakes are summed in euro but handed on in cents.
 */
#include "systems/Costi.h"
#include "core/Combinatoria.h"
#include <QLocale>
#include <cmath>

namespace Costi {

static const QLocale &notazione()
{
    static const QLocale l(QLocale::Italian, QLocale::Italy);
    return l;
}

QString FormatoIntero(double v) { return notazione().toString(qint64(std::llround(v))); }

QString FormatoImporto(double v) { return notazione().toString(v, 'f', 2); }

QString FormatoPercento(double v)
{
    // The shared locale is const, so the option is set on a copy and the other formats keep their
    // grouping.
    QLocale l = notazione();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 2);
}

QString FormatoBreve(double v)
{
    QLocale l = notazione();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', QLocale::FloatingPointShortest);
}

double LeggiNumero(const QString &testo)
{
    QString t;
    bool inizio = true;
    for (QChar c : testo) {
        if (c == QLatin1Char(' '))
            continue;
        // A sign counts only before any other non-blank character: "5-3" stops at the hyphen and
        // gives 5.
        if (inizio && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            t += c;
        } else if (c.isDigit()) {
            t += c;
        } else if (c == QLatin1Char('.')) {
            // thousands separator
        } else if (c == QLatin1Char(',')) {
            // The point in t marks a comma already taken, so "1,5,2" ends at the second comma and
            // gives 1.5.
            if (t.contains(QLatin1Char('.')))
                break;
            t += QLatin1Char('.');
        } else {
            break;
        }
        inizio = false;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

QString TestoIntegrali(int n)
{
    if (n < 10)
        return QStringLiteral("0");
    return FormatoIntero(double(CalcolaFattoriale(n, 10)));
}

Puntata ControllaPuntata(const std::array<bool, 6> &spuntate)
{
    static constexpr double importi[6] = {0.5, 1, 2, 3, 4, 5};
    Puntata p;
    for (int i = 0; i < 6; ++i) {
        if (!spuntate[i])
            continue;
        p.totale += importi[i];
        p.aggiorna = true;
    }
    // Boxes "0,50" and "1" give the label "1,5" and 150 cents. A total refused below for exceeding
    // ten still fills both.
    if (p.aggiorna) {
        p.label18 = FormatoBreve(p.totale);
        p.CostoColonna = p.totale * 100;
    }
    if (p.totale == 0) {
        p.rifiuto = Puntata::Zero;
        p.messaggio = RifiutoZero;
    } else if (p.totale > 10) {
        p.rifiuto = Puntata::OltreDieci;
        p.messaggio = RifiutoOltreDieci;
    }
    return p;
}

} // namespace Costi

TestiCosti VisualizzaCosti(qint64 giocate, const QString &label13, double costoColonna)
{
    using namespace Costi;
    const QString euro = QStringLiteral("   €");
    TestiCosti t;
    // With 6 played, label "66" and 100 cents, the costs are 6,00 and 66,00, the saving 60,00 and
    // the reduction 100 - 600 / 66, shown as "90,91 %".
    const double c = LeggiNumero(label13);
    const double p = double(giocate);
    t.Label2 = FormatoIntero(p);
    t.Label13 = label13;
    t.Label10 = FormatoImporto(p * costoColonna / 100) + euro;
    t.Label14 = FormatoImporto(c * costoColonna / 100) + euro;
    t.Label15 = FormatoImporto((c - p) * costoColonna / 100) + euro;
    // The played count is read back from its label; an integral count of 0 (never after a run) gives 0.
    const double letti = LeggiNumero(t.Label2);
    t.Label8 = FormatoPercento(c > 0 ? 100 - letti * 100 / c : 0) + QStringLiteral(" %");
    return t;
}
