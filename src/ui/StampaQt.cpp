#include "ui/StampaQt.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
#include "core/Loading.h"
#include "core/Stato.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <thread>
#ifdef Q_OS_LINUX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

StampaInCorso::StampaInCorso(std::function<void()> mostra)
{
    // Clears the stop request; a close asked during the print asks whether to stop it.
    Loading::apri(0)->impostaDomandaDiChiusura(QStringLiteral("Interrompere la stampa?"));
    interrompi = &App().InterrompiElaborazione;
    progresso = [](int raggiunta, int totale) {
        // A progress window closed by its stop button stays closed.
        if (Loading *l = Loading::corrente())
            l->impostaConteggio(raggiunta, totale);
    };
    eventi = [mostra = std::move(mostra)] {
        if (mostra)
            mostra();
        ElaborazioneInCorso::eventi();
    };
}

StampaInCorso::~StampaInCorso()
{
    Loading::chiudiSeAperto();
    App().InterrompiElaborazione = false;
}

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
// The regular files the program holds open for writing, by descriptor: each with its whole path as
// the system resolved it, and which file it is.
QHash<int, FileDiSpool::Voce> fileInScrittura()
{
    QHash<int, FileDiSpool::Voce> out;
#ifdef Q_OS_LINUX
    DIR *d = opendir("/proc/self/fd");
    if (!d)
        return out;
    const int proprio = dirfd(d);
    while (const dirent *e = readdir(d)) {
        char *fine = nullptr;
        const long fd = std::strtol(e->d_name, &fine, 10);
        if (fine == e->d_name || *fine || fd == proprio)
            continue;
        struct stat st;
        const int modo = fcntl(int(fd), F_GETFL);
        if (modo < 0 || (modo & O_ACCMODE) == O_RDONLY || fstat(int(fd), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        char percorso[4096];
        const ssize_t n = readlink((QByteArray("/proc/self/fd/") + e->d_name).constData(), percorso, sizeof percorso - 1);
        if (n > 0)
            out.insert(int(fd), {int(fd), QFile::decodeName(QByteArray(percorso, int(n))), quint64(st.st_dev), quint64(st.st_ino)});
    }
    closedir(d);
#endif
    return out;
}

// Where the print service writes a job's spool file: the temporary folder (TMPDIR, else /tmp), or /tmp
// when that one cannot be written; each resolved, since the folder may itself be a link.
QStringList cartelleDiSpool()
{
    QStringList out;
    for (const QString &c : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        const QString reale = QFileInfo(c).canonicalFilePath();
        if (!reale.isEmpty() && !out.contains(reale))
            out << reale;
    }
    return out;
}
} // namespace

void FileDiSpool::prima()
{
    m_gia = fileInScrittura();
    m_lavoro.clear();
}

void FileDiSpool::dopo()
{
    const QStringList cartelle = cartelleDiSpool();
    const QHash<int, Voce> ora = fileInScrittura();
    for (const Voce &v : ora) {
        const Voce g = m_gia.value(v.fd);
        const bool nuovo = g.percorso.isEmpty() || g.dispositivo != v.dispositivo || g.inode != v.inode;
        // Directly in the folder: a file of a subfolder is somebody else's.
        if (nuovo && cartelle.contains(QFileInfo(v.percorso).path()))
            m_lavoro << v;
    }
    m_gia.clear();
}

QStringList FileDiSpool::percorsi() const
{
    QStringList out;
    for (const Voce &v : m_lavoro)
        out << v.percorso;
    return out;
}

bool FileDiSpool::rimuovi()
{
    bool tolto = false;
#ifdef Q_OS_LINUX
    for (const Voce &v : std::as_const(m_lavoro)) {
        struct stat suFd, suNome;
        const QByteArray nome = QFile::encodeName(v.percorso);
        // Still the job's file under that name, and still held by the job: nothing else goes.
        if (fstat(v.fd, &suFd) != 0 || quint64(suFd.st_dev) != v.dispositivo || quint64(suFd.st_ino) != v.inode)
            continue;
        if (lstat(nome.constData(), &suNome) != 0 || !S_ISREG(suNome.st_mode) || suNome.st_dev != suFd.st_dev
            || suNome.st_ino != suFd.st_ino)
            continue;
        tolto = ::unlink(nome.constData()) == 0 || tolto;
    }
#endif
    m_lavoro.clear();
    return tolto;
}

namespace {

class SuperficieStampante : public SuperficiePittore
{
public:
    using SuperficiePittore::SuperficiePittore;

protected:
    bool apriPagina(bool prima) override
    {
        if (!prima)
            return SuperficiePittore::apriPagina(false);
        // The spool file of the system's print service, which the job writes until it ends.
        m_spool.prima();
        const bool ok = SuperficiePittore::apriPagina(true);
        m_spool.dopo();
        return ok;
    }
    bool annullaDispositivo() override
    {
        auto *p = static_cast<QPrinter *>(dispositivo());
        if (!p)
            return false;
        if (p->abort())
            return true;
        // Here the print service takes the job only once it is whole, as the painter ends it, and the
        // printer cannot abort: without its file the job sent at the end has nothing to print and the
        // service cancels it.
        return m_spool.rimuovi();
    }

private:
    FileDiSpool m_spool;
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
        if (m_rimozione.joinable())
            m_rimozione.join();
        else if (!m_messo)
            FileSicuro::rimuovi(m_temporaneo);
    }

protected:
    void interrompi() override
    {
        SuperficiePittore::interrompi();
        // The file system takes a while to free a file of a hundred megabytes: the pages of a stopped
        // job go while the windows answer again; the end of the job waits for them.
        m_rimozione = std::thread([t = m_temporaneo] { FileSicuro::rimuovi(t); });
    }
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
    std::thread m_rimozione;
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
    // The picker gives a name typed without ".pdf" its extension.
    const QString file = Dialoghi().salvaFile(TitoloSalvaPdf, proposto, FiltroPdf);
    if (file.isEmpty())
        return nullptr;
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
    return lavoroSuStampante(std::move(stampante));
}

std::unique_ptr<SuperficieStampa> lavoroSuStampante(std::unique_ptr<QPrinter> stampante)
{
    if (!stampante || !stampante->isValid())
        return std::make_unique<SuperficieStampante>(nullptr, 0);
    const int dpi = stampante->resolution();
    // A print to file goes as the PDF files do: the print engine empties the file it opens, so it writes
    // under a temporary name beside the chosen one, which the file takes when the job ends well.
    if (const QString file = stampante->outputFileName(); !file.isEmpty()) {
        const QString scelto = QFileInfo(file).absoluteFilePath();
        const QString temporaneo = FileSicuro::temporaneoDi(scelto);
        if (const QString e = FileSicuro::prepara(temporaneo, QByteArray()); !e.isEmpty()) {
            Avviso(QStringLiteral("Impossibile stampare nel file %1.\n").arg(QFileInfo(scelto).fileName()) + e,
                   IconaMessaggio::Errore);
            return nullptr;
        }
        stampante->setOutputFileName(temporaneo);
        return std::make_unique<SuperficieFilePdf>(std::move(stampante), dpi, temporaneo, scelto);
    }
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
