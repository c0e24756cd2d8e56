#pragma once
// The slip picture (`Picture1`): our drawing of the front of a 10eLotto play slip, 352 x 237 pixels,
// in slip centimetres (10 x 6.7). Dots stay until cleared.
#include <QImage>
#include <QVector>
#include <QWidget>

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
    static const QImage &immagine(); // the slip itself, without dots

signals:
    void posizione(double x, double y); // the pointer over the picture, slip centimetres
    void cliccata();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QVector<Punto> m_punti;
    bool m_premuto = false;
};
