#pragma once
// Where the focus frame of an item (a list's entry, a grid's cell, a check box with its label) lies: round
// what the item shows, never over it, and wholly inside the area where it can be seen.
#include <QMargins>
#include <QRect>

namespace GeometriaCornice {

// The frame's two lines, a dark one outside and a light one inside, two pixels each.
constexpr int Spessore = 4;
// Where the room is short (an entry at the very edge of its list) the frame narrows, to a pixel at least
// (half a pixel for each line where the screen has two pixels for one).
constexpr int SpessoreMinimo = 1;
// How far the frame may go past its cell: the next row's text lies about as far from its edge.
constexpr int Sporgenza = 2;

struct Cornice
{
    QRect rettangolo;
    QMargins lati; // how wide the frame is at each side, inwards from `rettangolo`
    bool isEmpty() const { return rettangolo.isEmpty(); }
};

// The frame that goes round the item: its cell `cella`, grown where needed so that a whole frame lies
// between the cell's edge and what it shows (`contenuto`: the text's glyphs, an icon, a box; may be
// empty), but by Sporgenza at most, which leaves the text of the cell beside whole.
QRect intorno(const QRect &cella, const QRect &contenuto);

// That frame laid inside `vista`, the part of the view that can be seen: cut to it where it sticks out,
// each side as wide as the room left between it and `contenuto`, between SpessoreMinimo and Spessore.
// Empty when the frame lies wholly outside the view.
Cornice nellaVista(const QRect &cornice, const QRect &contenuto, const QRect &vista);

// How far the view's contents should move (down and right positive) so that `cornice` lies inside
// `vista`: nothing where it does already, or where it is larger than the view on that axis.
QPoint spostamento(const QRect &cornice, const QRect &vista);

} // namespace GeometriaCornice
