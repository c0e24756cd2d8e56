#include "stats10/TabelloneEvidenziato.h"
#include "core/Tastiera.h"
#include "core/MenuExtended.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Twip.h"
#include "stats10/Evidenziazione.h"
#include "stats10/GrigliaAspetto.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int Margine = 6; // pixels between the controls of the strip
} // namespace

TabelloneEvidenziato::TabelloneEvidenziato(QWidget *parent)
    : FinestraFiglia(Sistemazione::Massimizzata, parent)
{
}

void TabelloneEvidenziato::creaEvidenzia(int sinistraCheck1)
{
    Frame3 = new CorniceEvidenzia(sinistraCheck1, this);
    static_cast<ControlliEvidenzia &>(*this) = *Frame3;
}

void TabelloneEvidenziato::creaInfo(const QString &argomento)
{
    Info = new QPushButton(this);
    Info->setObjectName(QStringLiteral("Info"));
    Info->setToolTip(QStringLiteral("Guida In Linea"));
    Info->setIcon(MenuExtended::icona(QStringLiteral("help")));
    Info->setIconSize(QSize(32, 32));
    Info->setGeometry(rettangoloTwip(3000, 5040, 1215, 615));
    connect(Info, &QPushButton::clicked, this, [argomento] { mostraGuida(argomento); });
}

void TabelloneEvidenziato::affianca(QGroupBox *sfoglia, GrigliaAspetto *griglia, const std::array<QPushButton *, 3> &pulsanti)
{
    m_sfoglia = sfoglia;
    m_griglia = griglia;
    m_pulsanti = pulsanti;
    rigaDeiPulsanti({pulsanti[0], pulsanti[1], pulsanti[2]});
}

void TabelloneEvidenziato::AggiornaScreen()
{
    if (!m_griglia || !m_sfoglia)
        return;
    if (m_inStriscia)
        m_griglia->move(0, Frame3->geometry().bottom() + 1 + Margine);
    else
        m_griglia->move(m_sfoglia->x() + m_sfoglia->width() + twip(100), m_sfoglia->y());
}

void TabelloneEvidenziato::sistemaTelaio(QMdiSubWindow *sub)
{
    adattaAllArea();
    FinestraFiglia::sistemaTelaio(sub);
}

void TabelloneEvidenziato::adattaAllArea()
{
    const QSize spazio = spazioDellArea();
    if (!spazio.isValid() || !m_griglia || !m_sfoglia || !Frame3)
        return;
    // Beside the frames, with narrower number columns where needed; else below them, the browsing frame
    // and the buttons on one row, the frame "Evidenzia " wide and low under it.
    const int accanto = spazio.width() - (m_sfoglia->x() + m_sfoglia->width() + twip(100));
    m_inStriscia = !m_griglia->adattaLarghezza(accanto);
    if (m_inStriscia) {
        int x = m_sfoglia->geometry().right() + 1 + 2 * Margine;
        for (QPushButton *b : m_pulsanti) {
            if (!b)
                continue;
            b->move(x, m_sfoglia->y() + (m_sfoglia->height() - b->height()) / 2);
            x += b->width() + Margine;
        }
        Frame3->move(0, m_sfoglia->geometry().bottom() + 1 + Margine);
        Frame3->disponiInRiga(spazio.width());
        m_griglia->adattaLarghezza(spazio.width());
    }
    AggiornaScreen();
    // The rows scroll inside the grid: it is no taller than the area shows.
    m_griglia->resize(m_griglia->width(), std::min(m_griglia->height(), spazio.height() - m_griglia->y() - Margine));
}

void TabelloneEvidenziato::eseguiPassi()
{
    if (Combo1->currentIndex() > 0) {
        setWindowTitle(QStringLiteral("Aggiornamento elementi"));
        Velemento();
    }
    if (Combo3->currentIndex() > 0) {
        setWindowTitle(QStringLiteral("Aggiornamento formazioni"));
        Vformazione();
    }
    if (Combo6->currentIndex() > 0) {
        PrelevaElementi();
        Vpersonali();
    }
    if (Check1->isChecked())
        Ultimi();
}

void TabelloneEvidenziato::ridisegna()
{
    if (!m_sospeso)
        mostraTabella();
}

void TabelloneEvidenziato::Velemento()
{
    evidenzia(mascheraElemento(Combo1->currentIndex()), Frame3->coloreEvidenza(0));
    ridisegna();
}

void TabelloneEvidenziato::Vformazione()
{
    evidenzia(mascheraVoceFormazione(Combo3->currentIndex()), Frame3->coloreEvidenza(2));
    ridisegna();
}

void TabelloneEvidenziato::PrelevaElementi() { TotaleElementi = PrendiSerieCorrente(Combo6->currentText()); }

void TabelloneEvidenziato::Vpersonali()
{
    evidenzia(mascheraSerieCorrente(TotaleElementi), Frame3->coloreEvidenza(3));
    ridisegna();
}

void TabelloneEvidenziato::CaricaPersonali() { Frame3->CaricaPersonali(); }

qint64 TabelloneEvidenziato::coloreEvidenza(int i) const { return Frame3->coloreEvidenza(i); }
