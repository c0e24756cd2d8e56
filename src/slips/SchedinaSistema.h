#pragma once
// The tab "Schedina" of a system window: the slip with its urn, the list of the developed slips and
// their printing ("Gioca Sistema" and "Stampa "). The system window supplies its development through
// a callback, asked afresh at every use.
#include "core/ElaborazioneInCorso.h"
#include "slips/ModelloSchedina.h"
#include "slips/StampaSchedine.h"
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class UrnaSchedina;
class VistaSchedina;

struct SviluppoSchedine
{
    QVector<QVector<int>> colonne; // the developed columns, in order; empty when there is no development
    QVector<int> numeriInGioco;    // the chosen numbers
    QString costo;                 // the elaborated cost as shown under "Costo Sistema Elaborato"
    // A large development is read column by column instead: `quante` columns (when not negative),
    // column k (from 1) through `colonna`.
    int quante = -1;
    std::function<QVector<int>(int k)> colonna;

    int conta() const { return quante >= 0 ? quante : int(colonne.size()); }
    QVector<int> leggi(int k) const { return quante >= 0 ? colonna(k) : colonne[k - 1]; }
};

class ElencoSchede;

class SchedinaSistema : public QWidget
{
    Q_OBJECT
public:
    using FonteSviluppo = std::function<SviluppoSchedine()>;
    explicit SchedinaSistema(FonteSviluppo fonte, QWidget *parent = nullptr);

    ModelloSchedina &modello() { return m_modello; }
    bool schedineCaricate() const { return m_caricate; }
    bool schedinaPronta() const { return m_pronta; }
    VistaSchedina *vista() const { return m_vista; }

public slots:
    void GiocaSistema();   // the click on "Gioca Sistema" of the tab "Sviluppo"
    void InizioSviluppo(); // a development starts: the slip list and the marks go
    void Cancel();         // `Command7`; also when the window unloads
    void Reset();          // `Command11`
    void Stampa();         // `Command8`

signals:
    void mostraTab(); // the window should switch to the tab "Schedina"

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void occupa(bool si);
    void VisualizzaSelezioneSchede(const SviluppoSchedine &s);
    void selezione(int indice);
    void disegnaModello();
    void marcaCorrente();
    void clickUrna(int i);
    // The job told why it failed (ProblemiStampante unless it knows better).
    void falliscePagina(const SuperficieStampa &lavoro);
    // A column that cannot be played drops the loaded columns, a printer error fails the page; true
    // when the print went through.
    bool esitoStampa(schedina::EsitoStampa e, const SuperficieStampa &lavoro);
    void dispostaAllaStampa(bool si);

    FonteSviluppo m_fonte;
    ModelloSchedina m_modello;
    bool m_caricate = false; // SchedineCaricate
    bool m_pronta = false;   // SchedinaPronta
    int m_occupata = 0;      // commands under way that let events through
    std::optional<ElaborazioneInCorso> m_corsa; // while m_occupata: only the run itself takes input

    VistaSchedina *m_vista;
    UrnaSchedina *m_urna;
    QLabel *m_label16, *m_label24;
    QGroupBox *m_frame38;
    QComboBox *m_combo6, *m_da, *m_a;
    ElencoSchede *m_elenco6, *m_elenco7;
    QCheckBox *m_check1;
    QPushButton *m_command7, *m_command8, *m_command11;
};
