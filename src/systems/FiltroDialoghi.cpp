#include "systems/FiltroDialoghi.h"
#include "core/Twip.h"
#include "core/Dialoghi.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SceltaNumeri.h"
#include "ui/IconeStandard.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {
QRect rett(int l, int t, int w, int h) { return QRect(twipDialogo(l), twipDialogo(t), twipDialogo(w), twipDialogo(h)); }

QFont fontLista()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    return f;
}
QFont fontPulsanti()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}

// The slot number of the system window a dialog works for: the tag of the main window's active
// child window, or, when there is none (no main window), the dialog's own tag: the same slot.
int slotDestinazione(const QWidget *dialogo)
{
    if (QWidget *attiva = Finestre().finestraAttiva()) {
        bool ok = false;
        const int s = attiva->property("Tag").toString().toInt(&ok);
        if (ok && s > 0)
            return s;
    }
    bool ok = false;
    const int s = dialogo->property("Tag").toString().toInt(&ok);
    return ok ? s : 0;
}

// The window's size in twips (title bar and borders included), never less than its controls need.
void adattaDimensione(QWidget *w, int larghezza, int altezza)
{
    const QRect figli = w->childrenRect();
    w->setFixedSize(qMax(twipDialogo(larghezza) - 6, figli.right() + 10), qMax(twipDialogo(altezza) - 30, figli.bottom() + 10));
}

template <typename T>
T *dialogoDelSlot(QVector<QPointer<QObject>> &elenco, int slot, const char *nome)
{
    if (slot < 1)
        return nullptr;
    if (elenco.size() <= slot)
        elenco.resize(slot + 1);
    if (auto *d = qobject_cast<T *>(elenco[slot].data()))
        return d;
    QWidget *w = Finestre().crea(QString::fromLatin1(nome));
    auto *d = qobject_cast<T *>(w);
    if (!d) {
        delete w;
        d = new T;
    }
    d->setProperty("Tag", QString::number(slot));
    // A separate window with an owner: the main window, which outlives every system window; without one
    // (a system window opened on its own), the slot's system window.
    QWidget *proprietario = FinestraPrincipale();
    if (!proprietario && slot < App().FinestreSistema.size())
        proprietario = qobject_cast<QWidget *>(App().FinestreSistema[slot].data());
    if (proprietario && !d->parentWidget())
        d->setParent(proprietario, d->windowFlags());
    elenco[slot] = d;
    return d;
}
}

FiltroListe::FiltroListe(const QString &titolo, const QString &nomeAnnulla, Richiamo richiamo, QWidget *parent)
    : QDialog(parent), m_richiamo(richiamo)
{
    setWindowTitle(titolo);
    setModal(true);
    auto *Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(rett(120, 0, 3852, 2652));

    // The lists a little wider than designed, so that "10 - 0" shows whole beside the scroll bar.
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rett(240, 360, 1092, 1980));
    List2 = new QListWidget(Frame1);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(rett(2640, 360, 1092, 1980));
    for (QListWidget *l : {List1, List2}) {
        l->setFont(fontLista());
        selezioneSegueFuoco(l); // the entry the keyboard is on is the one "Aggiungi" and "Elimina" take
    }

    aggiungi = new QPushButton(QStringLiteral("Aggiungi"), Frame1);
    iconaAllaPrimaVista(aggiungi, QStyle::SP_ArrowRight);
    aggiungi->setObjectName(QStringLiteral("Command1(3)"));
    aggiungi->setGeometry(rett(1440, 360, 1092, 615));
    elimina = new QPushButton(QStringLiteral("Elimina"), Frame1);
    iconaAllaPrimaVista(elimina, QStyle::SP_DialogDiscardButton);
    elimina->setObjectName(QStringLiteral("Command1(2)"));
    elimina->setGeometry(rett(1440, 1080, 1092, 615));
    svuota = new QPushButton(QStringLiteral("Svuota Lista"), Frame1);
    svuota->setObjectName(QStringLiteral("Command1(1)"));
    svuota->setGeometry(rett(1440, 1800, 1092, 615));

    annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(nomeAnnulla);
    annulla->setGeometry(rett(120, 2880, 852, 492));
    Command4 = new QPushButton(QStringLiteral("OK"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(rett(1080, 2880, 852, 492));
    Check1 = new QCheckBox(QStringLiteral("Attiva"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rett(2640, 3000, 852, 252));
    for (QWidget *w : std::initializer_list<QWidget *>{aggiungi, elimina, svuota, annulla, Command4, Check1})
        w->setFont(fontPulsanti());
    for (QPushButton *b : {aggiungi, elimina, svuota, annulla, Command4})
        b->setAutoDefault(false);
    // Return on a list (or a check box) presses "OK"; a button that has the keyboard is pressed itself.
    Command4->setDefault(true);


    connect(aggiungi, &QPushButton::clicked, this, &FiltroListe::Aggiungi);
    connect(elimina, &QPushButton::clicked, this, [this] {
        const int r = List2->currentRow();
        if (r < 0 || !List2->item(r) || !List2->item(r)->isSelected())
            return;
        delete List2->takeItem(r);
        dopoModificaLista(List2->count() == 0);
    });
    connect(svuota, &QPushButton::clicked, this, [this] {
        List2->clear();
        dopoModificaLista(true);
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command4, &QPushButton::clicked, this, &FiltroListe::conferma);
}

void FiltroListe::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Every showing starts on its first control, the choice list, as the first one does: a dialog
    // shown again would start where the last showing ended, on a button, with no entry highlighted.
    if (QWidget *primo = controlloDiTab(this))
        primo->setFocus(Qt::TabFocusReason);
}

void FiltroListe::reimposta()
{
    // Emptied lists keep the scrolling of the last showing until they are laid out again, after they
    // are filled: back at the top, the first numbers in sight.
    for (QListWidget *l : {List1, List2}) {
        l->clear();
        l->scrollToTop();
    }
    Check1->setChecked(false);
}

QStringList FiltroListe::voci(const QListWidget *l) const
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v.append(l->item(i)->text());
    return v;
}

void FiltroListe::Aggiungi()
{
    QListWidgetItem *scelta = List1->currentItem();
    if (!scelta || !scelta->isSelected())
        return;
    for (int i = 0; i < List2->count(); ++i) {
        List2->setCurrentRow(i);
        if (List2->item(i)->text() == scelta->text()) {
            Avviso(QStringLiteral("La voce selezionata è gia presente"));
            return;
        }
    }
    if (List2->count() == 0)
        List2->setCurrentRow(-1);
    List2->addItem(scelta->text());
    dopoModificaLista(false);
}

void FiltroListe::conferma()
{
    const int s = slotDestinazione(this);
    QObject *finestra = (s > 0 && s < App().FinestreSistema.size()) ? App().FinestreSistema[s].data() : nullptr;
    if (auto *sistema = qobject_cast<Ortogonali10elotto *>(finestra))
        (sistema->*m_richiamo)();
    // The groups callback closes its dialog itself; closing again is harmless.
    if (isVisible())
        accept();
}

FiltroPresenzeSuper10::FiltroPresenzeSuper10(QWidget *parent)
    : FiltroListe(QStringLiteral("Presenze"), QStringLiteral("Command5(0)"), &Ortogonali10elotto::SalvaPresenze, parent)
{
    setObjectName(QStringLiteral("FiltroPresenzeSuper10"));
    // No close box: only "Annulla" and "OK" end the showing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    adattaDimensione(this, 4050, 3465);
}

FiltroPariDispari210::FiltroPariDispari210(QWidget *parent)
    : FiltroListe(QStringLiteral("Pari/Dispari"), QStringLiteral("Command3(0)"), &Ortogonali10elotto::SalvaPariDispari, parent)
{
    setObjectName(QStringLiteral("FiltroPariDispari210"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    adattaDimensione(this, 4150, 4000);
    reimposta();
}

void FiltroPariDispari210::reimposta()
{
    FiltroListe::reimposta();
    for (int e = 0; e <= 10; ++e)
        List1->addItem(QString::number(e) + QStringLiteral(" - ") + QString::number(10 - e));
}

FiltroConsecutivi210::FiltroConsecutivi210(QWidget *parent)
    : FiltroListe(QStringLiteral("Consecutivi"), QStringLiteral("Command3(0)"), &Ortogonali10elotto::SalvaConsecutivi, parent)
{
    setObjectName(QStringLiteral("FiltroConsecutivi210"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    adattaDimensione(this, 4150, 4000);
    reimposta();
}

void FiltroConsecutivi210::reimposta()
{
    FiltroListe::reimposta();
    for (int c = 0; c <= 9; ++c)
        List1->addItem(QString::number(c));
}

FiltroGruppi10::FiltroGruppi10(QWidget *parent)
    : FiltroListe(QStringLiteral("Gruppi"), QStringLiteral("Command3(0)"), &Ortogonali10elotto::SalvaGruppi, parent)
{
    setObjectName(QStringLiteral("FiltroGruppi10"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QWidget *Frame1 = findChild<QFrame *>(QStringLiteral("Frame1"));
    Frame1->setGeometry(rett(120, 0, 7212, 3012));
    List1->setGeometry(rett(360, 360, 855, 2460));
    List2->setGeometry(rett(2760, 360, 855, 2460));
    aggiungi->setGeometry(rett(1440, 360, 1092, 615));
    elimina->setGeometry(rett(1440, 1200, 1092, 615));
    svuota->setGeometry(rett(1440, 2040, 1092, 615));
    annulla->setGeometry(rett(120, 3120, 852, 492));
    Command4->setGeometry(rett(1080, 3120, 852, 492));
    Check1->setGeometry(rett(2520, 3240, 852, 252));

    Command2 = new QPushButton(QStringLiteral("Inserisci Gruppo"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(rett(3960, 360, 1212, 615));
    Command5 = new QPushButton(QStringLiteral("Elimina  Gruppo"), Frame1);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(rett(3960, 1080, 1212, 615));
    auto *Frame2 = new QGroupBox(QStringLiteral("Punteggio:"), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(rett(3720, 1800, 1692, 972));
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(rett(120, 240, 732, 320));
    Combo2 = new QComboBox(Frame2);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(rett(840, 240, 732, 320));
    QFont fl(QStringLiteral("Verdana"));
    fl.setPointSizeF(9.75);
    for (auto [nome, testo, x] : {std::tuple{"Label1", "Min", 120}, std::tuple{"Label2", "Max", 840}}) {
        auto *l = new QLabel(QString::fromLatin1(testo), Frame2);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fl);
        l->setGeometry(rett(x, 600, 612, 252));
    }
    List3 = new QListWidget(Frame1);
    List3->setObjectName(QStringLiteral("List3"));
    List3->setGeometry(rett(5520, 360, 1575, 2460));
    List3->setFont(fontLista());
    selezioneSegueFuoco(List3);
    for (int i = 0; i < 3; ++i) {
        Gruppo1[i] = new QComboBox(this);
        Gruppo1[i]->setObjectName(QStringLiteral("Gruppo1(%1)").arg(i));
        Gruppo1[i]->hide();
    }
    for (QPushButton *b : {Command2, Command5}) {
        b->setFont(fontPulsanti());
        b->setAutoDefault(false);
    }
    // Esc answers "Annulla" (QDialog rejects on Esc).
    connect(Command2, &QPushButton::clicked, this, &FiltroGruppi10::InserisciGruppo);
    connect(Command5, &QPushButton::clicked, this, &FiltroGruppi10::EliminaGruppo);
    connect(List3, &QListWidget::itemClicked, this, &FiltroGruppi10::mostraGruppo);
    List3->installEventFilter(this); // Return on a group shows it
    adattaDimensione(this, 7425, 3840);
    reimposta();
}

void FiltroGruppi10::reimposta()
{
    FiltroListe::reimposta();
    List3->clear();
    List3->scrollToTop();
    Combo1->clear();
    Combo2->clear();
    for (QComboBox *c : Gruppo1)
        c->clear();
    setWindowTitle(QStringLiteral("Gruppi"));
}

QStringList FiltroGruppi10::vociGruppo(int indice) const
{
    QStringList v;
    for (int i = 0; i < Gruppo1[indice]->count(); ++i)
        v.append(Gruppo1[indice]->itemText(i));
    return v;
}

void FiltroGruppi10::dopoModificaLista(bool svuotata)
{
    Combo1->clear();
    Combo2->clear();
    if (svuotata)
        return;
    const int k = qMin<int>(List2->count(), 6);
    for (int i = 0; i <= k; ++i) {
        Combo1->addItem(QString::number(i));
        Combo2->addItem(QString::number(i));
    }
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
}

void FiltroGruppi10::InserisciGruppo()
{
    if (List2->count() == 0) {
        Avviso(QStringLiteral("Inserire un Gruppo"), IconaMessaggio::Informazione);
        return;
    }
    const qint64 minimo = SceltaNumeri::valore(Combo1->currentText());
    const qint64 massimo = SceltaNumeri::valore(Combo2->currentText());
    if (minimo == 0 && massimo == 0) {
        Avviso(QStringLiteral("Selezionare Punteggio: Min e Max"), IconaMessaggio::Informazione);
        return;
    }
    if (massimo < minimo) {
        Avviso(QStringLiteral("Attenzione il Punteggio Min è superiore al Max"), IconaMessaggio::Informazione);
        return;
    }
    // The window keeps at most 100 groups: a further one would be lost at "OK".
    if (List3->count() >= MassimoGruppi) {
        Avviso(QStringLiteral("Inserire massimo 100 gruppi"), IconaMessaggio::Informazione);
        return;
    }
    QString definizione;
    for (int i = 0; i < List2->count(); ++i)
        definizione += QLatin1Char('-') + List2->item(i)->text();
    Gruppo1[0]->addItem(definizione);
    Gruppo1[1]->addItem(Combo1->currentText());
    Gruppo1[2]->addItem(Combo2->currentText());
    List3->addItem(QStringLiteral("Gruppo_") + QString::number(List3->count() + 1));
    List2->clear();
}

void FiltroGruppi10::EliminaGruppo()
{
    const int r = List3->currentRow();
    if (r < 0 || !List3->item(r)->isSelected())
        return;
    for (QComboBox *c : Gruppo1)
        if (r < c->count())
            c->removeItem(r);
    delete List3->takeItem(r);
}

bool FiltroGruppi10::eventFilter(QObject *o, QEvent *e)
{
    // Taken here, or the list would pass it on to "OK" once it had shown the group.
    if (o == List3 && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!k->isAutoRepeat())
                mostraGruppo();
            return true;
        }
    }
    return FiltroListe::eventFilter(o, e);
}

void FiltroGruppi10::mostraGruppo()
{
    const int r = List3->currentRow();
    if (r < 0 || r >= Gruppo1[0]->count())
        return;
    Avviso(List3->item(r)->text() + QStringLiteral("----> Punti ") + Gruppo1[1]->itemText(r) + QStringLiteral(" - ") +
               Gruppo1[2]->itemText(r) + QStringLiteral("   ") + Gruppo1[0]->itemText(r),
           IconaMessaggio::Nessuna);
}

FiltroPresenzeSuper10 *dialogoPresenze(int slot)
{
    return dialogoDelSlot<FiltroPresenzeSuper10>(App().FiltriPresenze, slot, "FiltroPresenzeSuper10");
}
FiltroPariDispari210 *dialogoPariDispari(int slot)
{
    return dialogoDelSlot<FiltroPariDispari210>(App().FiltriPariDispari, slot, "FiltroPariDispari210");
}
FiltroConsecutivi210 *dialogoConsecutivi(int slot)
{
    return dialogoDelSlot<FiltroConsecutivi210>(App().FiltriConsecutivi, slot, "FiltroConsecutivi210");
}
FiltroGruppi10 *dialogoGruppi(int slot)
{
    return dialogoDelSlot<FiltroGruppi10>(App().FiltriGruppi, slot, "FiltroGruppi10");
}
