#include "core/DialoghiQt.h"
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

static QWidget *genitore() { return QApplication::activeWindow(); }

Risposta DialoghiQt::messaggio(const QString &testo, const QString &titolo, IconaMessaggio icona,
                               PulsantiMessaggio pulsanti, Risposta predefinito)
{
    QMessageBox box(genitore());
    box.setWindowTitle(titolo);
    box.setText(testo);
    // A line without blanks (an address, a path) is shown whole: the box widens to it, within the screen,
    // instead of breaking it at a slash. Sentences wrap as usual.
    int intera = 0;
    const QFontMetrics misura(box.font());
    for (const QString &riga : testo.split(QLatin1Char('\n')))
        if (!riga.trimmed().contains(QLatin1Char(' ')))
            intera = qMax(intera, misura.horizontalAdvance(riga.trimmed()));
    if (const QScreen *schermo = box.screen())
        intera = qMin(intera, schermo->availableGeometry().width() - 160);
    if (intera > 0)
        box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(intera));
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
    case PulsantiMessaggio::SiNoAnnulla:
        annulla = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
        Q_FALLTHROUGH();
    case PulsantiMessaggio::SiNo:
        si = box.addButton(QStringLiteral("&Sì"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        break;
    }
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
    // The window that asked takes the keyboard back at once, so that what its answer opened (an entry
    // grid, a list) can be typed into without a click, with or without a window manager.
    if (QWidget *chi = box.parentWidget())
        chi->activateWindow();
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
    bool ok = false;
    const QString t = QInputDialog::getText(genitore(), titolo, richiesta, QLineEdit::Normal, predefinito, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

namespace {
// The system's picker where it has one; Qt's own otherwise, sized so that its columns (name, size,
// type, date) show whole, the name taking what is left.
QString scegli(const QString &titolo, const QString &cartella, const QString &filtro, QFileDialog::AcceptMode modo,
               QFileDialog::FileMode tipo, QFileDialog::Options opzioni)
{
    QFileDialog d(genitore(), titolo, cartella, filtro);
    d.setOptions(opzioni);
    d.setAcceptMode(modo);
    d.setFileMode(tipo);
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
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}
} // namespace

QString DialoghiQt::apriFile(const QString &titolo, const QString &cartella, const QString &filtro)
{
    return scegli(titolo, cartella, filtro, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, {});
}

QString DialoghiQt::salvaFile(const QString &titolo, const QString &cartella, const QString &filtro)
{
    // The caller asks before it replaces a file, in Italian: the picker itself asks nothing.
    return scegli(titolo, cartella, filtro, QFileDialog::AcceptSave, QFileDialog::AnyFile, QFileDialog::DontConfirmOverwrite);
}

QString DialoghiQt::scegliCartella(const QString &titolo, const QString &cartella)
{
    return scegli(titolo, cartella, {}, QFileDialog::AcceptOpen, QFileDialog::Directory, QFileDialog::ShowDirsOnly);
}

std::optional<quint32> DialoghiQt::colore(quint32 iniziale)
{
    const QColor c = QColorDialog::getColor(QColor(iniziale & 0xFF, (iniziale >> 8) & 0xFF, (iniziale >> 16) & 0xFF), genitore());
    if (!c.isValid())
        return std::nullopt;
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}
