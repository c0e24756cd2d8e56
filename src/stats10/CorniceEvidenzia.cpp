#include "stats10/CorniceEvidenzia.h"
#include "core/Dialoghi.h"
#include <QMainWindow>
#include "core/MenuExtended.h"
#include "core/Stato.h"
#include "core/Twip.h"
#include "ui/Caratteri.h"
#include "stats10/Evidenziazione.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace {

qint64 daBgr(quint32 c) { return qint64(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)); }

// A list that shows an entry too long for the closed box cut short with "…", the whole entry in its
// tooltip and in the open list, which is as wide as its longest entry.
class Elenco : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox o;
        initStyleOption(&o);
        p.drawComplexControl(QStyle::CC_ComboBox, o);
        o.currentText = abbreviato(o.currentText);
        p.drawControl(QStyle::CE_ComboBoxLabel, o);
    }
    void showPopup() override
    {
        int largo = width();
        for (int i = 0; i < count(); ++i)
            largo = qMax(largo, fontMetrics().horizontalAdvance(itemText(i)) + 24);
        view()->setMinimumWidth(largo);
        QComboBox::showPopup();
    }

private:
    QString abbreviato(const QString &t) const
    {
        QStyleOptionComboBox o;
        initStyleOption(&o);
        const int spazio = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this).width() - 2;
        return fontMetrics().elidedText(t, Qt::ElideRight, spazio);
    }
};

QComboBox *elenco(QWidget *padre, const char *nome, const QRect &r, const QFont &f, bool abbrevia = false)
{
    QComboBox *c = abbrevia ? new Elenco(padre) : new QComboBox(padre);
    c->setObjectName(QLatin1String(nome));
    c->setFont(f);
    // Black with green text; the arrow narrow, so that the entries keep the room.
    c->setStyleSheet(QStringLiteral("QComboBox { color: #00FF00; background: palette(window-text); padding: 0px 2px; }"
                                    "QComboBox:focus { background: rgb(0,0,160); }"
                                    "QComboBox::drop-down { width: 14px; }"
                                    "QComboBox QAbstractItemView { color: #00FF00; background: black; }"));
    c->setGeometry(r);
    if (abbrevia) {
        c->setProperty("testoAbbreviato", true);
        QObject::connect(c, &QComboBox::currentTextChanged, c, [c](const QString &t) { c->setToolTip(t); });
    }
    return c;
}

} // namespace

CorniceEvidenzia::CorniceEvidenzia(int sinistraCheck1, QWidget *parent)
    : QGroupBox(QStringLiteral("Evidenzia "), parent)
    , m_colori{ColoreElementoIniziale, -1, ColoreFormazioneIniziale, ColoreSerieIniziale}
{
    setObjectName(QStringLiteral("Frame3"));
    setGeometry(rettangoloTwip(0, 1200, 4335, 3690));
    setFont(Caratteri::carattere(QStringLiteral("Arial Unicode MS"), 9.75, true));
    setAutoFillBackground(true);
    QPalette pe = palette();
    pe.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pe.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
    setPalette(pe);

    // The two lists and their colour buttons share the frame's width, so that "Elemento" and
    // "Controfigura 10" show whole in the closed boxes.
    const QFont sansSerif = Caratteri::carattere(QStringLiteral("MS Sans Serif"), 8.25, true);
    Combo1 = elenco(this, "Combo1", rettangoloTwip(240, 600, 1500, 315), sansSerif);
    Combo1->addItems(vociElementi());
    Combo3 = elenco(this, "Combo3", rettangoloTwip(1860, 600, 2355, 315), sansSerif);
    Combo3->addItems(vociFormazioni());
    Combo3->setMaxVisibleItems(20);
    // A saved series of 20 numbers is longer than the box can show.
    Combo6 = elenco(this, "Combo6", rettangoloTwip(120, 1800, 4095, 345), Caratteri::carattere(QStringLiteral("Arial Narrow"), 8.25), true);

    const QRect posti[4] = {rettangoloTwip(240, 1080, 1500, 255), {}, rettangoloTwip(1860, 1080, 2355, 255),
                            rettangoloTwip(120, 2280, 1215, 495)};
    for (int i : {0, 2, 3}) {
        auto *b = new QPushButton(QStringLiteral("Color"), this);
        b->setObjectName(QStringLiteral("Command5(%1)").arg(i));
        b->setToolTip(QStringLiteral("Imposta colore"));
        b->setGeometry(posti[i]);
        Command5[size_t(i)] = b;
        impostaColore(i, m_colori[size_t(i)]);
        connect(b, &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    }
    Command2 = new QPushButton(QStringLiteral("Reset"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(Caratteri::carattere(QStringLiteral("Arial Unicode MS"), 9));
    Command2->setGeometry(rettangoloTwip(1560, 2280, 1215, 495));
    Command1[1] = new QPushButton(this);
    Command1[1]->setObjectName(QStringLiteral("Command1(1)"));
    Command1[1]->setToolTip(QStringLiteral("Aggiorna archivio serie"));
    Command1[1]->setIcon(MenuExtended::icona(QStringLiteral("aggiorna")));
    Command1[1]->setIconSize(QSize(24, 24));
    Command1[1]->setGeometry(rettangoloTwip(3000, 2280, 1215, 495));
    // The caption takes the frame's width and a slightly smaller size than designed, to show whole.
    Check1 = new QCheckBox(QStringLiteral("Visualizza presenza ultimi estratti"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rettangoloTwip(sinistraCheck1, 3000, 4335 - 60 - sinistraCheck1, 495));
    Check1->setFont(Caratteri::carattere(QStringLiteral("Arial"), 9, true));
    Check1->setStyleSheet(QStringLiteral("QCheckBox { background: #808080; color: #FFFF00; }"));

    connect(Command2, &QPushButton::clicked, this, &CorniceEvidenzia::Command2_Click);
    connect(Command1[1], &QPushButton::clicked, this, &CorniceEvidenzia::CaricaPersonali);
    connect(Check1, &QCheckBox::clicked, this, &CorniceEvidenzia::aggiorna);
    // A user's choice; the first item means "none" and presses nothing.
    for (QComboBox *c : {Combo1, Combo3, Combo6})
        connect(c, &QComboBox::activated, this, [this](int indice) {
            if (indice > 0)
                emit aggiorna();
        });
}

void CorniceEvidenzia::disponiInRiga(int larghezza)
{
    constexpr int margine = 8, spazio = 6, colore = 60;
    const int alto = std::max({Combo1->height(), Combo3->height(), Combo6->height()});
    const int y = fontMetrics().height() + 4;
    int x = margine;
    auto metti = [&](QWidget *w, int largo) {
        w->setGeometry(x, y, largo, alto);
        x += largo + spazio;
    };
    metti(Combo1, Combo1->width());
    metti(Command5[0], colore);
    metti(Combo3, Combo3->width());
    metti(Command5[2], colore);
    // The saved series takes what is left; its list shortens a long entry.
    metti(Combo6, std::max(twip(1500), larghezza - x - colore - spazio - margine));
    metti(Command5[3], colore);
    const int y2 = y + alto + spazio;
    x = margine;
    for (QWidget *w : {static_cast<QWidget *>(Command2), static_cast<QWidget *>(Command1[1])}) {
        w->setGeometry(x, y2, w->width(), w->height());
        x += w->width() + spazio;
    }
    Check1->setGeometry(x, y2, std::max(Check1->width(), larghezza - x - margine), Command2->height());
    resize(std::max(larghezza, Check1->geometry().right() + 1 + margine), y2 + Command2->height() + margine);
}

void CorniceEvidenzia::CaricaPersonali()
{
    Combo6->clear();
    QString errore;
    Combo6->addItems(::CaricaPersonali(App().percorso(QStringLiteral("Impostazioni/Serie")), &errore));
    if (!errore.isEmpty())
        Avviso(QStringLiteral("L'archivio delle serie non può essere letto:\n") + errore, IconaMessaggio::Errore);
    Combo6->setCurrentIndex(0);
}

void CorniceEvidenzia::Command2_Click()
{
    Combo1->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
    Combo6->setCurrentIndex(0);
    emit aggiorna();
}

void CorniceEvidenzia::Command5_Click(int indice)
{
    if (const std::optional<quint32> c = ScegliColore())
        impostaColore(indice, daBgr(*c));
}

void CorniceEvidenzia::impostaColore(int indice, qint64 colore)
{
    m_colori[size_t(indice)] = colore;
    Command5[size_t(indice)]->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; }").arg(QColor(QRgb(quint32(colore))).name()));
}
