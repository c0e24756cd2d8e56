#include "core/Immagini.h"
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QScreen>
#include <QtMath>
#include <algorithm>
#include <utility>

namespace Immagini {

namespace {

void pallina(QPainter &p, QPointF c, qreal r, QColor colore, const QString &numero, qreal opacita = 1.0)
{
    p.save();
    p.setOpacity(opacita);
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, colore.lighter(170));
    g.setColorAt(0.5, colore);
    g.setColorAt(1, colore.darker(170));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    if (!numero.isEmpty()) {
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawEllipse(c, r * 0.55, r * 0.55);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(qMax(6, int(r * 0.6)));
        p.setFont(f);
        p.setPen(QColor(40, 40, 60));
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, numero);
    }
    p.restore();
}

// The device pixel ratios an icon may be drawn at: the usual scales and those of the screens there are.
QList<qreal> rapportiSchermo()
{
    QList<qreal> rapporti{1, 1.25, 1.5, 1.75, 2, 2.5, 3};
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        for (const QScreen *s : QGuiApplication::screens())
            if (!rapporti.contains(s->devicePixelRatio()))
                rapporti.append(s->devicePixelRatio());
    std::sort(rapporti.begin(), rapporti.end());
    return rapporti;
}

// An icon drawn when it is first shown at a scale, not at every scale at the start. For the scale asked
// it draws the one of the scales above that an icon holding all of them would take, the nearest (the
// lower of two as near), and keeps it; sizes and modes come out of that drawing as out of such an icon,
// pixel for pixel.
class MotoreDisegno final : public QIconEngine
{
public:
    MotoreDisegno(int lato, Disegno disegno, bool smussata)
        : m_lato(lato), m_disegno(std::move(disegno)), m_smussata(smussata)
    {
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // An icon of that one drawing makes it fit `size` and draws its modes as Qt's own icons do.
        return disegnata(scale).pixmap(size, 1.0, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *d = painter->device();
        const qreal r = d ? d->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * r, mode, state, r));
    }
    // Sizes in pixels at 100%: those of the drawing at 100%, as it is, no larger than asked.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize s(m_lato, m_lato);
        if (s.width() > size.width() || s.height() > size.height())
            s.scale(size, Qt::KeepAspectRatio);
        return s;
    }
    // A window's icon offers the drawing at 100% and at the scale of each screen.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        QList<QSize> lati{QSize(m_lato, m_lato)};
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            for (const QScreen *s : QGuiApplication::screens()) {
                const int l = qCeil(m_lato * s->devicePixelRatio());
                if (!lati.contains(QSize(l, l)))
                    lati.append(QSize(l, l));
            }
        return lati;
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("MotoreDisegno"); }
    QIconEngine *clone() const override { return new MotoreDisegno(*this); }

private:
    const QIcon &disegnata(qreal scala)
    {
        // The screens as they are now: one added since, at a scale of its own, has its own drawing.
        const QList<qreal> rapporti = rapportiSchermo();
        qreal r = rapporti.first();
        for (qreal altro : rapporti)
            if (qAbs(altro - scala) < qAbs(r - scala))
                r = altro;
        auto it = m_fatte.find(r);
        if (it == m_fatte.end())
            it = m_fatte.insert(r, QIcon(tela(m_lato, r, m_disegno, m_smussata)));
        return *it;
    }

    int m_lato;
    Disegno m_disegno;
    bool m_smussata;
    QHash<qreal, QIcon> m_fatte; // one icon of one drawing for each scale drawn
};

} // namespace

QPixmap tela(int lato, qreal rapporto, const Disegno &disegno, bool smussata)
{
    const qreal r = rapporto > 0 ? rapporto : 1;
    QPixmap pm(qCeil(lato * r), qCeil(lato * r));
    pm.setDevicePixelRatio(r);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (smussata)
        p.setRenderHint(QPainter::Antialiasing);
    disegno(p);
    p.end();
    return pm;
}

QIcon iconaDisegnata(int lato, const Disegno &disegno, bool smussata)
{
    return QIcon(new MotoreDisegno(lato, disegno, smussata));
}

QBrush sfondoSemplice(int numero, int altezza)
{
    // Three moods of one design: deep blue, green baize, evening violet.
    QColor alto, basso;
    switch (numero) {
    case 2: alto = QColor(20, 70, 50); basso = QColor(8, 30, 22); break;
    case 4: alto = QColor(38, 44, 92); basso = QColor(12, 14, 36); break;
    default: alto = QColor(18, 58, 110); basso = QColor(6, 20, 46); break;
    }
    QLinearGradient g(0, 0, 0, qMax(1, altezza));
    g.setColorAt(0, alto);
    g.setColorAt(1, basso);
    return QBrush(g);
}

QImage sfondo(int numero, const QSize &dimensione, qreal rapporto)
{
    const QSize d = dimensione.isValid() && !dimensione.isEmpty() ? dimensione : QSize(1024, 768);
    const qreal r = rapporto > 0 ? rapporto : 1;
    // Every pixel of the screen drawn, none stretched: the picture has d x r pixels.
    QImage pm(qCeil(d.width() * r), qCeil(d.height() * r), QImage::Format_RGB32);
    pm.setDevicePixelRatio(r);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(QPointF(0, 0), pm.deviceIndependentSize()), sfondoSemplice(numero, d.height()));

    // A faint grid of the 90 numbers, as on a draw board: lines of whole screen pixels, as wide as a
    // pixel at 100% (antialiased lines across the whole picture would cost most of its drawing).
    const qreal passo = qMax<qreal>(36, d.width() / 24.0);
    const QColor griglia(255, 255, 255, 14);
    const qreal spessore = qMax(1, qRound(r)) / r;
    const auto suiPixel = [r](qreal v) { return qRound(v * r) / r; };
    const QSizeF tutto = pm.deviceIndependentSize();
    for (qreal x = 0; x < d.width(); x += passo)
        p.fillRect(QRectF(suiPixel(x), 0, spessore, tutto.height()), griglia);
    for (qreal y = 0; y < d.height(); y += passo)
        p.fillRect(QRectF(0, suiPixel(y), tutto.width(), spessore), griglia);

    // Balls scattered across the lower right, larger towards the corner, none overlapping another.
    QRandomGenerator rng(1871u + quint32(numero));
    const QColor colori[] = {QColor(200, 40, 40), QColor(230, 160, 20), QColor(40, 140, 60), QColor(40, 90, 190),
                             QColor(150, 50, 160), QColor(20, 150, 170)};
    QVector<QPair<QPointF, qreal>> poste;
    for (int tentativo = 0, n = 0; tentativo < 400 && n < 20; ++tentativo) {
        const qreal fx = 0.40 + 0.58 * rng.generateDouble();
        const qreal fy = 0.35 + 0.60 * rng.generateDouble();
        const qreal r = d.height() * (0.02 + 0.045 * fx * fy);
        const QPointF c(fx * d.width(), fy * d.height());
        if (c.x() + r > d.width() - 4 || c.y() + r > d.height() - 4)
            continue;
        bool libero = true;
        for (const auto &[altro, ra] : poste)
            if (QLineF(c, altro).length() < r + ra + 6)
                libero = false;
        if (!libero)
            continue;
        poste.append({c, r});
        pallina(p, c, r, colori[n % 6], QString::number(1 + rng.bounded(90)), 0.30 + 0.35 * fx * fy);
        ++n;
    }

    // The product name, large and faint.
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(qMax(24, d.height() / 9));
    p.setFont(f);
    const QRectF area(d.width() * 0.04, d.height() * 0.06, d.width() * 0.9, d.height() * 0.3);
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(area.translated(3, 3), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Zentrova"));
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Zentrova"));
    QFont f2(QStringLiteral("DejaVu Sans"));
    f2.setPixelSize(qMax(12, d.height() / 36));
    p.setFont(f2);
    p.setPen(QColor(255, 255, 255, 70));
    p.drawText(area.adjusted(4, f.pixelSize() * 1.25, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Statistiche Lotto e 10eLotto"));
    p.end();
    return pm;
}

Disegno disegnoIcona(const QString &chiave)
{
    return [chiave](QPainter &p) {
        const QPen bordo(QColor(40, 40, 50), 1.4);
        auto foglio = [&](QRectF r, QColor c) {
            p.setPen(bordo);
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, c.lighter(130));
            g.setColorAt(1, c);
            p.setBrush(g);
            p.drawRoundedRect(r, 2.5, 2.5);
        };
        if (chiave == QLatin1String("esci")) {
            p.setPen(QPen(QColor(190, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(6, 7, 20, 20), 120 * 16, 300 * 16);
            p.drawLine(QPointF(16, 4), QPointF(16, 16));
        } else if (chiave == QLatin1String("new")) {
            foglio(QRectF(6, 3, 18, 24), QColor(245, 245, 250));
            p.setPen(QPen(QColor(150, 150, 170), 1));
            for (int y = 9; y < 24; y += 4)
                p.drawLine(9, y, 21, y);
            pallina(p, QPointF(23, 23), 7.5, QColor(30, 150, 60), {});
            p.setPen(QPen(Qt::white, 2.4));
            p.drawLine(QPointF(23, 19), QPointF(23, 27));
            p.drawLine(QPointF(19, 23), QPointF(27, 23));
        } else if (chiave == QLatin1String("archivio")) {
            foglio(QRectF(3, 9, 26, 19), QColor(220, 170, 60));
            p.setBrush(QColor(240, 200, 90));
            p.drawRoundedRect(QRectF(3, 6, 11, 5), 1.5, 1.5);
            p.setBrush(QColor(250, 250, 250));
            p.drawRect(QRectF(7, 12, 18, 4));
            foglio(QRectF(3, 15, 26, 13), QColor(235, 185, 70));
        } else if (chiave == QLatin1String("estrazioni")) {
            pallina(p, QPointF(11, 12), 8, QColor(200, 40, 40), QStringLiteral("7"));
            pallina(p, QPointF(22, 20), 8, QColor(40, 90, 190), QStringLiteral("90"));
        } else if (chiave == QLatin1String("tabelle")) {
            foglio(QRectF(3, 5, 26, 22), QColor(250, 250, 250));
            p.setBrush(QColor(60, 120, 190));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(4, 6, 24, 5));
            p.setPen(QPen(QColor(120, 130, 150), 1));
            for (int y = 15; y < 27; y += 4)
                p.drawLine(4, y, 28, y);
            for (int x = 11; x < 28; x += 8)
                p.drawLine(x, 11, x, 26);
            p.setBrush(QColor(240, 80, 60));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(12, 16, 7, 3));
        } else if (chiave == QLatin1String("opzioni")) {
            QPainterPath ruota;
            const QPointF c(16, 16);
            for (int i = 0; i < 8; ++i) {
                QTransform t;
                t.translate(c.x(), c.y());
                t.rotate(i * 45);
                QPainterPath dente;
                dente.addRoundedRect(QRectF(-3, -14, 6, 8), 1.5, 1.5);
                ruota.addPath(t.map(dente));
            }
            ruota.addEllipse(c, 10, 10);
            ruota.setFillRule(Qt::WindingFill);
            QPainterPath foro;
            foro.addEllipse(c, 4, 4);
            p.setPen(QPen(QColor(50, 60, 75), 1.2));
            QLinearGradient g(0, 0, 32, 32);
            g.setColorAt(0, QColor(170, 180, 195));
            g.setColorAt(1, QColor(90, 100, 120));
            p.setBrush(g);
            p.drawPath(ruota.simplified().subtracted(foro));
        } else if (chiave == QLatin1String("chiuditutte")) {
            foglio(QRectF(3, 3, 18, 15), QColor(200, 210, 230));
            foglio(QRectF(8, 8, 18, 15), QColor(215, 225, 240));
            pallina(p, QPointF(23, 23), 7.5, QColor(200, 35, 35), {});
            p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(20, 20), QPointF(26, 26));
            p.drawLine(QPointF(26, 20), QPointF(20, 26));
        } else if (chiave == QLatin1String("cartella")) {
            foglio(QRectF(4, 8, 24, 19), QColor(240, 200, 90));
            p.setBrush(QColor(250, 215, 110));
            p.drawRoundedRect(QRectF(4, 5, 11, 5), 1.5, 1.5);
        } else if (chiave == QLatin1String("help2")) {
            foglio(QRectF(7, 3, 18, 26), QColor(250, 250, 252));
            p.setPen(QPen(QColor(40, 100, 200), 1.2));
            for (int y = 9; y < 27; y += 4)
                p.drawLine(10, y, 22, y);
        } else if (chiave == QLatin1String("help")) {
            pallina(p, QPointF(16, 16), 13, QColor(40, 100, 200), {});
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setBold(true);
            f.setPixelSize(20);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
        } else if (chiave == QLatin1String("prima") || chiave == QLatin1String("ultima")) {
            const bool prima = chiave == QLatin1String("prima");
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 80, 160));
            QPolygonF tri;
            if (prima)
                tri << QPointF(27, 6) << QPointF(27, 26) << QPointF(11, 16);
            else
                tri << QPointF(5, 6) << QPointF(5, 26) << QPointF(21, 16);
            p.drawPolygon(tri);
            p.drawRect(prima ? QRectF(5, 6, 4, 20) : QRectF(23, 6, 4, 20));
        } else { // "lt" and anything else: the program's mark
            pallina(p, QPointF(16, 16), 13, QColor(30, 130, 70), QStringLiteral("Z"));
        }
    };
}

QIcon icona(const QString &chiave)
{
    static QHash<QString, QIcon> cache;
    if (cache.contains(chiave))
        return cache.value(chiave);
    const QIcon ic = iconaDisegnata(32, disegnoIcona(chiave));
    cache.insert(chiave, ic);
    return ic;
}

QIcon iconaProgramma()
{
    // One icon for the main window and each help window, drawn at each scale as it is first shown.
    static const QIcon ic = iconaDisegnata(64, [](QPainter &p) {
        pallina(p, QPointF(32, 32), 29, QColor(30, 90, 170), QStringLiteral("10"));
    });
    return ic;
}

} // namespace Immagini
