#include "ui/StampaQt.h"
#include "core/CausaErrore.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
#include "core/Loading.h"
#include "core/Stato.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <cerrno>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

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

QMarginsF marginiSullaCarta(const QMarginsF &minimi)
{
    return QMarginsF(qMax(MargineCarta, minimi.left()), qMax(MargineCarta, minimi.top()), qMax(MargineCarta, minimi.right()),
                     qMax(MargineCarta, minimi.bottom()));
}

// A font as the lines are measured here: the height of a line, and the widths.
struct SuperficiePittore::Misura
{
    CarattereStampa font;
    QFontMetricsF metrica;
    double altezza = 0, carattere = 0; // twips
};

SuperficiePittore::SuperficiePittore(std::unique_ptr<QPagedPaintDevice> d, int dpi,
                                     std::unique_ptr<FileInScrittura> file)
    : m_file(std::move(file)), m_dispositivo(std::move(d)), m_misura(std::make_unique<RisoluzioneDi>(m_dispositivo.get())),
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

SuperficieStampa::Causa SuperficiePittore::causa() const
{
    if (m_file && m_file->fallito())
        return {m_file->errore(), true, {}, {}};
    return {};
}

double SuperficiePittore::larghezzaStampabile() const { return m_larghezza; }

double SuperficiePittore::altezzaStampabile() const { return m_altezza; }

bool SuperficiePittore::attendi()
{
    const std::function<void()> eventi = attesaDellaCorsa();
    if (!eventi)
        return m_filo->attendi({});
    return m_filo->attendi([this, &eventi] {
        eventi();
        inAttesa();
    });
}

bool SuperficiePittore::apriPagina(bool prima)
{
    if (!m_dispositivo)
        return false;
    if (prima) {
        bool aperto = false;
        m_filo->accoda([this, &aperto] {
            m_pittore = std::make_unique<QPainter>();
            aperto = m_pittore->begin(m_dispositivo.get()) && !(m_file && m_file->fallito());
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
    // A file that could not take what was written: nothing more is drawn for it.
    if (!m_pittore || !m_pittore->isActive() || (m_file && m_file->fallito()))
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

const SuperficiePittore::Misura &SuperficiePittore::misura(const CarattereStampa &font) const
{
    if (!m_ultimaMisura || !stessoCarattere(m_ultimaMisura->font, font)) {
        const QFontMetricsF fm(fontDi(font), m_misura.get());
        m_ultimaMisura.reset(new Misura{font, fm, fm.height() * 1440.0 / m_dpi, fm.maxWidth() * 1440.0 / m_dpi});
    }
    return *m_ultimaMisura;
}

double SuperficiePittore::altezzaRiga(const CarattereStampa &font) const
{
    return m_dispositivo ? misura(font).altezza : font.punti * 24;
}

double SuperficiePittore::larghezzaTesto(const QString &testo, const CarattereStampa &font) const
{
    return m_dispositivo ? misura(font).metrica.horizontalAdvance(testo) * 1440.0 / m_dpi : 0;
}

double SuperficiePittore::larghezzaCarattere(const CarattereStampa &font) const
{
    return m_dispositivo ? misura(font).carattere : 0;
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
        // The file whole on the disk, or gone (with the cause of its failure, when it had one).
        if (m_file) {
            if (chiuso)
                chiuso = m_file->chiudi().isEmpty();
            else
                m_file->scarta();
        }
        chiuso = chiuso && consegna();
        return chiuso;
    });
    return attendi() && chiuso;
}

void SuperficiePittore::interrompi()
{
    // What has yet to be drawn is of no use any more.
    m_filo->scarta();
    m_filo->accoda([this] {
        if (m_pittore && m_pittore->isActive())
            m_pittore->end();
        m_pittore.reset();
        // The file system takes a while to free a file of a hundred megabytes: here on the job's thread.
        if (m_file)
            m_file->scarta();
        return true;
    });
    attendi();
}

namespace {

// Pages for a PDF file the user named: written under a temporary name, put in place when the job ends.
class SuperficieFilePdf : public SuperficiePittore
{
public:
    SuperficieFilePdf(std::unique_ptr<FileInScrittura> f, std::unique_ptr<QPagedPaintDevice> d, int dpi,
                      QString scelto)
        : SuperficiePittore(std::move(d), dpi, std::move(f)), m_scelto(std::move(scelto))
    {
    }
    ~SuperficieFilePdf() override { fermaFilo(); } // a file never ended goes with the job
    Causa causa() const override { return m_errore.isEmpty() ? SuperficiePittore::causa() : Causa{m_errore, true, {}, {}}; }

protected:
    bool consegna() override
    {
        const QString temporaneo = file()->percorsoTemporaneo();
        m_errore = FileSicuro::metti(temporaneo, m_scelto);
        if (m_errore.isEmpty())
            return true;
        // An earlier file of that name stays as it was, and nothing is left beside it.
        FileSicuro::rimuovi(temporaneo);
        return false;
    }

private:
    QString m_scelto, m_errore;
};

// Pages for a print queue: a PDF file in the temporary folder, handed to the queue when the job ends.
class SuperficieCoda : public SuperficiePittore
{
public:
    SuperficieCoda(std::unique_ptr<FileInScrittura> f, std::unique_ptr<QPagedPaintDevice> d, int dpi,
                   CodeStampa &code, QString coda, QString titolo, std::chrono::milliseconds attesa)
        : SuperficiePittore(std::move(d), dpi, std::move(f)), m_code(code), m_coda(std::move(coda)),
          m_titolo(std::move(titolo)), m_attesa(attesa)
    {
    }
    ~SuperficieCoda() override
    {
        fermaFilo();
        if (!m_pagine.isEmpty())
            FileSicuro::rimuovi(m_pagine);
    }
    Causa causa() const override
    {
        if (file()->fallito())
            return {PagineNonPreparate(file()->codice()), true, {}, {}};
        return {m_rifiuto, false, m_pagine, m_titolo, m_taciuta};
    }

protected:
    bool consegna() override
    {
        const QString spool = file()->percorsoTemporaneo();
        const RisposteCups::Risposta r = m_code.invia(m_coda, spool, m_titolo, {m_attesa, &m_fermata});
        m_rifiuto = r.testo;
        m_taciuta = r.fermata;
        // The queue keeps a copy of what it took; pages the stopped service never took stay for the user.
        if (r.servizioFermo && !r.testo.isEmpty())
            m_pagine = spool;
        else
            FileSicuro::rimuovi(spool);
        return m_rifiuto.isEmpty() && !m_taciuta;
    }
    // The stop button ends a hand-over that waits for the service.
    void inAttesa() override
    {
        if (App().InterrompiElaborazione)
            m_fermata = true;
    }

private:
    CodeStampa &m_code;
    QString m_coda, m_titolo, m_rifiuto, m_pagine;
    std::chrono::milliseconds m_attesa;
    std::atomic<bool> m_fermata{false};
    bool m_taciuta = false; // stopped before anything was sent
};

std::unique_ptr<QPdfWriter> scrittorePdf(QIODevice *file, const QString &documento, int dpi, const QPageLayout &pagina)
{
    auto pdf = std::make_unique<QPdfWriter>(file);
    PreparaPdf(*pdf, documento, dpi, pagina);
    return pdf;
}

// A PDF file the user named, written through `file` under a temporary name beside it.
std::unique_ptr<SuperficieStampa> lavoroSuFile(const QString &scelto, const QString &documento, int dpi,
                                               const QPageLayout &pagina)
{
    auto f = std::make_unique<FileInScrittura>();
    // The folder must take the file before any page is drawn: a refusal is told now, with its cause, of
    // the file and the folder the user chose.
    if (const QString e = f->apri(FileSicuro::temporaneoNascosto(scelto), scelto); !e.isEmpty()) {
        Avviso(e, IconaMessaggio::Errore);
        return nullptr;
    }
    auto pdf = scrittorePdf(f.get(), documento, dpi, pagina);
    return std::make_unique<SuperficieFilePdf>(std::move(f), std::move(pdf), dpi, scelto);
}

ServizioStampa *s_stampa = nullptr;

// The temporary folder. Qt gives none for a TMPDIR that is not there: the pages would go to the working
// folder; they go to that TMPDIR instead, and its failure is told of it.
QString cartellaTemporanea()
{
    const QString t = QDir::tempPath();
    return t.isEmpty() ? QDir::cleanPath(QDir().absoluteFilePath(qEnvironmentVariable("TMPDIR"))) : t;
}
} // namespace

QString PagineNonPreparate(int codice)
{
    const QString cartella = QDir::toNativeSeparators(cartellaTemporanea());
    return QStringLiteral("Impossibile preparare le pagine da stampare nella cartella temporanea %1: %2. %3")
        .arg(cartella, CausaErrore(codice), RimedioStampa(codice, cartella));
}

QString NessunaPredefinita(const QStringList &stampanti)
{
    return QStringLiteral("Nessuna delle stampanti installate (%1) è impostata come predefinita: non è stato stampato "
                          "nulla.\nImpostare la stampante predefinita nelle impostazioni delle stampanti del sistema (o "
                          "con il comando \"lpoptions -d\" seguito dal nome della stampante), poi ripetere la stampa.")
        .arg(stampanti.join(QStringLiteral(", ")));
}

void PreparaPdf(QPdfWriter &pdf, const QString &documento, int dpi, const QPageLayout &pagina)
{
    pdf.setTitle(documento);
    pdf.setCreator(QCoreApplication::applicationName());
    pdf.setResolution(dpi);
    pdf.setPageLayout(pagina);
}

QPageLayout PaginaA4(const QMarginsF &margini)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margini, QPageLayout::Millimeter);
}

namespace {
// The question `domanda`, then the name of the PDF file for the pages of `documento`, refused at once
// when it is a folder or too long for its disk, then whether to replace a file of that name. Empty when
// the user declines or cancels, or was told why not.
QString pdfScelto(const QString &documento, const QString &domanda)
{
    if (!Chiedi(domanda, Risposta::Si))
        return {};
    const QString proposto = QDir(App().cartellaProgramma).filePath(documento + QStringLiteral(".pdf"));
    // The picker gives a name typed without ".pdf" its extension.
    const QString file = Dialoghi().salvaFile(TitoloSalvaPdf, proposto, FiltroPdf);
    if (file.isEmpty())
        return {};
    // A folder is not replaced, nor is a name written that its disk cannot hold: told before anything is asked.
    if (const QString e = rifiutoNome(file); !e.isEmpty()) {
        Avviso(e, IconaMessaggio::Errore);
        return {};
    }
    const QString nome = QFileInfo(file).fileName();
    if (FileSicuro::esiste(file)
        && !Chiedi(QStringLiteral("Il file %1 esiste già.\nSostituirlo?").arg(nome), Risposta::No))
        return {};
    return file;
}

// Copies the pages of a job, whole in `pagine`, to the file the user chose, as every PDF file the user
// names is written: under a temporary name beside it, which takes its name once all of it is on the disk.
QString salvaPagine(const QString &pagine, const QString &scelto)
{
    FileInScrittura f;
    if (const QString e = f.apri(FileSicuro::temporaneoNascosto(scelto), scelto); !e.isEmpty())
        return e;
    QFile da(pagine);
    if (!da.open(QIODevice::ReadOnly)) {
        f.scarta();
        return PagineNonPreparate(ENOENT);
    }
    while (!da.atEnd() && !f.fallito()) {
        const QByteArray blocco = da.read(1 << 20);
        if (blocco.isEmpty()) {
            f.scarta();
            return PagineNonPreparate(EIO);
        }
        f.write(blocco);
    }
    if (const QString e = f.chiudi(); !e.isEmpty())
        return e;
    if (const QString e = FileSicuro::metti(f.percorsoTemporaneo(), scelto); !e.isEmpty()) {
        FileSicuro::rimuovi(f.percorsoTemporaneo());
        return e;
    }
    return {};
}
} // namespace

std::unique_ptr<SuperficieStampa> apriInPdf(const QString &documento, const QString &domanda)
{
    const QString file = pdfScelto(documento, domanda);
    if (file.isEmpty())
        return nullptr;
    // A4 at a printer's resolution, from the corner of every page.
    constexpr int dpi = 600;
    return lavoroSuFile(file, documento, dpi, PaginaA4(marginiSullaCarta({})));
}

void AvvisaStampaFallita(const SuperficieStampa &lavoro, const QString &problemi)
{
    const SuperficieStampa::Causa c = lavoro.causa();
    if (c.fermata)
        return;
    if (c.pagine.isEmpty()) {
        Avviso(lavoro.messaggioErrore(problemi), IconaMessaggio::Errore);
        return;
    }
    const QString file = pdfScelto(c.documento, lavoro.messaggioErrore(problemi) + QLatin1Char('\n') + DomandaPdf);
    if (file.isEmpty())
        return;
    if (const QString e = salvaPagine(c.pagine, file); !e.isEmpty())
        Avviso(e, IconaMessaggio::Errore);
}

std::unique_ptr<SuperficieStampa> lavoroSuCoda(CodeStampa &code, const QString &coda, const QString &documento,
                                               std::chrono::milliseconds attesa)
{
    return lavoroSuCarta(code, coda, code.carta(coda), documento, attesa);
}

std::unique_ptr<SuperficieStampa> lavoroSuCarta(CodeStampa &code, const QString &coda, const CodeStampa::Carta &carta,
                                                const QString &documento, std::chrono::milliseconds attesa)
{
    if (!carta.errore.testo.isEmpty()) {
        // A service that stopped since it listed its queues: the pages may still go to a PDF file.
        if (carta.errore.servizioFermo)
            return apriInPdf(documento, carta.errore.testo + QLatin1Char('\n') + DomandaPdf);
        Avviso(carta.errore.testo, IconaMessaggio::Avviso);
        return nullptr;
    }
    auto f = std::make_unique<FileInScrittura>();
    if (!f->apriInCartella(cartellaTemporanea(), QStringLiteral("zentrova-stampa-"), QStringLiteral(".pdf")).isEmpty()) {
        Avviso(PagineNonPreparate(f->codice()), IconaMessaggio::Errore);
        return nullptr;
    }
    // The queue's paper, at a printer's resolution, from the corner of every page.
    constexpr int dpi = 600;
    const QPageLayout pagina(QPageSize(carta.misure, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                             QPageLayout::Portrait, marginiSullaCarta(carta.minimi), QPageLayout::Millimeter);
    auto pdf = scrittorePdf(f.get(), documento, dpi, pagina);
    return std::make_unique<SuperficieCoda>(std::move(f), std::move(pdf), dpi, code, coda, documento, attesa);
}

ServizioStampa &Stampante()
{
    static StampanteSistema sistema;
    return s_stampa ? *s_stampa : sistema;
}

void impostaStampante(ServizioStampa *servizio) { s_stampa = servizio; }
