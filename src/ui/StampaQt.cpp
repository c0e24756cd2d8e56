#include "ui/StampaQt.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

SuperficiePittore::SuperficiePittore(std::unique_ptr<QPagedPaintDevice> d, int dpi)
    : m_dispositivo(std::move(d)), m_dpi(dpi > 0 ? dpi : 600)
{
}

SuperficiePittore::~SuperficiePittore()
{
    if (m_pittore && m_pittore->isActive())
        m_pittore->end();
}

double SuperficiePittore::larghezzaStampabile() const
{
    if (!m_dispositivo)
        return 0;
    return m_dispositivo->width() * 1440.0 / m_dpi;
}

double SuperficiePittore::altezzaStampabile() const
{
    if (!m_dispositivo)
        return 0;
    return m_dispositivo->height() * 1440.0 / m_dpi;
}

bool SuperficiePittore::apriPagina(bool prima)
{
    if (!m_dispositivo)
        return false;
    if (prima) {
        m_pittore = std::make_unique<QPainter>();
        if (!m_pittore->begin(m_dispositivo.get()))
            return false;
        m_pittore->setRenderHint(QPainter::Antialiasing);
        return true;
    }
    return m_pittore && m_pittore->isActive() && m_dispositivo->newPage();
}

bool SuperficiePittore::disegnaPunto(double x, double y, int diametro)
{
    if (!m_pittore || !m_pittore->isActive())
        return false;
    const double r = DiametroSulDispositivo(diametro, m_dpi) / 2.0;
    m_pittore->setPen(Qt::NoPen);
    m_pittore->setBrush(Qt::black);
    m_pittore->drawEllipse(QPointF(px(x), px(y)), r, r);
    return true;
}

bool SuperficiePittore::disegnaLinea(double x1, double y1, double x2, double y2, int spessore)
{
    if (!m_pittore || !m_pittore->isActive())
        return false;
    m_pittore->setPen(QPen(Qt::black, spessore));
    m_pittore->drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
    return true;
}

static QFont fontDi(const CarattereStampa &c)
{
    QFont f;
    if (!c.nome.isEmpty())
        f.setFamily(c.nome);
    f.setPointSizeF(c.punti > 0 ? c.punti : 10);
    f.setBold(c.grassetto);
    return f;
}

bool SuperficiePittore::disegnaTesto(double x, double y, const QString &testo, const CarattereStampa &font)
{
    if (!m_pittore || !m_pittore->isActive())
        return false;
    const QFont f = fontDi(font);
    m_pittore->setFont(f);
    m_pittore->setPen(Qt::black);
    const QFontMetricsF fm(f, m_dispositivo.get());
    m_pittore->drawText(QPointF(px(x), px(y) + fm.ascent()), testo);
    return true;
}

double SuperficiePittore::altezzaRiga(const CarattereStampa &font) const
{
    if (!m_dispositivo)
        return font.punti * 24;
    const QFontMetricsF fm(fontDi(font), m_dispositivo.get());
    return fm.height() * 1440.0 / m_dpi;
}

bool SuperficiePittore::chiudi()
{
    return m_pittore && m_pittore->end();
}

void SuperficiePittore::interrompi()
{
    annullaDispositivo();
    if (m_pittore && m_pittore->isActive())
        m_pittore->end();
}

namespace {
class SuperficieStampante : public SuperficiePittore
{
public:
    using SuperficiePittore::SuperficiePittore;

protected:
    bool annullaDispositivo() override
    {
        auto *p = static_cast<QPrinter *>(dispositivo());
        return p && p->abort();
    }
};

// Pages for a PDF file the user named: written under a temporary name, put in place when the job ends.
class SuperficieFilePdf : public SuperficiePittore
{
public:
    SuperficieFilePdf(std::unique_ptr<QPagedPaintDevice> d, int dpi, QString temporaneo, QString file)
        : SuperficiePittore(std::move(d), dpi), m_temporaneo(std::move(temporaneo)), m_file(std::move(file))
    {
    }
    ~SuperficieFilePdf() override
    {
        // A job that never ended leaves nothing behind, and an older file of that name as it was.
        if (!m_messo)
            FileSicuro::rimuovi(m_temporaneo);
    }

protected:
    bool chiudi() override
    {
        if (!SuperficiePittore::chiudi())
            return false;
        if (const QString e = FileSicuro::metti(m_temporaneo, m_file); !e.isEmpty()) {
            Avviso(e, IconaMessaggio::Errore);
            return false;
        }
        m_messo = true;
        return true;
    }

private:
    QString m_temporaneo, m_file;
    bool m_messo = false;
};

std::unique_ptr<QPdfWriter> scrittorePdf(const QString &file, const QString &documento, int dpi, const QMarginsF &margini)
{
    auto pdf = std::make_unique<QPdfWriter>(file);
    pdf->setTitle(documento);
    pdf->setCreator(QCoreApplication::applicationName());
    pdf->setResolution(dpi);
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margini, QPageLayout::Millimeter));
    return pdf;
}

ServizioStampa *s_stampa = nullptr;
} // namespace

std::unique_ptr<SuperficieStampa> apriInPdf(const QString &documento)
{
    if (!Chiedi(NessunaStampante, Risposta::Si))
        return nullptr;
    const QString proposto = QDir(App().cartellaProgramma).filePath(documento + QStringLiteral(".pdf"));
    QString file = Dialoghi().salvaFile(TitoloSalvaPdf, proposto, FiltroPdf);
    if (file.isEmpty())
        return nullptr;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    const QString nome = QFileInfo(file).fileName();
    if (FileSicuro::esiste(file)
        && !Chiedi(QStringLiteral("Il file %1 esiste già.\nSostituirlo?").arg(nome), Risposta::No))
        return nullptr;
    // The folder must take the file before any page is drawn: a refusal is told now, with its cause.
    const QString temporaneo = FileSicuro::temporaneoDi(file);
    if (const QString e = FileSicuro::prepara(temporaneo, QByteArray()); !e.isEmpty()) {
        Avviso(QStringLiteral("Impossibile salvare le pagine nel file %1.\n").arg(nome) + e, IconaMessaggio::Errore);
        return nullptr;
    }
    // A4 with the few millimetres a printer leaves blank at its edges, at a printer's resolution.
    constexpr int dpi = 600;
    return std::make_unique<SuperficieFilePdf>(scrittorePdf(temporaneo, documento, dpi, QMarginsF(5, 5, 5, 5)), dpi,
                                               temporaneo, file);
}

std::unique_ptr<SuperficieStampa> StampanteSistema::apri(const QString &documento, bool conDialogo)
{
    const bool presente = stampantePresente ? stampantePresente() : !QPrinterInfo::availablePrinterNames().isEmpty();
    if (!presente)
        return apriInPdf(documento);
    auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    stampante->setDocName(documento);
    if (conDialogo) {
        QPrintDialog dialogo(stampante.get());
        if (dialogo.exec() != QDialog::Accepted)
            return nullptr;
    }
    if (!stampante->isValid())
        return std::make_unique<SuperficieStampante>(nullptr, 0);
    const int dpi = stampante->resolution();
    return std::make_unique<SuperficieStampante>(std::move(stampante), dpi);
}

std::unique_ptr<SuperficieStampa> StampaPdf::apri(const QString &documento, bool)
{
    const QString nome = QDir(cartella).filePath(QStringLiteral("lavoro%1.pdf").arg(file.size() + 1));
    file << nome;
    return std::make_unique<SuperficiePittore>(scrittorePdf(nome, documento, dpi, margini), dpi);
}

ServizioStampa &Stampante()
{
    static StampanteSistema sistema;
    return s_stampa ? *s_stampa : sistema;
}

void impostaStampante(ServizioStampa *servizio) { s_stampa = servizio; }
