#include "slips/VistaSchedina.h"
#include "core/DisegnoFuoco.h"
#include "core/Immagini.h"
#include "core/Tastiera.h"
#include "slips/ModelloSchedina.h"
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
constexpr double ScalaX = schedina::PixelLarghezza / schedina::Larghezza;
constexpr double ScalaY = schedina::PixelAltezza / schedina::Altezza;

const QColor Rosso(200, 30, 45);
const QColor Fondo(255, 247, 226);

// Text centred in a rectangle given in slip centimetres.
void scritta(QPainter &p, const QRectF &cm, const QString &t, double punti, bool grassetto, const QColor &c)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(5, static_cast<int>(punti)));
    f.setBold(grassetto);
    p.setFont(f);
    p.setPen(c);
    const QRectF r(cm.x() * ScalaX, cm.y() * ScalaY, cm.width() * ScalaX, cm.height() * ScalaY);
    p.drawText(r, Qt::AlignCenter, t);
}

void casella(QPainter &p, double cx, double cy, double w, double h)
{
    p.setPen(QPen(Rosso, 0.8));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF((cx - w / 2) * ScalaX, (cy - h / 2) * ScalaY, w * ScalaX, h * ScalaY), 1.5, 1.5);
}

// A row of labelled boxes with a caption on the left.
void filaCaselle(QPainter &p, const schedina::Fila &f, const QString &titolo, const QStringList &voci)
{
    Q_ASSERT(voci.size() == f.quante);
    scritta(p, QRectF(0.15, f.y - 0.2, f.x0 - 0.45, 0.4), titolo, 7, true, Rosso);
    for (int i = 0; i < voci.size(); ++i) {
        const double cx = f.x0 + f.passo * i;
        casella(p, cx, f.y, f.passo - 0.12, schedina::AltezzaCasella);
        scritta(p, QRectF(cx - f.passo / 2, f.y - 0.18, f.passo, 0.36), voci[i], 7, false, Rosso);
    }
}

// Drawn in the pixels of the picture at 100%, with as many pixels as the scale `rapporto` shows.
QImage disegnaSchedina(qreal rapporto)
{
    constexpr int L = schedina::PixelLarghezza, A = schedina::PixelAltezza;
    QImage img(qCeil(L * rapporto), qCeil(A * rapporto), QImage::Format_RGB32);
    img.setDevicePixelRatio(rapporto);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The card with its red frame and header band.
    p.setPen(QPen(Rosso, 2));
    p.setBrush(Fondo);
    p.drawRoundedRect(QRectF(1.5, 1.5, L - 3, A - 3), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(Rosso);
    QPainterPath testa;
    testa.addRoundedRect(QRectF(2.5, 2.5, L - 5, 0.85 * ScalaY), 6, 6);
    p.drawPath(testa);
    scritta(p, QRectF(0.25, 0.05, 3.2, 0.75), QStringLiteral("10eLOTTO"), 17, true, Qt::white);
    scritta(p, QRectF(5.2, 0.05, 4.6, 0.75), QStringLiteral("SCHEDINA DI GIOCO"), 9, true, QColor(255, 236, 170));

    // How many numbers are played: 1 to 10.
    QStringList quanti;
    for (int i = 1; i <= 10; ++i)
        quanti << QString::number(i);
    filaCaselle(p, schedina::FilaQuanti, QStringLiteral("NUMERI GIOCATI"), quanti);

    // The 90 number boxes, six rows of fifteen, centred where the marks go.
    p.setPen(QPen(QColor(230, 150, 150), 0.6));
    p.setBrush(QColor(255, 232, 225));
    p.drawRoundedRect(QRectF(0.3 * ScalaX, 1.73 * ScalaY, 9.37 * ScalaX, 2.8 * ScalaY), 3, 3);
    for (int n = 1; n <= 90; ++n) {
        const QPointF c = *schedina::CentroCasella(n);
        casella(p, c.x(), c.y(), schedina::LarghezzaNumero, schedina::AltezzaCasella);
        scritta(p, QRectF(c.x() - 0.3, c.y() - 0.18, 0.6, 0.36), QString::number(n), 7, false, Rosso);
    }

    // Stakes, draws and extra games: a click on the picture or the keyboard marks these.
    filaCaselle(p, schedina::FilaImporto, QStringLiteral("IMPORTO \u20AC"),
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10"),
                 QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200")});
    filaCaselle(p, schedina::FilaEstrazioni, QStringLiteral("ESTRAZIONI"),
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                 QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50")});
    filaCaselle(p, schedina::FilaOpzioni, QStringLiteral("OPZIONI"),
                {QStringLiteral("ORO"), QStringLiteral("DOPPIO"), QStringLiteral("EXTRA")});

    // The reader's timing marks along the bottom edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    for (int i = 0; i < 24; ++i)
        p.drawRect(QRectF((0.35 + 0.4 * i) * ScalaX, 6.28 * ScalaY, 0.17 * ScalaX, 0.2 * ScalaY));
    return img;
}

// A red four-headed arrow with a white outline, hot spot at its centre.
QCursor cursoreSchedina()
{
    return QCursor(Immagini::tela(32, 1, [](QPainter &p) {
        QPainterPath freccia;
        const QPointF c(16, 16);
        const QPolygonF punta({QPointF(0, -15), QPointF(5, -9), QPointF(2, -9), QPointF(2, -2), QPointF(-2, -2),
                               QPointF(-2, -9), QPointF(-5, -9)});
        for (int k = 0; k < 4; ++k) {
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(90 * k);
            freccia.addPolygon(t.map(punta));
            freccia.closeSubpath();
        }
        freccia.addRect(QRectF(13.5, 13.5, 5, 5));
        freccia = freccia.simplified();
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::red);
        p.drawPath(freccia);
    }), 16, 16);
}
} // namespace

const QImage &VistaSchedina::immagine(qreal rapporto)
{
    // One drawing for each scale a screen asks for, kept while the program runs.
    static QMap<qreal, QImage> disegni;
    const qreal r = rapporto > 0 ? rapporto : 1;
    auto it = disegni.find(r);
    if (it == disegni.end())
        it = disegni.insert(r, disegnaSchedina(r));
    return *it;
}

VistaSchedina::VistaSchedina(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(schedina::PixelLarghezza, schedina::PixelAltezza);
    setMouseTracking(true);
    setCursor(cursoreSchedina());
    // Tab, not a click: a click marks where it is and shows no frame.
    setFocusPolicy(Qt::TabFocus);
}

QRect VistaSchedina::rettangoloCasella(int riga, int colonna) const
{
    const schedina::Casella &c = schedina::CaselleSchedina().at(riga).at(colonna);
    const QPointF a = versoPixel(c.centro.x() - c.larghezza / 2, c.centro.y() - c.altezza / 2);
    const QPointF b = versoPixel(c.centro.x() + c.larghezza / 2, c.centro.y() + c.altezza / 2);
    return QRectF(a, b).toAlignedRect();
}

QPointF VistaSchedina::versoSchedina(const QPointF &pixel)
{
    // The pointer reports single-precision coordinates.
    return QPointF(schedina::PrecisioneSingola(pixel.x() / ScalaX), schedina::PrecisioneSingola(pixel.y() / ScalaY));
}

QPointF VistaSchedina::versoPixel(double x, double y) { return QPointF(x * ScalaX, y * ScalaY); }

void VistaSchedina::disegnaPunto(double x, double y, int diametro)
{
    m_punti.append({QPointF(x, y), diametro});
    update();
}

void VistaSchedina::pulisci()
{
    m_punti.clear();
    update();
}

void VistaSchedina::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The slip drawn for the screen's pixels, not stretched to them; the dots go where they always did.
    p.drawImage(0, 0, immagine(p.device()->devicePixelRatioF()));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const Punto &d : m_punti) {
        const double r = d.diametro / 2.0;
        p.drawEllipse(versoPixel(d.centro.x(), d.centro.y()), r, r);
    }
    if (hasFocus())
        disegnaFuoco(p, rettangoloCasella(m_riga, m_colonna).adjusted(-3, -3, 3, 3));
}

void VistaSchedina::keyPressEvent(QKeyEvent *e)
{
    const auto punta = [this] {
        const QPointF c = schedina::CaselleSchedina().at(m_riga).at(m_colonna).centro;
        emit posizione(c.x(), c.y());
    };
    if (tastoDiPressione(e)) {
        // The framed box is marked as a click on it would: once for one press, not again while held.
        if (!e->isAutoRepeat()) {
            punta();
            emit cliccata();
        }
        return;
    }
    const auto dove = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                          ? schedina::CasellaDopoTasto(m_riga, m_colonna, e->key())
                          : std::nullopt;
    if (dove) {
        std::tie(m_riga, m_colonna) = *dove;
        punta();
        update();
        return;
    }
    QWidget::keyPressEvent(e);
}

void VistaSchedina::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

void VistaSchedina::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

void VistaSchedina::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF s = versoSchedina(e->position());
    emit posizione(s.x(), s.y());
}

void VistaSchedina::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A press always comes where the pointer last moved.
    const QPointF s = versoSchedina(e->position());
    emit posizione(s.x(), s.y());
    m_premuto = true;
}

void VistaSchedina::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !m_premuto)
        return;
    m_premuto = false;
    if (rect().contains(e->position().toPoint()))
        emit cliccata();
}
