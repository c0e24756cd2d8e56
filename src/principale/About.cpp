#include "core/Twip.h"
#include "principale/About.h"
#include "core/Dialoghi.h"
#include "core/FinestrePiccole.h"
#include "core/Immagini.h"
#include "core/Principale.h"
#include "core/Stato.h"
#include "ui/Registro.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

namespace {
QPointer<About> s_about;

// Drawn at the window's scale, so that it is as sharp as the text beside it; once for each scale, not
// at every paint.
QPixmap iconaProgramma(qreal rapporto)
{
    static QHash<qreal, QPixmap> fatte;
    if (const auto it = fatte.constFind(rapporto); it != fatte.constEnd())
        return *it;
    return fatte[rapporto] = Immagini::tela(32, rapporto, [](QPainter &p) {
        p.setBrush(QColor(60, 10, 120));
        p.setPen(QPen(QColor(20, 0, 60), 1.5));
        p.drawEllipse(QRectF(1, 1, 30, 30));
        p.setPen(QColor(255, 210, 60));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(18);
        p.setFont(f);
        p.drawText(QRectF(1, 1, 30, 30), Qt::AlignCenter, QStringLiteral("Z"));
    });
}
}

About::About()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("About"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Velmora2000"));
    setFixedSize(twip(5640), twip(4425) - 30);
    const QFont verdana(QStringLiteral("Verdana"), 8);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twip(2040), twip(3840) - 30, twip(1605), twip(345));
    cmdSysInfo->setFont(verdana);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twip(240), twip(3840) - 30, twip(1605), twip(350));
    Command1->setFont(verdana);
    Command1->setDefault(true);
    // The keyboard starts on "OK", the button drawn as the default one: Return closes the box.
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSysInfo, &QPushButton::clicked, this, &About::StartSysInfo);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - width()) / 2, (g.height() - height()) / 2);
    }
    if (Principale *m = FinestraPrincipale())
        m->setEnabled(false);
}

QString About::rigaVersione()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(" Ver. ")
        + QString::number(VersioneMaggiore) + QLatin1Char('.') + QString::number(VersioneMinore);
}

void About::Text3D(QPainter &p, const QString &testo, const QString &font, double punti, int x, int y, int profondita,
                   int rosso, int verde, int blu)
{
    QFont f(font);
    f.setPointSizeF(punti);
    p.setFont(f);
    const QFontMetrics fm(f);
    for (const Passo3D &passo : passiTesto3D(x, y, profondita, rosso, verde, blu)) {
        p.setPen(QColor(passo.rosso, passo.verde, passo.blu));
        p.drawText(passo.x, passo.y + fm.ascent(), testo);
    }
}

void About::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawPixmap(twip(360), twip(240), iconaProgramma(p.device()->devicePixelRatioF()));
    p.setRenderHint(QPainter::TextAntialiasing);
    Text3D(p, rigaVersione(), QStringLiteral("Impact"), 28, 30, 61, 10, 100, 10, 180);
    QFont f = font();
    f.setPointSize(9);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(20, 150, width() - 40, 80), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("%1 — statistica del Lotto e del 10eLotto, sviluppo e stampa dei sistemi.")
                   .arg(TitoloProgramma()));
}

void About::StartSysInfo()
{
    QString programma;
    if (const auto percorso = Registro::leggiValoreMacchina(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH")))
        programma = *percorso;
    else if (const auto cartella = Registro::leggiValoreMacchina(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"))) {
        const QString file = *cartella + QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo::exists(file))
            programma = file;
    }
    // Only the program the registry names is started, with no arguments and no shell in between.
    if (programma.isEmpty() || !QProcess::startDetached(programma, {}))
        Dialoghi().messaggio(QStringLiteral("System Information Is Unavailable At This Time"), TitoloProgramma(),
                             IconaMessaggio::Nessuna, PulsantiMessaggio::Ok, Risposta::Ok);
}

void About::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void About::closeEvent(QCloseEvent *e)
{
    if (Principale *m = FinestraPrincipale())
        m->setEnabled(true);
    e->accept();
}

void mostraAbout()
{
    if (!s_about)
        s_about = new About;
    s_about->show();
    s_about->raise();
    s_about->activateWindow(); // it opens with the keyboard (Esc, Return), with or without a window manager
}
