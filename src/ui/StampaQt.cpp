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
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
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

// One drawing for the job's thread, held by value (a print hands over millions): a dot, a line, a text,
// or a command of the job's own (its opening, end or cancel).
struct Disegno
{
    enum Tipo { Comando, Punto, Linea, Testo } tipo = Comando;
    std::function<bool()> comando;
    QLineF linea; // a dot's centre and a text's top left in p1()
    double raggio = 0;
    int spessore = 0;
    QString testo;
    CarattereStampa font;
};

// The thread of a print job: runs the drawings it is given, in order, and holds the one who gives them
// only while a few hundred wait.
class FiloDisegno
{
public:
    using Comando = std::function<bool()>;
    explicit FiloDisegno(std::function<bool(const Disegno &)> disegna) : m_disegna(std::move(disegna)) {}
    ~FiloDisegno() { termina(); }

    // False once a drawing has failed: the print need not go on.
    bool accoda(Disegno d)
    {
        std::unique_lock<std::mutex> l(m_m);
        if (!m_filo.joinable())
            m_filo = std::thread([this] { corri(); });
        m_spazio.wait(l, [this] { return m_coda.size() < InAttesa; });
        m_coda.push_back(std::move(d));
        m_lavoro.notify_one();
        return !m_errore;
    }
    bool accoda(Comando c)
    {
        Disegno d;
        d.comando = std::move(c);
        return accoda(std::move(d));
    }
    bool avviato()
    {
        const std::lock_guard<std::mutex> g(m_m);
        return m_filo.joinable();
    }
    // Drops what has yet to begin.
    void scarta()
    {
        const std::lock_guard<std::mutex> g(m_m);
        m_coda.clear();
        m_spazio.notify_all();
    }
    // Until everything given has been done. `attesa`, when set, runs at once (the windows show where
    // the job has got to) and then about every 10 ms. False once a drawing has failed.
    bool attendi(const std::function<void()> &attesa)
    {
        const auto fatto = [this] { return m_coda.empty() && !m_occupato; };
        if (!attesa) {
            std::unique_lock<std::mutex> l(m_m);
            m_fatto.wait(l, fatto);
            return !m_errore;
        }
        attesa();
        std::unique_lock<std::mutex> l(m_m);
        while (!m_fatto.wait_for(l, std::chrono::milliseconds(10), fatto)) {
            l.unlock();
            attesa();
            l.lock();
        }
        return !m_errore;
    }
    void termina()
    {
        {
            const std::lock_guard<std::mutex> g(m_m);
            m_fine = true;
            m_lavoro.notify_one();
        }
        if (m_filo.joinable())
            m_filo.join();
    }

private:
    static constexpr size_t InAttesa = 512, Presi = 64;

    void corri()
    {
        std::vector<Disegno> presi;
        std::unique_lock<std::mutex> l(m_m);
        for (;;) {
            m_lavoro.wait(l, [this] { return !m_coda.empty() || m_fine; });
            if (m_coda.empty())
                return;
            const size_t n = std::min(Presi, m_coda.size());
            presi.assign(std::make_move_iterator(m_coda.begin()), std::make_move_iterator(m_coda.begin() + n));
            m_coda.erase(m_coda.begin(), m_coda.begin() + n);
            m_occupato = true;
            m_spazio.notify_one();
            l.unlock();
            bool ok = true;
            for (const Disegno &d : presi)
                ok = (d.tipo == Disegno::Comando ? d.comando() : m_disegna(d)) && ok;
            presi.clear();
            l.lock();
            m_errore = m_errore || !ok;
            m_occupato = false;
            if (m_coda.empty())
                m_fatto.notify_all();
        }
    }

    std::mutex m_m;
    std::condition_variable m_lavoro, m_spazio, m_fatto;
    std::function<bool(const Disegno &)> m_disegna;
    std::deque<Disegno> m_coda;
    bool m_occupato = false, m_errore = false, m_fine = false;
    std::thread m_filo;
};

namespace {
// Stands for the device where lines are measured: its resolution, nothing drawn on it.
class RisoluzioneDi : public QPaintDevice
{
public:
    explicit RisoluzioneDi(const QPaintDevice *d)
        : m_x(d ? d->logicalDpiX() : 600), m_y(d ? d->logicalDpiY() : 600), m_fx(d ? d->physicalDpiX() : 600),
          m_fy(d ? d->physicalDpiY() : 600), m_larghezza(d ? d->width() : 0), m_altezza(d ? d->height() : 0)
    {
    }
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_larghezza;
        case PdmHeight: return m_altezza;
        case PdmDpiX: return m_x;
        case PdmDpiY: return m_y;
        case PdmPhysicalDpiX: return m_fx;
        case PdmPhysicalDpiY: return m_fy;
        default: return QPaintDevice::metric(m);
        }
    }

private:
    int m_x, m_y, m_fx, m_fy, m_larghezza, m_altezza;
};

// The waits of a job let the events of a run go on; outside a run (a single slip) they hold the thread.
std::function<void()> attesaDellaCorsa()
{
    if (!ElaborazioneInCorso::attiva() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return {};
    return [] { ElaborazioneInCorso::eventi(); };
}
} // namespace

SuperficiePittore::SuperficiePittore(std::unique_ptr<QPagedPaintDevice> d, int dpi)
    : m_dispositivo(std::move(d)), m_misura(std::make_unique<RisoluzioneDi>(m_dispositivo.get())),
      m_filo(std::make_unique<FiloDisegno>([this](const Disegno &d) { return disegnaSulFilo(d); })),
      m_dpi(dpi > 0 ? dpi : 600)
{
    if (m_dispositivo) {
        m_larghezza = m_dispositivo->width() * 1440.0 / m_dpi;
        m_altezza = m_dispositivo->height() * 1440.0 / m_dpi;
    }
}

SuperficiePittore::~SuperficiePittore() { fermaFilo(); }

void SuperficiePittore::fermaFilo()
{
    if (!m_filo || !m_filo->avviato()) {
        m_filo.reset();
        return;
    }
    m_filo->accoda([this] {
        if (m_pittore && m_pittore->isActive())
            m_pittore->end();
        m_pittore.reset();
        return true;
    });
    m_filo->attendi({});
    m_filo.reset();
}

double SuperficiePittore::larghezzaStampabile() const { return m_larghezza; }

double SuperficiePittore::altezzaStampabile() const { return m_altezza; }

bool SuperficiePittore::attendi() { return m_filo->attendi(attesaDellaCorsa()); }

bool SuperficiePittore::apriPagina(bool prima)
{
    if (!m_dispositivo)
        return false;
    if (prima) {
        bool aperto = false;
        m_filo->accoda([this, &aperto] {
            m_pittore = std::make_unique<QPainter>();
            aperto = m_pittore->begin(m_dispositivo.get());
            if (aperto)
                m_pittore->setRenderHint(QPainter::Antialiasing);
            return aperto;
        });
        // Opening is short, and the print goes on only once it knows.
        return m_filo->attendi({}) && aperto;
    }
    return m_filo->accoda([this] { return m_pittore && m_pittore->isActive() && m_dispositivo->newPage(); });
}

bool SuperficiePittore::disegnaPunto(double x, double y, int diametro)
{
    Disegno d;
    d.tipo = Disegno::Punto;
    d.linea.setP1(QPointF(px(x), px(y)));
    d.raggio = DiametroSulDispositivo(diametro, m_dpi) / 2.0;
    return m_filo->accoda(std::move(d));
}

bool SuperficiePittore::disegnaLinea(double x1, double y1, double x2, double y2, int spessore)
{
    Disegno d;
    d.tipo = Disegno::Linea;
    d.linea = QLineF(px(x1), px(y1), px(x2), px(y2));
    d.spessore = spessore;
    return m_filo->accoda(std::move(d));
}

static bool stessoCarattere(const CarattereStampa &a, const CarattereStampa &b)
{
    return a.nome == b.nome && a.grassetto == b.grassetto && a.punti == b.punti;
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
    Disegno d;
    d.tipo = Disegno::Testo;
    d.linea.setP1(QPointF(px(x), px(y)));
    d.testo = testo;
    d.font = font;
    return m_filo->accoda(std::move(d));
}

bool SuperficiePittore::disegnaSulFilo(const Disegno &d)
{
    if (!m_pittore || !m_pittore->isActive())
        return false;
    switch (d.tipo) {
    case Disegno::Punto:
        m_pittore->setPen(Qt::NoPen);
        m_pittore->setBrush(Qt::black);
        m_pittore->drawEllipse(d.linea.p1(), d.raggio, d.raggio);
        return true;
    case Disegno::Linea:
        m_pittore->setPen(QPen(Qt::black, d.spessore));
        m_pittore->drawLine(d.linea);
        return true;
    case Disegno::Testo:
        if (!m_carattereFilo || !stessoCarattere(*m_carattereFilo, d.font)) {
            m_fontFilo = fontDi(d.font);
            m_ascesaFilo = QFontMetricsF(m_fontFilo, m_dispositivo.get()).ascent();
            m_carattereFilo = d.font;
        }
        m_pittore->setFont(m_fontFilo);
        m_pittore->setPen(Qt::black);
        m_pittore->drawText(d.linea.p1() + QPointF(0, m_ascesaFilo), d.testo);
        return true;
    case Disegno::Comando:
        break;
    }
    return false;
}

double SuperficiePittore::altezzaRiga(const CarattereStampa &font) const
{
    if (!m_dispositivo)
        return font.punti * 24;
    if (!m_ultimaRiga || !stessoCarattere(m_ultimaRiga->first, font)) {
        const QFontMetricsF fm(fontDi(font), m_misura.get());
        m_ultimaRiga.emplace(font, fm.height() * 1440.0 / m_dpi);
    }
    return m_ultimaRiga->second;
}

bool SuperficiePittore::chiudi()
{
    // A drawing that failed is known once the thread has caught up: such a job is cancelled, never sent.
    if (!attendi()) {
        interrompi();
        return false;
    }
    bool chiuso = false;
    m_filo->accoda([this, &chiuso] {
        chiuso = m_pittore && m_pittore->end();
        m_pittore.reset();
        return chiuso;
    });
    return attendi() && chiuso;
}

void SuperficiePittore::interrompi()
{
    // What has yet to be drawn is of no use any more.
    m_filo->scarta();
    m_filo->accoda([this] {
        annullaDispositivo();
        if (m_pittore && m_pittore->isActive())
            m_pittore->end();
        m_pittore.reset();
        dopoAnnullamento();
        return true;
    });
    attendi();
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
        fermaFilo();
        // A job that never ended leaves nothing behind, and an older file of that name as it was.
        if (!m_messo)
            FileSicuro::rimuovi(m_temporaneo);
    }

protected:
    // The file system takes a while to free a file of a hundred megabytes: on the job's thread.
    void dopoAnnullamento() override { FileSicuro::rimuovi(m_temporaneo); }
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
    // The picker gives a name typed without ".pdf" its extension.
    const QString file = Dialoghi().salvaFile(TitoloSalvaPdf, proposto, FiltroPdf);
    if (file.isEmpty())
        return nullptr;
    const QString nome = QFileInfo(file).fileName();
    if (FileSicuro::esiste(file)
        && !Chiedi(QStringLiteral("Il file %1 esiste già.\nSostituirlo?").arg(nome), Risposta::No))
        return nullptr;
    // The folder must take the file before any page is drawn: a refusal is told now, with its cause, of
    // the file and the folder the user chose.
    const QString temporaneo = FileSicuro::temporaneoDi(file);
    if (const QString e = FileSicuro::prepara(temporaneo, QByteArray(), file); !e.isEmpty()) {
        Avviso(e, IconaMessaggio::Errore);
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
        if (const QString e = FileSicuro::prepara(temporaneo, QByteArray(), scelto); !e.isEmpty()) {
            Avviso(e, IconaMessaggio::Errore);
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
