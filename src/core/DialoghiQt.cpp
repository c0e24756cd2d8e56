#include "core/DialoghiQt.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/Tastiera.h"
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QtMath>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>

// The window that asks; never a progress window, which steps aside while the question is open. With
// no active window (a dialog has just closed and no window manager gave the keyboard back) the main
// window asks.
static QWidget *genitore()
{
    QWidget *w = QApplication::activeWindow();
    if (!w || w == Loading::corrente() || w == Form41::corrente())
        return FinestraPrincipale();
    return w;
}

// The window that asked takes the keyboard back at once, so that what the answer opened (an entry
// grid, a list) can be typed into and its Esc closes it without a click, with or without a window
// manager.
static void riprendeTastiera(QWidget *chi)
{
    if (chi && chi->isVisible())
        chi->activateWindow();
}

namespace {

// The text goes into the box already broken into its lines (RigheMessaggio), and the label is given
// the width of the widest of them: whether the box then wraps its label or not, it breaks no line
// further and cuts none.
void mettiTesto(QMessageBox &box, const QString &testo)
{
    auto *etichetta = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!etichetta) {
        box.setText(testo);
        return;
    }
    box.ensurePolished();
    // What the box puts beside the text (its icon and margins), from its layout at a known text width.
    constexpr int prova = 2000;
    etichetta->setWordWrap(false);
    etichetta->setMinimumWidth(prova);
    box.layout()->activate();
    const int accanto = qMax(0, box.layout()->totalMinimumSize().width() - prova);
    const QScreen *schermo = box.screen();
    const int area = schermo ? schermo->availableGeometry().width() : 800;
    // Text wraps past half the screen (500 pixels at most); a piece that cannot wrap (an address) widens
    // the box up to the whole screen, less the desktop's frame.
    const int morbido = qMin(area / 2, 500), duro = area - 20;
    const QFontMetricsF fm(etichetta->font());
    const QStringList righe = RigheMessaggio(testo, [&fm](const QString &t) { return fm.horizontalAdvance(t); },
                                             morbido - accanto, duro - accanto - 4);
    qreal larga = 0;
    for (const QString &r : righe)
        larga = qMax(larga, fm.horizontalAdvance(r));
    etichetta->setMinimumWidth(qCeil(larga) + 2);
    box.setText(righe.join(QLatin1Char('\n')));
}

// A message box as wide as its text needs, up to the whole screen: Qt's own box makes itself at most
// 1000 pixels wide on a wide screen, at its showing and at every new layout, and would cut a long
// address there.
class CasellaMessaggio : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    bool event(QEvent *e) override
    {
        const bool r = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest)
            allarga();
        return r;
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        if (allarga() && !e->spontaneous())
            adjustPosition(parentWidget());
    }

private:
    bool allarga()
    {
        QLayout *l = layout();
        const QScreen *schermo = screen();
        if (!l || !schermo)
            return false;
        l->activate();
        const int serve = qMin(l->totalMinimumSize().width(), schermo->availableGeometry().width() - 20);
        if (serve <= width())
            return false;
        setFixedSize(serve, l->hasHeightForWidth() ? l->totalHeightForWidth(serve) : l->totalMinimumSize().height());
        return true;
    }
};

} // namespace

Risposta DialoghiQt::messaggio(const QString &testo, const QString &titolo, IconaMessaggio icona,
                               PulsantiMessaggio pulsanti, Risposta predefinito)
{
    CasellaMessaggio box(genitore());
    ordineDiQt(&box);
    box.setWindowTitle(titolo);
    box.setTextFormat(Qt::PlainText);
    switch (icona) {
    case IconaMessaggio::Nessuna: box.setIcon(QMessageBox::NoIcon); break;
    case IconaMessaggio::Informazione: box.setIcon(QMessageBox::Information); break;
    case IconaMessaggio::Avviso: box.setIcon(QMessageBox::Warning); break;
    case IconaMessaggio::Errore: box.setIcon(QMessageBox::Critical); break;
    case IconaMessaggio::Domanda: box.setIcon(QMessageBox::Question); break;
    }
    QPushButton *ok = nullptr, *annulla = nullptr, *si = nullptr, *no = nullptr;
    switch (pulsanti) {
    case PulsantiMessaggio::Ok: ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
    case PulsantiMessaggio::OkAnnulla:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        annulla = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
        break;
    case PulsantiMessaggio::SiNo:
    case PulsantiMessaggio::SiNoAnnulla:
        si = box.addButton(QStringLiteral("&Sì"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        // After the other two: added before them, Qt's row of buttons leaves it out of its Tab round
        // where it lays it out last (Windows and KDE order).
        if (pulsanti == PulsantiMessaggio::SiNoAnnulla)
            annulla = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
        break;
    }
    mettiTesto(box, testo);
    const ProgressoDaParte daParte;
    QPushButton *predefinita = nullptr;
    switch (predefinito) {
    case Risposta::Ok: predefinita = ok; break;
    case Risposta::Annulla: predefinita = annulla; break;
    case Risposta::Si: predefinita = si; break;
    case Risposta::No: predefinita = no; break;
    }
    if (predefinita)
        box.setDefaultButton(predefinita);
    // Esc gives the answer that changes nothing.
    if (annulla)
        box.setEscapeButton(annulla);
    else if (no)
        box.setEscapeButton(no);
    box.exec();
    riprendeTastiera(box.parentWidget());
    QAbstractButton *c = box.clickedButton();
    if (c && c == si) return Risposta::Si;
    if (c && c == no) return Risposta::No;
    if (c && c == ok) return Risposta::Ok;
    if (pulsanti == PulsantiMessaggio::SiNo) return Risposta::No;
    if (pulsanti == PulsantiMessaggio::Ok) return Risposta::Ok;
    return Risposta::Annulla;
}

std::optional<QString> DialoghiQt::input(const QString &richiesta, const QString &titolo, const QString &predefinito)
{
    const ProgressoDaParte daParte;
    QWidget *chi = genitore();
    QInputDialog d(chi);
    ordineDiQt(&d);
    d.setWindowTitle(titolo);
    d.setLabelText(richiesta);
    d.setTextValue(predefinito);
    const int esito = d.exec();
    riprendeTastiera(chi);
    if (esito != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

namespace {
// Qt's own picker writes sizes and dates in the language of the system; the program's is Italian
// (set at start), and the picker follows it: "17/12/26, 10:30", not "17 Dec 2026 10:30".
class VociItaliane : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        const auto *m = qobject_cast<const QFileSystemModel *>(i.model());
        if (!m)
            return;
        if (i.column() == 3)
            o->text = QLocale().toString(m->lastModified(i), QLocale::ShortFormat);
        else if (i.column() == 1 && !m->isDir(i))
            o->text = QLocale().formattedDataSize(m->size(i));
    }
};

// Qt's own picker reads a name typed with double quotes as a list of names ("a" "b") and would keep
// only what stands between the first two: a name to save under is taken whole, as typed, in the folder
// the picker shows (a file system takes quotes in a name).
class Picker : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    QString intero; // the name taken whole, when the picker could not read it

    // Save stays pressable for a name with quotes, which Qt's own check would read as a list of names.
    void salvaConVirgolette()
    {
        auto *campo = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *pulsanti = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (!campo || !pulsanti || acceptMode() != AcceptSave)
            return;
        // After Qt's own check, which was connected first.
        connect(campo, &QLineEdit::textChanged, this, [pulsanti](const QString &testo) {
            if (QPushButton *b = pulsanti->button(QDialogButtonBox::Save); b && testo.contains(QLatin1Char('"')))
                b->setEnabled(true);
        });
    }

    void accept() override
    {
        const auto *campo = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString testo = campo ? campo->text() : QString();
        if (acceptMode() != AcceptSave || !testo.contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        const QString percorso = QDir::cleanPath(QDir(directory().absolutePath()).absoluteFilePath(testo));
        if (QFileInfo(percorso).isDir()) { // a folder of that name opens, as any folder typed there
            setDirectory(percorso);
            return;
        }
        intero = percorso;
        QDialog::accept();
    }
};

// The system's picker where it has one; Qt's own otherwise, sized so that its columns (name, size,
// type, date) show whole, the name taking what is left.
QString scegli(const QString &titolo, const QString &cartella, const QString &filtro, QFileDialog::AcceptMode modo,
               QFileDialog::FileMode tipo, QFileDialog::Options opzioni)
{
    Picker d(genitore(), titolo, cartella, filtro);
    ordineDiQt(&d);
    d.setOptions(opzioni);
    d.setAcceptMode(modo);
    d.setFileMode(tipo);
    d.salvaConVirgolette();
    d.setItemDelegate(new VociItaliane(&d));
    const QScreen *schermo = d.screen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 800, 600);
    d.resize(qMin(860, area.width() * 95 / 100), qMin(520, area.height() * 85 / 100));
    if (auto *divisore = d.findChild<QSplitter *>(); divisore && divisore->count() == 2)
        divisore->setSizes({170, d.width() - 170}); // the places on the left read whole
    if (auto *vista = d.findChild<QTreeView *>()) {
        QHeaderView *h = vista->header();
        h->setStretchLastSection(false);
        h->setSectionResizeMode(QHeaderView::ResizeToContents);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const ProgressoDaParte daParte;
    const int esito = d.exec();
    riprendeTastiera(d.parentWidget());
    if (esito != QDialog::Accepted)
        return {};
    if (!d.intero.isEmpty())
        return d.intero;
    return d.selectedFiles().isEmpty() ? QString() : d.selectedFiles().constFirst();
}
} // namespace

QString DialoghiQt::apriFile(const QString &titolo, const QString &cartella, const QString &filtro)
{
    return scegli(titolo, cartella, filtro, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, {});
}

QString DialoghiQt::salvaFile(const QString &titolo, const QString &cartella, const QString &filtro)
{
    // The caller asks before it replaces a file, in Italian: the picker itself asks nothing.
    return ConEstensione(scegli(titolo, cartella, filtro, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                                QFileDialog::DontConfirmOverwrite),
                         filtro);
}

QString DialoghiQt::scegliCartella(const QString &titolo, const QString &cartella)
{
    return scegli(titolo, cartella, {}, QFileDialog::AcceptOpen, QFileDialog::Directory, QFileDialog::ShowDirsOnly);
}

std::optional<quint32> DialoghiQt::colore(quint32 iniziale)
{
    const ProgressoDaParte daParte;
    QWidget *chi = genitore();
    QColorDialog d(QColor(iniziale & 0xFF, (iniziale >> 8) & 0xFF, (iniziale >> 16) & 0xFF), chi);
    ordineDiQt(&d);
    const int esito = d.exec();
    riprendeTastiera(chi);
    const QColor c = d.selectedColor();
    if (esito != QDialog::Accepted || !c.isValid())
        return std::nullopt;
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}
