// The shared life of the main window's child windows: the frame set up once at the first show, the
// closing through the frame, the menu item held disabled while the window is loaded, Esc.
#include "PrincipaleVuota.h"
#include "ProvaFinestre.h"
#include "core/FinestraFiglia.h"
#include "core/Principale.h"
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {
// A main window that records what the child windows ask of it.
class PrincipaleFinta : public PrincipaleVuota
{
public:
    QStringList voci; // "nome:0" disabled, "nome:1" enabled, in order
    void abilitaVoceFinestra(const QString &finestra, bool abilita) override
    {
        voci.append(finestra + (abilita ? QStringLiteral(":1") : QStringLiteral(":0")));
    }
};

// A control that keeps every key it gets, as an editing grid keeps Esc.
class Mangiatasti : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *e) override { e->accept(); }
};

class Figlia : public FinestraFiglia
{
public:
    explicit Figlia(Sistemazione s) : FinestraFiglia(s)
    {
        resize(300, 200);
        campo = new Mangiatasti(this);
        campo->setGeometry(10, 10, 100, 24);
    }
    using FinestraFiglia::attivaInAlto;
    using FinestraFiglia::escChiude;
    using FinestraFiglia::legaVoceMenu;
    QLineEdit *campo = nullptr;
    int sistemazioni = 0, disposizioni = 0;
    bool rifiuta = false;
    bool bloccata = false; // Differita: incorniciaBloccata without the minimise button

protected:
    void sistemaTelaio(QMdiSubWindow *sub) override
    {
        ++sistemazioni;
        FinestraFiglia::sistemaTelaio(sub);
        if (bloccata)
            incorniciaBloccata(sub, false, [](const QMdiSubWindow *) { return QPoint(5, 7); });
    }
    void disponi() override { ++disposizioni; }
    void closeEvent(QCloseEvent *e) override
    {
        if (rifiuta) {
            e->ignore();
            return;
        }
        FinestraFiglia::closeEvent(e);
    }
};
} // namespace

class TestFinestraFiglia : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void init();
    void telaioAllaPrimaApparizione_data();
    void telaioAllaPrimaApparizione();
    void chiusuraEVoceMenu();
    void escNeiControlli();

private:
    std::unique_ptr<PrincipaleFinta> m;
    QMdiArea *area = nullptr;
    Figlia *nellArea(Figlia *f);
    void dopoProva() override { m.reset(); }
};

void TestFinestraFiglia::init()
{
    m = std::make_unique<PrincipaleFinta>();
    QCOMPARE(FinestraPrincipale(), m.get());
    area = new QMdiArea(m.get());
    m->setCentralWidget(area);
    m->resize(900, 700);
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
}

// As the registry adds a window: into the area, shown, then its frame shown and made active.
Figlia *TestFinestraFiglia::nellArea(Figlia *f)
{
    f->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area->addSubWindow(f);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    sub->show();
    area->setActiveSubWindow(sub);
    return f;
}

void TestFinestraFiglia::telaioAllaPrimaApparizione_data()
{
    QTest::addColumn<int>("sistemazione");
    QTest::addColumn<bool>("bloccata");
    QTest::addColumn<bool>("attivaInAlto");
    QTest::addColumn<bool>("subito");     // set up within the first show, not after it
    QTest::addColumn<bool>("massimizzata");
    QTest::addColumn<bool>("riduciAIcona");
    QTest::addColumn<QPoint>("posto");
    QTest::addColumn<bool>("attiva");
    using S = FinestraFiglia::Sistemazione;
    QTest::newRow("propria") << int(S::Propria) << false << true << true << false << true << QPoint(-1, -1) << true;
    QTest::newRow("massimizzata") << int(S::Massimizzata) << false << true << false << true << true << QPoint(0, 0) << true;
    QTest::newRow("in alto") << int(S::InAlto) << false << true << false << false << true << QPoint(0, 0) << true;
    QTest::newRow("in alto, non attivata") << int(S::InAlto) << false << false << false << false << true << QPoint(0, 0) << false;
    QTest::newRow("bloccata") << int(S::Differita) << true << true << false << false << false << QPoint(5, 7) << true;
}

void TestFinestraFiglia::telaioAllaPrimaApparizione()
{
    QFETCH(int, sistemazione);
    QFETCH(bool, bloccata);
    QFETCH(bool, attivaInAlto);
    QFETCH(bool, subito);
    QFETCH(bool, massimizzata);
    QFETCH(bool, riduciAIcona);
    QFETCH(QPoint, posto);
    QFETCH(bool, attiva);
    // Another window is active when the new one comes: "non attivata" leaves it so.
    Figlia *altra = nellArea(new Figlia(FinestraFiglia::Sistemazione::Propria));
    auto *f = new Figlia(FinestraFiglia::Sistemazione(sistemazione));
    f->bloccata = bloccata;
    f->attivaInAlto(attivaInAlto);
    f->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area->addSubWindow(f);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QCOMPARE(f->sistemazioni, subito ? 1 : 0);
    sub->show();
    area->setActiveSubWindow(attivaInAlto ? sub : altra->telaio());
    QTRY_COMPARE(f->sistemazioni, 1);
    QCoreApplication::processEvents();
    QCOMPARE(sub->isMaximized(), massimizzata);
    if (!massimizzata && posto != QPoint(-1, -1)) {
        QCOMPARE(sub->pos(), posto);
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(bool(sub->windowFlags() & Qt::WindowMinimizeButtonHint), riduciAIcona);
    }
    if (bloccata)
        QCOMPARE(sub->layout()->sizeConstraint(), QLayout::SetFixedSize);
    QCOMPARE(area->activeSubWindow() == sub, attiva);
    // Laid out after each resize; a Massimizzata window only while maximised.
    if (massimizzata)
        sub->showNormal();
    int disposizioni = f->disposizioni;
    f->resize(f->size() + QSize(10, 10));
    QCOMPARE(f->disposizioni > disposizioni, !massimizzata);
    if (massimizzata) {
        disposizioni = f->disposizioni;
        sub->showMaximized();
        QVERIFY(f->disposizioni > disposizioni);
    }
    // Shown again, the frame is left as the user has it.
    f->hide();
    f->show();
    QCoreApplication::processEvents();
    QCOMPARE(f->sistemazioni, 1);
}

void TestFinestraFiglia::chiusuraEVoceMenu()
{
    QPointer<Figlia> f = nellArea(new Figlia(FinestraFiglia::Sistemazione::InAlto));
    f->legaVoceMenu(QStringLiteral("Prova"));
    QCOMPARE(m->voci, QStringList{QStringLiteral("Prova:0")});
    QPointer<QMdiSubWindow> sub = f->telaio();
    QCOMPARE(f->esterna(), static_cast<QWidget *>(sub.data()));
    // A refusing window keeps its frame and its menu item stays disabled.
    f->rifiuta = true;
    QVERIFY(!f->chiudi());
    QVERIFY(sub->isVisible());
    QCOMPARE(m->voci.size(), 1);
    f->rifiuta = false;
    QVERIFY(f->chiudi());
    QCOMPARE(m->voci.last(), QStringLiteral("Prova:1"));
    QTRY_VERIFY(sub.isNull() && f.isNull());
    // Outside the main window's area the window closes itself.
    auto sola = std::make_unique<Figlia>(FinestraFiglia::Sistemazione::Propria);
    sola->show();
    QCOMPARE(sola->esterna(), static_cast<QWidget *>(sola.get()));
    QVERIFY(sola->chiudi());
    QVERIFY(!sola->isVisible());
}

void TestFinestraFiglia::escNeiControlli()
{
    for (bool neiControlli : {false, true}) {
        QPointer<Figlia> f = nellArea(new Figlia(FinestraFiglia::Sistemazione::Propria));
        f->escChiude(neiControlli);
        // A control that keeps its keys: only the window's filter sees Esc first.
        QTest::keyClick(f->campo, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(f.isNull() || !f->isVisible(), neiControlli);
        if (f) {
            // Pressed on the window itself, Esc closes it either way.
            QTest::keyClick(f.data(), Qt::Key_Escape);
            QTRY_VERIFY(f.isNull());
        }
    }
}

ZENTROVA_TEST_MAIN(TestFinestraFiglia)
#include "test_finestrafiglia.moc"
