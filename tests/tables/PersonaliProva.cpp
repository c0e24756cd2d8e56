/*
 * Drives the window of the personal series with mouse and keys, as a user would. ProvaPersonali
 * makes an archive folder in init, and apri opens PersonaliF over it from the main window's menu.
 * The click helpers first call davanti, so that the page of their control is in front, and
 * dopoProva takes the windows down before the folder.
 */
#include "PersonaliProva.h"
#include "core/RegistroFinestre.h"
#include "principale/HELP.h"
#include "tables/FormazioniFile.h"
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace FormazioniFile;

namespace {
PersonaliF *finestraDi(QWidget *controllo)
{
    for (QWidget *p = controllo; p; p = p->parentWidget())
        if (auto *w = qobject_cast<PersonaliF *>(p))
            return w;
    return nullptr;
}
}

QByteArray record(const QString &nome, const QStringList &serie)
{
    RecordFormazione r;
    r.Nome = nome;
    for (int i = 0; i < serie.size(); ++i)
        r.ElencoSerie[i] = serie[i];
    QByteArray b;
    if (!codifica(r, b))
        qFatal("table does not fit");
    return b;
}
QStringList voci(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out.append(l->item(i)->text());
    return out;
}
void davanti(QWidget *controllo)
{
    // For a control outside a PersonaliF w is null and the loop does not start, so the call does
    // nothing.
    PersonaliF *w = finestraDi(controllo);
    for (int i = 0; w && i < w->SSTab1->count(); ++i)
        if (w->SSTab1->widget(i)->isAncestorOf(controllo))
            w->SSTab1->setCurrentIndex(i);
}
void clicca(PersonaliF *w, int r, int c)
{
    QTableWidget *g = w->MSFlexGrid1;
    davanti(g);
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the table.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
}
void clicca(QPushButton *b)
{
    davanti(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

void nuovaTabellaNeri(PersonaliF *w)
{
    clicca(w->Command4[0]);
    QTest::keyClicks(w->Text1, QStringLiteral("Neri"));
    clicca(w, 1, 1);
    clicca(w, 1, 2);
    clicca(w->Command4[3]);
}

void scegliTabella(PersonaliF *w, int riga)
{
    QListWidget *l = w->List2;
    davanti(l);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
}
const QString Serie60 = [] {
    QString s;
    for (int n = 11; n <= 30; ++n)
        s += QLatin1Char(' ') + QString::number(n);
    return s;
}();
QString oltre602(int caratteri)
{
    return QStringLiteral("Una tabella contiene al massimo 602 caratteri tra nome e serie (una serie di 20 numeri "
                          "di due cifre ne occupa 60): questa ne conterebbe %1, %2 oltre il limite.")
        .arg(caratteri)
        .arg(caratteri - 602);
}

void ProvaPersonali::init()
{
    c = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
}

void ProvaPersonali::dopoProva()
{
    // The main window works on the folder of c, so it is deleted first and c.reset() comes last. m
    // is cleared because the same object serves the next test.
    delete m;
    m = nullptr;
    if (HELP *g = GuidaAperta())
        delete g;
    c.reset();
}

PersonaliF *ProvaPersonali::apri()
{
    m = new MDIForm1(c->cartella());
    m->impostaAnimazione(false);
    m->show();
    QAction *voce = m->voce(QStringLiteral("mnuFormazioniPersonali"));
    // On a missing or disabled entry the caller gets nullptr, while the main window stays in m for
    // dopoProva to delete.
    if (!voce || !voce->isEnabled())
        return nullptr;
    voce->trigger();
    auto *w = qobject_cast<PersonaliF *>(Finestre().trova(QStringLiteral("PersonaliF")));
    if (w)
        QTest::qWait(1); // the queued placing of the frame
    return w;
}
