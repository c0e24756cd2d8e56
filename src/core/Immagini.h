#pragma once
// The main window's pictures, all drawn by the program: the built-in backgrounds and the toolbar icons.
#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <functional>

namespace Immagini {

// What draws a picture, in the pixels the picture has at a scale of 100%.
using Disegno = std::function<void(QPainter &)>;

// Every picture the program draws for itself: a transparent square of `lato` pixels at 100%, drawn at
// the device pixel ratio `rapporto` (lato x rapporto pixels of the screen), so that a scaled screen
// shows it as sharp as its text. Its edges are smoothed unless `smussata` is false.
QPixmap tela(int lato, qreal rapporto, const Disegno &disegno, bool smussata = true);
// The same drawing as an icon, drawn for the pixels a button shows it with when it is first shown there:
// at a scale of 125% or 200% it has that scale's drawing, never a stretched one.
QIcon iconaDisegnata(int lato, const Disegno &disegno, bool smussata = true);

// Built-in background pictures: 2 for 800-pixel screens, 3 for 1024 (also the fallback), 4 for others,
// `dimensione` at 100% drawn at the device pixel ratio `rapporto`. An image, so that it can be drawn on
// a worker thread, away from the window's painting.
QImage sfondo(int numero, const QSize &dimensione, qreal rapporto = 1);
// Its plain colours alone, top to bottom over `altezza` pixels: shown until the picture is drawn.
QBrush sfondoSemplice(int numero, int altezza);
// Toolbar pictures by key ("esci", "new", "archivio", "estrazioni", "tabelle", "opzioni",
// "chiuditutte", "help", "lt"); the jump buttons "prima" and "ultima"; the help tree's "cartella"/"help2".
QIcon icona(const QString &chiave);
// What draws the toolbar picture `chiave`, in a square of 32 pixels.
Disegno disegnoIcona(const QString &chiave);
// The program's icon.
QIcon iconaProgramma();

} // namespace Immagini
