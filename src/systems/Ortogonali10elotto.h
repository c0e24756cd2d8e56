#pragma once
// The system window: choice of the numbers, catalogue, conditions, development and costs of one
// 10eLotto system, in the slot whose number its dynamic property "Tag" holds.
#include "systems/ColonneSviluppate.h"
#include "systems/Condizioni.h"
#include "systems/SceltaNumeri.h"
#include "core/FinestraFiglia.h"
#include <QSize>
#include <array>
#include <memory>
#include <optional>

class FiltroListe;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class VistaSviluppo;
class SchedinaSistema;
class PaginaSpoglio;

class Ortogonali10elotto : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit Ortogonali10elotto(QWidget *parent = nullptr);
    ~Ortogonali10elotto() override;

    // The slot: the tag read as a whole number (0 when it names none).
    int slot() const;

    // Callbacks of the condition dialogs' "OK": read the dialog of this window's slot.
    Q_INVOKABLE void SalvaPresenze();
    Q_INVOKABLE void SalvaPariDispari();
    Q_INVOKABLE void SalvaConsecutivi();
    Q_INVOKABLE void SalvaGruppi();
    Q_INVOKABLE void AzzeraGrupeFis();
    Q_INVOKABLE void AzzeraConePari();

    // Saved system files. SalvaSistema writes the file at `percorso` (asking before it replaces one)
    // and takes the file's name as caption. CaricaSistema reads a file into this new window and
    // presses "Elabora"; it returns why the file could not be read, empty when it was.
    Q_INVOKABLE void SalvaSistema(const QString &percorso);
    Q_INVOKABLE QString CaricaSistema(const QString &percorso);
    // Shows the list `Label1` on the grid as the chosen numbers.
    Q_INVOKABLE void Disegnagrid();

    // The development as `Testo` shows it, hand edits included: the lines later passes read.
    const ColonneSviluppate &colonneSviluppate() const;
    bool testoVuoto() const;
    QString numeriSviluppati() const; // `Label3`: the chosen numbers of the last finished development

    // The state other Parts of the window work on.
    StatoCondizioni &statoCondizioni() { return m_cond; }
    void aggiornaColoriCondizioni();
    const SceltaNumeri &scelta() const { return m_scelta; }
    bool elaborazioneInCorso() const { return m_inCorso; }
    double costoColonna() const { return m_costoColonna; }

    // Controls that other Parts of the window place their own controls beside.
    QTabWidget *SSTab1 = nullptr;
    QWidget *paginaSchedina() const { return m_paginaSchedina; }
    QWidget *paginaSpoglio() const { return m_paginaSpoglio; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void sistemaTelaio(QMdiSubWindow *sub) override;

private:
    void costruisciSistemi(QWidget *pagina);
    void costruisciSviluppo(QWidget *pagina);
    void costruisciSpoglio(QWidget *pagina);
    void costruisciSchedina(QWidget *pagina);
    void ImpostaForm();

    // Choice of numbers.
    void clicGriglia(int riga, int colonna);
    void coloraCella(int numero, bool scelto);
    void OrdinaElementi();
    void Deseleziona();
    void impostaLabel4(const QString &testo);
    void aggiornaCatalogo();

    // Conditions.
    void apriFisse();
    void apriPariDispari();
    void apriConsecutivi();
    void apriGruppi();
    void apriConteggi(bool pariDispari);
    bool controlliCondizioni();
    // The checks before the fixed-number and group dialogs: the chosen numbers, once verified.
    std::optional<SceltaNumeri::Verifica> numeriPerCondizione();
    void elencaNumeri(FiltroListe *d, const SceltaNumeri::Verifica &v);
    using SalvaConteggi = void (StatoCondizioni::*)(const QStringList &, const QStringList &, bool);
    void salvaConteggi(FiltroListe *d, SalvaConteggi salva);
    void coloraPulsante(QPushButton *b, bool attiva);

    // Development.
    void Elabora();
    void AzzeraVariabili(int n);
    void fineElaborazione();
    void mostraCondizioni(const QStringList &fisse, const QStringList &pari, const QStringList &cons,
                          const QStringList &gruppi);

    // Stake.
    void controllaPuntata(int indice);

    // "Salva".
    void salvaSistemaClic();
    // "Stampa" on the development tab: the paged listing.
    void stampaLista();

    QSize m_schede; // the tabbed control, in twips
    SceltaNumeri m_scelta;
    StatoCondizioni m_cond;
    std::array<QString, MassimoGruppi + 1> m_memoGruppi;
    double m_costoColonna = 100;
    int m_nOrdinato = 0; // n as OrdinaElementi last read it
    bool m_inCorso = false;

    QWidget *m_paginaSpoglio = nullptr;
    QWidget *m_paginaSchedina = nullptr;
    SchedinaSistema *m_schedina = nullptr;

    // Tab "Sistemi".
    QTableWidget *MSFlexGrid1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label1 = nullptr, *Label4 = nullptr, *Label21 = nullptr, *Label13_1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QPushButton *Command15 = nullptr, *Command24 = nullptr, *Command16 = nullptr, *Command17 = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr;
    QLabel *Label11 = nullptr, *Label19 = nullptr, *Label20 = nullptr;
    std::array<QCheckBox *, 6> Check2{};
    QLabel *Label18 = nullptr;

    // Tab "Sviluppo".
    QLabel *Label7 = nullptr, *Label2 = nullptr, *Label13_0 = nullptr, *Label14 = nullptr, *Label10 = nullptr,
           *Label15 = nullptr, *Label8 = nullptr, *Label17 = nullptr;
    QLabel *NotaGiocate = nullptr; // beside the played count when the section is longer than its title
    VistaSviluppo *Testo = nullptr;
    std::array<QComboBox *, 4> Combo3{};
    QListWidget *List4 = nullptr;
    QListWidget *List1 = nullptr;

    // Tab "Spoglio".
    QLabel *Label3 = nullptr;
    PaginaSpoglio *m_spoglio = nullptr;
    QPushButton *m_gioca = nullptr;         // Command5, "Gioca Sistema" of the tab "Sviluppo"
    QPushButton *m_chiudiSpoglio = nullptr; // Command13(2), "Chiudi" of the tab "Spoglio"
};
