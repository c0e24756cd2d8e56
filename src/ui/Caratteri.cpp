/*
 * Builds the fonts the program names and gives the missing families substitutes.
 * sostituisciMancanti walks famiglieNominate, gets the faces of each kind from candidati and
 * records the installed ones in Qt's process-wide substitution table. The font builders don't
 * consult that table: they keep the requested name, and Qt applies the substitutes when it matches
 * the font.
 */
#include "ui/Caratteri.h"
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace Caratteri {

QList<Nominata> famiglieNominate()
{
    // Substitutions are keyed by the whole family name, so "@Arial Unicode MS" needs an entry
    // besides "Arial Unicode MS".
    return {
        {QStringLiteral("MS Sans Serif"), Genere::Bastoni},
        {QStringLiteral("Arial"), Genere::Bastoni},
        {QStringLiteral("Arial Unicode MS"), Genere::Bastoni},
        {QStringLiteral("@Arial Unicode MS"), Genere::Bastoni},
        {QStringLiteral("Verdana"), Genere::Largo},
        {QStringLiteral("Tahoma"), Genere::Bastoni},
        {QStringLiteral("Arial Narrow"), Genere::Stretto},
        {QStringLiteral("Impact"), Genere::Titolo},
        {QStringLiteral("Courier New"), Genere::Fisso},
        {QStringLiteral("Courier"), Genere::Fisso},
        {QStringLiteral("Times New Roman"), Genere::Graziato},
        {QStringLiteral("Monotype Corsiva"), Genere::Corsivo},
    };
}

namespace {

// Families of each kind, best first: the one whose widths come nearest to the named family's among
// the faces the program's packages install (DejaVu), then common others. The windows were laid out for
// those widths: DejaVu Sans is as wide as Verdana, its condensed face about as wide as Arial.
QStringList candidati(Genere g)
{
    const QStringList larghi{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")};
    const QStringList bastoni{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Nimbus Sans"), QStringLiteral("FreeSans")};
    const QStringList stretti{QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                              QStringLiteral("DejaVu Sans Condensed")};
    const QStringList graziati{QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"), QStringLiteral("Noto Serif"),
                               QStringLiteral("FreeSerif"), QStringLiteral("Nimbus Roman")};
    switch (g) {
    case Genere::Largo: return larghi + bastoni;
    case Genere::Bastoni: return bastoni + larghi;
    case Genere::Stretto:
    // The joined lists repeat DejaVu Sans Condensed; its first place decides, as the names are
    // tried in order.
    case Genere::Titolo: return stretti + bastoni + larghi;
    case Genere::Fisso:
        return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono"),
                QStringLiteral("FreeMono"), QStringLiteral("Nimbus Mono PS")};
    case Genere::Graziato: return graziati;
    case Genere::Corsivo:
        return QStringList{QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("TeX Gyre Chorus")} + graziati;
    }
    // Reached only by a value outside the enum, since every kind returns above.
    return bastoni;
}

} // namespace

QFont carattere(const QString &famiglia, double punti, bool grassetto)
{
    QFont f = Caratteri::corpo(famiglia, punti);
    // Set even when false, so the font carries an explicit weight and a widget does not inherit
    // its parent's.
    f.setBold(grassetto);
    return f;
}

QFont corpo(const QString &famiglia, double punti)
{
    QFont f(famiglia);
    f.setPointSizeF(punti);
    return f;
}

QFont dellApplicazione(const QString &famiglia, double punti, bool grassetto)
{
    // Starting from a copy keeps the application font's other attributes, such as italic.
    QFont f = QGuiApplication::font();
    if (!famiglia.isEmpty())
        f.setFamily(famiglia);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

void sostituisciMancanti()
{
    const QStringList installate = QFontDatabase::families();
    auto installata = [&](const QString &f) { return installate.contains(f, Qt::CaseInsensitive); };
    for (const Nominata &n : famiglieNominate()) {
        if (installata(n.famiglia))
            continue;
        QStringList sostituti;
        // Keeps the order of preference: for a missing "Arial", with only DejaVu Sans and
        // Liberation Sans installed, the list is Liberation Sans, DejaVu Sans, then the system's
        // general font.
        for (const QString &c : candidati(n.genere))
            if (installata(c))
                sostituti << c;
        // A machine with none of them still gets the system's own face of the right pitch.
        sostituti << QFontDatabase::systemFont(n.genere == Genere::Fisso ? QFontDatabase::FixedFont
                                                                          : QFontDatabase::GeneralFont)
                         .family();
        // insertSubstitutions appends to what the family already has, so older entries would
        // otherwise stay ahead of these.
        QFont::removeSubstitutions(n.famiglia);
        QFont::insertSubstitutions(n.famiglia, sostituti);
    }
}

} // namespace Caratteri
