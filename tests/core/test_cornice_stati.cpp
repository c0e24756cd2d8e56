// The focus frame where it grows past its control, in every state of that kind, with neighbours close
// round it: a tool button down or checked (Qt's file picker's view buttons), an up-down control with its
// value beside it (plain, dark, in a box), a spin box, the grids of Qt's colour picker. The frame shows,
// leaves the control whole and lies over no other control; the colour picker's cell that has the keyboard
// is framed round its colour and follows the arrows. CMake runs it at 100%, 150% and 200%.
#include "CorniceProva.h"
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "core/BarraRicerca.h"
#include "core/PostoCornice.h"
#include "ui/StileProgramma.h"
#include <QColorDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A state of a control to frame: the control, which has the keyboard, and what of its window the frame
// must leave whole (the window's coordinates; besides every caption, number, picture and arrow).
struct Stato
{
    QWidget *controllo = nullptr;
    QRect intatto;
};
using PreparaStato = std::function<Stato(Banco &, std::unique_ptr<QWidget> &)>;

QRect inFinestra(const QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// A window of the program's, shown, with `controlli` at their places and push buttons `distanza` pixels off
// each side of the block they make, the neighbours the frame must stay off.
QWidget *banco(std::unique_ptr<QWidget> &tieni, std::initializer_list<std::pair<QWidget *, QRect>> controlli, int distanza)
{
    auto *f = new QWidget;
    tieni.reset(f);
    f->resize(360, 220);
    QRect blocco;
    for (const auto &[w, r] : controlli) {
        w->setParent(f);
        w->setGeometry(r);
        blocco |= r;
    }
    const QRect vicini[] = {QRect(blocco.left() - distanza - 40, blocco.top(), 40, blocco.height()),
                            QRect(blocco.right() + 1 + distanza, blocco.top(), 40, blocco.height()),
                            QRect(blocco.left(), blocco.top() - distanza - 24, blocco.width(), 24),
                            QRect(blocco.left(), blocco.bottom() + 1 + distanza, blocco.width(), 24)};
    for (const QRect &r : vicini)
        (new QPushButton(QStringLiteral("X"), f))->setGeometry(r);
    f->show();
    QApplication::setActiveWindow(f);
    return QTest::qWaitForWindowActive(f) ? f : nullptr;
}

// A tool button that shows a picture, up, with buttons a pixel off each side.
QToolButton *strumentoConVicini(std::unique_ptr<QWidget> &tieni)
{
    auto *t = new QToolButton;
    t->setAutoRaise(true); // as Qt's file picker has them: a panel only while down or checked
    t->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    t->setCheckable(true);
    return banco(tieni, {{t, QRect(160, 90, 22, 22)}}, 1) ? t : nullptr;
}

// The step's arrows with the value they change beside them, as the program pairs them.
Stato passoConValore(std::unique_ptr<QWidget> &tieni, bool pieno, const std::function<void(QLabel *)> &aspetto)
{
    auto *valore = new QLabel(QStringLiteral("18"));
    valore->setAlignment(Qt::AlignCenter);
    aspetto(valore);
    auto *frecce = new QScrollBar(Qt::Vertical);
    frecce->setRange(-100, 100);
    frecce->setPageStep(1);
    frecce->setFocusPolicy(Qt::StrongFocus);
    corniceComprende(frecce, valore);
    if (!banco(tieni, {{valore, QRect(150, 90, 47, 20)}, {frecce, QRect(199, 89, 17, 22)}}, 2))
        return {};
    frecce->setFocus(Qt::TabFocusReason);
    // A plain value's glyphs are left whole as every text is; a dark one's whole box.
    return {frecce, pieno ? inFinestra(valore) | inFinestra(frecce) : inFinestra(frecce)};
}

// Qt's colour picker as the program opens it, and its grids of colours from the top: the basic and the
// custom colours.
QList<QWidget *> grigliePicker(std::unique_ptr<QWidget> &tieni)
{
    auto *d = new QColorDialog(QColor(240, 240, 240));
    ordineDiQt(d);
    tieni.reset(d);
    d->show();
    QList<QWidget *> griglie;
    for (QWidget *w : d->findChildren<QWidget *>())
        if (w->inherits("QWellArray"))
            griglie << w;
    std::sort(griglie.begin(), griglie.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    return griglie;
}

// Qt's file picker as the program opens it, the keyboard given to the button of the view it shows (down,
// `giu`) or of the other one (the picker keeps the view chosen last).
QToolButton *vistaPicker(Banco &b, std::unique_ptr<QWidget> &tieni, bool giu)
{
    auto *d = new QFileDialog(nullptr, QStringLiteral("Cambia Immagine"), b.c.cartella());
    d->setOption(QFileDialog::DontUseNativeDialog);
    ordineDiQt(d);
    tieni.reset(d);
    d->show();
    for (const char *nome : {"listModeButton", "detailModeButton"})
        if (auto *t = d->findChild<QToolButton *>(QLatin1String(nome)); t && t->isDown() == giu)
            return tabFinoA(t) && t->isDown() == giu ? t : nullptr;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(PreparaStato)

class TestCorniceStati : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase() { installaStileProgramma(); } // as the program starts
    void stati_data();
    void stati();
    void cellaDiColore_data();
    void cellaDiColore();
};

// Every kind of control whose frame grows past its edge, with neighbours close round it: the frame shows,
// leaves what the control shows whole (a tool button's panel while it is down or checked, the whole of an
// up-down control with its value, a grid of colours to its outer cells) and lies over no other control.
void TestCorniceStati::stati_data()
{
    QTest::addColumn<PreparaStato>("prepara");
    QTest::newRow("push button, buttons 2 px off") << PreparaStato([](Banco &, auto &tieni) -> Stato {
        auto *p = new QPushButton(QStringLiteral("Salva Estrazione"));
        if (!banco(tieni, {{p, QRect(120, 90, 120, 24)}}, 2))
            return {};
        p->setFocus(Qt::TabFocusReason);
        return {p, {}};
    });
    QTest::newRow("tool button up, buttons 1 px off") << PreparaStato([](Banco &, auto &tieni) -> Stato {
        QToolButton *t = strumentoConVicini(tieni);
        if (t)
            t->setFocus(Qt::TabFocusReason);
        return {t, {}};
    });
    QTest::newRow("tool button down") << PreparaStato([](Banco &, auto &tieni) -> Stato {
        QToolButton *t = strumentoConVicini(tieni);
        if (!t)
            return {};
        t->setDown(true); // as Qt's file picker keeps its view's button, which Tab then reaches
        t->setFocus(Qt::TabFocusReason);
        return {t, inFinestra(t)};
    });
    QTest::newRow("tool button held down by Space") << PreparaStato([](Banco &, auto &tieni) -> Stato {
        QToolButton *t = strumentoConVicini(tieni);
        if (!t)
            return {};
        t->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyPress(t, Qt::Key_Space);
        return {t->isDown() ? t : nullptr, inFinestra(t)};
    });
    QTest::newRow("tool button checked") << PreparaStato([](Banco &, auto &tieni) -> Stato {
        QToolButton *t = strumentoConVicini(tieni);
        if (!t)
            return {};
        t->setChecked(true);
        t->setFocus(Qt::TabFocusReason);
        return {t, inFinestra(t)};
    });
    QTest::newRow("tool button checked by Space") << PreparaStato([](Banco &, auto &tieni) -> Stato {
        QToolButton *t = strumentoConVicini(tieni);
        if (!t)
            return {};
        t->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        tasto(t, Qt::Key_Space);
        return {t->isChecked() ? t : nullptr, inFinestra(t)};
    });
    QTest::newRow("step with a plain value") << PreparaStato([](Banco &, auto &tieni) {
        return passoConValore(tieni, false, [](QLabel *) {});
    });
    QTest::newRow("step with a dark value") << PreparaStato([](Banco &, auto &tieni) {
        return passoConValore(tieni, true, [](QLabel *l) {
            l->setStyleSheet(QStringLiteral("color: rgb(0,255,255); background: rgb(64,64,64);"));
        });
    });
    QTest::newRow("step with a value in a box") << PreparaStato([](Banco &, auto &tieni) {
        return passoConValore(tieni, true, [](QLabel *l) { l->setFrameShape(QFrame::Box); });
    });
    QTest::newRow("spin box, buttons 2 px off") << PreparaStato([](Banco &, auto &tieni) -> Stato {
        auto *n = new QSpinBox;
        n->setRange(0, 255);
        n->setValue(240);
        if (!banco(tieni, {{n, QRect(140, 90, 60, 23)}}, 2))
            return {};
        n->setFocus(Qt::TabFocusReason);
        return {n, inFinestra(n)};
    });
    QTest::newRow("search bar, Step with its dark value") << PreparaStato([](Banco &b, auto &) -> Stato {
        BarraRicerca *barra = b.m->barraRicerca();
        if (!tabFinoA(barra->VScroll1))
            return {};
        return {barra->VScroll1, inFinestra(barra->Text1) | inFinestra(barra->VScroll1)};
    });
    for (int i : {0, 1})
        QTest::addRow("colour picker, %s colours", i ? "custom" : "basic") << PreparaStato([i](Banco &, auto &tieni) -> Stato {
            const QList<QWidget *> griglie = grigliePicker(tieni);
            if (griglie.size() != 2 || !tabFinoA(griglie[i]))
                return {};
            return {griglie[i], inFinestra(griglie[i])};
        });
    QTest::newRow("file picker, its view's button down") << PreparaStato([](Banco &b, auto &tieni) -> Stato {
        QToolButton *t = vistaPicker(b, tieni, true);
        return {t, t ? inFinestra(t) : QRect()};
    });
    QTest::newRow("file picker, the other view chosen by Space") << PreparaStato([](Banco &b, auto &tieni) -> Stato {
        QToolButton *t = vistaPicker(b, tieni, false);
        if (!t)
            return {};
        tasto(t, Qt::Key_Space);
        return {t->isDown() ? t : nullptr, inFinestra(t)};
    });
}

void TestCorniceStati::stati()
{
    QFETCH(PreparaStato, prepara);
    Banco b;
    std::unique_ptr<QWidget> tieni;
    const Stato stato = prepara(b, tieni);
    QWidget *controllo = stato.controllo;
    QVERIFY2(controllo, "the control never took the keyboard in that state");
    QCOMPARE(QApplication::focusWidget(), controllo);
    QCoreApplication::processEvents(); // a frame laid again once a press is over
    const QString difetto = difettoDellaCornice(controllo);
    QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
    CorniceFuoco *cornice = corniceDi(controllo);
    QWidget *finestra = controllo->window();
    const QRect r = inFinestra(cornice);
    for (QWidget *a : finestra->findChildren<QWidget *>())
        if (a != controllo && (a->focusPolicy() & Qt::TabFocus) && a->isVisible() && !a->isWindow() && !a->isAncestorOf(controllo)
            && !controllo->isAncestorOf(a))
            QVERIFY2(!inFinestra(a).intersects(r), qPrintable(QStringLiteral("the frame %1,%2 %3x%4 lies over %5").arg(r.x()).arg(r.y())
                                                                  .arg(r.width()).arg(r.height()).arg(nome(a))));
    if (stato.intatto.isEmpty())
        return;
    // The screen pixels wholly inside what must stay whole are the same with the frame and without.
    const QImage con = immagine(finestra);
    cornice->hide();
    const QImage senza = immagine(finestra);
    cornice->show();
    const QRect dentro = inPixel(stato.intatto, finestra->devicePixelRatioF()).intersected(con.rect());
    int coperti = 0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            coperti += con.pixel(x, y) != senza.pixel(x, y);
    QVERIFY2(coperti == 0, qPrintable(QStringLiteral("the frame %1,%2 %3x%4 covers %5 pixels of %6,%7 %8x%9").arg(r.x()).arg(r.y())
                                          .arg(r.width()).arg(r.height()).arg(coperti).arg(stato.intatto.x()).arg(stato.intatto.y())
                                          .arg(stato.intatto.width()).arg(stato.intatto.height())));
}

void TestCorniceStati::cellaDiColore_data()
{
    QTest::addColumn<int>("griglia");
    QTest::newRow("basic colours") << 0;
    QTest::newRow("custom colours") << 1;
}

// The cell that has the keyboard in a grid of Qt's colour picker is framed in the program's colours round
// its well, which stays whole, and the frame follows the arrows.
void TestCorniceStati::cellaDiColore()
{
    QFETCH(int, griglia);
    Banco b;
    std::unique_ptr<QWidget> tieni;
    const QList<QWidget *> griglie = grigliePicker(tieni);
    QCOMPARE(griglie.size(), 2);
    QWidget *g = griglie[griglia];
    QVERIFY(tabFinoA(g));
    const qreal s = g->devicePixelRatioF();
    const int pozzo = int(std::ceil(4 * s)); // Qt's margin of three pixels round a well and its one-pixel edge
    // Where the grid paints its cell's frame: what changes when the keyboard leaves the grid.
    const auto segno = [g, pozzo]() -> QRect {
        const QImage con = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
        g->clearFocus();
        QCoreApplication::processEvents();
        const QImage senza = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
        g->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QRect dove;
        bool scuro = false;
        for (int y = 0; y < con.height(); ++y)
            for (int x = 0; x < con.width(); ++x)
                if (con.pixel(x, y) != senza.pixel(x, y)) {
                    dove |= QRect(x, y, 1, 1);
                    scuro |= con.pixel(x, y) == coloreFuoco().rgb();
                }
        // One cell's, not a frame round the whole grid.
        if (dove.isEmpty() || !scuro || dove.width() * 4 > con.width())
            return {};
        const QRect pozzoDentro = dove.adjusted(pozzo, pozzo, -pozzo, -pozzo);
        for (int y = pozzoDentro.top(); y <= pozzoDentro.bottom(); ++y)
            for (int x = pozzoDentro.left(); x <= pozzoDentro.right(); ++x)
                if (con.pixel(x, y) != senza.pixel(x, y))
                    return {};
        return dove;
    };
    const QRect prima = segno();
    QVERIFY2(!prima.isEmpty(), "the cell that has the keyboard is not framed round its well");
    tasto(g, Qt::Key_Right);
    const QRect destra = segno();
    QVERIFY2(!destra.isEmpty(), "the cell reached by Right is not framed round its well");
    QVERIFY(destra.left() > prima.right() - pozzo);
    QCOMPARE(destra.top(), prima.top());
    QCOMPARE(destra.size(), prima.size());
    tasto(g, Qt::Key_Down);
    const QRect sotto = segno();
    QVERIFY2(!sotto.isEmpty(), "the cell reached by Down is not framed round its well");
    QVERIFY(sotto.top() > destra.bottom() - pozzo);
    QCOMPARE(sotto.left(), destra.left());
}

ZENTROVA_TEST_MAIN(TestCorniceStati)
#include "test_cornice_stati.moc"
