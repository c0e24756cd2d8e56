#pragma once
// The keyboard in controls that Qt leaves to the mouse: the frame that shows which control (or which
// number of a board) has the focus, lists whose focused entry is the selected one, the Menu key and
// Shift+F10 as the right button of a list, and the number boards of nine rows of ten.
#include <QMargins>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QKeyEvent;
class QPainter;
class QTableView;
class QTableWidget;

// Space, Return or Enter with no modifier but the keypad's: the keys that press what has the focus.
bool tastoDiPressione(const QKeyEvent *e);

// The first (or the last) control of `finestra` where Tab stops, in the order of the screen: visible,
// enabled, not in a window of its own. None when it has no such control.
QWidget *controlloDiTab(QWidget *finestra, bool ultimo = false);

// Tab goes round the controls of every window in the order of the screen: rows from the top, in a row
// from the left, the controls of a frame together; a window's row of buttons ("Chiudi", "?", ...) after
// all its other controls. The order is taken as the key comes, so it follows a layout that changes.
// For the application, as long as `proprietario` lives.
void tabInOrdineDelloSchermo(QObject *proprietario);
// Tab in `dialogo` keeps the order Qt gave it: one of Qt's own dialogs (a file or colour picker, a
// message box), whose controls Qt lays out and chains itself, is left out of the order of the screen.
void ordineDiQt(QWidget *dialogo);
// Tab goes through `controlli` in the order given, each right after the one before, where the order
// of the screen would part them (an entry's note, at the bottom, between its amounts and "Salva").
void ordineDelTab(std::initializer_list<QWidget *> controlli);
// Marks `pulsanti` as a window's row of buttons.
void rigaDeiPulsanti(std::initializer_list<QWidget *> pulsanti);

// The frame of a tool button that has the keyboard, as a style sheet.
QString stileFuocoStrumento();

// A frame around a rectangle of its parent, drawn above the parent's children and passing the mouse
// through: the focus of a control made of many buttons.
class CorniceFuoco : public QWidget
{
public:
    explicit CorniceFuoco(QWidget *parent);
    // Shows the frame around `r` (parent coordinates), each side `lati` wide; an empty rectangle hides it.
    void cornice(const QRect &r, const QMargins &lati = QMargins(4, 4, 4, 4));

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QMargins m_lati{4, 4, 4, 4};
};

// The cell that has the keyboard in a grid shows no faint line of the style: the frame of fuocoIncorniciato
// goes round it (PostoCornice), plainly seen on any colour of cell or selection.
void cellaIncorniciata(QAbstractItemView *griglia);
// The delegate that leaves the line out, for a grid's own delegates to build on.
class DelegatoFuoco : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
};

// A grid whose first rows and columns are headings drawn as cells: reached from the keyboard, its
// current cell is its first value (row `primo().y()`, column `primo().x()`) where it was none or a heading.
void partenzaSulPrimoValore(QTableView *griglia, std::function<QPoint()> primo);

// The entry with the focus is the selected one: a list reached with Tab selects its current entry (the
// first one when none is current), which is what Qt draws as focused.
void selezioneSegueFuoco(QAbstractItemView *elenco);

// The Menu key and Shift+F10 on `elenco` run `azione`, the list's right-button command. The context
// menu event that the window system adds for the Menu key is taken, so the command runs once.
void collegaTastoMenu(QWidget *elenco, std::function<void()> azione);

// The control that has the keyboard framed (CorniceFuoco) in every window of the application, from the
// moment it takes the keyboard, by a key, a click or the opening of its window: the style shows the focus
// only after a key has moved it, faintly, and on an empty list not at all. In a list or grid the frame
// goes round the entry or cell that has the keyboard (CorniceVoce), round the whole list only while it
// shows none. For the application, as long as `proprietario` lives.
void fuocoIncorniciato(QObject *proprietario);

// Return and Enter on a button that has the keyboard press it, as Space does: Qt leaves both keys to a
// dialog's default button, and outside a dialog to nothing. Buttons that a dialog presses on Return
// itself (its default and auto-default buttons) keep that. For the application, as long as `proprietario`
// lives.
void invioPremePulsanti(QObject *proprietario);

// A board of the numbers 1 to 90 (a 10 x 11 grid, row 0 and column 0 being headers, number n in row
// (n-1)/10+1 and column (n-1)%10+1) taken by the keyboard: Tab stops on it, the arrows, Home/End and
// PageUp/PageDown move among the numbers (NumeriTastiera), Space and Return run `premi` with the
// focused number's cell, as a click does, and the focused number is framed.
void numeriDaTastiera(QTableWidget *griglia, std::function<void(int riga, int colonna)> premi);
