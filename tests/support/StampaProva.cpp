#include "StampaProva.h"
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <csignal>

QList<ElementoStampa> LavoroRegistrato::dellaPagina(int pagina) const
{
    QList<ElementoStampa> out;
    for (const auto &e : elementi)
        if (e.pagina == pagina)
            out << e;
    return out;
}

QStringList LavoroRegistrato::testiDellaPagina(int pagina) const
{
    QStringList out;
    for (const auto &e : elementi)
        if (e.pagina == pagina && e.tipo == ElementoStampa::Testo)
            out << e.testo;
    return out;
}

SuperficieRegistrata::SuperficieRegistrata(std::shared_ptr<LavoroRegistrato> l, int falliscoAlDisegno)
    : lavoro(std::move(l)), m_fallisco(falliscoAlDisegno)
{
}

bool SuperficieRegistrata::apriPagina(bool)
{
    ++lavoro->pagine;
    return true;
}

bool SuperficieRegistrata::registra(ElementoStampa e)
{
    if (m_fallisco >= 0 && m_disegni++ >= m_fallisco)
        return false;
    e.pagina = lavoro->pagine;
    lavoro->elementi << e;
    return true;
}

bool SuperficieRegistrata::disegnaPunto(double x, double y, int diametro)
{
    ElementoStampa e;
    e.tipo = ElementoStampa::Punto;
    e.x = x;
    e.y = y;
    e.diametro = diametro;
    return registra(e);
}

bool SuperficieRegistrata::disegnaLinea(double x1, double y1, double x2, double y2, int spessore)
{
    ElementoStampa e;
    e.tipo = ElementoStampa::Linea;
    e.x = x1;
    e.y = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.diametro = spessore;
    return registra(e);
}

bool SuperficieRegistrata::disegnaTesto(double x, double y, const QString &testo, const CarattereStampa &font)
{
    ElementoStampa e;
    e.tipo = ElementoStampa::Testo;
    e.x = x;
    e.y = y;
    e.testo = testo;
    e.font = font;
    return registra(e);
}

bool SuperficieRegistrata::chiudi()
{
    lavoro->finito = true;
    return true;
}

void SuperficieRegistrata::interrompi() { lavoro->annullato = true; }

std::unique_ptr<SuperficieStampa> StampaRegistrata::apri(const QString &documento)
{
    auto l = std::make_shared<LavoroRegistrato>();
    l->documento = documento;
    lavori << l;
    return std::make_unique<SuperficieRegistrata>(l, falliscoAlDisegno);
}

std::unique_ptr<SuperficieStampa> StampaPdf::apri(const QString &documento)
{
    const QString nome = QDir(cartella).filePath(QStringLiteral("lavoro%1.pdf").arg(file.size() + 1));
    file << nome;
    auto pdf = std::make_unique<QPdfWriter>(nome);
    PreparaPdf(*pdf, documento, dpi, PaginaA4(margini));
    return std::make_unique<SuperficiePittore>(std::move(pdf), dpi);
}

RisposteCups::Risposta CodeScritte::invia(const QString &coda, const QString &pdf, const QString &titolo,
                                         const AttesaConsegna &)
{
    inviati << coda + QStringLiteral(": ") + titolo;
    if (!rifiuto.isEmpty())
        return {rifiuto, servizioFermo};
    const QString copia = QDir(cartella).filePath(QStringLiteral("coda%1.pdf").arg(presi.size() + 1));
    QFile::copy(pdf, copia);
    presi << copia;
    return {};
}

DiscoPieno::DiscoPieno(qint64 byte)
{
    // The signal the kernel sends with the failure would end the process.
    m_segnale = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_prima);
    rlimit limite = m_prima;
    limite.rlim_cur = rlim_t(byte);
    ::setrlimit(RLIMIT_FSIZE, &limite);
}

DiscoPieno::~DiscoPieno()
{
    ::setrlimit(RLIMIT_FSIZE, &m_prima);
    std::signal(SIGXFSZ, m_segnale);
}
