#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "FinestreFinte.h"
#include "core/BarraRicerca.h"
#include "core/Impostazioni.h"
#include "core/Intervallo.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "principale/About.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "ui/Display.h"
#include "ui/Shell.h"
#include "ui/StileProgramma.h"
#include "core/TastoEsc.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <memory>

namespace {
// A program folder with the real archive, a main window over it and the stand-in windows registered.
struct Banco
{
    explicit Banco(CartellaProva::Archivio archivio = CartellaProva::ArchivioReale, const QByteArray &ini = {})
        : c(archivio)
    {
        if (!ini.isEmpty())
            c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), ini);
        impostaShell(&shell);
        m = std::make_unique<MDIForm1>(c.cartella());
        m->impostaAnimazione(false);
        for (const char *nome : {"DieciStat", "Serie", "Archivio", "ArchivioSistemi10eLotto"})
            registraFinta(QLatin1String(nome));
        Finestre().registra(QStringLiteral("Ortogonali10elotto"), [] {
            auto *f = new FinestraFinta(Finestre().area());
            f->liberaSlot = true;
            return f;
        });
        for (const char *nome : {"FiltroGruppi10", "FiltroConsecutivi210", "FiltroPariDispari210", "FiltroPresenzeSuper10"})
            Finestre().registra(QLatin1String(nome), [] { return new FinestraFinta; });
        m->aggiornaVociFinestre();
        b = m->barraRicerca();
    }
    ~Banco()
    {
        m->ChiudiFinestre();
        m.reset();
        impostaShell(nullptr);
    }
    void registraFinta(const QString &nome)
    {
        const QString voce = nome == QLatin1String("DieciStat") ? QStringLiteral("mnuFormazioni")
            : nome == QLatin1String("Serie")                    ? QStringLiteral("mnuGestioneSerie")
            : nome == QLatin1String("Archivio")                 ? QStringLiteral("mnumatrice(1)")
                                                                : QStringLiteral("mnuDieciArchivioSistemi");
        Finestre().registra(nome, [this, nome] {
            auto *f = new FinestraFinta(Finestre().area());
            // The windows that follow the interval and the saved series, as the real ones do.
            if (nome == QLatin1String("DieciStat"))
                QObject::connect(m.get(), &MDIForm1::dateAggiornate, f, &FinestraFinta::PrelevaDate);
            if (nome == QLatin1String("Serie")) {
                QObject::connect(m.get(), &MDIForm1::dateAggiornate, f, &FinestraFinta::PrelevaData);
                QObject::connect(m.get(), &MDIForm1::serieSalvata, f, &FinestraFinta::CaricaSerieArchivio);
            }
            return f;
        }, voce);
    }
    void intervallo(int inizio, int fine)
    {
        b->HScroll2->setValue(App().TotaleEstrazioni);
        b->HScroll1->setValue(inizio);
        b->HScroll2->setValue(fine);
    }
    // The bars' values, or (-1, -1) when the shared interval differs from them.
    QPair<int, int> valori() const
    {
        if (App().EstrazioneIniziale != b->HScroll1->value() || int(App().EstrazioneFinale) != b->HScroll2->value())
            return {-1, -1};
        return {b->HScroll1->value(), b->HScroll2->value()};
    }
    CartellaProva c;
    ShellRegistrata shell;
    std::unique_ptr<MDIForm1> m;
    BarraRicerca *b = nullptr;
};

using Coppia = QPair<int, int>;
}

class TestMDIForm1 : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void avvioConArchivioReale();
    void unMese();
    void presetLiberoSegueLeFrecce();
    void trasla();
    void step();
    void presetFine();
    void spintaETrazione();
    void elenchiAnni();
    void trascinamento();
    void aggiornaDate();
    void inizioSalvatoFuoriArchivio_data();
    void inizioSalvatoFuoriArchivio();
    void archivioVuoto();
    void barraSpentaLeggibile_data();
    void barraSpentaLeggibile();
    void menu_data();
    void menu();
    void vociSeguonoIlRegistro();
    void finestreReali_data();
    void finestreReali();
    void tastiStrumenti();
    void chiudiFinestre();
    void chiusuraRifiutata();
    void ctrlCChiudeLeFinestre();
    void nuovoSistema();
    void salvaS();
    void salvaSNo();
    void caricaWeb();
    void calcolatrice_data();
    void calcolatrice();
    void trovaEseguibile_data();
    void trovaEseguibile();
    void risoluzione();
    void schermoGrande();
    void schermoScalato_data();
    void schermoScalato();
    void coloreSfondo();
    void cambiaImmagine();
    void immagineMancanteLasciaIlCarattere();
    void barraChiusaTornaSullaBarraDiStato();
    void tastoDellaBarra();
    void tastoDellaBarraSenzaFinestre();
    void ultimaFinestraChiusaTornaSullaBarra();
    void altEvidenziaIlTitolo();
    void aboutSiChiudeConInvio();
    void barreDellaRicercaDaTastiera_data();
    void barreDellaRicercaDaTastiera();
    void intervalloDaTastiera();
    void riduciERipristina();
    void arrangiaLasciaFinestreUtilizzabili();
    void finestraFissaMaiIngrandita();
    void autoBackup();
};

void TestMDIForm1::avvioConArchivioReale()
{
    Banco t;
    QCOMPARE(t.m->windowTitle(), QStringLiteral("  Zentrova  Versione 1.10"));
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(t.valori(), Coppia(10704, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: gio 21/08/2025 ( 10704 )"));
    QCOMPARE(t.b->Label10->text(), QStringLiteral("Fine: ven 21/08/2026 ( 10913 )"));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("210"));
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("2025"));
    QCOMPARE(t.b->Combo3->currentText(), QStringLiteral("2026"));
    QCOMPARE(t.b->Combo1->count(), 156);
    QCOMPARE(t.b->Text1->text(), QStringLiteral("18"));
    QCOMPARE(App().PassoRicerca, QStringLiteral("18"));
    QCOMPARE(t.m->pannello(3)->text(), QStringLiteral(" Ultima Estrazione : ven 21/8/2026 "));
    QCOMPARE(t.m->pannello(4)->text(), QStringLiteral(" Estrazioni in Archivio : 10913 "));
    t.b->mnuRice[12]->trigger(); // the shared buffer now holds draw 1
    t.m->AggiornaBarraStato();
    QCOMPARE(t.m->pannello(3)->text(), QStringLiteral(" Ultima Estrazione : ven 21/8/2026 "));
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    QVERIFY(!t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->isEnabled());
    QVERIFY(t.c.dialoghi.registro.isEmpty());
    // The bars never make the window wider than an 800-pixel screen.
    QVERIFY2(t.m->minimumSizeHint().width() <= 800, qPrintable(QString::number(t.m->minimumSizeHint().width())));
}

void TestMDIForm1::unMese()
{
    Banco t;
    t.intervallo(100, 200);
    t.b->mnuRice[0]->trigger();
    QCOMPARE(t.valori(), Coppia(10906, 10913));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("8"));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 08/08/2026 ( 10906 )"));
    QVERIFY(t.b->mnuRice[0]->isChecked());
    QVERIFY(!t.b->mnuRice[14]->isVisible());
    QVERIFY(t.b->mnu0est[0]->isChecked());
    // A fixed preset: the draw of 12-03-1997.
    t.b->mnuRice[8]->trigger();
    QCOMPARE(t.valori(), Coppia(6584, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: mer 12/03/1997 ( 6584 )"));
    QVERIFY(t.b->mnuRice[8]->isChecked());
    QVERIFY(!t.b->mnuRice[0]->isChecked());
}

void TestMDIForm1::presetLiberoSegueLeFrecce()
{
    Banco t;
    t.b->mnuRice[0]->trigger();
    t.b->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(t.valori(), Coppia(10905, 10913));
    QVERIFY(t.b->mnuRice[14]->isVisible());
    QVERIFY(t.b->mnuRice[14]->isChecked());
    QCOMPARE(t.b->mnuRice[14]->text(), t.b->Label7->text());
    QVERIFY(!t.b->mnuRice[0]->isChecked());
    // The free item changes nothing, its mark included.
    t.b->mnuRice[14]->trigger();
    QVERIFY(t.b->mnuRice[14]->isChecked());
    QCOMPARE(t.valori(), Coppia(10905, 10913));
    t.b->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(t.b->mnuRice[0]->isChecked());
    QVERIFY(!t.b->mnuRice[14]->isVisible());
}

void TestMDIForm1::trasla()
{
    Banco t;
    QPushButton *trasla = t.b->findChild<QPushButton *>(QStringLiteral("Command7(2)"));
    QVERIFY(trasla);
    QCOMPARE(trasla->text(), QStringLiteral("Trasla"));
    t.intervallo(100, 110);
    QTest::mouseClick(trasla, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(90, 100));
    t.intervallo(5, 20);
    QTest::mouseClick(trasla, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(5, 5));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("1"));
    QTest::mouseClick(trasla, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(5, 5));
}

void TestMDIForm1::step()
{
    Banco t;
    QPushButton *step = t.b->findChild<QPushButton *>(QStringLiteral("Command7(3)"));
    QCOMPARE(step->text(), QStringLiteral("Step"));
    t.intervallo(1000, 1000);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(983, 1000));
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(965, 1000));
    // Step 1 on a one-draw interval changes nothing.
    t.b->VScroll1->setValue(1);
    QCOMPARE(App().PassoRicerca, QStringLiteral("1"));
    t.intervallo(500, 500);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(500, 500));
    // A click on the step label brings 18 back; a step below draw 1 changes nothing.
    QTest::mouseClick(t.b->Text1, Qt::LeftButton);
    QCOMPARE(t.b->Text1->text(), QStringLiteral("18"));
    t.intervallo(10, 20);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(10, 20));
    // A negative step moves the start forwards and pushes the end.
    t.b->VScroll1->setValue(-15);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(25, 25));
    QVERIFY(t.c.dialoghi.registro.isEmpty());
}

void TestMDIForm1::presetFine()
{
    Banco t;
    t.intervallo(10900, 10913);
    t.b->mnu0est[7]->trigger();
    QCOMPARE(t.valori(), Coppia(10900, 10913));
    QCOMPARE(t.c.dialoghi.registro.size(), 1);
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Attenzione: impostazioni di ricerca errate\ncambiare i parametri"));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(t.c.dialoghi.registro.last().titolo, QStringLiteral("Zentrova"));
    QVERIFY(!t.b->mnu0est[7]->isChecked());
    QVERIFY(t.b->mnu0est[0]->isChecked());
    t.intervallo(10908, 10913);
    t.b->mnu0est[5]->trigger();
    QCOMPARE(t.valori(), Coppia(10908, 10908));
    QVERIFY(t.b->mnu0est[5]->isChecked());
    QCOMPARE(t.b->Label10->text(), QStringLiteral("Fine: sab 08/08/2026 ( 10908 )").replace(QStringLiteral("sab 08/08"), QStringLiteral("gio 13/08")));
    t.intervallo(100, 10913);
    t.b->mnu0est[6]->trigger();
    QCOMPARE(t.valori(), Coppia(100, 10904));
    // An end matching no preset shows the free item with the end's text.
    t.b->HScroll2->setValue(10000);
    QVERIFY(t.b->mnu0est[9]->isVisible());
    QCOMPARE(t.b->mnu0est[9]->text(), t.b->Label10->text());
}

void TestMDIForm1::spintaETrazione()
{
    Banco t;
    t.intervallo(100, 200);
    t.b->HScroll1->setValue(300);
    QCOMPARE(t.valori(), Coppia(300, 300));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("1"));
    t.b->HScroll2->setValue(50);
    QCOMPARE(t.valori(), Coppia(50, 50));
    QCOMPARE(t.b->Label7->text(), t.b->Label10->text().replace(QStringLiteral("Fine: "), QStringLiteral("Inizio: ")));
    t.b->Command9->click();
    t.b->Command8->click();
    QCOMPARE(t.valori(), Coppia(1, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1871 ( 1 )"));
}

void TestMDIForm1::elenchiAnni()
{
    Banco t;
    auto scegli = [](QComboBox *c, const QString &anno) {
        const int i = c->findText(anno);
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    scegli(t.b->Combo1, QStringLiteral("1939"));
    QCOMPARE(t.valori(), Coppia(3549, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1939 ( 3549 )"));
    // The end list also takes the first draw of its year, and pulls the start down to it.
    scegli(t.b->Combo3, QStringLiteral("1874"));
    QCOMPARE(t.valori(), Coppia(157, 157));
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("1874"));
    scegli(t.b->Combo3, QStringLiteral("2010"));
    QCOMPARE(t.valori(), Coppia(157, 8164));
    // A selection the program makes itself is not a choice: only the user's own acts.
    t.b->Combo1->setCurrentIndex(t.b->Combo1->findText(QStringLiteral("2000")));
    QCOMPARE(t.valori(), Coppia(157, 8164));
    // The user's keyboard choice in the list acts at once: the year after the one it shows.
    QTest::keyClick(t.b->Combo1, Qt::Key_Down);
    QCOMPARE(t.valori(), Coppia(Intervallo::primaEstrazioneDellAnno(App().PercorsoLotto, App().TotaleEstrazioni, 2001), 8164));
    QVERIFY(t.valori().first > 157);
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("2001"));
}

void TestMDIForm1::trascinamento()
{
    Banco t;
    QScrollBar *s = t.b->HScroll1;
    s->setSliderDown(true);
    s->setSliderPosition(1);
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1871 (1)"));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("210")); // the count waits for the release
    s->setSliderDown(false);
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1871 ( 1 )"));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("10913"));
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("1871"));
    QVERIFY(t.b->mnuRice[12]->isChecked());
}

void TestMDIForm1::aggiornaDate()
{
    Banco t;
    auto *stat = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("DieciStat")));
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("Serie")));
    QVERIFY(stat && serie);
    t.b->HScroll1->setValue(5000);
    QCOMPARE(stat->prelevaDate, 1);
    QCOMPARE(serie->prelevaData, 1);
    // The statistics window reads the labels by name.
    QCOMPARE(t.m->findChild<QLabel *>(QStringLiteral("Label7"))->text(), QStringLiteral("Inizio: ") + t.b->Label7->text().mid(8));
    t.b->mnuRice[0]->trigger(); // end already on the latest: only the start changes
    QCOMPARE(stat->prelevaDate, 2);
}

void TestMDIForm1::inizioSalvatoFuoriArchivio_data()
{
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<int>("inizio");
    QTest::newRow("beyond the archive") << QByteArray("EstrazioneIniziale=99999\r\n") << 10913;
    QTest::newRow("zero") << QByteArray("EstrazioneIniziale=0\r\n") << 1;
    QTest::newRow("negative") << QByteArray("EstrazioneIniziale=-40\r\n") << 1;
    QTest::newRow("no key") << QByteArray() << 1; // the file is set aside, the defaults start at the first draw
}

void TestMDIForm1::inizioSalvatoFuoriArchivio()
{
    QFETCH(QByteArray, riga);
    QFETCH(int, inizio);
    // The shipped settings with their first line, the start of the interval, replaced.
    QByteArray ini = CartellaProva().leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    ini.replace(0, ini.indexOf('\n') + 1, riga);
    Banco t(CartellaProva::ArchivioReale, ini);
    QCOMPARE(t.valori(), Coppia(inizio, 10913));
    QCOMPARE(t.b->Label3->text(), QString::number(10913 - inizio + 1));
}

void TestMDIForm1::archivioVuoto()
{
    Banco t(CartellaProva::ArchivioVuoto);
    QCOMPARE(App().TotaleEstrazioni, 0);
    QCOMPARE(t.b->Label3->text(), QStringLiteral("0"));
    QCOMPARE(t.m->pannello(4)->text(), QStringLiteral(" Estrazioni in Archivio : 0 "));
    QVERIFY(!t.b->HScroll1->isEnabled());
    // Presets, Step and Trasla find nothing to do and do not crash.
    t.b->mnuRice[0]->trigger();
    t.b->mnu0est[7]->trigger();
    t.b->premiStep();
    t.b->premiTrasla();
    QCOMPARE(App().EstrazioneIniziale, 0);
}

namespace {
// The relative luminance of a colour, as the contrast of two colours is measured.
double luminanza(const QColor &c)
{
    auto lineare = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) + 0.0722 * lineare(c.blueF());
}

// How plainly a text stands out in a picture of it: its commonest colour (the ground) against the
// colour farthest from it (the strokes), as the ratio of their luminances.
double contrasto(const QImage &img)
{
    QHash<QRgb, int> conta;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++conta[img.pixel(x, y)];
    QRgb fondo = 0;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > conta.value(fondo))
            fondo = it.key();
    const double lf = luminanza(QColor(fondo));
    double migliore = 1;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it) {
        const double l = luminanza(QColor(it.key()));
        migliore = std::max(migliore, (std::max(l, lf) + 0.05) / (std::min(l, lf) + 0.05));
    }
    return migliore;
}
} // namespace

void TestMDIForm1::barraSpentaLeggibile_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("archivioVuoto"); // the bar's own commands off, or the whole main window
    for (const char *nome : {"Command7(3)", "Command7(2)", "Command7(4)", "Combo1", "Combo3"})
        QTest::newRow(qPrintable(QStringLiteral("%1, empty archive").arg(QLatin1String(nome)))) << QString::fromLatin1(nome) << true;
    for (const char *nome : {"Command7(3)", "Command7(0)", "Label1", "Combo3"})
        QTest::newRow(qPrintable(QStringLiteral("%1, main window off").arg(QLatin1String(nome)))) << QString::fromLatin1(nome) << false;
}

// The captions of the interval bar stay readable when the bar's commands are off (an empty archive) and
// when the whole main window is (a development, the about box): their text against its ground as
// painted, at least 3.5 to 1.
void TestMDIForm1::barraSpentaLeggibile()
{
    QFETCH(QString, nome);
    QFETCH(bool, archivioVuoto);
    Banco t(archivioVuoto ? CartellaProva::ArchivioVuoto : CartellaProva::ArchivioReale);
    t.m->show();
    if (!archivioVuoto)
        t.m->setEnabled(false);
    auto *w = t.b->findChild<QWidget *>(nome);
    QVERIFY(w);
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->currentText().isEmpty()) {
        c->addItem(QStringLiteral("2026"));
        c->setCurrentIndex(c->count() - 1);
    }
    QVERIFY(!w->isEnabled());
    // The text's room only: no frame, no arrow.
    QRect spazio = w->rect();
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        spazio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).adjusted(1, 1, -1, -1);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        spazio = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    }
    // As the window paints it, over whatever lies behind the control.
    QWidget *finestra = w->window();
    const QImage img = finestra->grab(QRect(w->mapTo(finestra, spazio.topLeft()), spazio.size())).toImage();
    const double c = contrasto(img);
    QVERIFY2(c >= 3.5, qPrintable(QStringLiteral("%1 shows its text at %2 to 1").arg(nome).arg(c, 0, 'f', 2)));
    t.m->setEnabled(true);
}

void TestMDIForm1::menu_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<QString>("icona");
    const char *const righe[][4] = {
        {"mnuExit", "Esci", "", ""},
        {"mnumatrice(1)", "Archivio", "", ""},
        {"mnumatrice(2)", "Statistiche", "", ""},
        {"mnumatrice(4)", "&Personali", "", ""},
        {"mnumatrice(7)", "Sistemi", "", ""},
        {"mnumatrice(8)", "&Utilità", "", ""},
        {"mnuWindow", "&Window", "", ""},
        {"mnuHelp", "&Help", "", ""},
        {"mnuTabelloneAnalitico", "Tabellone Analitico", "", ""},
        {"mnu10elotto_archivio", "Archivio Esteso", "", ""},
        {"mnuFormazioni", "Tabelle Statistiche", "", "arrangia"},
        {"mnuGestioneSerie", "Gestione &Serie", "F7", "prop"},
        {"mnuFormazioniPersonali", "Gestione Tabelle", "", ""},
        {"mnuDieciSistemi", "Nuovo Sistema", "F6", "dieci"},
        {"mnuDieciArchivioSistemi", "Archivio Sistemi", "", "caricasuper"},
        {"mnucalcola", "Calcolatrice", "F8", ""},
        {"mnuStampaSchedina", "Schedina", "", ""},
        {"mnuContabilitaS", "Contabilità", "", "contabilita"},
        {"mnuProntuario10eLotto", "Prontuario Vincite", "", ""},
        {"mnuTutteFormazioni", "Prontuario Formazioni", "", ""},
        {"mnuIntervalloRicerca", "Impostazioni Ricerca", "", "ricerca"},
        {"mnuGestioneBackup", "Gestione Backup...", "", "backup"},
        {"mnuAutoBackup", "Auto Backup", "", ""},
        {"mnuBackup", "Backup", "", ""},
        {"mnuOpzioni", "Opzioni...", "", "option"},
        {"mnuBarraStrumenti", "Barra Strumenti", "", ""},
        {"mnuDisplay", "Display", "", ""},
        {"mnuRisoluzione", "Risoluzione Video", "", ""},
        {"mnu_800x600", "800 x 600", "", ""},
        {"mnu_1024x768", "1024 x 768", "", ""},
        {"mnuSfondoFinestra", "Sfondo Finestra", "", ""},
        {"mnuSfondo", "Visualizza Immagine", "", ""},
        {"mnuSfondoCambio", "Cambia Immagine", "", ""},
        {"mnuSfondoColore", "Colore Sfondo", "", ""},
        {"mnuFinestra", "Finestra", "", ""},
        {"mnuIcons", "Disponi Icone", "Ctrl+D", "icon"},
        {"mnuRiduciIcona", "Riduci ad Icona", "Ctrl+I", "riduci"},
        {"mnuChiudifinestre", "Chiudi Finestre", "Ctrl+C", "chiudi"},
        {"mnuRipristina", "Ripristina Finestre", "Ctrl+R", "ripristina"},
        {"mnuArrangiaFinestre", "Arrangia Finestre", "Ctrl+A", "arrangia"},
        {"mnuGuida", "Guida in Linea", "F1", "help"},
        {"mnuInviamail", "Mail To: info@zentrova.it", "", "mail"},
        {"mnuWebVelmora", "Zentrova sul Web", "", ""},
        {"WebVelmora(0)", "Home Page zentrova.it", "", "webico"},
        {"WebVelmora(1)", "Software Gratuito", "", "webico"},
        {"mnuWeb", "Il Lotto sul Web", "", "web"},
        {"mnuLottoStory", "La Storia del Lotto", "", ""},
        {"mnuRegolamento_10elotto", "Regolamento 10eLotto", "", ""},
        {"mnuInfoVelmora", "About Zentrova...", "", ""},
    };
    for (const auto &r : righe)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]) << QString::fromLatin1(r[2])
                            << QString::fromLatin1(r[3]);
}

void TestMDIForm1::menu()
{
    QFETCH(QString, nome);
    QFETCH(QString, caption);
    QFETCH(QString, tasti);
    QFETCH(QString, icona);
    static Banco *t = nullptr;
    static std::unique_ptr<Banco> banco;
    if (!t) {
        banco = std::make_unique<Banco>();
        t = banco.get();
    }
    QAction *a = t->m->voce(nome);
    QVERIFY2(a, qPrintable(nome));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(), tasti);
    QCOMPARE(a->property("chiaveIcona").toString(), icona);
    if (nome == QLatin1String("mnuInfoVelmora")) {
        banco.reset();
        t = nullptr;
    }
}

void TestMDIForm1::finestreReali_data()
{
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("finestra");
    QTest::newRow("Archivio") << QStringLiteral("mnumatrice(1)") << QStringLiteral("Archivio");
    QTest::newRow("Tabelle Statistiche") << QStringLiteral("mnuFormazioni") << QStringLiteral("DieciStat");
    QTest::newRow("Gestione Serie") << QStringLiteral("mnuGestioneSerie") << QStringLiteral("Serie");
    QTest::newRow("Schedina") << QStringLiteral("mnuStampaSchedina") << QStringLiteral("SchedinaE");
}

void TestMDIForm1::finestreReali()
{
    // The windows the subsystems register themselves: inside the main window, their item disabled
    // while they are open, one window however often the item's command comes.
    QFETCH(QString, voce);
    QFETCH(QString, finestra);
    CartellaProva c;
    ShellRegistrata shell;
    impostaShell(&shell);
    auto m = std::make_unique<MDIForm1>(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QAction *a = m->voce(voce);
    QVERIFY(a && a->isEnabled());
    a->trigger();
    QPointer<QWidget> w = Finestre().trova(finestra);
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), m->area());
    QVERIFY(!a->isEnabled());
    QCOMPARE(Finestre().mostra(finestra), w.data());
    QCOMPARE(m->area()->subWindowList().size(), 1);
    m->ChiudiFinestre();
    QTRY_VERIFY(!w);
    QVERIFY(a->isEnabled());
    m.reset();
    impostaShell(nullptr);
}

void TestMDIForm1::vociSeguonoIlRegistro()
{
    Banco t;
    // Windows of other subsystems not registered here: present and disabled.
    for (const char *n : {"mnuTabelloneAnalitico", "mnuFormazioniPersonali", "mnuStampaSchedina", "mnuOpzioni", "mnuBackup"}) {
        if (Finestre().registrato(QLatin1String(n)))
            continue;
        QAction *a = t.m->voce(QLatin1String(n));
        QVERIFY(a);
    }
    QVERIFY(t.m->voce(QStringLiteral("mnuFormazioni"))->isEnabled());
    Finestre().mostra(QStringLiteral("DieciStat"));
    QVERIFY(!t.m->voce(QStringLiteral("mnuFormazioni"))->isEnabled());
    Finestre().trova(QStringLiteral("DieciStat"))->parentWidget()->close();
    QTRY_VERIFY(t.m->voce(QStringLiteral("mnuFormazioni"))->isEnabled());
    QVERIFY(t.m->voce(QStringLiteral("mnuDieciSistemi"))->isEnabled());
    QVERIFY(t.m->voce(QStringLiteral("mnumatrice(1)"))->isEnabled());
}

void TestMDIForm1::tastiStrumenti()
{
    Banco t;
    QToolBar *tb = t.m->toolbarStrumenti();
    QStringList chiavi, suggerimenti;
    for (QAction *a : tb->actions())
        if (!a->isSeparator()) {
            chiavi << a->data().toString();
            suggerimenti << a->toolTip();
        }
    QCOMPARE(chiavi, QStringList({"esci", "new", "archivio", "estrazioni", "tabelle", "opzioni", "chiuditutte", "help"}));
    QCOMPARE(suggerimenti.first(), QStringLiteral("Chiudi Programma"));
    QCOMPARE(suggerimenti.at(6), QStringLiteral("Chiudi tutte le finestre"));
    auto premi = [&](const char *chiave) { tb->findChild<QAction *>(QStringLiteral("Toolbar1_") + QLatin1String(chiave))->trigger(); };
    premi("tabelle");
    QWidget *stat = Finestre().trova(QStringLiteral("DieciStat"));
    QVERIFY(stat);
    premi("tabelle"); // the same window to the front, no second one
    QCOMPARE(Finestre().trova(QStringLiteral("DieciStat")), stat);
    QCOMPARE(t.m->area()->subWindowList().size(), 1);
    premi("estrazioni");
    QVERIFY(Finestre().trova(QStringLiteral("Archivio")));
    QVERIFY(!t.m->voce(QStringLiteral("mnumatrice(1)"))->isEnabled());
    premi("archivio");
    QVERIFY(Finestre().trova(QStringLiteral("ArchivioSistemi10eLotto")));
    premi("new");
    QCOMPARE(t.m->area()->subWindowList().size(), 4);
    premi("help");
    QVERIFY(GuidaAperta());
    QVERIFY(!GuidaAperta()->argomentoMostrato());
    premi("chiuditutte");
    QTRY_COMPARE(t.m->area()->subWindowList().size(), 0);
    QVERIFY(!GuidaAperta());
    premi("esci");
    QVERIFY(!t.m->isVisible());
}

void TestMDIForm1::chiudiFinestre()
{
    Banco t;
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    QTest::qWait(50); // the platform's own maximising resize shows the bar, as every resize does
    // The refusing window comes first: the ones after it still close, and it is asked once.
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("Serie")));
    auto *stat = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("DieciStat")));
    serie->rifiuta = true;
    QPointer<QWidget> guardia = stat;
    HELP *guida = MostraGuida();
    App().ContatoreRicerche = 4;
    App().InterrompiElaborazione = false;
    t.m->voce(QStringLiteral("mnuChiudifinestre"))->trigger();
    QVERIFY(App().InterrompiElaborazione);
    QCOMPARE(App().ContatoreRicerche, quint8(0));
    QTRY_VERIFY(!guardia);
    QVERIFY(Finestre().trova(QStringLiteral("Serie"))); // it refused and stays open
    QCOMPARE(serie->richiesteChiusura, 1);
    QVERIFY(!guida->isVisible());
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    QVERIFY(t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->isEnabled());
    // "Impostazioni Ricerca" shows the bar again.
    t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->trigger();
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    serie->rifiuta = false;
}

void TestMDIForm1::ctrlCChiudeLeFinestre()
{
    // Ctrl+C in a child window's text field is "Chiudi Finestre", not copying.
    Banco t;
    t.m->show();
    t.m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    QPointer<QWidget> serie = Finestre().mostra(QStringLiteral("Serie"));
    auto *campo = new QLineEdit(QStringLiteral("testo"), serie);
    campo->show();
    campo->selectAll();
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(!serie);
    QVERIFY(App().InterrompiElaborazione);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
}

void TestMDIForm1::chiusuraRifiutata()
{
    Banco t;
    t.m->show();
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("Serie")));
    serie->rifiuta = true;
    QVERIFY(!t.m->close());
    QVERIFY(t.m->isVisible());
    serie->rifiuta = false;
    // A change of the archive in progress keeps the program open too, without a message.
    App().ArchivioOccupato = 1;
    QVERIFY(!t.m->close());
    QVERIFY(t.m->isVisible());
    App().ArchivioOccupato = 0;
    QVERIFY(t.m->close());
    QVERIFY(t.c.dialoghi.registro.isEmpty());
}

void TestMDIForm1::nuovoSistema()
{
    Banco t;
    QAction *nuovo = t.m->voce(QStringLiteral("mnuDieciSistemi"));
    for (int i = 0; i < 3; ++i)
        nuovo->trigger();
    Stato &s = App();
    QCOMPARE(s.SistemiLiberi.size(), 4);
    for (int slot = 1; slot <= 3; ++slot) {
        auto *w = qobject_cast<QWidget *>(s.FinestreSistema[slot].data());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sistema 10eLotto %1").arg(slot));
        QCOMPARE(w->property("Tag").toString(), QString::number(slot));
        for (auto *l : {&s.FiltriGruppi, &s.FiltriConsecutivi, &s.FiltriPariDispari, &s.FiltriPresenze}) {
            auto *d = qobject_cast<QWidget *>((*l)[slot].data());
            QVERIFY(d);
            QCOMPARE(d->property("Tag").toString(), QString::number(slot));
            QVERIFY(!d->isVisible());
        }
    }
    QVERIFY(nuovo->isEnabled());
    QObject *dialogoDue = s.FiltriGruppi[2].data();
    // Window 2 closes and frees its slot; the next window takes slot 2 and keeps its dialogs.
    qobject_cast<QWidget *>(s.FinestreSistema[2].data())->parentWidget()->close();
    QTRY_VERIFY(!s.FinestreSistema[2]);
    nuovo->trigger();
    QCOMPARE(s.SistemiLiberi.size(), 4);
    QCOMPARE(qobject_cast<QWidget *>(s.FinestreSistema[2].data())->windowTitle(), QStringLiteral("Sistema 10eLotto 2"));
    QCOMPARE(s.FiltriGruppi[2].data(), dialogoDue);
    nuovo->trigger();
    QCOMPARE(s.SistemiLiberi.size(), 5);
}

void TestMDIForm1::salvaS()
{
    Banco t;
    auto *r = new RicercaFinta(QStringLiteral("Serie_3   Inizio: sab 07/01/1871"), {"7", "45", "90", "", "x", "12"}, Finestre().area());
    Finestre().aggiungiFiglia(r);
    t.c.dialoghi.risposte << Risposta::Si;
    t.m->SalvaS();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Salvare Serie_3  ?"));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Domanda);
    const QByteArray dati = t.c.leggi(QStringLiteral("Impostazioni/Serie"));
    QCOMPARE(dati.size(), 40);
    QCOMPARE(dati.left(12), QByteArray("\x07\x00\x2d\x00\x5a\x00\x00\x00\x00\x00\x0c\x00", 12));
    QCOMPARE(App().DatiSerie.Numeri[5], qint16(12));
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().trova(QStringLiteral("Serie")));
    QVERIFY(serie);
    QCOMPARE(serie->caricaSerieArchivio, 1);
    // A second save becomes record 2.
    Finestre().aggiungiFiglia(new RicercaFinta(QStringLiteral("Serie_12   Inizio: x"), {"1"}, Finestre().area()));
    t.m->SalvaS();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Salvare Serie_12 ?"));
    QCOMPARE(t.c.leggi(QStringLiteral("Impostazioni/Serie")).size(), 80);
    QCOMPARE(serie->caricaSerieArchivio, 2);
}

void TestMDIForm1::salvaSNo()
{
    Banco t;
    Finestre().aggiungiFiglia(new RicercaFinta(QStringLiteral("Serie_3   Inizio: x"), {"7"}, Finestre().area()));
    t.c.dialoghi.risposte << Risposta::No;
    t.m->SalvaS();
    QVERIFY(!QFile::exists(t.c.percorso(QStringLiteral("Impostazioni/Serie"))));
    QVERIFY(!Finestre().trova(QStringLiteral("Serie")));
}

void TestMDIForm1::caricaWeb()
{
    Banco t;
    // The shipped settings hold three links.
    QVERIFY(t.m->voce(QStringLiteral("Web(3)")));
    QVERIFY(!t.m->voce(QStringLiteral("Web(0)"))->isVisible());
    Stato &s = App();
    s.LinkWeb = {};
    s.LinkWeb[0] = QString();
    s.LinkWeb[1] = QStringLiteral("https://www.example.com/una/pagina/molto/lunga/davvero");
    s.LinkWeb[2] = QStringLiteral("C:\\WINDOWS\\system32\\cmd.exe");
    t.m->CaricaWeb();
    QTRY_VERIFY(!t.m->voce(QStringLiteral("Web(3)")));
    QAction *w1 = t.m->voce(QStringLiteral("Web(1)"));
    QCOMPARE(w1->text(), QStringLiteral("https://www.example.com/una/pa..."));
    QCOMPARE(w1->property("chiaveIcona").toString(), QStringLiteral("webico"));
    w1->trigger();
    QCOMPARE(t.shell.aperti, QList<QUrl>({QUrl(s.LinkWeb[1])}));
    QVERIFY(t.c.dialoghi.registro.isEmpty());
    t.m->voce(QStringLiteral("Web(2)"))->trigger(); // a program path opens nothing, and says so
    QCOMPARE(t.shell.aperti.size(), 1);
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Il collegamento non è un indirizzo web valido:\nC:\\WINDOWS\\system32\\cmd.exe"));
    // A link typed without its scheme opens as http; one that no program opens says so.
    t.m->ExecuteLink(QStringLiteral("www.lotto.it"));
    QCOMPARE(t.shell.aperti.last(), QUrl(QStringLiteral("http://www.lotto.it")));
    t.shell.esito = false;
    t.m->ExecuteLink(QStringLiteral("https://www.lotto.it/"));
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Impossibile aprire il collegamento:\nhttps://www.lotto.it/\n"
                                                   "Nessun programma del sistema ha aperto l'indirizzo."));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    t.shell.esito = true;
    t.m->voce(QStringLiteral("mnuInviamail"))->trigger();
    QCOMPARE(t.shell.aperti.last().toString(QUrl::FullyDecoded), QStringLiteral("mailto:info@zentrova.it?subject=Richiesta informazioni"));
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Impossibile aprire il collegamento:\nhttps://www.lotto.it/\n"
                                                   "Nessun programma del sistema ha aperto l'indirizzo."));
    // No mail program: said as for a link, with the address to write to.
    t.shell.esito = false;
    t.m->voce(QStringLiteral("mnuInviamail"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Impossibile aprire il messaggio per info@zentrova.it:\nNessun programma di posta "
                                                   "del sistema ha aperto l'indirizzo.\nScrivere a info@zentrova.it con il proprio "
                                                   "programma di posta."));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    t.shell.esito = true;
    t.m->voce(QStringLiteral("WebVelmora(0)"))->trigger();
    QCOMPARE(t.shell.aperti.last().scheme(), QStringLiteral("https"));
    s.LinkWeb = {};
    t.m->CaricaWeb();
    QTRY_VERIFY(!t.m->voce(QStringLiteral("Web(1)")));
    QVERIFY(t.m->voce(QStringLiteral("Web(0)"))->isVisible());
    QVERIFY(!t.m->findChild<QMenu *>(QStringLiteral("mnuWeb_menu"))->separatorsCollapsible());
}

void TestMDIForm1::calcolatrice_data()
{
    QTest::addColumn<QStringList>("installati");
    QTest::addColumn<bool>("esito");
    QTest::addColumn<QStringList>("avviati");
    QTest::addColumn<bool>("avviso");
    // Nothing that is not there is started: a start forks the whole program.
    QTest::newRow("nessuna") << QStringList() << true << QStringList() << true;
    QTest::newRow("una") << QStringList{"mate-calc"} << true << QStringList{"/usr/bin/mate-calc"} << false;
    QTest::newRow("la prima in elenco") << QStringList{"xcalc", "kcalc"} << true << QStringList{"/usr/bin/kcalc"} << false;
    QTest::newRow("trovate ma nessuna parte") << QStringList{"xcalc", "kcalc"} << false
                                             << QStringList{"/usr/bin/kcalc", "/usr/bin/xcalc"} << true;
}

void TestMDIForm1::calcolatrice()
{
    QFETCH(QStringList, installati);
    QFETCH(bool, esito);
    QFETCH(QStringList, avviati);
    QFETCH(bool, avviso);
    Banco t;
    t.shell.installati = installati;
    t.shell.esito = esito;
    t.m->voce(QStringLiteral("mnucalcola"))->trigger();
    QCOMPARE(t.shell.avviati, avviati);
    if (avviso) {
        QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Calcolatrice non disponibile su questo sistema"));
    } else {
        QVERIFY(t.c.dialoghi.registro.isEmpty());
    }
}

void TestMDIForm1::trovaEseguibile_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("percorsi"); // "@" is the test's folder
    QTest::addColumn<QString>("trovato");
    QTest::newRow("nel percorso") << "calcola" << "/nessuna:@/vuota:@/bin" << "@/bin/calcola";
    QTest::newRow("la prima cartella vince") << "calcola" << "@/altra:@/bin" << "@/altra/calcola";
    QTest::newRow("non eseguibile") << "testo" << "@/bin" << "";
    QTest::newRow("una cartella") << "cartella" << "@/bin" << "";
    QTest::newRow("assente") << "kcalc" << "@/bin" << "";
    QTest::newRow("cartella relativa") << "calcola" << "bin:.:" << "";
    QTest::newRow("nome con cartella relativa") << "bin/calcola" << "@" << "";
    QTest::newRow("percorso assoluto") << "@/bin/calcola" << "" << "@/bin/calcola";
    QTest::newRow("percorso di Windows") << "C:\\WINDOWS\\CALC.EXE" << "@/bin" << "";
}

void TestMDIForm1::trovaEseguibile()
{
    QFETCH(QString, nome);
    QFETCH(QString, percorsi);
    QFETCH(QString, trovato);
    QTemporaryDir d;
    const QDir radice(d.path());
    for (const char *c : {"bin", "altra", "vuota", "bin/cartella"})
        radice.mkpath(QLatin1String(c));
    const auto file = [&](const QString &nome, bool eseguibile) {
        QFile f(radice.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        if (eseguibile)
            QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    };
    file(QStringLiteral("bin/calcola"), true);
    file(QStringLiteral("altra/calcola"), true);
    file(QStringLiteral("bin/testo"), false);
    file(QStringLiteral("bin/C:\\WINDOWS\\CALC.EXE"), true);
    // Found from the program folder, where a relative folder would look.
    const QString prima = QDir::currentPath();
    QDir::setCurrent(d.path());
    const QString esito = ::trovaEseguibile(nome.replace(QLatin1Char('@'), d.path()), percorsi.replace(QLatin1Char('@'), d.path()));
    QDir::setCurrent(prima);
    QCOMPARE(esito, trovato.replace(QLatin1Char('@'), d.path()));
}

void TestMDIForm1::risoluzione()
{
    Banco t;
    t.m->voce(QStringLiteral("mnu_1024x768"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Risoluzione video non supportata"));
    QCOMPARE(t.c.dialoghi.registro.last().titolo, QStringLiteral("Zentrova"));
    // Where the platform asks for a restart, the question comes and No leaves everything.
    struct Riavvio : ServizioDisplay
    {
        int riavvii = 0;
        Esito cambiaRisoluzione(int, int) override { return Esito::RiavvioRichiesto; }
        bool riavvia() override { return ++riavvii; }
    } riavvio;
    impostaDisplay(&riavvio);
    t.c.dialoghi.risposte << Risposta::No;
    t.m->voce(QStringLiteral("mnu_800x600"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Riavviare il sistema?"));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QCOMPARE(t.c.dialoghi.registro.last().pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(riavvio.riavvii, 0);
    t.c.dialoghi.risposte << Risposta::Si; // Yes asks the platform for the restart
    t.m->voce(QStringLiteral("mnu_1024x768"))->trigger();
    QCOMPARE(riavvio.riavvii, 1);
    impostaDisplay(nullptr);
}

void TestMDIForm1::schermoGrande()
{
    Banco t;
    t.m->impostaSchermo(QSize(1280, 1024));
    t.m->ImpostaScreen();
    QAction *altre = t.m->voce(QStringLiteral("mnuRisAltre"));
    QVERIFY(altre->isVisible());
    QVERIFY(altre->isChecked());
    QCOMPARE(altre->text(), QStringLiteral("1280 x 1024"));
    QVERIFY(!t.m->voce(QStringLiteral("mnu_800x600"))->isChecked());
    QCOMPARE(t.m->pannello(3)->font().pointSize(), 10);
    t.m->impostaSchermo(QSize(800, 600));
    t.m->ImpostaScreen();
    QVERIFY(t.m->voce(QStringLiteral("mnu_800x600"))->isChecked());
    QCOMPARE(altre->text(), QStringLiteral("1280 x 1024"));
    QVERIFY(altre->isVisible());
    QVERIFY(!t.m->pannello(3)->font().bold());
    QCOMPARE(t.m->pannello(3)->font().pointSize(), 8);
    t.m->impostaSchermo(QSize(1024, 768));
    t.m->ImpostaScreen();
    QVERIFY(t.m->voce(QStringLiteral("mnu_1024x768"))->isChecked());
    QCOMPARE(t.m->pannello(3)->font().bold(), t.m->logicalDpiX() == 96);
    t.m->impostaSchermo(QSize(800, 600));
    t.m->ImpostaScreen();
    // The third item tries to go back to its resolution.
    altre->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Risoluzione video non supportata"));
}

void TestMDIForm1::schermoScalato_data()
{
    // The size windows have of the screen, at the screen's scale; the item that names the screen's
    // pixels and the size of the status bar's font, which follows what windows have.
    QTest::addColumn<QSize>("logica");
    QTest::addColumn<qreal>("rapporto");
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<int>("punti");
    QTest::newRow("2560x1600 at 200%") << QSize(1280, 800) << 2.0 << "mnuRisAltre" << "2560 x 1600" << 10;
    QTest::newRow("1600x1000 at 125%") << QSize(1280, 800) << 1.25 << "mnuRisAltre" << "1600 x 1000" << 10;
    // Qt rounds 1066.67 x 666.67 up, 914.29 x 571.43 down.
    QTest::newRow("1600x1000 at 150%") << QSize(1067, 667) << 1.5 << "mnuRisAltre" << "1600 x 1000" << 10;
    QTest::newRow("1600x1000 at 175%") << QSize(914, 571) << 1.75 << "mnuRisAltre" << "1600 x 1000" << 10;
    QTest::newRow("1366x768 at 150%") << QSize(911, 512) << 1.5 << "mnuRisAltre" << "1366 x 768" << 10;
    QTest::newRow("1920x1080 at 175%") << QSize(1097, 617) << 1.75 << "mnuRisAltre" << "1920 x 1080" << 10;
    QTest::newRow("1600x1200 at 200%") << QSize(800, 600) << 2.0 << "mnuRisAltre" << "1600 x 1200" << 8;
    QTest::newRow("1024x768 at 125%") << QSize(819, 614) << 1.25 << "mnu_1024x768" << "" << 10;
}

void TestMDIForm1::schermoScalato()
{
    QFETCH(QSize, logica);
    QFETCH(qreal, rapporto);
    QFETCH(QString, voce);
    QFETCH(QString, didascalia);
    QFETCH(int, punti);
    Banco t;
    t.m->impostaSchermo(logica, rapporto);
    t.m->ImpostaScreen();
    QVERIFY(t.m->voce(voce)->isChecked());
    if (!didascalia.isEmpty()) {
        QCOMPARE(t.m->voce(QStringLiteral("mnuRisAltre"))->text(), didascalia);
        QVERIFY(!t.m->voce(QStringLiteral("mnu_800x600"))->isChecked());
        QVERIFY(!t.m->voce(QStringLiteral("mnu_1024x768"))->isChecked());
    }
    QCOMPARE(t.m->pannello(3)->font().pointSize(), punti);
}

void TestMDIForm1::coloreSfondo()
{
    Banco t;
    QAction *vis = t.m->voce(QStringLiteral("mnuSfondo"));
    QVERIFY(vis->isChecked());
    vis->trigger();
    QVERIFY(!vis->isChecked());
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nSfondo=0,15790320\r\n"));
    t.c.dialoghi.colori << quint32(255);
    t.m->voce(QStringLiteral("mnuSfondoColore"))->trigger();
    // The picker opens on the background colour, not on black.
    QCOMPARE(t.c.dialoghi.registro.last().coloreIniziale, quint32(15790320));
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nSfondo=0,255\r\n"));
    QCOMPARE(t.m->area()->background().color(), QColor(255, 0, 0));
    // Cancelling the colour dialog writes nothing.
    const QByteArray prima = t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    t.m->voce(QStringLiteral("mnuSfondoColore"))->trigger();
    QCOMPARE(t.c.dialoghi.registro.last().coloreIniziale, quint32(255));
    QCOMPARE(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), prima);
    vis->trigger();
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nSfondo=1,255\r\n"));
    // The icon keys are appended again on every switch; the captions stay clean.
    QCOMPARE(t.m->voce(QStringLiteral("mnuGuida"))->text(), QStringLiteral("Guida in Linea"));
    QCOMPARE(t.m->voce(QStringLiteral("mnuGuida"))->property("chiaveIcona").toString(), QStringLiteral("help"));
    // The picture is drawn away from the window's thread and comes a moment later; it is drawn once:
    // hidden and shown again, the same picture is back at once.
    QTRY_VERIFY(!t.m->area()->background().texture().isNull());
    const qint64 disegnata = t.m->area()->background().texture().cacheKey();
    vis->trigger();
    QCOMPARE(t.m->area()->background().style(), Qt::SolidPattern);
    vis->trigger();
    QCOMPARE(t.m->area()->background().texture().cacheKey(), disegnata);
}

void TestMDIForm1::cambiaImmagine()
{
    Banco t;
    const QString img = t.c.percorso(QStringLiteral("foto.bmp"));
    QImage(40, 30, QImage::Format_RGB32).save(img, "BMP");
    t.c.dialoghi.testi << img;
    t.m->voce(QStringLiteral("mnuSfondoCambio"))->trigger();
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains(("\r\nImmagine=" + img + "\r\n").toUtf8()));
    QCOMPARE(App().ImmagineSfondo, img);
    QVERIFY(t.c.dialoghi.testiMostrati().isEmpty());
    // The picture removed: the next layout warns and uses the built-in picture.
    QFile::remove(img);
    t.m->ImpostaScreen();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Immagine di sfondo non trovata! Verificare che non sia stata rimossa."));
    // Yes to the question restores the built-in picture.
    t.c.dialoghi.risposte << Risposta::Si;
    t.m->voce(QStringLiteral("mnuSfondoCambio"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Ripristinare sfondo predefinito del programma?"));
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nImmagine=\r\n"));
    QVERIFY(App().ImmagineSfondo.isEmpty());
}

void TestMDIForm1::immagineMancanteLasciaIlCarattere()
{
    // A picture missing at start: the warning, and the panels keep the status bar's own font, bold.
    QByteArray ini = CartellaProva().leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    ini.replace("\r\nImmagine=\r\n", "\r\nImmagine=/non/esiste/foto.bmp\r\n");
    Banco t(CartellaProva::ArchivioReale, ini);
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Immagine di sfondo non trovata! Verificare che non sia stata rimossa."));
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    for (int n = 1; n <= 4; ++n) {
        const QFontInfo f(t.m->pannello(n)->font());
        QVERIFY2(f.bold(), qPrintable(QString::number(n)));
        QCOMPARE(f.pointSizeF(), 9.75);
    }
    QCOMPARE(QFontInfo(t.m->pannello(3)->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
}

void TestMDIForm1::barraChiusaTornaSullaBarraDiStato()
{
    Banco t;
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    QTest::qWait(50);
    // The bar is docked at the bottom edge, below the status bar.
    const int altoStato = t.m->statusBar()->mapTo(t.m.get(), QPoint(0, 0)).y();
    QVERIFY(altoStato + t.m->statusBar()->height() <= t.m->toolbarRicerca()->geometry().top());
    QTest::mouseClick(t.b->findChild<QPushButton *>(QStringLiteral("Command7(0)")), Qt::LeftButton);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    QVERIFY(t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->isEnabled());
    QMouseEvent entra(QEvent::MouseMove, QPointF(5, 5), t.m->statusBar()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t.m->statusBar(), &entra);
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    // With the status bar hidden by "Display", the pointer cannot bring the bar back.
    QTest::mouseClick(t.b->findChild<QPushButton *>(QStringLiteral("Command7(0)")), Qt::LeftButton);
    t.m->voce(QStringLiteral("mnuDisplay"))->trigger();
    QVERIFY(!t.m->voce(QStringLiteral("mnuDisplay"))->isChecked());
    QCoreApplication::sendEvent(t.m->statusBar(), &entra);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    // "Intervallo" pops up the preset menu.
    QTest::mouseClick(t.b->findChild<QPushButton *>(QStringLiteral("Command7(4)")), Qt::LeftButton);
    QTRY_VERIFY(t.b->mnuRicerca->isVisible());
    t.b->mnuRicerca->close();
    // So does the right button on the window's background.
    QTest::mouseClick(t.m->area()->viewport(), Qt::RightButton, {}, QPoint(200, 200));
    QTRY_VERIFY(t.b->mnuRicerca->isVisible());
    t.b->mnuRicerca->close();
}

// Tab stays inside a child window; F9 takes the keyboard to the search bar and back again.
void TestMDIForm1::tastoDellaBarra()
{
    Banco t;
    t.m->show();
    t.m->voce(QStringLiteral("mnumatrice(1)"))->trigger();
    QWidget *figlia = Finestre().trova(QStringLiteral("Archivio"));
    QVERIFY(figlia);
    auto *campo = new QLineEdit(figlia);
    campo->show();
    QVERIFY(tabFinoA(campo));
    QVERIFY(t.b->toolTip().contains(BarraRicerca::tastoTastiera().toString(QKeySequence::NativeText)));
    QCOMPARE(pixelDelFuoco(t.b->HScroll1), 0);
    tasto(campo, Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show its focus");
    tasto(campo, Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), campo);
    // With the bar closed from the keyboard ("Chiudi"), the keyboard goes back; F9 brings the bar again.
    tasto(campo, Qt::Key_F9);
    QVERIFY(tabFinoA(t.b->Command7[0]));
    tasto(campo, Qt::Key_Space);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    QCOMPARE(QApplication::focusWidget(), campo);
    tasto(campo, Qt::Key_F9);
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    // The control it came from is gone: back to the active child window.
    delete campo;
    tasto(figlia, Qt::Key_F9);
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f && (f == figlia || figlia->isAncestorOf(f)));
}

// F9 with no child window open: the keyboard goes to the search bar and, pressed again, stays there,
// on a control that shows it, rather than going to the empty area that nothing frames.
void TestMDIForm1::tastoDellaBarraSenzaFinestre()
{
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    t.m->area()->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show its focus");
    // From another control of the bar, as the program starts on its first button.
    t.b->Command8->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    const int prima = t.b->HScroll1->value();
    tasto(t.m.get(), Qt::Key_PageUp);
    QCOMPARE(qAbs(t.b->HScroll1->value() - prima), 100);
}

// Esc closing a child window: the keyboard goes to the child window below it; after the last one, to
// the search bar's start bar, framed, as F9 takes it there.
void TestMDIForm1::ultimaFinestraChiusaTornaSullaBarra()
{
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    // Two child windows, each with a text box and Esc closing it, as the program's windows have.
    const auto apriDue = [&t] {
        QList<QLineEdit *> campi;
        for (const char *voce : {"mnumatrice(1)", "mnuFormazioni"}) {
            t.m->voce(QLatin1String(voce))->trigger();
            QWidget *figlia = t.m->area()->activeSubWindow()->widget();
            auto *campo = new QLineEdit(figlia);
            campo->show();
            collegaEsc(figlia, [figlia] { figlia->parentWidget()->close(); });
            campi << campo;
        }
        return campi;
    };
    const QList<QLineEdit *> campi = apriDue();
    QVERIFY(tabFinoA(campi[1]));
    tasto(campi[1], Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(campi[0]));
    tasto(campi[0], Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show its focus");
    tasto(t.b->HScroll1, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != t.b->HScroll1 && t.b->isAncestorOf(QApplication::focusWidget()));
    // A bar closed by its "Chiudi" stays closed as the last window goes.
    QVERIFY(tabFinoA(t.b->Command7[0]));
    tasto(t.b->Command7[0], Qt::Key_Space);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    for (QLineEdit *campo : apriDue())
        campo->parentWidget()->parentWidget()->close(); // its child window's frame
    QTRY_VERIFY(t.m->area()->subWindowList().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(t.m->toolbarRicerca()->isHidden());
}

// Alt alone gives the menu bar the keyboard: the title it is on is drawn highlighted, as an open menu's
// title is, and follows the arrows; Esc gives the keyboard back and the bar is plain again.
void TestMDIForm1::altEvidenziaIlTitolo()
{
    installaStileProgramma(); // as the program starts
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    t.b->prendiFuoco();
    QMenuBar *barra = t.m->menuBar();
    const auto evidenziati = [barra] {
        const QImage img = barra->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal r = img.devicePixelRatio();
        const QRgb colore = barra->palette().color(QPalette::Highlight).rgb();
        QList<int> titoli;
        const QList<QAction *> voci = barra->actions();
        for (int i = 0; i < voci.size(); ++i) {
            const QRect g = barra->actionGeometry(voci[i]);
            int n = 0;
            for (int y = int(g.top() * r); y < int((g.bottom() + 1) * r) && y < img.height(); ++y)
                for (int x = int(g.left() * r); x < int((g.right() + 1) * r) && x < img.width(); ++x)
                    n += img.pixel(x, y) == colore;
            if (n > g.width() * g.height() * r * r / 3)
                titoli << i;
        }
        return titoli;
    };
    QCOMPARE(evidenziati(), QList<int>());
    tasto(t.m.get(), Qt::Key_Alt, Qt::AltModifier); // Alt pressed and let go alone
    QTRY_VERIFY(barra->hasFocus());
    QCOMPARE(barra->activeAction(), barra->actions().constFirst()); // "Esci"
    QCOMPARE(evidenziati(), QList<int>{0});
    tasto(barra, Qt::Key_Right);
    tasto(barra, Qt::Key_Right);
    QCOMPARE(evidenziati(), QList<int>{2});
    tasto(barra, Qt::Key_Escape);
    QTRY_VERIFY(!barra->hasFocus());
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QCOMPARE(evidenziati(), QList<int>());
}

// The About box opened from the keyboard starts on "OK", its default button: Return closes it.
void TestMDIForm1::aboutSiChiudeConInvio()
{
    Banco t;
    t.m->show();
    t.m->voce(QStringLiteral("mnuInfoVelmora"))->trigger();
    QPointer<About> a;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<About *>(w); x && x->isVisible())
            a = x;
    QVERIFY(a);
    QVERIFY(QTest::qWaitForWindowActive(a));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a->Command1));
    tasto(a, Qt::Key_Return);
    QTRY_VERIFY(!a || !a->isVisible());
    QVERIFY(t.c.dialoghi.registro.isEmpty());
    QVERIFY(t.m->isEnabled());
}

// Each control of the bar from the keyboard, reached with Tab from the start bar.
void TestMDIForm1::barreDellaRicercaDaTastiera_data()
{
    QTest::addColumn<QString>("barra");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<Coppia>("intervallo");
    QTest::addColumn<int>("passo");
    QTest::newRow("start, left") << "HScroll1" << int(Qt::Key_Left) << Coppia(9999, 10500) << 18;
    QTest::newRow("start, right") << "HScroll1" << int(Qt::Key_Right) << Coppia(10001, 10500) << 18;
    QTest::newRow("start, page down pushes the end") << "HScroll1" << int(Qt::Key_PageDown) << Coppia(10100, 10500) << 18;
    QTest::newRow("start, home") << "HScroll1" << int(Qt::Key_Home) << Coppia(1, 10500) << 18;
    QTest::newRow("end, page up") << "HScroll2" << int(Qt::Key_PageUp) << Coppia(10000, 10400) << 18;
    QTest::newRow("end, end") << "HScroll2" << int(Qt::Key_End) << Coppia(10000, 10913) << 18;
    QTest::newRow("end, home pulls the start") << "HScroll2" << int(Qt::Key_Home) << Coppia(1, 1) << 18;
    QTest::newRow("step, up") << "VScroll1" << int(Qt::Key_Up) << Coppia(10000, 10500) << 17;
    QTest::newRow("step, page down") << "VScroll1" << int(Qt::Key_PageDown) << Coppia(10000, 10500) << 28;
}

void TestMDIForm1::barreDellaRicercaDaTastiera()
{
    QFETCH(QString, barra);
    QFETCH(int, chiave);
    QFETCH(Coppia, intervallo);
    QFETCH(int, passo);
    Banco t;
    t.m->show();
    t.intervallo(10000, 10500);
    auto *b = t.b->findChild<QScrollBar *>(barra);
    QVERIFY(b);
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    t.m->area()->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(tabFinoA(b), "Tab never reaches the bar");
    // The step's arrows are framed with the value beside them, over the bar that holds both.
    QVERIFY2(pixelDelFuoco(b->parentWidget(), b->geometry().adjusted(-4, -4, 4, 4)) > 20, "the bar does not show its focus");
    tasto(b, chiave);
    QCOMPARE(t.valori(), intervallo);
    QCOMPARE(App().PassoRicerca, QString::number(passo));
    QCOMPARE(t.b->Label3->text(), QString::number(intervallo.second - intervallo.first + 1));
}

// "Intervallo" pressed from the keyboard opens its menu at the button, not where the pointer rests.
void TestMDIForm1::intervalloDaTastiera()
{
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    QCursor::setPos(t.m->area()->mapToGlobal(QPoint(300, 200)));
    t.m->area()->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QPushButton *b = t.b->Command7[4];
    QVERIFY2(tabFinoA(b), "Tab never reaches Intervallo");
    tasto(b, Qt::Key_Space);
    QTRY_VERIFY(t.b->mnuRicerca->isVisible());
    // Its first entry highlighted, as a menu opened from the keyboard shows, its submenu still closed.
    QCOMPARE(t.b->mnuRicerca->activeAction(), t.b->mnuRicerca->actions().constFirst());
    QVERIFY(!t.b->mnuQuante->isVisible());
    const QRect menu = t.b->mnuRicerca->geometry();
    t.b->mnuRicerca->close();
    const QRect pulsante(b->mapToGlobal(QPoint(0, 0)), b->size());
    // Just above or below the button, across it (the screen's edge may push it sideways).
    QVERIFY2(menu.bottom() + 1 == pulsante.top() || menu.top() == pulsante.bottom() + 1, "the menu is not at its button");
    QVERIFY2(menu.left() <= pulsante.right() && menu.right() >= pulsante.left(), "the menu is not at its button");
}

void TestMDIForm1::riduciERipristina()
{
    Banco t;
    t.m->show();
    Finestre().mostra(QStringLiteral("DieciStat"));
    Finestre().mostra(QStringLiteral("Serie"));
    const auto subs = t.m->area()->subWindowList();
    QCOMPARE(subs.size(), 2);
    subs.at(1)->showMaximized();
    MostraGuida();
    t.m->voce(QStringLiteral("mnuRiduciIcona"))->trigger();
    for (QMdiSubWindow *s : subs)
        QVERIFY(s->isMinimized());
    QVERIFY(!t.m->isMinimized());
    t.m->voce(QStringLiteral("mnuRipristina"))->trigger();
    for (QMdiSubWindow *s : subs)
        QVERIFY(!s->isMinimized());
}

void TestMDIForm1::arrangiaLasciaFinestreUtilizzabili()
{
    // The statistics window (laid out by hand: no size hint of its own), a maximised board and a
    // fixed card: the cascade leaves each one as large as its contents, one step apart.
    Banco t;
    t.m->resize(1400, 900);
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    registraFinestreStatistiche(Finestre());
    QWidget *stat = Finestre().mostra(QStringLiteral("DieciStat"));
    QWidget *tabellone = Finestre().mostra(QStringLiteral("Dieci"));
    QWidget *scheda = Finestre().mostra(QStringLiteral("FormazioniNumeriche"));
    QTest::qWait(20);
    const auto subs = t.m->area()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(subs.size(), 3);
    t.m->voce(QStringLiteral("mnuArrangiaFinestre"))->trigger();
    QTest::qWait(20);
    const QSize area = t.m->area()->viewport()->size();
    QPoint prima(-1, -1);
    for (QWidget *w : {stat, tabellone, scheda}) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(!sub->isMaximized() && !sub->isMinimized());
        const QRect contenuto = w->childrenRect();
        QVERIFY2(w->width() >= qMin(contenuto.right() + 1, area.width() - sub->x() - 20), qPrintable(w->objectName()));
        QVERIFY2(w->height() >= qMin(contenuto.bottom() + 1, area.height() - sub->y() - 40), qPrintable(w->objectName()));
        QVERIFY(sub->x() > prima.x() && sub->y() > prima.y()); // cascaded, each below and right of the one before
        prima = sub->pos();
    }
    QCOMPARE(t.m->area()->activeSubWindow(), subs.last());
    // Minimised and restored: the windows come back at their size.
    t.m->voce(QStringLiteral("mnuRiduciIcona"))->trigger();
    t.m->voce(QStringLiteral("mnuRipristina"))->trigger();
    for (QWidget *w : {stat, tabellone, scheda})
        QVERIFY2(w->height() > 100, qPrintable(w->objectName()));
}

void TestMDIForm1::finestraFissaMaiIngrandita()
{
    // The formations card opened beside the maximised board keeps its own frame and caption; the board
    // stays maximised behind it.
    Banco t;
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    registraFinestreStatistiche(Finestre());
    QWidget *tabellone = Finestre().mostra(QStringLiteral("Dieci"));
    auto *subTabellone = qobject_cast<QMdiSubWindow *>(tabellone->parentWidget());
    QTRY_VERIFY(subTabellone->isMaximized());
    QWidget *scheda = Finestre().mostra(QStringLiteral("FormazioniNumeriche"));
    auto *subScheda = qobject_cast<QMdiSubWindow *>(scheda->parentWidget());
    QTest::qWait(20);
    QCOMPARE(t.m->area()->activeSubWindow(), subScheda);
    QVERIFY(!subScheda->isMaximized());
    QVERIFY(subTabellone->isMaximized());
    QCOMPARE(subScheda->windowTitle(), QStringLiteral("Principali Formazioni Numeriche"));
    QCOMPARE(scheda->size(), scheda->minimumSize());
    // Back and forth between the two: the card never takes the maximised state.
    t.m->area()->setActiveSubWindow(subTabellone);
    t.m->area()->setActiveSubWindow(subScheda);
    QTest::qWait(20);
    QVERIFY(!subScheda->isMaximized());
    QVERIFY(subTabellone->isMaximized());
    // A window that can grow opens maximised beside the maximised board, as before.
    auto *subStat = qobject_cast<QMdiSubWindow *>(Finestre().mostra(QStringLiteral("DieciStat"))->parentWidget());
    t.m->area()->setActiveSubWindow(subTabellone);
    t.m->area()->setActiveSubWindow(subStat);
    QTRY_VERIFY(subStat->isMaximized());
}

void TestMDIForm1::autoBackup()
{
    Banco t;
    QAction *a = t.m->voce(QStringLiteral("mnuAutoBackup"));
    QVERIFY(!a->isChecked()); // the shipped settings hold Backup=0
    a->trigger();
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nBackup=1\r\n"));
    a->trigger();
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nBackup=0\r\n"));
}

ZENTROVA_TEST_MAIN(TestMDIForm1)
#include "test_mdiform1.moc"
