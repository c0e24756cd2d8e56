#pragma once
// Print jobs on Qt paint devices: PDF files, handed to a print queue of the system or written under a
// name the user chose.
#include "core/ElaborazioneInCorso.h"
#include "ui/FileInScrittura.h"
#include "ui/RisposteCups.h"
#include "ui/Stampante.h"
#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPageLayout;
class QPdfWriter;

class FiloDisegno;
struct Disegno;

// Where every page starts on the paper, on a printer and in a PDF file alike: 5 mm from the left and
// the top edge (and the same from the right and the foot), or where the printer starts printing when it
// cannot print that near the edge. Millimetres.
constexpr double MargineCarta = 5;
QMarginsF marginiSullaCarta(const QMarginsF &minimi);

// Draws on a paged device; twips become device pixels at the device's resolution. From the job's first
// page to its end the painter and the device belong to a thread of the job's own, which draws what the
// print hands it in order (a few hundred drawings ahead at most) and then ends or cancels the document:
// the end of a document of tens of thousands of pages is waited for while the windows of a run go on
// answering. That thread makes its own fonts, apart from the windows'. Lines are measured here at the
// device's resolution.
// A device that writes a file writes it through `file`: a write that fails ends the job at the next
// drawing, and its cause is the job's; a cancel removes the file.
class SuperficiePittore : public SuperficieStampa
{
public:
    // `dispositivo` may be null (no printer): the first drawing then fails. Takes ownership.
    SuperficiePittore(std::unique_ptr<QPagedPaintDevice> dispositivo, int dpi,
                      std::unique_ptr<FileInScrittura> file = nullptr);
    ~SuperficiePittore() override;
    double larghezzaStampabile() const override;
    double altezzaStampabile() const override;
    Causa causa() const override;

protected:
    bool apriPagina(bool prima) override;
    bool disegnaPunto(double x, double y, int diametro) override;
    bool disegnaLinea(double x1, double y1, double x2, double y2, int spessore) override;
    bool disegnaTesto(double x, double y, const QString &testo, const CarattereStampa &font) override;
    double altezzaRiga(const CarattereStampa &font) const override;
    double larghezzaTesto(const QString &testo, const CarattereStampa &font) const override;
    double larghezzaCarattere(const CarattereStampa &font) const override;
    bool chiudi() override;
    void interrompi() override;
    // On the job's thread, once the document has ended and its file is whole on the disk: where the
    // pages go now (a file's name, a print queue). False when they cannot go there.
    virtual bool consegna() { return true; }
    // On the windows' thread, after the events of each wait of a run (a stop may have been asked).
    virtual void inAttesa() {}
    // Ends the job's thread (a document still open is ended with what it was given); a derived class's end
    // calls it first.
    void fermaFilo();

    QPagedPaintDevice *dispositivo() const { return m_dispositivo.get(); }
    FileInScrittura *file() const { return m_file.get(); }

private:
    double px(double twips) const { return twips * m_dpi / 1440.0; }
    bool attendi();
    bool disegnaSulFilo(const Disegno &d); // on the job's thread
    struct Misura;
    const Misura &misura(const CarattereStampa &font) const;
    std::unique_ptr<FileInScrittura> m_file; // outlives the device that writes it
    std::unique_ptr<QPagedPaintDevice> m_dispositivo;
    std::unique_ptr<QPainter> m_pittore; // on the job's thread only
    std::unique_ptr<QPaintDevice> m_misura; // the device's resolution, for the lines measured here
    std::unique_ptr<FiloDisegno> m_filo;
    int m_dpi;
    double m_larghezza = 0, m_altezza = 0;
    // The last font measured: a listing measures the same font line after line.
    mutable std::unique_ptr<Misura> m_ultimaMisura;
    // On the job's thread: the last font of a text, made and measured once.
    std::optional<CarattereStampa> m_carattereFilo;
    QFont m_fontFilo;
    double m_ascesaFilo = 0;
};

// A long print of a window: the progress window `Loading` shows the page (or slip) reached of the
// total and its stop button ends the print; meanwhile only that button takes input. `mostra`, when
// given, runs with the events (the window shows what is being printed). The end of the object closes
// the progress window and clears the stop request.
class StampaInCorso : public CorsaStampa
{
public:
    explicit StampaInCorso(std::function<void()> mostra = {});
    ~StampaInCorso();
    StampaInCorso(const StampaInCorso &) = delete;
    StampaInCorso &operator=(const StampaInCorso &) = delete;

private:
    ElaborazioneInCorso m_corsa;
};

// The print queues of the system's print service: the program prints on them through this seam, which
// tests script.
class CodeStampa
{
public:
    struct Elenco
    {
        QStringList nomi;
        QString predefinita; // empty when none is set as the default
        // The default the user named is not among the queues: what the user is told (nothing is printed).
        QString predefinitaMancante;
        // Why no queue could be asked for (the print service is not running, its library is missing),
        // fit to be shown; empty when the service answered.
        QString nonRaggiungibile;
    };
    // The paper a queue prints on and the edges it cannot print on, in millimetres; or why no page can
    // be drawn for it (the service stopped, the queue gone, a paper that cannot be known).
    struct Carta
    {
        QSizeF misure{210, 297};
        QMarginsF minimi;
        RisposteCups::Risposta errore;
    };
    virtual ~CodeStampa() = default;
    virtual Elenco elenco() = 0;
    virtual Carta carta(const QString &coda) = 0;
    // How long a hand-over waits for a service that answers nothing, and the user's stop, set from the
    // windows' thread: either ends the wait.
    struct AttesaConsegna
    {
        std::chrono::milliseconds limite;
        const std::atomic<bool> *fermata = nullptr;
    };
    // Hands a finished PDF document to the queue. An empty text when the queue has taken the job (a
    // paused printer, or one out of reach, prints it later); otherwise why it has not, fit to be shown
    // below the print's own message. Runs on the job's thread.
    virtual RisposteCups::Risposta invia(const QString &coda, const QString &pdf, const QString &titolo,
                                         const AttesaConsegna &attesa) = 0;
};

// The system's print service (CUPS).
CodeStampa &CodeDelSistema();
// How long the service may keep silent before it is told as not answering.
inline constexpr std::chrono::milliseconds AttesaServizio{20000};

// The system's default printer with its current settings. With no printer installed, or a print service
// that cannot be reached or does not answer, the user is told so and may write the same pages to a PDF
// file instead; with printers and none set as the default, or a default the user named that is not
// there, the user is told so and nothing is printed.
// The service is asked for its queues and the default queue's paper on a thread of its own, while the
// windows paint and the progress window shows the wait: its stop button (or Esc) ends the print at once,
// with nothing told; a service that has not answered within `attesa` is told as not answering. An ask
// left behind ends on its own, when the service answers or its library gives up: the queues outlive it.
// The same bound holds while the pages are handed to the queue: a service silent that long, or a stop
// asked meanwhile, ends the hand-over. Before the job was asked for, a silent service is told as not
// answering (the pages offered as a PDF file) and a stop tells nothing; after, either is told as a job
// that may or may not print once the service resumes.
class StampanteSistema : public ServizioStampa
{
public:
    std::unique_ptr<SuperficieStampa> apri(const QString &documento) override;
    CodeStampa *code = nullptr; // null: the system's (tests set theirs)
    std::chrono::milliseconds attesa = AttesaServizio;
};

// A job on a queue: the pages are drawn into a PDF file of the program's own in the temporary folder,
// on the queue's paper, which goes to the queue only when the job ends well; a cancelled job sends
// nothing. The end of the job fails, with the queue's reason as its cause, when the queue does not take
// the job; when the print service stopped meanwhile, the pages stay for the user to save (Causa::pagine)
// until the job goes; so they do when the service kept silent for `attesa` while taking them, or the
// user stopped that wait after the job was asked for (the job then cancelled if the service answers at
// once); stopped before, the job ends with nothing to tell (Causa::fermata). nullptr (the user told why)
// when the temporary folder takes no file or the queue's
// paper cannot be known; with the service not running, the pages may go to a PDF file as apriInPdf
// offers.
std::unique_ptr<SuperficieStampa> lavoroSuCoda(CodeStampa &code, const QString &coda, const QString &documento,
                                               std::chrono::milliseconds attesa = AttesaServizio);
// The same, with the queue's paper as the queues told it.
std::unique_ptr<SuperficieStampa> lavoroSuCarta(CodeStampa &code, const QString &coda, const CodeStampa::Carta &carta,
                                                const QString &documento, std::chrono::milliseconds attesa = AttesaServizio);

// Printers installed, none the default: what the user is told, naming them.
QString NessunaPredefinita(const QStringList &stampanti);
// The pages of a job for a queue could not be written in the temporary folder (a system error): why,
// and what to do.
QString PagineNonPreparate(int codice);

// No printer: the question (`domanda`, which ends asking whether to save the pages in a PDF file), then
// the name of the PDF file (both through the dialog seam). The pages go to a temporary file beside it,
// which takes the chosen name only once the job has ended well; an existing file is replaced only after
// a question. A name that is a folder or too long for its disk is refused at once. nullptr when the user
// declines or cancels, or was told why not.
std::unique_ptr<SuperficieStampa> apriInPdf(const QString &documento, const QString &domanda);
// A failed job told with `problemi`, the print's own words for a printer that failed, and its cause.
// Pages whole but kept from the printer (the print service stopped during the job) are offered as a PDF
// file the user names, as apriInPdf does. A job the user stopped with nothing sent is told nothing.
void AvvisaStampaFallita(const SuperficieStampa &lavoro, const QString &problemi);
// Texts of that exchange.
inline const QString DomandaPdf = QStringLiteral("Salvare le stesse pagine in un file PDF?");
inline const QString NessunaStampante = QStringLiteral("Su questo computer non è installata nessuna stampante.\n") + DomandaPdf;
inline const QString TitoloSalvaPdf = QStringLiteral("Salva le pagine in un file PDF");
inline const QString FiltroPdf = QStringLiteral("Documenti PDF (*.pdf)");

// The one setup of every PDF writer: titled `documento`, at `dpi`, its pages laid out as `pagina` says.
void PreparaPdf(QPdfWriter &pdf, const QString &documento, int dpi, const QPageLayout &pagina);
// A4, portrait, inside `margini` (millimetres).
QPageLayout PaginaA4(const QMarginsF &margini);

ServizioStampa &Stampante();                     // the installed service, else the system's printer
void impostaStampante(ServizioStampa *servizio); // not owned; nullptr restores the system's printer
