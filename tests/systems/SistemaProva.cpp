#include "SistemaProva.h"
#include "GuidaDialoghi.h"
#include "TestoIntero.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Tastiera.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Costi.h"
#include "systems/FiltroDialoghi.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SceltaNumeri.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
QMdiArea *s_area = nullptr;

int slotSistemaLibero()
{
    Stato &a = App();
    for (int s = 1; s < a.FinestreSistema.size(); ++s)
        if (s < a.SistemiLiberi.size() && a.SistemiLiberi[s] != 0) {
            a.SistemiLiberi[s] = 0;
            return s;
        }
    for (auto *v : {&a.FinestreSistema, &a.FiltriGruppi, &a.FiltriConsecutivi, &a.FiltriPariDispari, &a.FiltriPresenze})
        v->append(nullptr);
    a.SistemiLiberi.append(0);
    return int(a.FinestreSistema.size()) - 1;
}
}

Ortogonali10elotto *nuovoSistema()
{
    const int s = slotSistemaLibero();
    const QString tag = QString::number(s);
    auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
    w->setProperty("Tag", tag);
    App().FinestreSistema[s] = w;
    w->setWindowTitle(QStringLiteral("Sistema 10eLotto ") + tag);
    // As the registry adds a child window to the main window's area.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = s_area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    sub->show();
    s_area->setActiveSubWindow(sub);
    const std::pair<QVector<QPointer<QObject>> *, const char *> dialoghi[] = {
        {&App().FiltriGruppi, "FiltroGruppi10"},
        {&App().FiltriConsecutivi, "FiltroConsecutivi210"},
        {&App().FiltriPariDispari, "FiltroPariDispari210"},
        {&App().FiltriPresenze, "FiltroPresenzeSuper10"}};
    for (const auto &[elenco, nome] : dialoghi) {
        QWidget *d = Finestre().crea(QLatin1String(nome));
        d->setParent(w, d->windowFlags()); // a separate window, owned
        d->setProperty("Tag", tag);
        (*elenco)[s] = d;
    }
    return w;
}

QString testo(QObject *w, const char *label) { return figlio<QLabel>(w, QLatin1String(label))->text(); }

void clicCella(Ortogonali10elotto *w, int riga, int colonna)
{
    auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
    emit g->cellClicked(riga, colonna);
}
void scegli(Ortogonali10elotto *w, std::initializer_list<int> numeri)
{
    for (int n : numeri)
        clicCella(w, (n - 1) / 10 + 1, (n - 1) % 10 + 1);
}
void scegliDa1A(Ortogonali10elotto *w, int quanti)
{
    for (int n = 1; n <= quanti; ++n)
        clicCella(w, (n - 1) / 10 + 1, (n - 1) % 10 + 1);
}
void premi(QObject *w, const char *nome) { QTest::mouseClick(figlio<QAbstractButton>(w, QLatin1String(nome)), Qt::LeftButton); }

QString suDialogo(std::function<void()> azione, const std::function<void()> &comando)
{
    GuidaDialoghi guida;
    guida.poi<QDialog>([&](QDialog *) { azione(); });
    comando();
    return guida.difetti();
}

bool verde(QObject *w, const char *pulsante) { return figlio<QPushButton>(w, QLatin1String(pulsante))->property("attiva").toBool(); }

void ProvaSistema::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    registraFinestreSistemi(Finestre());
    principale = new QMainWindow;
    area = new QMdiArea;
    principale->setCentralWidget(area);
    principale->resize(1400, 900);
    principale->show();
    // Tab in the order of the screen, as the main window has it.
    tabInOrdineDelloSchermo(principale);
    Finestre().impostaArea(area);
    s_area = area;
}

void ProvaSistema::init()
{
    c = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
}

void ProvaSistema::dopoProva()
{
    area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    c.reset();
}

void ProvaSistema::cleanupTestCase()
{
    delete principale;
}
