#pragma once
// Where Tab stops in a window: what the keyboard tests expect a round of Tab to reach.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QWidget>

// What takes the keyboard from Tab, shown and enabled, in the window's own reach `ambito` (not in a window
// of its own, nor in another child window).
inline bool fermata(QWidget *w, QWidget *ambito)
{
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisible() || !w->isEnabled() || w->isWindow())
        return false;
    // Of a group of options, Tab stops on the chosen one, in a group with none chosen on its first; the
    // arrows go to the others.
    if (auto *o = qobject_cast<QRadioButton *>(w); o && !o->isChecked()) {
        QList<QAbstractButton *> gruppo;
        if (o->group() && o->group()->exclusive())
            gruppo = o->group()->buttons();
        else if (o->autoExclusive())
            for (QRadioButton *altra : w->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                gruppo << altra;
        for (QAbstractButton *altra : std::as_const(gruppo))
            if (altra->isChecked())
                return false;
        if (!gruppo.isEmpty() && gruppo.constFirst() != o)
            return false;
    }
    for (QWidget *p = w->parentWidget(); p && p != ambito; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow *>(p))
            return false;
    return true;
}
