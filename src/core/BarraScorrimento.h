#pragma once
// A scroll bar that the keyboard reaches: Tab stops on it, the arrows, PageUp/PageDown and Home/End
// move it (the arrows the way they point: Left and Up towards the left or top end); the program's frame
// shows that it has the focus (core/Tastiera).
#include <QScrollBar>

class BarraScorrimento : public QScrollBar
{
    Q_OBJECT
public:
    explicit BarraScorrimento(Qt::Orientation orientamento, QWidget *parent = nullptr);

    // The keyboard's page on the bars of draws whose track moves by one draw.
    static constexpr int PaginaEstrazioni = 100;

    // PageUp and PageDown move by this much, where the bar's own page (the click on its track) is one
    // step; 0 leaves them to the page.
    void impostaPaginaTastiera(int passo) { m_paginaTastiera = passo; }
    int paginaTastiera() const { return m_paginaTastiera; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_paginaTastiera = 0;
};
