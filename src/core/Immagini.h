#pragma once
// The main window's pictures, all drawn by the program: the built-in backgrounds and the toolbar icons.
#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>

namespace Immagini {

// Where every picture the program draws for itself starts: a transparent square of `lato` pixels
// with a painter on it, its edges smoothed unless `smussata` is false.
struct Tela
{
    explicit Tela(int lato, bool smussata = true);
    // Ends the painting.
    QPixmap finita();

    QPixmap pm;
    QPainter p;
};

// Built-in background pictures: 2 for 800-pixel screens, 3 for 1024 (also the fallback), 4 for others.
// An image, so that it can be drawn on a worker thread, away from the window's painting.
QImage sfondo(int numero, const QSize &dimensione);
// Its plain colours alone, top to bottom over `altezza` pixels: shown until the picture is drawn.
QBrush sfondoSemplice(int numero, int altezza);
// Toolbar pictures by key ("esci", "new", "archivio", "estrazioni", "tabelle", "opzioni",
// "chiuditutte", "help", "lt"); the jump buttons "prima" and "ultima"; the help tree's "cartella"/"help2".
QIcon icona(const QString &chiave);
// The program's icon.
QIcon iconaProgramma();

} // namespace Immagini
