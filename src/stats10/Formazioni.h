#pragma once
// The classic formations of the numbers 1..90, as every table, board and the reference card build them.
#include "core/Maschera.h"
#include <QVector>

enum class TipoFormazione {
    Radicale,     // r = 1..8
    Gemelli,
    Decina,       // d = 0..8 (decina 0 is 90, 1..9)
    Figura,       // f = 1..9
    Cadenza,      // c = 1..10 (10 is shown as "Cadenza 0")
    Controfigura, // k = 1..10
    Pari,
    Dispari,
    Range1_30,
    Range31_60,
    Range61_90,
};

// Members in their listing order; empty for an index out of range.
QVector<quint8> NumeriFormazione(TipoFormazione tipo, int indice = 0);
Maschera mascheraFormazione(TipoFormazione tipo, int indice = 0);
