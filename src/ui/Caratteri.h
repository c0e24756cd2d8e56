#pragma once
// The font families that the windows and the printouts name are those of the system the program was
// designed on. Where this machine lacks one, an installed family of the same kind draws its text, so
// that no text falls to a symbol face or to whatever the font library picks first.
#include <QFont>
#include <QString>
#include <QStringList>

namespace Caratteri {

enum class Genere {
    Largo,    // wide sans serif: "Verdana"
    Bastoni,  // sans serif of Arial's width: "MS Sans Serif", "Arial", "Tahoma", ...
    Stretto,  // narrow sans serif: "Arial Narrow"
    Titolo,   // heavy narrow display face: "Impact"
    Fisso,    // fixed pitch: "Courier New"
    Graziato, // serif: "Times New Roman"
    Corsivo,  // calligraphic: "Monotype Corsiva"
};

struct Nominata
{
    QString famiglia;
    Genere genere;
};

// Every family the program names, with its kind.
QList<Nominata> famiglieNominate();

// A font of the given family, size in points (fractions allowed) and weight.
QFont carattere(const QString &famiglia, double punti, bool grassetto = false);
// A font of the given family and size that leaves the weight to the widget it is set on.
QFont corpo(const QString &famiglia, double punti);
// The application's font in the given family (its own when empty), size and weight.
QFont dellApplicazione(const QString &famiglia, double punti, bool grassetto = false);

// Maps each named family that is not installed to the installed families of its kind, best first.
// Run once at start, before any window or printout asks for a font.
void sostituisciMancanti();

} // namespace Caratteri
