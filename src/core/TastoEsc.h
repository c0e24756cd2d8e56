#pragma once
// Esc as a window's cancel key. While a drop-down list of the window is open (or any other pop-up),
// Esc closes that list alone; only an Esc with no list open reaches the window.
#include <Qt>
#include <functional>

class QEvent;
class QShortcut;
class QWidget;

// Runs `azione` on an Esc given to `finestra` or to any control inside it (with Qt::WindowShortcut,
// to its window while that window is active, wherever its focus is).
QShortcut *collegaEsc(QWidget *finestra, std::function<void()> azione,
                      Qt::ShortcutContext contesto = Qt::WidgetWithChildrenShortcut);
// For windows that watch key presses themselves: true for an Esc that belongs to the window, false
// for any other event and for an Esc that an open list takes.
bool escPerLaFinestra(const QEvent *e);
