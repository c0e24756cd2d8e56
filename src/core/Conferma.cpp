/*
 * Shows one frameless notice on the primary screen, which keeps the main window disabled and
 * changes colours with a beep at each timer tick. mostra() creates the notice or takes the
 * existing one, disables the main window and starts the timer. The button and the keys all end in
 * closeEvent(), which stops the timer and enables the main window again. The widget then deletes
 * itself, and the next mostra() builds a new one.
 */
#include "core/Twip.h"
#include "core/Conferma.h"
#include "core/ElaborazioneInCorso.h"
#include "core/FinestrePiccole.h"
#include "core/Principale.h"
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

namespace {
// A QPointer turns null by itself when the widget is deleted, so mostra() and corrente() are not
// left with a dangling address.
QPointer<Conferma> s_conferma;
// Padded to six hex digits, as a style sheet needs: 0xff becomes "#0000ff", not "#ff".
QString css(quint32 rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); }
}

Conferma::Conferma()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Conferma"));
    // The notice has no parent that would delete it, so closing it has to.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twip(4860), twip(1560));
    setAutoFillBackground(true);
    const QColor evidenza = palette().color(QPalette::Highlight);
    setStyleSheet(QStringLiteral("Conferma { background: %1; border: 1px solid #404040; }").arg(evidenza.name()));

    Label1 = new QLabel(QStringLiteral("Aggiornamento Eseguito"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twip(120), twip(240), twip(4692) - 8, twip(492));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("QLabel { color: #ff0000; background: %1; font: bold 18pt \"MS Sans Serif\"; }")
                              .arg(evidenza.name()));
    Command1 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twip(1560), twip(960), twip(1932), twip(372));
    Command1->setStyleSheet(QStringLiteral("QPushButton { font: bold 13.5pt \"MS Sans Serif\"; background: %1; }")
                                .arg(palette().color(QPalette::HighlightedText).name()));
    // The notice takes the keyboard as it shows: Return and Space press "Chiudi", and so does Esc.
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Conferma::lampeggia);

    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - width()) / 2, (g.height() - height()) / 2);
    }
}

Conferma *Conferma::mostra()
{
    if (!s_conferma)
        s_conferma = new Conferma;
    // setEnabled() does not count its calls: a second mostra() while the notice is up still needs
    // just one close to undo it.
    if (Principale *m = FinestraPrincipale())
        m->setEnabled(false);
    s_conferma->show();
    s_conferma->raise();
    // The first tick comes 500 ms from here, so the constructor's colours show until then; on a
    // running timer start() begins the interval again.
    s_conferma->Timer1->start();
    s_conferma->Command1->setFocus(Qt::OtherFocusReason);
    // With or without a window manager; shown at the end of a run, once the run has ended.
    ElaborazioneInCorso::attivaAllaFine(s_conferma);
    return s_conferma;
}

Conferma *Conferma::corrente() { return s_conferma; }

void Conferma::lampeggia()
{
    QRandomGenerator *g = QRandomGenerator::global();
    // The background takes the first random number and the text the second. The button below uses
    // the text colour as its background.
    const quint32 sfondo = Palette16[indicePalette(g->generateDouble(), 15)];
    const quint32 testo = Palette16[indicePalette(g->generateDouble(), 10)];
    setStyleSheet(QStringLiteral("Conferma { background: %1; border: 1px solid #404040; }").arg(css(sfondo)));
    Label1->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; font: bold 18pt \"MS Sans Serif\"; }")
                              .arg(css(testo), css(sfondo)));
    Command1->setStyleSheet(QStringLiteral("QPushButton { font: bold 13.5pt \"MS Sans Serif\"; background: %1; }")
                                .arg(css(testo)));
    QApplication::beep();
}

void Conferma::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // click() emits clicked, so the keys take the same way to close() as the mouse.
        Command1->click();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void Conferma::closeEvent(QCloseEvent *e)
{
    // Deletion on close is deferred to the event loop, so the object outlives this call; a stopped
    // timer cannot blink or beep in between.
    Timer1->stop();
    if (Principale *m = FinestraPrincipale()) {
        // Enabling comes before activation, because a disabled window does not accept the keyboard
        // focus.
        m->setEnabled(true);
        // The main window takes the keyboard back, with or without a window manager.
        m->activateWindow();
    }
    e->accept();
}

void mostraConferma() { Conferma::mostra(); }
