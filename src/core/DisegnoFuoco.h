#pragma once
// The look of the focus frame: a dark blue line two pixels wide with a white line as wide inside it, so
// that one of the two stands out on any colour the program paints: the dark one on the white, red, green
// and yellow cells and the grey buttons, the light one on the blue cells, the dark blue bars and the
// black boxes.
#include <QColor>
#include <QMargins>
#include <QRect>

class QPainter;

QColor coloreFuoco();       // its dark blue
QColor coloreChiaroFuoco(); // its light line
void disegnaFuoco(QPainter &p, const QRect &r);
// The same with each side `lati` wide (4 pixels, less where the room is short), half of it dark; with
// `esterno` in place of the dark blue, and no light line when `interno` is false.
void disegnaFuoco(QPainter &p, const QRect &r, const QMargins &lati, const QColor &esterno = coloreFuoco(),
                  bool interno = true);
