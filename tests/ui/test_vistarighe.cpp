// The view of many lines: where lines are, what the keys and the mouse select, and a list of two
// million lines scrolled to its end.
#include "ProvaFinestre.h"
#include "ui/VistaRighe.h"
#include <QAbstractListModel>
#include <QScrollBar>
#include <QTest>

namespace {
// Checks row geometry, scrolling and selection in a list view against a model that makes each text
// on request, so two million rows need no storage. Before each test init() resets the shared model
// and shows a new view ten rows high, and the expected positions in the tests follow from those
// two numbers. The model is a member that outlives each view.
class Righe : public QAbstractListModel
{
public:
    int n = 0;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : n; }
    QVariant data(const QModelIndex &i, int ruolo) const override
    {
        return ruolo == Qt::DisplayRole ? QVariant(QStringLiteral("riga %1").arg(i.row() + 1)) : QVariant();
    }
    void imposta(int k)
    {
        // The row count changes only between the two reset calls, so an attached view learns that
        // its old indexes and scroll range no longer hold.
        beginResetModel();
        n = k;
        endResetModel();
    }
};
} // namespace

class TestVistaRighe : public ProvaFinestre
{
    Q_OBJECT
    Righe m;
    VistaRighe *v = nullptr;

private slots:
    void init()
    {
        m.imposta(2000000);
        v = new VistaRighe;
        v->setModel(&m);
        v->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The frame is added on both sides so that ten whole rows fit in the viewport; the
        // expected values below depend on it.
        v->resize(300, 10 * v->altezzaRiga() + 2 * v->frameWidth());
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
    }
protected:
    void dopoProva() override { delete v; }
private slots:
    void righeAlLoroPosto()
    {
        const int h = v->altezzaRiga();
        QCOMPARE(v->visualRect(m.index(0)), QRect(0, 0, v->viewport()->width(), h));
        QCOMPARE(v->indexAt(QPoint(5, 3 * h + 1)), m.index(3));
        // The scroll bar counts rows, not pixels: its maximum is the top row when the last one is
        // at the bottom.
        QCOMPARE(v->verticalScrollBar()->maximum(), 2000000 - 10);
        v->scrollTo(m.index(1999999));
        QCOMPARE(v->primaRigaVisibile(), 1999990);
        QCOMPARE(v->indexAt(QPoint(5, 9 * h + 1)), m.index(1999999));
        QVERIFY(!v->indexAt(QPoint(5, 10 * h + 1)).isValid());
        v->scrollTo(m.index(500), QAbstractItemView::PositionAtTop);
        QCOMPARE(v->visualRect(m.index(502)).top(), 2 * h);
        // Fewer lines than room: nothing to scroll.
        m.imposta(3);
        QCOMPARE(v->verticalScrollBar()->maximum(), 0);
        QVERIFY(!v->indexAt(QPoint(5, 3 * h + 1)).isValid());
    }

    void tastiEMouse()
    {
        const int h = v->altezzaRiga();
        v->setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(5, 2 * h + 2));
        QCOMPARE(v->currentIndex(), m.index(2));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5 * h + 2));
        // The click on row 2 is the anchor, so Shift extends the selection over rows 2 to 5.
        QCOMPARE(v->selectionModel()->selectedIndexes().size(), 4);
        QTest::keyClick(v, Qt::Key_End);
        QCOMPARE(v->currentIndex(), m.index(1999999));
        QCOMPARE(v->primaRigaVisibile(), 1999990);
        QTest::keyClick(v, Qt::Key_PageUp);
        // A page is ten rows: 1999999 - 10 = 1999989.
        QCOMPARE(v->currentIndex(), m.index(1999989));
        QTest::keyClick(v, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(v->selectionModel()->selectedIndexes().size(), 2);
        QTest::keyClick(v, Qt::Key_Home);
        QCOMPARE(v->currentIndex(), m.index(0));
        QCOMPARE(v->primaRigaVisibile(), 0);
    }
};

ZENTROVA_TEST_MAIN(TestVistaRighe)
#include "test_vistarighe.moc"
