#pragma once
// The slip picture (`Picture1`): our drawing of the front of a 10eLotto play slip, 352 x 237 pixels,
// in slip centimetres (10 x 6.7). Dots stay until cleared. The keyboard moves a frame from box to box
// (every box of the slip, also those only the picture has) and marks the framed box with Space or Return.
#include <QImage>
#include <QVector>
#include <QWidget>
#include <utility>

class VistaSchedina : public QWidget
{
    Q_OBJECT
public:
    struct Punto
    {
        QPointF centro; // slip centimetres
        int diametro;   // pixels
    };

    explicit VistaSchedina(QWidget *parent = nullptr);

    void disegnaPunto(double x, double y, int diametro);
    void pulisci();
    const QVector<Punto> &punti() const { return m_punti; }

    static QPointF versoSchedina(const QPointF &pixel);
    static QPointF versoPixel(double x, double y);
    // The slip itself, without dots, drawn for a screen at the device pixel ratio `rapporto`.
    static const QImage &immagine(qreal rapporto = 1);
    // The box the keyboard is on: row and column of schedina::CaselleSchedina().
    std::pair<int, int> casellaTastiera() const { return {m_riga, m_colonna}; }
    QRect rettangoloCasella(int riga, int colonna) const; // pixels

signals:
    void posizione(double x, double y); // the pointer over the picture (or the keyboard's box), slip centimetres
    void cliccata();                    // also Space or Return

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    int m_riga = 0, m_colonna = 0;
    QVector<Punto> m_punti;
    bool m_premuto = false;
};
