#pragma once
// The style's standard icons. Making one reads the desktop's icon theme and the style's own pictures
// (milliseconds, the first more), so each is made once, and a button takes its icon only when it is
// first shown: a window that opens with such buttons hidden (a dialog made for later, a tab behind
// another) pays nothing for them while it opens.
#include <QIcon>
#include <QStyle>

class QAbstractButton;

QIcon iconaStandard(QStyle::StandardPixmap p);
void iconaAllaPrimaVista(QAbstractButton *pulsante, QStyle::StandardPixmap p);
