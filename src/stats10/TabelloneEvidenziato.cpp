#include "stats10/TabelloneEvidenziato.h"
#include "core/MenuExtended.h"
#include "core/Principale.h"
#include "core/Twip.h"
#include "stats10/Evidenziazione.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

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

void TabelloneEvidenziato::affianca(QGroupBox *sfoglia, QWidget *griglia)
{
    m_sfoglia = sfoglia;
    m_griglia = griglia;
}

void TabelloneEvidenziato::AggiornaScreen()
{
    if (m_griglia && m_sfoglia)
        m_griglia->move(m_sfoglia->x() + m_sfoglia->width() + twip(100), m_sfoglia->y());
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
