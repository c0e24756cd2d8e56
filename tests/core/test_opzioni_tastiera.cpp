// The options window from the keyboard: the count of draws, the slip's bars, the list of links.
#include "ProvaFinestre.h"
#include "OpzioniProva.h"
#include "Azioni.h"
#include "core/Tastiera.h"
#include "core/OpzioniLogica.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace OpzioniLogica;

class TestOpzioniTastiera : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void quantitaDaTastiera();
    void barreDaTastiera_data();
    void barreDaTastiera();
    void linkDaTastiera();
};

// Reached with Tab, "Quantita Estrazioni" opens to typing as a click opens it (in manual mode only);
// its number stays, selected, so that typing replaces it and Tab passes by without a change.
void TestOpzioniTastiera::quantitaDaTastiera()
{
    Banco b(9000);
    auto w = b.apri();
    w->Text1->setText(QStringLiteral("8760"));
    QVERIFY(w->Text1->isReadOnly());
    QVERIFY2(tabFinoA(w->Text1), "Tab never reaches the field");
    QVERIFY(!w->Text1->isReadOnly());
    QCOMPARE(w->Text1->selectedText(), QStringLiteral("8760"));
    tasto(w->Text1, Qt::Key_Tab);
    QVERIFY2(tabFinoA(w->Text1), "Tab never comes back to the field");
    QCOMPARE(w->Text1->text(), QStringLiteral("8760"));
    for (char ch : {'5', '0', '0'})
        tasto(w->Text1, ch);
    QCOMPARE(w->Text1->text(), QStringLiteral("500"));
    // Outside manual mode the keyboard finds it locked, as the mouse does.
    w->Combo1->setCurrentIndex(2);
    w->Combo1_Click();
    tasto(w->Text1, Qt::Key_Tab);
    QVERIFY(tabFinoA(w->Text1));
    QVERIFY(w->Text1->isReadOnly());
    tasto(w->Text1, '7');
    QCOMPARE(w->Text1->text(), QStringLiteral("104"));
}

// The slip's margins and mark size from the keyboard, each bar framed while it has the focus.
void TestOpzioniTastiera::barreDaTastiera_data()
{
    QTest::addColumn<QString>("barra");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<QString>("mostra");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("top margin, down") << "VScroll2" << int(Qt::Key_Down) << "Text6" << "12,7";
    QTest::newRow("top margin, page up") << "VScroll2" << int(Qt::Key_PageUp) << "Text6" << "12,59";
    QTest::newRow("left margin, right") << "VScroll3" << int(Qt::Key_Right) << "Text16" << "-0,27";
    QTest::newRow("left margin, end") << "VScroll3" << int(Qt::Key_End) << "Text16" << "20";
    QTest::newRow("mark size, home") << "VScroll12" << int(Qt::Key_Home) << "Label1(0)" << "10";
    QTest::newRow("mark size, up") << "VScroll12" << int(Qt::Key_Up) << "Label1(0)" << "14";
}

void TestOpzioniTastiera::barreDaTastiera()
{
    QFETCH(QString, barra);
    QFETCH(int, chiave);
    QFETCH(QString, mostra);
    QFETCH(QString, atteso);
    Banco b(9000);
    auto w = b.apri();
    w->SSTab1->setCurrentIndex(1);
    auto *s = w->findChild<QScrollBar *>(barra);
    QVERIFY(s);
    QObject programma;
    fuocoIncorniciato(&programma); // the frame the program puts round the control with the keyboard
    // Round the bar, over the window that holds it: an up-down control is framed outside its arrows.
    const QRect intorno = s->geometry().adjusted(-4, -4, 4, 4);
    QCOMPARE(pixelDelFuoco(s->parentWidget(), intorno), 0);
    QVERIFY2(tabFinoA(s), "Tab never reaches the bar");
    QVERIFY2(pixelDelFuoco(s->parentWidget(), intorno) > 20, "the bar does not show its focus");
    tasto(s, chiave);
    QWidget *display = w->findChild<QWidget *>(mostra);
    const auto *l = qobject_cast<QLineEdit *>(display);
    QCOMPARE(l ? l->text() : static_cast<QLabel *>(display)->text(), atteso);
    // Applied, the value reaches the settings.
    w->Text1->setText(QStringLiteral("104"));
    QVERIFY(w->cmdApply_Click());
    QCOMPARE(QString::number(s->value()),
             barra == QLatin1String("VScroll2") ? App().MargineSuperiore
             : barra == QLatin1String("VScroll3") ? QString::number(App().MargineSinistro)
                                                  : App().DimensioneMarcatore);
}

// Tabbed into, the list's focused link is the selected one: "Elimina Link" removes it.
void TestOpzioniTastiera::linkDaTastiera()
{
    Banco b(9000);
    auto w = b.apri();
    w->SSTab1->setCurrentIndex(3);
    w->List1->addItem(QStringLiteral("https://d.example/"));
    QCOMPARE(w->List1->count(), 2);
    QVERIFY(w->List1->selectedItems().isEmpty());
    QVERIFY2(tabFinoA(w->List1), "Tab never reaches the list");
    QCOMPARE(w->List1->currentRow(), 0);
    QVERIFY(w->List1->currentItem()->isSelected());
    tasto(w->List1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Command6[1]);
    tasto(w->Command6[1], Qt::Key_Space);
    QVERIFY(b.c.dialoghi.registro.isEmpty());
    QCOMPARE(w->List1->count(), 1);
    QCOMPARE(w->List1->item(0)->text(), QStringLiteral("https://d.example/"));
}

ZENTROVA_TEST_MAIN(TestOpzioniTastiera)
#include "test_opzioni_tastiera.moc"
