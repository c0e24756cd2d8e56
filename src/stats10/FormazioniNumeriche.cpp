#include "stats10/FormazioniNumeriche.h"
#include "core/Tastiera.h"
#include "core/Principale.h"
#include "core/MenuExtended.h"
#include "core/Twip.h"
#include "stats10/ProntuarioFormazioni.h"
#include "ui/Caratteri.h"
#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

FormazioniNumeriche::FormazioniNumeriche(QWidget *parent)
    : FinestraFiglia(Sistemazione::Differita, parent)
{
    setObjectName(QStringLiteral("FormazioniNumeriche"));
    setWindowTitle(QStringLiteral("Principali Formazioni Numeriche"));
    setFixedSize(twip(7290), twip(4155));

    Frame1 = new QGroupBox(QStringLiteral("Formazioni Numeriche"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rettangoloTwip(120, 120, 2772, 3135));
    Frame1->setFont(Caratteri::corpo(QStringLiteral("Verdana"), 9.75));

    List2 = new QListWidget(Frame1);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(rettangoloTwip(240, 360, 2295, 2595));
    List2->setFont(Caratteri::corpo(QStringLiteral("Verdana"), 8.25));
    List2->setStyleSheet(QStringLiteral("QListWidget { background: #808080; color: #FFFF80; }"));
    List2->addItems(Prontuario::titoli());

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rettangoloTwip(3000, 240, 4215, 3765));
    // The window's own default font; the rows were laid out for its narrow face.
    QFont predefinito = List1->font();
    predefinito.setFamily(QStringLiteral("MS Sans Serif"));
    predefinito.setPointSizeF(8.25);
    List1->setFont(predefinito);

    Command1[0] = new QPushButton(QStringLiteral("Chiudi"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1(0)"));
    Command1[0]->setGeometry(rettangoloTwip(120, 3360, 1215, 680));
    Command1[0]->setFont(Caratteri::corpo(QStringLiteral("Verdana"), 9.75));
    Command1[0]->setToolTip(QStringLiteral("Chiudi Finestra"));

    Command1[1] = new QPushButton(this);
    Command1[1]->setObjectName(QStringLiteral("Command1(1)"));
    Command1[1]->setGeometry(rettangoloTwip(1560, 3360, 1335, 680));
    Command1[1]->setIcon(MenuExtended::icona(QStringLiteral("help")));
    Command1[1]->setIconSize(QSize(32, 32));
    Command1[1]->setToolTip(QStringLiteral("Guida in Linea"));

    rigaDeiPulsanti({Command1[0], Command1[1]});
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    // A click on an item, also the one already shown, or a move of the selection from the keyboard.
    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });

    // Esc closes the window, also in its lists.
    escChiude(true);

    Form_Load();
}

FormazioniNumeriche::~FormazioniNumeriche() = default;

void FormazioniNumeriche::Form_Load()
{
    legaVoceMenu(QStringLiteral("FormazioniNumeriche"));
    List2->setCurrentRow(0);
    prendiIconaPrincipale();
}

void FormazioniNumeriche::List2_Click()
{
    List1->clear();
    List1->addItems(Prontuario::righe(List2->currentRow()));
}

void FormazioniNumeriche::Command1_Click(int indice)
{
    if (indice == 0)
        chiudi();
    else
        mostraGuida(QStringLiteral("Prontuario formazioni"));
}

void FormazioniNumeriche::sistemaTelaio(QMdiSubWindow *sub)
{
    // A fixed border without maximise button, centred across the screen and 1000 twips above its
    // middle, as a place inside the main window's area.
    incorniciaBloccata(sub, true, [this](const QMdiSubWindow *c) {
        const QScreen *s = screen();
        const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
        // Kept inside the area's top left corner, so that the caption stays within reach.
        return QPoint(qMax(0, schermo.width() / 2 - c->width() / 2),
                      qMax(0, schermo.height() / 2 - c->height() / 2 - twip(1000)));
    });
}
