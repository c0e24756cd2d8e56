// Nothing clipped: every window of the program, with its tabs and the dialogs it opens, at 800x600
// and at the other sizes that CMake runs it at (800x570, 800x580, 1024x768, 1024x600, 1366x768, 1600x1000),
// checked control by control: no label, button, check box, list entry, grid cell or
// grid header whose text is wider or taller than its room. The text is measured with the control's
// own font; the room is what the style leaves for the text inside the control. A grid cell is also read
// as the grid draws it, so a text the view shortens ("1.…") counts as cut. And nothing out of reach:
// every control lies whole inside the frames around it, and its window inside the screen or inside what
// the main window's area shows or scrolls to.
#include "IspettoreRitagli.h"
#include "RitagliProva.h"
#include "GuidaDialoghi.h"
#include "core/Conferma.h"
#include "core/Loading.h"
#include "principale/About.h"
#include "principale/HELP.h"
#include "slips/ContabilitaFile.h"
#include "systems/SpoglioFinestre.h"
#include "tables/FormazioniFile.h"
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// The modal archive-scrutiny window is inspected while its run waits for it.
Ispettore risultatiDialogo;

// A window in a state that fills it: a computed table, a development, saved data in the lists.
struct Scena
{
    QString nome;
    std::function<QWidget *(Banco &)> prepara;
};

QList<Scena> scene()
{
    auto statistica = [](int opzione, int capogioco) {
        return [=](Banco &) -> QWidget * {
            QWidget *w = mostra("DieciStat");
            if (capogioco > 0)
                w->findChild<QComboBox *>(QStringLiteral("Combo2"))->setCurrentIndex(capogioco - 1);
            w->findChild<QRadioButton *>(QStringLiteral("Option1(%1)").arg(opzione))->click();
            QCoreApplication::processEvents();
            return w;
        };
    };
    QList<Scena> out{
        {QStringLiteral("DieciStat Figure"), statistica(1, 0)},
        {QStringLiteral("DieciStat Cadenze"), statistica(2, 0)},
        {QStringLiteral("DieciStat Controfigure"), statistica(3, 0)},
        {QStringLiteral("DieciStat Estratti"), statistica(4, 0)},
        {QStringLiteral("DieciStat Ambi"), statistica(5, 0)},
        {QStringLiteral("DieciStat Ambi Capogioco 1"), statistica(6, 1)},
        {QStringLiteral("Archivio, entering a draw"),
         [](Banco &) {
             QWidget *w = mostra("Archivio");
             premi(w, QStringLiteral("Inserisci"));
             return w;
         }},
        {QStringLiteral("Archivio, modifying draw 7440"),
         [](Banco &) {
             QWidget *w = mostra("Archivio");
             w->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(7440);
             premi(w, QStringLiteral("Command3"));
             return w;
         }},
        {QStringLiteral("Contabilita with entries"),
         [](Banco &b) {
             RecordGiocata r;
             ContabilitaFile::preparaVoce(QStringLiteral("28"), QStringLiteral("12"), QStringLiteral("2009"),
                                          QStringLiteral("1250,50"), QStringLiteral("12500,00"), QStringLiteral("Sistema"), r);
             const QString file = b.c.percorso(QStringLiteral("Impostazioni/Contabilita"));
             ContabilitaFile::scrivi(file, 1, r);
             ContabilitaFile::scrivi(file, 2, r);
             return mostra("Contabilita");
         }},
        {QStringLiteral("Serie and Ricerca2 with a series of 20"), [](Banco &b) { return serieERicerca(b); }},
        {QStringLiteral("Serie with saved series"),
         [](Banco &b) {
             salvaSerie(b.c.cartella());
             return mostra("Serie");
         }},
        {QStringLiteral("Dieci with saved series"),
         [](Banco &b) {
             salvaSerie(b.c.cartella());
             return mostra("Dieci");
         }},
        {QStringLiteral("PersonaliF with a table"),
         [](Banco &b) {
             FormazioniFile::SalvaFormazione(b.c.percorso(QStringLiteral("Impostazioni/Formazioni")),
                                             QStringLiteral("TABELLA DI PROVA"),
                                             {QStringLiteral(" 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90"),
                                              QStringLiteral(" 1 2 3")});
             QWidget *w = mostra("PersonaliF");
             w->findChild<QTabWidget *>()->setCurrentIndex(1);
             return w;
         }},
        {QStringLiteral("DieciStat Personali with a table"),
         [](Banco &b) {
             FormazioniFile::SalvaFormazione(b.c.percorso(QStringLiteral("Impostazioni/Formazioni")),
                                             QStringLiteral("TABELLA DI PROVA"),
                                             {QStringLiteral(" 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90")});
             QWidget *w = mostra("DieciStat");
             w->findChild<QTabWidget *>()->setCurrentIndex(1);
             return w;
         }},
        {QStringLiteral("Backup with a backup"),
         [](Banco &b) {
             QDir(b.c.percorso(QStringLiteral("Backup"))).mkpath(QStringLiteral("21_8_2026_BK"));
             return mostra("Backup");
         }},
        {QStringLiteral("Ortogonali10elotto developed"), [](Banco &b) -> QWidget * { return sistemaSviluppato(b); }},
        {QStringLiteral("ArchivioSistemi10eLotto with a saved system"),
         [](Banco &b) {
             Ortogonali10elotto *w = sistemaSviluppato(b);
             w->SalvaSistema(b.c.percorso(QStringLiteral("Sistema di prova.ten")));
             b.m->ChiudiFinestre();
             return mostra("ArchivioSistemi10eLotto");
         }},
        {QStringLiteral("SchedineV"),
         [](Banco &b) -> QWidget * {
             Ortogonali10elotto *w = sistemaSviluppato(b);
             auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
             for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 41, 42})
                 emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
             premi(w, QStringLiteral("Command12"));
             premi(w, QStringLiteral("Command22"));
             return SchedineV::corrente();
         }},
        {QStringLiteral("SpoglioArchivio10elotto"),
         [](Banco &b) -> QWidget * {
             Ortogonali10elotto *w = sistemaSviluppato(b);
             GuidaDialoghi guida;
             guida.poi<SpoglioArchivio10elotto>([](SpoglioArchivio10elotto *d) {
                 // Inspected while it is open, then closed.
                 Ispettore i;
                 i.ispeziona(QStringLiteral("SpoglioArchivio10elotto"), d);
                 risultatiDialogo = i;
             });
             premi(w, QStringLiteral("Command21"));
             if (const QString e = guida.difetti(); !e.isEmpty())
                 risultatiDialogo.difetti << e;
             return nullptr;
         }},
        {QStringLiteral("HELP showing a topic"), [](Banco &) -> QWidget * { return MostraGuida(QStringLiteral("Presentazione")); }},
        {QStringLiteral("Form41"),
         [](Banco &) -> QWidget * { return Form41::apri(10); }},
    };
    // Every kind of the formations card.
    for (int k = 1; k < 13; ++k)
        out.append({QStringLiteral("FormazioniNumeriche kind %1").arg(k), [k](Banco &) {
                        QWidget *w = mostra("FormazioniNumeriche");
                        w->findChild<QListWidget *>(QStringLiteral("List2"))->setCurrentRow(k);
                        return w;
                    }});
    return out;
}

} // namespace

class TestRitagli : public QObject
{
    Q_OBJECT
private slots:
    void nienteTagliato();
    void raggiungibiliDopoAltre();
};

void TestRitagli::nienteTagliato()
{
    const QSize schermo = Schermo;
    Banco b(schermo);
    QVERIFY(qAbs(b.m->width() - schermo.width()) <= 8); // the frame of a maximised window aside
    Ispettore isp;
    isp.ispeziona(QStringLiteral("MDIForm1"), b.m.get());

    // Every window of the registry, as its menu opens it.
    QStringList nomi = Finestre().nomi();
    nomi.sort();
    for (const QString &nome : std::as_const(nomi)) {
        QWidget *w = b.apri(nome);
        QVERIFY2(w, qPrintable(nome));
        isp.ispeziona(nome, w);
        b.m->ChiudiFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The windows again with what a user puts in them.
    for (const Scena &sc : scene()) {
        if (QWidget *w = sc.prepara(b)) {
            isp.ispeziona(sc.nome, w);
            b.m->ChiudiFinestre();
            Form41::chiudiSeAperto();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    isp.finestre += std::exchange(risultatiDialogo.finestre, 0);
    isp.controlli += std::exchange(risultatiDialogo.controlli, 0);
    isp.difetti += std::exchange(risultatiDialogo.difetti, {});
    isp.raggiunti += std::exchange(risultatiDialogo.raggiunti, 0);
    isp.fuori += std::exchange(risultatiDialogo.fuori, {});

    // The shared small windows.
    {
        auto *a = new About;
        a->show();
        isp.ispeziona(QStringLiteral("About"), a);
        a->close();
        Conferma *k = Conferma::mostra();
        isp.ispeziona(QStringLiteral("Conferma"), k);
        k->close();
        Loading *l = Loading::apri(10);
        isp.ispeziona(QStringLiteral("Loading"), l);
        Loading::chiudiSeAperto();
    }

    qInfo("%d windows, %d controls inspected at %dx%d", isp.finestre, isp.controlli, schermo.width(), schermo.height());
    for (const QString &d : std::as_const(isp.difetti))
        qWarning("clipped: %s", qPrintable(d));
    qInfo("%d controls checked for reach", isp.raggiunti);
    for (const QString &d : std::as_const(isp.fuori))
        qWarning("out of reach: %s", qPrintable(d));
    QVERIFY2(isp.difetti.isEmpty(), qPrintable(QStringLiteral("%1 clipped texts").arg(isp.difetti.size())));
    QVERIFY2(isp.fuori.isEmpty(), qPrintable(QStringLiteral("%1 controls out of reach").arg(isp.fuori.size())));
}

// Every window again, opened after a maximised window that the user scrolled to its far corner, once
// that window was closed and once while it stays open: whatever came before, every control is reached.
// The main window itself is made within the screen.
void TestRitagli::raggiungibiliDopoAltre()
{
    const QSize schermo = Schermo;
    Banco b(schermo);
    QVERIFY2(b.fatta.width() <= schermo.width() && b.fatta.height() <= schermo.height(),
             qPrintable(QStringLiteral("main window made %1x%2").arg(b.fatta.width()).arg(b.fatta.height())));
    QMdiArea *area = Finestre().area();
    QVERIFY(area);
    Ispettore isp;
    QStringList nomi = Finestre().nomi();
    nomi.sort();
    for (const QString &nome : std::as_const(nomi)) {
        const QString prima = nome == QLatin1String("Dieci") ? QStringLiteral("ArchivioEsteso") : QStringLiteral("Dieci");
        for (const bool chiusa : {true, false}) {
            QWidget *p = Finestre().mostra(prima);
            QVERIFY(p);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            for (QScrollBar *s : {area->horizontalScrollBar(), area->verticalScrollBar()})
                s->setValue(s->maximum());
            QCoreApplication::processEvents();
            if (chiusa) {
                QVERIFY(p->parentWidget()->close());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
            }
            QWidget *w = b.apri(nome);
            QVERIFY2(w, qPrintable(nome));
            QCoreApplication::processEvents();
            isp.ispeziona(QStringLiteral("%1 after %2 (%3)").arg(nome, prima, chiusa ? QStringLiteral("closed") : QStringLiteral("open")), w);
            b.m->ChiudiFinestre();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    qInfo("%d windows, %d controls checked for reach at %dx%d", isp.finestre, isp.raggiunti, schermo.width(), schermo.height());
    for (const QString &d : std::as_const(isp.fuori))
        qWarning("out of reach: %s", qPrintable(d));
    for (const QString &d : std::as_const(isp.difetti))
        qWarning("clipped: %s", qPrintable(d));
    QVERIFY2(isp.fuori.isEmpty(), qPrintable(QStringLiteral("%1 controls out of reach").arg(isp.fuori.size())));
    QVERIFY2(isp.difetti.isEmpty(), qPrintable(QStringLiteral("%1 clipped texts").arg(isp.difetti.size())));
}

int main(int argc, char **argv)
{
    return provaSulloSchermo<TestRitagli>(argc, argv);
}

#include "test_ritagli.moc"
