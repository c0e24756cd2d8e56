#include "slips/SchedinaE.h"
#include "core/BarraScorrimento.h"
#include "core/Twip.h"
#include "core/Dialoghi.h"
#include "core/Immagini.h"
#include "core/PostoCornice.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "slips/UrnaSchedina.h"
#include "slips/VistaSchedina.h"
#include "core/Appunti.h"
#include "ui/StampaQt.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QPainter>

namespace {

int entro(long long v, int minimo, int massimo) { return static_cast<int>(std::clamp<long long>(v, minimo, massimo)); }

QGroupBox *riquadro(const QString &titolo, QWidget *parent, const QRect &r, const char *nome)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(QLatin1String(nome));
    QFont f = g->font();
    f.setPointSizeF(7.5);
    g->setFont(f);
    g->setGeometry(r);
    return g;
}

QLineEdit *casellaMargine(QWidget *parent, const char *nome)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(nome));
    t->setReadOnly(true);
    t->setFrame(false);
    t->setAlignment(Qt::AlignCenter);
    t->setFocusPolicy(Qt::NoFocus);
    t->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: palette(base); }"));
    t->setGeometry(rettangoloTwip(240, 240, 855, 350));
    return t;
}

QScrollBar *barra(QWidget *parent, const char *nome, int minimo, int massimo, const QRect &r)
{
    auto *s = new BarraScorrimento(Qt::Vertical, parent);
    s->setObjectName(QLatin1String(nome));
    s->setRange(minimo, massimo);
    s->setGeometry(r);
    return s;
}
// A blue round "?" for the help button.
QIcon iconaGuida()
{
    return Immagini::iconaDisegnata(32, [](QPainter &p) {
        p.setPen(QPen(QColor(20, 50, 120), 2));
        p.setBrush(QColor(60, 110, 200));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    });
}
} // namespace

QString TestoMargine(int centesimi)
{
    return QLocale().toString(centesimi / 100.0, 'g', QLocale::FloatingPointShortest);
}

SchedinaE::SchedinaE(QWidget *parent) : FinestraFiglia(Sistemazione::Propria, parent)
{
    setObjectName(QStringLiteral("SchedinaE"));
    setWindowTitle(QStringLiteral("Stampa Schedina"));
    escChiude(false);
    setFixedSize(742, 304);

    m_vista = new VistaSchedina(this);
    m_vista->move(0, 0);
    connect(m_vista, &VistaSchedina::posizione, this, [this](double x, double y) {
        m_modello.PosizioneX = x;
        m_modello.PosizioneY = y;
    });
    connect(m_vista, &VistaSchedina::cliccata, this, [this] { marcaCorrente(); });

    auto *frame1 = new QWidget(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(rettangoloTwip(5280, 0, 6255, 3705));

    auto *frame2 = riquadro(QStringLiteral("Margine Superiore"), frame1, rettangoloTwip(240, 240, 1575, 735), "Frame2");
    m_text1 = casellaMargine(frame2, "Text1");
    m_scroll2 = barra(frame2, "VScroll2", -2000, 2000, rettangoloTwip(1080, 240, 255, 350));
    auto *frame3 = riquadro(QStringLiteral("Margine Sinistro"), frame1, rettangoloTwip(240, 1440, 1575, 735), "Frame3");
    m_text2 = casellaMargine(frame3, "Text2");
    m_scroll3 = barra(frame3, "VScroll3", -2000, 2000, rettangoloTwip(1080, 240, 255, 350));
    auto *frame4 = riquadro(QStringLiteral("Marcatore"), frame1, rettangoloTwip(240, 2520, 1575, 1095), "Frame4");
    m_scroll1 = barra(frame4, "VScroll1", 5, 20, rettangoloTwip(840, 240, 255, 615));
    m_label1 = new QLabel(frame4);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    QFont fl(QStringLiteral("MS Sans Serif"));
    fl.setPointSize(12);
    fl.setBold(true);
    m_label1->setFont(fl);
    m_label1->setGeometry(rettangoloTwip(240, 300, 600, 450));
    // Each value framed with the arrows that change it, as the search bar's step.
    corniceComprende(m_scroll2, m_text1);
    corniceComprende(m_scroll3, m_text2);
    corniceComprende(m_scroll1, m_label1);

    m_urna = new UrnaSchedina(frame1);
    m_urna->move(twip(2040), twip(120));
    connect(m_urna, &UrnaSchedina::premuto, this, [this](int i) { clickUrna(i); });

    connect(m_scroll1, &QScrollBar::valueChanged, this, [this](int v) {
        m_label1->setText(QString::number(v));
        m_dimensione = v;
    });
    connect(m_scroll2, &QScrollBar::valueChanged, this, [this](int v) {
        m_text1->setText(TestoMargine(v));
        m_superiore = v / 100.0;
    });
    connect(m_scroll3, &QScrollBar::valueChanged, this, [this](int v) {
        m_text2->setText(TestoMargine(v));
        m_sinistro = v / 100.0;
    });

    struct Pulsante
    {
        const char *nome, *testo, *suggerimento;
        int x;
    };
    const Pulsante pulsanti[] = {{"Command1", "Cancella", "Cancella tutti i punti", 240},
                                 {"Command2", "Stampa", "Stampa Schedina", 2400},
                                 {"Command3", "Chiudi", "Chiudi Finestra", 4560},
                                 {"Command4", "", "Guida in Linea", 6720}};
    QFont fb(QStringLiteral("Verdana"));
    fb.setPointSizeF(8.25);
    for (const Pulsante &p : pulsanti) {
        auto *b = new QPushButton(QString::fromUtf8(p.testo), this);
        b->setObjectName(QLatin1String(p.nome));
        b->setToolTip(QString::fromUtf8(p.suggerimento));
        b->setFont(fb);
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(224, 224, 224); }"));
        b->setGeometry(rettangoloTwip(p.x, 3840, 1575, 570));
        const QString nome = QLatin1String(p.nome);
        if (nome == QLatin1String("Command1"))
            connect(b, &QPushButton::clicked, this, [this] { Cancella(); });
        else if (nome == QLatin1String("Command2"))
            connect(b, &QPushButton::clicked, this, [this] { Stampa(); });
        else if (nome == QLatin1String("Command3"))
            connect(b, &QPushButton::clicked, this, [this] { chiudi(); });
        else {
            b->setIcon(iconaGuida());
            b->setIconSize(QSize(24, 24));
            connect(b, &QPushButton::clicked, this, [this] { guida(); });
        }
    }

    leggiImpostazioni();
    m_urna->ImpostaUrna();
    // Where the main window's area is a little narrower (800 x 600), the window gives up some of the
    // margin right of the urn, never the urn (laid out above): narrower still, the area scrolls to it.
    if (const QSize spazio = spazioDellArea(); spazio.isValid()) {
        const QMargins cornice = corniceFiglia();
        const int serve = frame1->x() + m_urna->geometry().right() + 1 + 4;
        setFixedWidth(qBound(serve, spazio.width() - cornice.left() - cornice.right(), width()));
    }
}

void SchedinaE::leggiImpostazioni()
{
    // Values the bars cannot show are brought into their ranges; anything unreadable counts 0.
    const int dim = entro(schedina::ArrotondaPari(schedina::ValoreTesto(App().DimensioneMarcatore)), 5, 20);
    const int sup = entro(schedina::ArrotondaPari(schedina::ValoreTesto(App().MargineSuperiore)), -2000, 2000);
    const int sin = entro(schedina::ArrotondaPari(App().MargineSinistro), -2000, 2000);
    m_scroll1->setValue(dim);
    m_scroll2->setValue(sup);
    m_scroll3->setValue(sin);
    // Writing the value already there raises nothing: show them anyway.
    m_dimensione = dim;
    m_label1->setText(QString::number(dim));
    m_superiore = sup / 100.0;
    m_text1->setText(TestoMargine(sup));
    m_sinistro = sin / 100.0;
    m_text2->setText(TestoMargine(sin));
}

schedina::Parametri SchedinaE::parametri() const
{
    schedina::Parametri p;
    p.FX = 567;
    p.FY = 567;
    p.M = m_dimensione;
    p.L = m_sinistro;
    p.T = m_superiore;
    return p;
}

void SchedinaE::marcaCorrente()
{
    if (m_modello.AggiungiMarca())
        m_vista->disegnaPunto(m_modello.PosizioneX, m_modello.PosizioneY, schedina::DiametroSchermo(m_dimensione));
}

void SchedinaE::clickUrna(int i)
{
    const bool eraAccesa = m_modello.StatoUrna[i] == -1;
    if (m_modello.ClickUrna(i))
        m_vista->disegnaPunto(m_modello.PosizioneX, m_modello.PosizioneY, schedina::DiametroSchermo(m_dimensione));
    m_urna->accendi(i, !eraAccesa);
}

void SchedinaE::Cancella()
{
    m_urna->spegniTutte();
    m_modello.AzzeraUrna();
    m_vista->pulisci();
    m_modello.CancellaMarche();
}

void SchedinaE::CaricaElementi()
{
    if (!isVisible())
        show();
    // Always as on a freshly opened window: the settings' dot size and offsets, an empty slip.
    leggiImpostazioni();
    Cancella();
    for (int n : schedina::NumeriDaTesto(Appunti().testo())) {
        if (m_modello.MarcaNumero(n))
            m_vista->disegnaPunto(m_modello.PosizioneX, m_modello.PosizioneY, schedina::DiametroSchermo(m_dimensione));
    }
}

void SchedinaE::Stampa()
{
    if (!m_modello.HaMarcaConX()) {
        Avviso(QStringLiteral("Compilare schedina"), IconaMessaggio::Errore);
        return;
    }
    auto lavoro = Stampante().apri(QStringLiteral("Schedina"));
    if (!lavoro)
        return; // the user declined (no printer: no PDF file either)
    if (m_modello.StampaTutto(*lavoro, parametri()))
        return;
    lavoro->annulla();
    // The window and its marks stay: the user can fix the printer and print again.
    AvvisaStampaFallita(*lavoro, QStringLiteral("Problemi durante l'operazione di Stampa\nverificare impostazioni stampante"));
}

void SchedinaE::guida()
{
    if (Finestre().registrato(QStringLiteral("HELP")))
        mostraGuida(QStringLiteral("Schedina"));
}

void SchedinaE::sistemaTelaio(QMdiSubWindow *sub)
{
    incorniciaInAlto(sub, false);
    sub->setFixedSize(sub->sizeHint());
    if (QWidget *principale = window())
        sub->setWindowIcon(principale->windowIcon());
}

void SchedinaE::closeEvent(QCloseEvent *e)
{
    Cancella();
    FinestraFiglia::closeEvent(e);
}
