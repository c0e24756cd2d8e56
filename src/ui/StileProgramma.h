#pragma once
// The program's style: the platform's own, with the frames of lists, tables and text boxes drawn whole
// on a screen scaled by a fraction (125%, 150%, 175%). There a control stands on a fraction of a screen
// pixel, depending on where its window stands; the platform's line along its edge then falls partly
// outside the control and loses a side. Filled edges, one pixel wide at 100%, always cover a pixel
// inside it. No focus line of the style's own: the program frames what has the keyboard (in the grids
// of Qt's colour picker, the cell that has it, which only that line shows). And the menu bar's title
// that has the keyboard (Alt, F10) is drawn highlighted, as an open menu's title is: the platform's style
// shows it only while its menu is open.
#include <QProxyStyle>

class StileProgramma : public QProxyStyle
{
public:
    explicit StileProgramma(QStyle *base = nullptr);
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opzione, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawControl(ControlElement elemento, const QStyleOption *opzione, QPainter *p,
                     const QWidget *w = nullptr) const override;

private:
    bool m_fusion; // the base style draws as Fusion, whose frames this one redraws
};

// Puts it over the application's style; before the first window is made.
void installaStileProgramma();
