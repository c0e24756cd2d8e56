#include "ui/Stampante.h"
#include <QLocale>
#include <QStringList>

bool CorsaStampa::a(int n)
{
    if (n != m_raggiunta || !m_avviata) {
        m_raggiunta = n;
        if (progresso)
            progresso(m_raggiunta, m_totale);
    }
    const auto fermata = [this] { return m_interrotta = m_interrotta || (interrompi && *interrompi); };
    if (fermata())
        return false;
    const auto ora = std::chrono::steady_clock::now();
    if (m_avviata && ora - m_ultimiEventi < std::chrono::milliseconds(intervalloMs))
        return true;
    m_avviata = true;
    if (eventi)
        eventi();
    m_ultimiEventi = std::chrono::steady_clock::now();
    return !fermata();
}

QString StampaInterrotta(const QString &cosa, int raggiunta, int totale)
{
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return QStringLiteral("Stampa interrotta alla %1 %2 di %3.").arg(cosa, italiano.toString(raggiunta), italiano.toString(totale));
}

bool SuperficieStampa::esito(bool riuscito)
{
    if (!riuscito)
        m_errore = true;
    return riuscito;
}

bool SuperficieStampa::pagina()
{
    if (m_errore || m_chiuso)
        return false;
    if (m_iniziata)
        return true;
    if (!esito(apriPagina(m_pagine == 0)))
        return false;
    ++m_pagine;
    m_iniziata = true;
    return true;
}

double DiametroSulDispositivo(int diametro, int dpi)
{
    return double(diametro) * (dpi > 0 ? dpi : DpiDeiPunti) / DpiDeiPunti;
}

bool SuperficieStampa::punto(double x, double y, int diametro)
{
    return pagina() && esito(disegnaPunto(x, y, diametro));
}

bool SuperficieStampa::linea(double x1, double y1, double x2, double y2, int spessore)
{
    return pagina() && esito(disegnaLinea(x1, y1, x2, y2, spessore));
}

bool SuperficieStampa::stampaRiga(const QString &testo)
{
    if (m_errore || m_chiuso)
        return false;
    QStringView resto(testo);
    do {
        const qsizetype n = pezzoCheEntra(resto, larghezzaStampabile() - CurrentX);
        if (n == testo.size()) // the whole line fits, as nearly always: no copy
            return stampaPezzo(testo);
        if (!stampaPezzo(resto.left(n).toString()))
            return false;
        resto = resto.mid(n);
    } while (!resto.isEmpty());
    return true;
}

qsizetype SuperficieStampa::pezzoCheEntra(QStringView testo, double larghezza) const
{
    const qsizetype tutto = testo.size();
    // A listing prints millions of short lines: those are known to fit without measuring them.
    if (tutto * larghezzaCarattere(Font) <= larghezza || larghezzaTesto(testo.toString(), Font) <= larghezza)
        return tutto;
    // The longest start that fits, of one character at least.
    qsizetype dentro = 1, fuori = tutto;
    while (fuori - dentro > 1) {
        const qsizetype m = dentro + (fuori - dentro) / 2;
        (larghezzaTesto(testo.left(m).toString(), Font) <= larghezza ? dentro : fuori) = m;
    }
    if (dentro < tutto && testo[dentro].isLowSurrogate() && dentro > 1)
        --dentro;
    for (qsizetype i = dentro; i > 1; --i)
        if (testo[i - 1] == QLatin1Char(' ') || testo[i - 1] == QLatin1Char('-'))
            return i;
    return dentro;
}

bool SuperficieStampa::stampaPezzo(const QString &testo)
{
    if (!testo.isEmpty() && m_iniziata && CurrentY > 0 && !rigaEntra())
        nuovaPagina();
    if (!testo.isEmpty() && !(pagina() && esito(disegnaTesto(CurrentX, CurrentY, testo, Font))))
        return false;
    CurrentX = 0;
    CurrentY += altezzaRiga(Font);
    return true;
}

QString SuperficieStampa::messaggioErrore(const QString &problemi) const
{
    const Causa c = causa();
    if (c.testo.isEmpty())
        return problemi;
    return c.daSola ? c.testo : problemi + QStringLiteral("\n\n") + c.testo;
}

void SuperficieStampa::nuovaPagina()
{
    m_iniziata = false;
    CurrentX = 0;
    CurrentY = 0;
}

bool SuperficieStampa::fine()
{
    if (m_errore || m_chiuso)
        return false;
    // A job that drew nothing still ends with its one page (an empty slip prints as the blank slip it
    // is), so that no print ends in nothing; a printer that cannot give it says so here.
    if (m_pagine == 0 && !pagina())
        return false;
    m_chiuso = true;
    return esito(chiudi());
}

void SuperficieStampa::annulla()
{
    if (m_chiuso)
        return;
    m_chiuso = true;
    interrompi();
}
