#include "TestiDipinti.h"
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QWidget>
#include <climits>

namespace {
// Keeps the texts, drops everything else.
class MotoreTesti : public QPaintEngine
{
public:
    MotoreTesti() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QStringList testi;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF &, const QTextItem &t) override { testi << t.text(); }
    Type type() const override { return QPaintEngine::User; }
};

// A sheet as large as the zone, with the screen's dots per inch, so that fonts measure as on screen.
class FoglioTesti : public QPaintDevice
{
public:
    explicit FoglioTesti(QSize dimensione) : m_dimensione(dimensione)
    {
        if (const QScreen *s = QGuiApplication::primaryScreen())
            m_dpi = qRound(s->logicalDotsPerInch());
    }
    QPaintEngine *paintEngine() const override { return &m_motore; }
    QStringList testi() const { return m_motore.testi; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_dimensione.width();
        case PdmHeight: return m_dimensione.height();
        case PdmWidthMM: return m_dimensione.width() * 254 / (10 * m_dpi);
        case PdmHeightMM: return m_dimensione.height() * 254 / (10 * m_dpi);
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return m_dpi;
        }
    }

private:
    QSize m_dimensione;
    int m_dpi = 96;
    mutable MotoreTesti m_motore;
};
} // namespace

QStringList testiDipinti(QWidget *w, const QRect &zona)
{
    FoglioTesti foglio(zona.size());
    w->render(&foglio, QPoint(), QRegion(zona), QWidget::DrawChildren);
    return foglio.testi();
}
