#pragma once
// On a screen lower or narrower than a child window, the main window's area scrolls to the control that
// takes the keyboard (in a list or grid, to the entry that has it), so that Tab never lands where
// nothing shows it. Where the window shows whole the area has no scroll bars, and nothing moves.
class QMdiArea;

// Installed once on the area that holds the child windows.
void areaSegueIlFuoco(QMdiArea *area);
// The area shows the control that has the keyboard again, once a child window has placed its frame.
void mostraIlFuoco(QMdiArea *area);
