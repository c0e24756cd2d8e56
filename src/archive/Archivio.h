#pragma once
// The draw archive window: browsing every draw, entering the latest draw by hand, from the clipboard
// or from the configured web page, correcting, inserting and deleting stored draws.
#include "archive/ArchivioMemoria.h"
#include "archive/ImportaEstrazione.h"
#include "archive/RiscritturaArchivio.h"
#include "core/Dialoghi.h"
#include "core/FinestraFiglia.h"
#include <QPointer>

class ArchivioIcona;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QToolButton;

class Archivio : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit Archivio(QWidget *parent = nullptr);

    QString TitoloArchivio;
    bool ModificaInCorso = false;

    // The cells of the entry as the grids hold them.
    Importa::Celle celle() const;
    const ArchivioMemoria &memoria() const { return m_memoria; }

public slots:
    void ImpostaFinestra();
    void Scrivi();
    void mostraEstrazione(int n);
    void Inserisci_Click();
    void Combo2_Click(int indice);
    void ScriviGiorni(int mese, int anno);
    void Salva_Click();
    void Command7_Click();
    void ClipB_Click();
    void web_Click();
    void VisualizzaClip();
    void Command1_Click();
    void Ultima_Click();
    void Esc_Click();
    void Info_Click();
    // Correction, insertion and deletion of stored draws.
    void Command3_Click();
    void Command5_Click();
    void Command8_Click();
    void Command4_Click();
    void Command6_Click();
    void ModificaEstrazione();
    void ModificaEstrazioneMancante();
    bool ControllaModifica();
    void SalvaModifica();
    void EliminaEstrazione();
    void AggiornaArchivioModificato();
    // "Preleva Archivio dal Web": the whole archive folder from the download server.
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void sistemaTelaio(QMdiSubWindow *sub) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void costruisci();
    void unisciCelle();
    void scriviData(); // "Data:" at the head of the date row of an entry
    void impostaCella(QTableWidget *g, int r, int c, const QString &testo);
    void cursoreCambiato(QTableWidget *g, int r, int c);
    void tastoCifra(QTableWidget *g, QChar cifra);
    void abilitaNavigazione(bool abilita);
    bool chiediPerdita(const QString &testo);
    void erroreConnessione(const QString &causa = {});
    void selezionaValore(QComboBox *c, int valore);
    void scriviGiornoSettimana();
    void sospendi(bool sospeso);
    bool domanda(const QString &testo, Risposta predefinito);
    void apriDateModifica(const RecordEstrazione &r);
    void MemorizzaEstrazioneMod(RecordEstrazione &estrazione, RecordNazionale &nazionale) const;
    bool eseguiRiscrittura(int tipo);
    // The visible draw's insertion or deletion once the user agreed to `domandaN` (its "%1" the draw)
    // and the archive allows it (otherwise `rifiuto`): the browsing controls are disabled.
    bool riscritturaConfermata(Riscrittura::Tipo tipo, const QString &domandaN, Risposta predefinita, const QString &rifiuto);
    void tornaAllaConsultazione();

    enum class ModoModifica { Nessuna, Modifica, Inserimento };
    ModoModifica m_modo = ModoModifica::Nessuna;
    bool occupaPerModifica();
    bool iniziaModifica(ModoModifica modo);
    qint32 m_modificaN = 0;

    ArchivioMemoria m_memoria;
    int m_mostrata = 0;
    bool m_stretto = false; // the tighter layout, where the designed one does not fit the main window's area
    quint8 NumeroCifre = 0;
    QString CifreInserite[3];
    bool m_giaChiesto = false;
    QPointer<ArchivioIcona> m_icona; // while the window is minimised
    void chiudiIcona();
    void mostraUltimaEstrazione(); // back to browsing, on the last draw
    void mostraListeData();
    void svuotaGriglia();
    void apriGrigliaVuota(const QString &giorno);
    QTableWidget *segnalaCella(const Importa::EsitoControllo &esito);

    QTableWidget *MSFlexGrid1 = nullptr;
    QTableWidget *MSFlexGrid3 = nullptr;
    QToolButton *Command1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QToolButton *Ultima = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *web = nullptr;
    QPushButton *ClipB = nullptr;
    QPushButton *Inserisci = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Salva = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Esc = nullptr;
    QToolButton *Info = nullptr;
    QComboBox *Combo2[3] = {nullptr, nullptr, nullptr};
};
