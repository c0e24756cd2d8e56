/*
 * Draws the icon in memory, then cuts the widget to the pixels that are not background, so the
 * same image gives both the picture and the outline. The outline goes through horizontal runs,
 * each packed into one integer, which regione unpacks and joins into the window mask. Anything
 * added to the drawing must therefore avoid the two background colours, or it becomes a hole in
 * the window. The mouse handlers share the grip point taken at the press, and a double-click
 * restores the archive and disposes of the icon.
 */
#include "archive/ArchivioIcona.h"
#include "core/Twip.h"
#include <QMouseEvent>
#include <QPainter>

namespace IconaForma {

// The top row of the first leaf, x 25 up to 47 at y 8, becomes 25008047, and decodifica gets back
// 25, 8 and 47. y and x2 must stay within 0 to 999, or they spill into the neighbouring group.
qint32 codifica(const Tratto &t) { return t.x1 * 1000000 + t.y * 1000 + t.x2; }

Tratto decodifica(qint32 v)
{
    return {v / 1000000, (v / 1000) % 1000, v % 1000};
}

bool sfondo(QRgb c)
{
    // The alpha byte is dropped first, as an RGB32 pixel carries 0xFF there and would match
    // neither colour.
    const QRgb p = c & 0xFFFFFF;
    return p == 0xFFFFFF || p == 0xFFF8FF;
}

QVector<qint32> tratti(const QImage &immagine)
{
    const QImage img = immagine.convertToFormat(QImage::Format_RGB32);
    QVector<qint32> out;
    for (int y = 0; y < img.height(); ++y) {
        const auto *riga = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            if (sfondo(riga[x])) { ++x; continue; }
            const int x1 = x;
            while (x < img.width() && !sfondo(riga[x]))
                ++x;
            // x has stopped on the first background pixel or on the image width, so x2 is
            // exclusive and x2 - x1 is the run's width.
            out.append(codifica({x1, y, x}));
        }
    }
    return out;
}

QRegion regione(const QVector<qint32> &tratti)
{
    QRegion r;
    for (qint32 v : tratti) {
        const Tratto t = decodifica(v);
        r = r.united(QRect(t.x1, t.y, t.x2 - t.x1, 1));
    }
    return r;
}

} // namespace IconaForma

QFont ArchivioIcona::carattereParole()
{
    // Whole pixels, each black or not: the smoothed edge of a letter, made black as the rest of it, filled
    // the gap between the dot of an i and its stem ("Gestlone", "Archlvlo").
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QRect ArchivioIcona::rettangoloParola(int riga) { return QRect(0, riga == 0 ? 45 : 61, 81, 14); }

QImage ArchivioIcona::disegno()
{
    QImage img(81, 78, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The two corners of the leaves' square that the leaves leave free.
    p.fillRect(QRect(47, 8, 10, 4), QColor(255, 248, 255));
    p.fillRect(QRect(25, 34, 10, 4), QColor(255, 248, 255));
    const QColor blu(0, 0, 128), rosso(128, 0, 0), carta(224, 224, 224), bordo(64, 64, 64);
    auto foglio = [&](const QRect &r, const QString &cifra) {
        p.fillRect(r, carta);
        p.fillRect(QRect(r.x(), r.y(), r.width(), 6), blu);
        p.setPen(bordo);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(rosso);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.drawText(r.adjusted(0, 6, 0, 0), Qt::AlignCenter, cifra);
    };
    foglio(QRect(25, 8, 22, 26), QStringLiteral("8"));
    // Drawn second, so that it covers the part of the first leaf it overlaps.
    foglio(QRect(35, 12, 22, 26), QStringLiteral("7"));
    p.end();
    // The words in black with a one-pixel light edge, which the window's shape keeps: they read on
    // the dark default background of the main window as on a light one.
    QImage parole(img.size(), QImage::Format_ARGB32);
    parole.fill(Qt::transparent);
    QPainter pp(&parole);
    pp.setPen(Qt::black);
    pp.setFont(carattereParole());
    pp.drawText(rettangoloParola(0), Qt::AlignCenter, QStringLiteral("Gestione"));
    pp.drawText(rettangoloParola(1), Qt::AlignCenter, QStringLiteral("Archivio"));
    pp.end();
    // The words lie on a transparent layer of their own, so alpha alone tells a letter from the
    // rest. Points outside the image count as no letter, which lets the neighbour search below run
    // over the borders.
    auto lettera = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < parole.width() && y < parole.height() && qAlpha(parole.pixel(x, y)) >= 128;
    };
    // Close to white but neither of the colours sfondo accepts: with pure white the mask would cut
    // the edge away.
    const QRgb bordoChiaro = qRgb(255, 255, 224);
    for (int y = 40; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (lettera(x, y)) {
                img.setPixel(x, y, qRgb(0, 0, 0));
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (lettera(x + dx, y + dy))
                        img.setPixel(x, y, bordoChiaro);
        }
    return img;
}

ArchivioIcona::ArchivioIcona(QWidget *archivio, const QString &titolo, QWidget *parent)
    : QWidget(parent), m_archivio(archivio), m_immagine(disegno())
{
    setObjectName(QStringLiteral("IconaArchivio"));
    setFixedSize(m_immagine.size());
    setCursor(Qt::PointingHandCursor);
    setMask(IconaForma::regione(IconaForma::tratti(m_immagine)));
    setWindowTitle(titolo);
    move(twip(500), twip(500));
}

void ArchivioIcona::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_immagine);
}

void ArchivioIcona::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_trascina = true;
    m_presa = e->position().toPoint();
    raise();
}

void ArchivioIcona::mouseMoveEvent(QMouseEvent *e)
{
    // Keeps the gripped point under the pointer: gripped at (10, 10) with the icon at (100, 100),
    // a pointer at local (15, 12) is (115, 112) in the parent, and the icon moves to (105, 102).
    if (m_trascina && (e->buttons() & Qt::LeftButton))
        move(mapToParent(e->position().toPoint()) - m_presa);
}

void ArchivioIcona::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_trascina = false;
}

void ArchivioIcona::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !m_archivio)
        return;
    m_archivio->showNormal();
    hide();
    // Deletion waits for the event loop, because this handler is still running on the object.
    deleteLater();
}
