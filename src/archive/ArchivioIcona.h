#pragma once
// The desktop-style icon that stands for the minimised archive window: a frameless picture cut to its
// drawn pixels, moved with the left button, restoring the archive on a double-click.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QVector>
#include <QWidget>

namespace IconaForma {
struct Tratto { int x1, y, x2; };
// Decimal digits grouped by three from the right: x1, y, x2.
qint32 codifica(const Tratto &t);
Tratto decodifica(qint32 valore);
// Maximal horizontal runs of non-background pixels, row by row, left to right.
QVector<qint32> tratti(const QImage &immagine);
QRegion regione(const QVector<qint32> &tratti);
bool sfondo(QRgb c);
}

class ArchivioIcona : public QWidget
{
    Q_OBJECT
public:
    explicit ArchivioIcona(QWidget *archivio, const QString &titolo, QWidget *parent);
    static QImage disegno();
    // The words beneath the leaves: their font and where each ("Gestione" 0, "Archivio" 1) is centred.
    static QFont carattereParole();
    static QRect rettangoloParola(int riga);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QWidget *m_archivio;
    QImage m_immagine;
    QPoint m_presa;
    bool m_trascina = false;
};
