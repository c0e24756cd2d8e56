#include "core/Immagini.h"
#include "core/Twip.h"
#include "core/Loading.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Principale.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>

namespace {
QPointer<Loading> s_loading;
const QString DomandaElaborazione = QStringLiteral("Interrompere l'elaborazione?");
QPointer<Form41> s_form41;


QIcon iconaStop()
{
    return Immagini::iconaDisegnata(32, [](QPainter &p) {
        p.setBrush(QColor(200, 30, 30));
        p.setPen(QPen(QColor(90, 0, 0), 2));
        const QPointF ottagono[8] = {{10, 2}, {22, 2}, {30, 10}, {30, 22}, {22, 30}, {10, 30}, {2, 22}, {2, 10}};
        p.drawPolygon(ottagono, 8);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(11, 11, 21, 21);
        p.drawLine(21, 11, 11, 21);
    });
}

void abilitaPrincipale(bool abilita)
{
    if (Principale *m = FinestraPrincipale())
        m->setEnabled(abilita);
}
}

Loading::Loading(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Loading"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Loading...."));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twip(120), twip(120), twip(2535), twip(375));
    ProgressBar1->setTextVisible(false);
    Command27 = new QToolButton(this);
    Command27->setObjectName(QStringLiteral("Command27"));
    Command27->setGeometry(twip(600), twip(600), twip(1452), twip(615) - 10);
    Command27->setIcon(iconaStop());
    Command27->setIconSize(QSize(24, 24));
    Command27->setToolTip(QStringLiteral("Termina Elaborazione"));
    Command27->setFocusPolicy(Qt::StrongFocus);
    // The keyboard is on the stop button from the start: the button shows it.
    Command27->setStyleSheet(stileFuocoStrumento() + QStringLiteral("QToolButton:focus { background: palette(button); }"));
    // The designed height less the caption left the stop button's foot outside the window: the window
    // reaches below the button by the progress bar's margin.
    setFixedSize(twip(2760), qMax(twip(1290) - 20, Command27->geometry().bottom() + 1 + twip(120)));
    connect(Command27, &QToolButton::clicked, this, [this] {
        App().InterrompiElaborazione = true;
        close();
    });
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - width()) / 2, (g.height() - height()) / 2 - twip(1000));
    }
}

Loading *Loading::apri(int massimo)
{
    // A window closed a moment ago is only waiting to be deleted: a new one takes its place.
    if (s_loading && !s_loading->isVisible())
        s_loading = nullptr;
    if (!s_loading)
        s_loading = new Loading;
    App().InterrompiElaborazione = false;
    s_loading->m_domanda = DomandaElaborazione;
    s_loading->ProgressBar1->setRange(0, qMax(0, massimo));
    s_loading->ProgressBar1->setValue(0);
    s_loading->ProgressBar1->setTextVisible(false);
    s_loading->show();
    s_loading->raise();
    s_loading->prendiTastiera();
    return s_loading;
}

void Loading::prendiTastiera()
{
    // Only during a run, which gives the keyboard back to its window as it ends; a window that is
    // loading shows the progress without letting events run.
    if (!ElaborazioneInCorso::attiva() || !isVisible())
        return;
    activateWindow();
    Command27->setFocus(Qt::OtherFocusReason);
    ElaborazioneInCorso::progressoConTastiera();
}

void Loading::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!e->isAutoRepeat())
            Command27->click();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

Loading *Loading::corrente() { return s_loading; }

void Loading::chiudiSeAperto()
{
    if (s_loading)
        s_loading->chiudi();
    if (s_form41)
        s_form41->close();
}

void Loading::chiudi()
{
    m_fine = true;
    close();
}

void Loading::impostaValore(int valore) { ProgressBar1->setValue(qBound(ProgressBar1->minimum(), valore, ProgressBar1->maximum())); }
void Loading::impostaMassimo(int massimo) { ProgressBar1->setMaximum(qMax(0, massimo)); }

void Loading::impostaConteggio(int valore, int totale)
{
    // The text first: whoever watches the bar's value reads the count that goes with it.
    const int n = qBound(0, valore, qMax(0, totale));
    const QLocale it(QLocale::Italian, QLocale::Italy);
    ProgressBar1->setFormat(QStringLiteral("%1 di %2").arg(it.toString(n), it.toString(totale)));
    ProgressBar1->setTextVisible(true);
    impostaMassimo(totale);
    impostaValore(n);
}

void Loading::closeEvent(QCloseEvent *e)
{
    // Closed by the user rather than by its run: the same as its stop button.
    if (!m_fine)
        App().InterrompiElaborazione = true;
    abilitaPrincipale(true);
    e->accept();
}

Form41::Form41(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form41"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Loading...."));
    setFixedSize(twip(4710), twip(225));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(0, 0, twip(4695), twip(200));
    ProgressBar1->setTextVisible(false);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - width()) / 2, (g.height() - height()) / 2);
    }
}

Form41 *Form41::apri(int massimo, int valore)
{
    if (!s_form41)
        s_form41 = new Form41;
    s_form41->ProgressBar1->setRange(0, qMax(0, massimo));
    s_form41->ProgressBar1->setValue(valore);
    abilitaPrincipale(false);
    s_form41->show();
    return s_form41;
}

Form41 *Form41::corrente() { return s_form41; }
void Form41::chiudiSeAperto()
{
    if (s_form41)
        s_form41->close();
}

void Form41::closeEvent(QCloseEvent *e)
{
    abilitaPrincipale(true);
    e->accept();
}

ProgressoDaParte::ProgressoDaParte()
{
    for (QWidget *w : {static_cast<QWidget *>(s_loading.data()), static_cast<QWidget *>(s_form41.data())})
        if (w && w->isVisible()) {
            m_nascoste.append(w);
            w->hide();
        }
}

ProgressoDaParte::~ProgressoDaParte()
{
    for (const QPointer<QWidget> &w : std::as_const(m_nascoste))
        if (w) {
            w->show();
            w->raise();
            if (auto *l = qobject_cast<Loading *>(w.data()))
                l->prendiTastiera(); // the rest of the wait stops by key again
        }
}
