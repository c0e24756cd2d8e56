#pragma once
// Where the focus frame lies (GeometriaCornice): round a check box with its label, round a control and
// the value it shows beside it, and round the entry or cell that has the keyboard in a list or grid,
// wholly inside the viewport.
#include "core/GeometriaCornice.h"
#include <QPersistentModelIndex>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QItemSelectionModel;

// The frame of the control `w` that has the keyboard, in its parent's coordinates: the control's
// rectangle, grown where what it shows comes nearer its edge than the frame is wide (a button's
// caption or picture); a check box or an option round its box and its label; round the whole of an
// up-down control, a text box, a grid of colours, a filled label and a tool button's panel while it
// shows; a box with a title (the urn) from below its title on, which the frame would cut; with what
// corniceComprende adds; never over another control beside it.
GeometriaCornice::Cornice corniceDelControllo(const QWidget *w);
// The frame of `controllo` takes in `vicino` too, a control beside it that shows its value.
void corniceComprende(QWidget *controllo, QWidget *vicino);

// A grid of Qt's colour picker (its basic and its custom colours): of the picker's controls, the one
// kind that is no button, spin box or text box. It marks the cell that has the keyboard only with the
// style's focus line, and its cells reach its edges.
bool grigliaDiColori(const QWidget *w);

// What the item `i` of `vista` shows, in the viewport's coordinates: the glyphs of its text as the
// style lays them out, its icon and its check box. Empty for an item that shows nothing.
QRect contenutoDellaVoce(const QAbstractItemView *vista, const QModelIndex &i);
// The frame of the item `i` as it is laid in the viewport now.
GeometriaCornice::Cornice corniceDellaVoce(const QAbstractItemView *vista, const QModelIndex &i);

// The colour of the frame's outer line on `vista` in place of the dark blue, with no light line inside
// (the entry grids' red cursor).
void coloreCorniceVoce(QAbstractItemView *vista, const QColor &colore);

// The frame of the entry or cell that has the keyboard: a widget over the view's viewport, shown while
// the view has the keyboard, where the view scrolls to give it room when the keyboard moves to an item
// at its edge.
class CorniceVoce : public QWidget
{
public:
    explicit CorniceVoce(QAbstractItemView *vista);
    // Told each time the frame shows or goes (an empty list, an item scrolled out of view).
    std::function<void(bool)> mostrata;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QAbstractItemView *vistaViva() const; // none once the view is being destroyed
    void chiediAggiornamento();
    void aggiorna();
    void adatta(QAbstractItemView *v, const QModelIndex &i); // scrolls `v` so the frame of `i` fits

    QPointer<QWidget> m_vista; // read as a view only through vistaViva()
    QPointer<QItemSelectionModel> m_selezione;
    QPersistentModelIndex m_ultima; // the item framed last: a new one is scrolled into room
    QMargins m_lati;
    bool m_inAttesa = false;
    bool m_visibile = false;
};

// The frame of `vista`'s entry, made the first time it is asked for.
CorniceVoce *corniceVoce(QAbstractItemView *vista);
