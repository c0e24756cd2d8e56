#pragma once
// Print jobs on Qt paint devices: the system's printer for the program, PDF files for tests.
#include "core/ElaborazioneInCorso.h"
#include "ui/Stampante.h"
#include <QFont>
#include <QHash>
#include <QMarginsF>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

class FiloDisegno;
struct Disegno;

// Draws on a paged device; twips become device pixels at the device's resolution. From the job's first
// page to its end the painter and the device belong to a thread of the job's own, which draws what the
// print hands it in order (a few hundred drawings ahead at most) and then ends or cancels the document:
// the end of a document of tens of thousands of pages is waited for while the windows of a run go on
// answering. That thread makes its own fonts, apart from the windows'. Lines are measured here at the
// device's resolution.
class SuperficiePittore : public SuperficieStampa
{
public:
    // `dispositivo` may be null (no printer): the first drawing then fails. Takes ownership.
    SuperficiePittore(std::unique_ptr<QPagedPaintDevice> dispositivo, int dpi);
    ~SuperficiePittore() override;
    double larghezzaStampabile() const override;
    double altezzaStampabile() const override;

protected:
    bool apriPagina(bool prima) override;
    bool disegnaPunto(double x, double y, int diametro) override;
    bool disegnaLinea(double x1, double y1, double x2, double y2, int spessore) override;
    bool disegnaTesto(double x, double y, const QString &testo, const CarattereStampa &font) override;
    double altezzaRiga(const CarattereStampa &font) const override;
    bool chiudi() override;
    void interrompi() override;
    // On the job's thread, before the document is ended as cancelled.
    virtual bool annullaDispositivo() { return false; }
    // On the job's thread, once a cancelled document has ended (the windows of a run answer meanwhile).
    virtual void dopoAnnullamento() {}
    // Ends the job's thread (a document still open is ended with what it was given); a derived class's end
    // calls it first.
    void fermaFilo();

    QPagedPaintDevice *dispositivo() const { return m_dispositivo.get(); }

private:
    double px(double twips) const { return twips * m_dpi / 1440.0; }
    bool attendi();
    bool disegnaSulFilo(const Disegno &d); // on the job's thread
    std::unique_ptr<QPagedPaintDevice> m_dispositivo;
    std::unique_ptr<QPainter> m_pittore; // on the job's thread only
    std::unique_ptr<QPaintDevice> m_misura; // the device's resolution, for the lines measured here
    std::unique_ptr<FiloDisegno> m_filo;
    int m_dpi;
    double m_larghezza = 0, m_altezza = 0;
    // The last font measured and its line height: a listing measures the same font line after line.
    mutable std::optional<std::pair<CarattereStampa, double>> m_ultimaRiga;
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

// The system's default printer with its current settings; the print dialog only when asked for.
// With no printer installed the user is told so and may write the same pages to a PDF file instead.
class StampanteSistema : public ServizioStampa
{
public:
    std::unique_ptr<SuperficieStampa> apri(const QString &documento, bool conDialogo = false) override;
    // Whether the system has a printer to print on; empty: the system is asked (tests answer here).
    std::function<bool()> stampantePresente;
};

// A job on a printer as the print dialog (or a test) set it up. Cancelling the job cancels it on the
// printer: where the printer cannot abort a job (the print service takes it only once it ends), the
// job's spool file goes, so that nothing of it is printed. A print to file is written under a
// temporary name beside the chosen file and takes its name only when the job ends well: a cancelled
// job leaves an earlier file of that name as it was. nullptr (the user told why) when the folder takes
// no file.
std::unique_ptr<SuperficieStampa> lavoroSuStampante(std::unique_ptr<QPrinter> stampante);

// The spool file of a job on the system's print service: a file that the job's start (between prima()
// and dopo()) opened for writing directly in the service's temporary folder, that folder resolved
// (it may be a link). rimuovi() removes it only while the job still holds it open and its name still
// names that very file: no other file is ever removed.
class FileDiSpool
{
public:
    struct Voce
    {
        int fd = -1;
        QString percorso; // whole, as the system resolved it
        quint64 dispositivo = 0, inode = 0;
    };
    void prima();
    void dopo();
    QStringList percorsi() const;
    bool rimuovi(); // true when a file went

private:
    QHash<int, Voce> m_gia;
    QList<Voce> m_lavoro;
};

// No printer: the question, then the name of the PDF file (both through the dialog seam). The pages go
// to a temporary file beside it, which takes the chosen name only once the job has ended well; an
// existing file is replaced only after a question. nullptr when the user declines or cancels.
std::unique_ptr<SuperficieStampa> apriInPdf(const QString &documento);
// Texts of that exchange.
inline const QString NessunaStampante = QStringLiteral("Su questo computer non è installata nessuna stampante.\n"
                                                      "Salvare le stesse pagine in un file PDF?");
inline const QString TitoloSalvaPdf = QStringLiteral("Salva le pagine in un file PDF");
inline const QString FiltroPdf = QStringLiteral("Documenti PDF (*.pdf)");

// Tests and previews: every job becomes a PDF file (A4, 600 dpi) in `cartella`, drawn inside the
// margins given (millimetres; none unless set), as a printer's unprintable edges would leave it.
class StampaPdf : public ServizioStampa
{
public:
    explicit StampaPdf(const QString &cartella) : cartella(cartella) {}
    QString cartella;
    QStringList file; // one per job, in order
    int dpi = 600;
    QMarginsF margini;
    std::unique_ptr<SuperficieStampa> apri(const QString &documento, bool conDialogo = false) override;
};

ServizioStampa &Stampante();                     // the installed service, else the system's printer
void impostaStampante(ServizioStampa *servizio); // not owned; nullptr restores the system's printer
