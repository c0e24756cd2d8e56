// The accounts window inside the real main window: opened from the menu, entries typed and refused, the
// keyboard, the filters, deleting, a damaged ledger.
#include "ProvaFinestre.h"
#include "ContabilitaProva.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "slips/Contabilita.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace ContabilitaFile;

namespace {
QString cella(const Contabilita *w, int r, int c)
{
    const QTableWidgetItem *it = w->MSFlexGrid1->item(r, c);
    return it ? it->text() : QString();
}
void scegli(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    emit c->activated(i);
}
// The main window over the folder, and the accounts window opened from its menu once the main window
// has the keyboard.
Contabilita *apriDalMenu(const CartellaProva &c)
{
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    if (!QTest::qWaitForWindowActive(m))
        return nullptr;
    m->findChild<QAction *>(QStringLiteral("mnuContabilitaS"))->trigger();
    return qobject_cast<Contabilita *>(Finestre().trova(QStringLiteral("Contabilita")));
}
// Types into whichever box has the focus, one key at a time, as a user would.
void digita(const QString &testo)
{
    for (QChar ch : testo) {
        QWidget *f = QApplication::focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, ch.toLatin1());
    }
}
} // namespace

class TestContabilitaFinestra : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    void initTestCase();
    void finestraDalMenu();
    void inserimentoDaTastiera();
    void notaEOrdineDelTab_data();
    void notaEOrdineDelTab();
    void dataConTab_data();
    void dataConTab();
    void inserimentoRifiutato();
    void filtriEliminazione();
    void eliminazioneDaTastiera_data();
    void eliminazioneDaTastiera();
    void rigaDaTastiera();
    void riattivazioneAnnullaInserimento();
    void registroDanneggiatoNellaFinestra();
};

void TestContabilitaFinestra::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestContabilitaFinestra::dopoProva()
{
    QList<QPointer<QWidget>> finestre;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<MDIForm1 *>(w))
            finestre.append(w);
    for (const QPointer<QWidget> &w : finestre)
        delete w.data();
}

void TestContabilitaFinestra::finestraDalMenu()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    auto *voceMenu = m->findChild<QAction *>(QStringLiteral("mnuContabilitaS"));
    QVERIFY(voceMenu);
    QVERIFY(voceMenu->isEnabled());
    voceMenu->trigger();
    auto *w = qobject_cast<Contabilita *>(Finestre().trova(QStringLiteral("Contabilita")));
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub && m->area()->subWindowList().contains(sub));
    QTRY_COMPARE(sub->pos(), QPoint(0, 0));
    QCOMPARE(w->windowTitle(), QStringLiteral("Contabilità"));
    QVERIFY(!voceMenu->isEnabled());
    QVERIFY(QFile::exists(c.percorso(QStringLiteral("Impostazioni/Contabilita"))));
    QCOMPARE(w->MSFlexGrid1->rowCount(), 0);
    QCOMPARE(w->Text1->text(), QStringLiteral("€  0,00"));
    QCOMPARE(w->Text3->text(), QStringLiteral("€  0,00"));
    QVERIFY(w->Text3->styleSheet().contains(QStringLiteral("#ffffff")));
    QCOMPARE(w->Combo1->count(), 1);
    QCOMPARE(w->Combo2->count(), 13);
    QCOMPARE(w->Combo2->itemText(12), QStringLiteral("Dicembre"));
    QVERIFY(!w->Frame5->isVisible());

    QTest::mouseClick(w->Command1[0], Qt::LeftButton);
    QTRY_VERIFY(Finestre().trova(QStringLiteral("Contabilita")) == nullptr);
    QVERIFY(voceMenu->isEnabled());
}

void TestContabilitaFinestra::inserimentoDaTastiera()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const RecordGiocata prima = voce("1", "1", "2008", "1", "");
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"), byte(prima));
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QVERIFY(QTest::qWaitForWindowActive(m));
    m->findChild<QAction *>(QStringLiteral("mnuContabilitaS"))->trigger();
    auto *w = qobject_cast<Contabilita *>(Finestre().trova(QStringLiteral("Contabilita")));
    QVERIFY(w);
    QTRY_COMPARE(m->area()->activeSubWindow(), w->parentWidget());
    QCOMPARE(w->MSFlexGrid1->rowCount(), 1);
    QCOMPARE(w->Note->toPlainText().size(), 125); // the last row's note shows at load

    QTest::mouseClick(w->Command1[2], Qt::LeftButton);
    QVERIFY(w->modoInserimento());
    QVERIFY(w->Frame5->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), w->Text5[0]);
    // Two digits move to the month, two more to the year, four more to the stake; others are refused.
    digita(QStringLiteral("0x5"));
    QCOMPARE(w->Text5[0]->text(), QStringLiteral("05"));
    QCOMPARE(QApplication::focusWidget(), w->Text5[1]);
    QTest::keyClick(w->Text5[1], Qt::Key_Backspace);
    digita(QStringLiteral("032009"));
    QCOMPARE(w->Text5[1]->text(), QStringLiteral("03"));
    QCOMPARE(w->Text5[2]->text(), QStringLiteral("2009"));
    QCOMPARE(QApplication::focusWidget(), w->Text5[3]);
    digita(QStringLiteral("1a2.,50"));
    QTest::keyClick(w->Text5[3], Qt::Key_Backspace);
    QCOMPARE(w->Text5[3]->text(), QStringLiteral("12,50"));
    QTest::keyClicks(w->Note, QStringLiteral("Lotto"));

    QTest::mouseClick(w->Command1[3], Qt::LeftButton);
    QVERIFY(c.dialoghi.registro.isEmpty());
    QVERIFY(!w->modoInserimento());
    const RecordGiocata nuova = voce("05", "03", "2009", "12,50", "", "Lotto");
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro({prima, nuova}));
    QCOMPARE(w->MSFlexGrid1->rowCount(), 2);
    QCOMPARE(cella(w, 1, 0), QStringLiteral("2"));
    QCOMPARE(cella(w, 1, 1), QStringLiteral("05/03/2009"));
    QCOMPARE(cella(w, 1, 2), QStringLiteral("12,50"));
    QCOMPARE(cella(w, 1, 3), QStringLiteral("0"));
    QCOMPARE(w->Text1->text(), QStringLiteral("€  13,50"));
    QCOMPARE(w->Text3->text(), QStringLiteral("€  -13,50"));
    QVERIFY(w->Text3->styleSheet().contains(QStringLiteral("#ff0000")));
    QCOMPARE(w->Combo1->count(), 3);
    QCOMPARE(w->Text5[2]->text(), QStringLiteral("2009"));
    QVERIFY(w->Note->toPlainText().startsWith(QStringLiteral("Lotto ")));
}

void TestContabilitaFinestra::notaEOrdineDelTab_data()
{
    QTest::addColumn<QString>("digitata"); // typed into the note key by key
    QTest::addColumn<QString>("incollata"); // then put in as a paste would
    QTest::addColumn<QString>("salvata");
    QTest::newRow("a blank first") << " prima giocata" << "" << " prima giocata";
    QTest::newRow("words and blanks") << "vinta al Lotto con 3 numeri" << "" << "vinta al Lotto con 3 numeri";
    QTest::newRow("a pasted tab") << "uno " << "due\ttre" << "uno due tre";
}

// The keyboard goes through an entry in reading order, day to "Salva", and back; Tab leaves the note.
// Typing never stores: only "Salva" does, with the note whole and no tab character in the file.
void TestContabilitaFinestra::notaEOrdineDelTab()
{
    QFETCH(QString, digitata);
    QFETCH(QString, incollata);
    QFETCH(QString, salvata);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    Contabilita *w = apriDalMenu(c);
    QVERIFY(w);
    QTest::mouseClick(w->Command1[2], Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), w->Text5[0]);
    const QList<QWidget *> ordine{w->Text5[0], w->Text5[1], w->Text5[2], w->Text5[3], w->Text5[4], w->Note, w->Command1[3]};
    for (qsizetype i = 1; i < ordine.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ordine[i]);
    }
    for (qsizetype i = ordine.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), ordine[i]);
    }
    digita(QStringLiteral("05032009"));
    QCOMPARE(QApplication::focusWidget(), w->Text5[3]);
    digita(QStringLiteral("2"));
    QTest::keyClick(w->Text5[3], Qt::Key_Tab);
    QTest::keyClick(w->Text5[4], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Note);
    digita(digitata);
    w->Note->insertPlainText(incollata);
    QTest::keyClick(w->Note, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->Command1[3]);
    QVERIFY(w->modoInserimento());
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), QByteArray());
    QTest::keyClick(w->Command1[3], Qt::Key_Space);
    QVERIFY(c.dialoghi.registro.isEmpty());
    const QByteArray file = c.leggi(QStringLiteral("Impostazioni/Contabilita"));
    QCOMPARE(file, byte(voce("05", "03", "2009", "2", "", salvata)));
    QVERIFY(!file.contains('\t'));
}

void TestContabilitaFinestra::dataConTab_data()
{
    QTest::addColumn<QString>("tasti"); // "|" is Tab, "<" Shift+Tab
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<int>("casella"); // the box that has the keyboard at the end
    QTest::newRow("two digits each, no Tab") << "05032009" << QStringList{"05", "03", "2009"} << 3;
    QTest::newRow("one digit, Tab, one digit, Tab") << "5|3|2009" << QStringList{"5", "3", "2009"} << 3;
    QTest::newRow("one digit, Tab, two digits") << "5|032009" << QStringList{"5", "03", "2009"} << 3;
    QTest::newRow("back to the day, its digit typed again") << "1|<5" << QStringList{"5", "", ""} << 0;
}

// The date boxes move on by themselves once full; a box reached by Tab, Shift+Tab or a click starts
// its count afresh, so digits never spill into the next box and the year is never skipped.
void TestContabilitaFinestra::dataConTab()
{
    QFETCH(QString, tasti);
    QFETCH(QStringList, data);
    QFETCH(int, casella);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    Contabilita *w = apriDalMenu(c);
    QVERIFY(w);
    QTest::mouseClick(w->Command1[2], Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), w->Text5[0]);
    for (QChar ch : tasti) {
        QWidget *f = QApplication::focusWidget();
        QVERIFY(f);
        if (ch == u'|')
            QTest::keyClick(f, Qt::Key_Tab);
        else if (ch == u'<')
            QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(f, ch.toLatin1());
    }
    QCOMPARE((QStringList{w->Text5[0]->text(), w->Text5[1]->text(), w->Text5[2]->text()}), data);
    QCOMPARE(QApplication::focusWidget(), w->Text5[casella]);
}

void TestContabilitaFinestra::inserimentoRifiutato()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    m->findChild<QAction *>(QStringLiteral("mnuContabilitaS"))->trigger();
    auto *w = qobject_cast<Contabilita *>(Finestre().trova(QStringLiteral("Contabilita")));
    QVERIFY(w);
    // "Salva" outside entry mode does nothing.
    QTest::mouseClick(w->Command1[3], Qt::LeftButton);
    QVERIFY(c.dialoghi.registro.isEmpty());

    QTest::mouseClick(w->Command1[2], Qt::LeftButton);
    const struct { const char *g, *m, *a, *gi, *vi; } casi[] = {
        {"32", "1", "2009", "", ""}, {"1", "13", "2009", "", ""}, {"1", "1", "2009", "1,", ",,"},
        {"1", "1", "2009", "123456789,12", "12345678,12"}};
    for (const auto &caso : casi) {
        c.dialoghi.registro.clear();
        w->Text5[0]->setText(QLatin1String(caso.g));
        w->Text5[1]->setText(QLatin1String(caso.m));
        w->Text5[2]->setText(QLatin1String(caso.a));
        w->Text5[3]->setText(QLatin1String(caso.gi));
        w->Text5[4]->setText(QLatin1String(caso.vi));
        QTest::mouseClick(w->Command1[3], Qt::LeftButton);
        QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("I dati non sono conformi")});
        QCOMPARE(c.dialoghi.registro[0].icona, IconaMessaggio::Avviso);
        QVERIFY(w->modoInserimento());
        QCOMPARE(w->Text5[3]->text(), QLatin1String(caso.gi));
        QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), QByteArray());
    }
    QTest::mouseClick(w->Command1[4], Qt::LeftButton);
    QVERIFY(!w->modoInserimento());
    QVERIFY(!w->Frame5->isVisible());
    QVERIFY(w->Text5[0]->text().isEmpty() && w->Text5[0]->isReadOnly());
}

void TestContabilitaFinestra::filtriEliminazione()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QVector<RecordGiocata> voci = {voce("5", "3", "2009", "2", "0,50", "uno"), voce("6", "3", "09", "1,5", "", "due"),
                                         voce("5", "3", "2009", "4", "", "tre"), voce("8", "4", "2010", "3", "1", "quattro")};
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"), registro(voci));
    Contabilita *w = apriDalMenu(c);
    QVERIFY(w);
    QCOMPARE(w->Combo1->count(), 4);
    QCOMPARE(w->Combo1->itemText(2), QStringLiteral("09"));

    scegli(w->Combo1, 1); // 2009
    scegli(w->Combo2, 3); // Marzo
    QCOMPARE(w->MSFlexGrid1->rowCount(), 2);
    QCOMPARE(cella(w, 1, 0), QStringLiteral("2"));
    QCOMPARE(cella(w, 1, 4).trimmed(), QStringLiteral("tre"));
    QCOMPARE(w->Text1->text(), QStringLiteral("€  6,00"));
    QCOMPARE(w->Text2->text(), QStringLiteral("€  0,50"));
    QCOMPARE(w->Text3->text(), QStringLiteral("€  -5,50"));

    // A left click shows the row's entry; the right button deletes the current row, whichever it hits.
    const QRect primaRiga = w->MSFlexGrid1->visualItemRect(w->MSFlexGrid1->item(0, 1));
    QTest::mouseClick(w->MSFlexGrid1->viewport(), Qt::LeftButton, {}, primaRiga.center());
    QCOMPARE(w->MSFlexGrid1->currentRow(), 0);
    QVERIFY(w->Note->toPlainText().startsWith(QStringLiteral("uno")));
    QCOMPARE(w->Text5[3]->text(), QStringLiteral("2"));
    QCOMPARE(w->Text5[0]->text(), QStringLiteral("05"));
    w->MSFlexGrid1->setCurrentCell(1, 1);

    c.dialoghi.risposte = {Risposta::No};
    QTest::mouseClick(w->MSFlexGrid1->viewport(), Qt::RightButton, {}, primaRiga.center());
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare la giocata 2 ?")});
    QCOMPARE(c.dialoghi.registro[0].icona, IconaMessaggio::Domanda);
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro(voci));

    c.dialoghi.risposte = {Risposta::Si};
    QTest::mouseClick(w->MSFlexGrid1->viewport(), Qt::RightButton, {}, primaRiga.center());
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro({voci[0], voci[1], voci[3]}));
    QVERIFY(!QFile::exists(c.percorso(QStringLiteral("Contabilita2"))));
    // The reload shows every entry again.
    QCOMPARE(w->Combo1->currentIndex(), 0);
    QCOMPARE(w->Combo2->currentIndex(), 0);
    QCOMPARE(w->MSFlexGrid1->rowCount(), 3);
    QCOMPARE(w->recordDellaRiga(2), 3);
}

// The Menu key and Shift+F10 on the list are its right button: they delete the current row.
void TestContabilitaFinestra::eliminazioneDaTastiera_data()
{
    QTest::addColumn<int>("chiave");
    QTest::addColumn<int>("modificatori");
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestContabilitaFinestra::eliminazioneDaTastiera()
{
    QFETCH(int, chiave);
    QFETCH(int, modificatori);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QVector<RecordGiocata> voci = {voce("5", "3", "2009", "2", "", "uno"), voce("6", "3", "2009", "1", "", "due"),
                                         voce("7", "3", "2009", "4", "", "tre")};
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"), registro(voci));
    Contabilita *w = apriDalMenu(c);
    QVERIFY(w);
    QVERIFY(tabFinoA(w->MSFlexGrid1));
    QCOMPARE(w->MSFlexGrid1->currentRow(), 2); // the last entry after a load
    tasto(w->MSFlexGrid1, Qt::Key_Up);
    c.dialoghi.risposte = {Risposta::No};
    tasto(w->MSFlexGrid1, chiave, Qt::KeyboardModifiers(modificatori));
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare la giocata 2 ?")});
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro(voci));
    tasto(w->MSFlexGrid1, chiave, Qt::KeyboardModifiers(modificatori));
    QCOMPARE(c.dialoghi.testiMostrati().size(), 2); // one question for one key
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), registro({voci[0], voci[2]}));
    QCOMPARE(w->MSFlexGrid1->rowCount(), 2);
}

// The arrows in the list show the entry they reach in the boxes and the note, as a click does.
void TestContabilitaFinestra::rigaDaTastiera()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"),
             registro({voce("5", "3", "2009", "2", "", "uno"), voce("6", "3", "2009", "1", "", "due"),
                       voce("7", "3", "2009", "4", "", "tre")}));
    Contabilita *w = apriDalMenu(c);
    QVERIFY(w);
    QVERIFY(tabFinoA(w->MSFlexGrid1));
    QVERIFY2(pixelDelFuoco(w->MSFlexGrid1) > 20, "the list does not show that it has the keyboard");
    QCOMPARE(w->MSFlexGrid1->currentRow(), 2);
    tasto(w->MSFlexGrid1, Qt::Key_Up);
    QCOMPARE(w->Note->toPlainText().trimmed(), QStringLiteral("due"));
    QCOMPARE(w->Text5[0]->text(), QStringLiteral("06"));
    QCOMPARE(w->Text5[3]->text(), QStringLiteral("1"));
    tasto(w->MSFlexGrid1, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w->MSFlexGrid1->currentRow(), 0);
    QCOMPARE(w->Note->toPlainText().trimmed(), QStringLiteral("uno"));
}

void TestContabilitaFinestra::riattivazioneAnnullaInserimento()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"), registro({voce("5", "3", "2009", "2", ""), voce("5", "4", "2010", "2", "")}));
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    m->findChild<QAction *>(QStringLiteral("mnuContabilitaS"))->trigger();
    auto *w = qobject_cast<Contabilita *>(Finestre().trova(QStringLiteral("Contabilita")));
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QTRY_COMPARE(m->area()->activeSubWindow(), sub);
    QCoreApplication::processEvents(); // the window settles in its frame
    scegli(w->Combo1, 1);
    QTest::mouseClick(w->Command1[2], Qt::LeftButton);
    w->Text5[0]->setText(QStringLiteral("12"));

    QWidget *altra = Finestre().mostra(QStringLiteral("SchedinaE"));
    QVERIFY(altra);
    QCoreApplication::processEvents();
    QTRY_VERIFY(m->area()->activeSubWindow() != sub);
    QVERIFY(w->modoInserimento());
    m->area()->setActiveSubWindow(sub);
    QTRY_VERIFY(!w->modoInserimento());
    QCOMPARE(w->Combo1->currentIndex(), 0);
    QCOMPARE(w->MSFlexGrid1->rowCount(), 2);
    QVERIFY(!w->Frame5->isVisible());

    QVERIFY(m->ChiudiFinestre());
    QTRY_VERIFY(Finestre().trova(QStringLiteral("Contabilita")) == nullptr);
    QVERIFY(m->findChild<QAction *>(QStringLiteral("mnuContabilitaS"))->isEnabled());
}

// A damaged record: what was read is listed, the damage is told once, and a new entry takes its place
// only after a question whose default is No.
void TestContabilitaFinestra::registroDanneggiatoNellaFinestra()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    QByteArray danneggiata = byte(voce("7", "3", "2009", "5", "", "rotta"));
    memcpy(danneggiata.data() + 2, "99", 2);
    const QByteArray prima = registro({voce("5", "3", "2009", "2", ""), voce("6", "3", "2009", "3", "")}) + danneggiata
                           + byte(voce("8", "3", "2009", "4", ""));
    c.scrivi(QStringLiteral("Impostazioni/Contabilita"), prima);
    Contabilita *w = apriDalMenu(c);
    QVERIFY(w);
    QCOMPARE(w->MSFlexGrid1->rowCount(), 2);
    const QString danno = QStringLiteral("Il registro delle giocate è danneggiato: la giocata N° 3 non è leggibile.\n"
                                         "Sono mostrate le 2 giocate che la precedono.");
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{danno});
    QCOMPARE(c.dialoghi.registro[0].icona, IconaMessaggio::Avviso);
    w->Carica(); // every activation reloads: the same damage is not told again
    QCOMPARE(c.dialoghi.registro.size(), 1);

    auto salva = [&](Risposta r) {
        c.dialoghi.registro.clear();
        c.dialoghi.risposte = {r};
        QTest::mouseClick(w->Command1[2], Qt::LeftButton);
        w->Text5[0]->setText(QStringLiteral("9"));
        w->Text5[1]->setText(QStringLiteral("3"));
        w->Text5[2]->setText(QStringLiteral("2009"));
        w->Text5[3]->setText(QStringLiteral("1"));
        QTest::mouseClick(w->Command1[3], Qt::LeftButton);
        QCOMPARE(c.dialoghi.registro.size(), 1);
        QCOMPARE(c.dialoghi.registro[0].testo, QStringLiteral("La nuova giocata prenderà il posto dei dati danneggiati.\n")
                                                    + danno + QStringLiteral("\nSalvare comunque?"));
        QCOMPARE(c.dialoghi.registro[0].pulsanti, PulsantiMessaggio::SiNo);
        QCOMPARE(c.dialoghi.registro[0].predefinito, Risposta::No);
    };
    salva(Risposta::No);
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")), prima);
    QVERIFY(w->modoInserimento()); // the entry stays as typed
    QTest::mouseClick(w->Command1[4], Qt::LeftButton);
    salva(Risposta::Si);
    QCOMPARE(c.leggi(QStringLiteral("Impostazioni/Contabilita")),
             prima.left(2 * 169) + byte(voce("09", "03", "2009", "1", "")) + prima.mid(3 * 169));
}

ZENTROVA_TEST_MAIN(TestContabilitaFinestra)
#include "test_contabilita_finestra.moc"
