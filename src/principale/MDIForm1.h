#pragma once
// The main window: an MDI shell holding every child window, the menus, the toolbar, the status bar
// and the search-interval bar.
#include "core/Principale.h"
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>

class BarraRicerca;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QThread;
class QTimer;
class QStatusBar;
class QToolBar;

class MDIForm1 : public Principale
{
    Q_OBJECT
public:
    // `cartella` is the program folder; the loading sequence runs at once.
    explicit MDIForm1(const QString &cartella, QWidget *parent = nullptr);
    ~MDIForm1() override;

    QMdiArea *area() const { return m_area; }
    BarraRicerca *barraRicerca() const override { return m_barra; }
    QToolBar *toolbarRicerca() const { return Toolbar4; }
    QToolBar *toolbarStrumenti() const { return Toolbar1; }
    // StatusBar1: docked above the search-interval bar, so it is not the frame's own bottom bar.
    QStatusBar *statusBar() const { return StatusBar1; }
    QLabel *pannello(int n) const { return n >= 1 && n <= 5 ? m_pannelli[n - 1] : nullptr; } // status-bar panels 1..5
    QAction *voce(const QString &nome) const; // a menu item by its name ("mnuGestioneSerie", "Web(1)")
    // Items that open a window are enabled when its subsystem has registered it and it is not open.
    void aggiornaVociFinestre();
    void abilitaVoceFinestra(const QString &finestra, bool abilita) override;
    void spuntaDisplay() override;

    // Public procedures other windows call.
    Q_INVOKABLE void ImpostazioniIniziali() override;
    Q_INVOKABLE void CaricaIni() override;
    Q_INVOKABLE void AggiornaRicerca() override;
    Q_INVOKABLE void AggiornaDate();
    Q_INVOKABLE void CaricaWeb() override;
    Q_INVOKABLE void DecrementaRicerca() override;
    void ImpostaMenu();
    void ImpostaScreen();
    Q_INVOKABLE void ImpostaIconeMenu() override;
    void AggiornaBarraStato() override;
    Q_INVOKABLE void caricaSerie();
    Q_INVOKABLE void SalvaS() override;
    Q_INVOKABLE void NuovoSistema();
    void VisualizzaToolbar4();
    void CambiaRisoluzione(int Oriz, int Vert);
    void ExecuteLink(const QString &sLinkTo) override;
    void mostraGuida(const QString &argomento) override;

    // Window commands of the menu "Finestra".
    void DisponiIcone();
    void RiduciIcona();
    void RipristinaFinestre();
    void ArrangiaFinestre(); // the cascade
    // The toolbar's command by key ("esci", "new", "archivio", "estrazioni", "tabelle", "opzioni",
    // "chiuditutte", "help").
    void Toolbar1_ButtonClick(const QString &chiave);

    // "Chiudi Finestre": stops long work, closes every child window (each may refuse), resets the
    // count of series searches and hides the search-interval bar. False when a window refused.
    Q_INVOKABLE bool ChiudiFinestre();

    void Esplosione();
    void RitagliaForm(float incremento);

    // Tests turn the closing animation's pauses off, and give a screen: the size its windows have and
    // its device pixel ratio.
    void impostaAnimazione(bool attiva) { m_animazione = attiva; }
    void impostaSchermo(const QSize &dimensione, qreal rapporto = 1)
    {
        m_schermoProva = dimensione;
        m_rapportoProva = rapporto;
    }

protected:
    // No menu of the bars on a right click: the bars are shown and hidden by the program's commands.
    QMenu *createPopupMenu() override { return nullptr; }
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The window's frame, title bar included, moved and if need be shrunk into what the screen shows.
    void telaioNelloSchermo();
    void costruisciMenu();
    void costruisciStrumenti();
    void costruisciBarraStato();
    void agganciaBarreInBasso();
    void mostraBarraStato(bool visibile);
    QAction *azione(QMenu *menu, const QString &nome, const QString &caption, const QKeySequence &tasti = {});
    QAction *azioneFinestra(QMenu *menu, const QString &nome, const QString &caption, const QString &finestra,
                            const QKeySequence &tasti = {});
    void mostraFinestra(const QString &nome);
    bool chiudiFiglie();
    void applicaSfondo();
    void sfondoAllaNuovaMisura();
    void chiudiBarraRicerca();
    // The search bar's key: the keyboard to the bar (shown first when hidden), and from the bar back
    // to the control it came from.
    void tastieraBarraRicerca();
    bool fuocoNellaBarra() const;
    // The keyboard back where it was before the bar took it; when that place is gone and no child
    // window is open, where tastieraInVista puts it (`restaNellaBarra`: the bar's start bar is one).
    void fuocoFuoriDallaBarra(bool restaNellaBarra);
    // With no child window shown, the keyboard left on the area or on nothing goes where the eye sees it
    // (tastieraInVista).
    void tastieraSenzaFinestre();
    // The keyboard with no child window to take it: on the search bar's start bar while the bar is shown
    // (and `barra`), as its key takes it there; otherwise on the toolbar's first button, framed; with
    // the toolbar hidden too, on the area, where F9 and Alt alone still work.
    void tastieraInVista(bool barra);
    void sceltaRisoluzione(QAction *voce);
    void visualizzaImmagine();
    void cambiaImmagine();
    void coloreSfondo();
    void autoBackup();
    void calcolatrice();
    QSize dimensioneSchermo() const; // what windows have of it
    qreal rapportoSchermo() const;

    QMdiArea *m_area = nullptr;
    BarraRicerca *m_barra = nullptr;
    QToolBar *Toolbar4 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QToolBar *m_fasciaStato = nullptr; // holds StatusBar1 in the bottom area, above Toolbar4
    QStatusBar *StatusBar1 = nullptr;
    QMenu *mnuWeb = nullptr;
    QAction *m_web0 = nullptr;
    QList<QAction *> m_vociWeb;
    QHash<QAction *, QString> m_vociFinestre; // menu item -> window it opens
    QLabel *m_pannelli[5] = {};
    QPointer<QWidget> m_fuocoPrimaDellaBarra; // where the search bar's key takes the keyboard back
    QTimer *m_orologio = nullptr;
    int m_sfondoPredefinito = 3;  // built-in picture 2, 3 or 4
    QImage m_immagineUtente;      // the user's picture, when loaded
    QTimer *m_sfondoRinviato = nullptr; // draws the picture once the area's size has settled
    // The background picture is drawn on a worker thread, once for each picture and size.
    struct ChiaveSfondo
    {
        qint64 immagine = 0; // the user's picture (its cache key), 0 for a built-in one
        int predefinito = 0;
        QSize dimensione;    // none: no picture is waited for
        qreal rapporto = 1;  // the screen's device pixel ratio: the picture has dimensione x rapporto pixels
        bool operator==(const ChiaveSfondo &) const = default;
    };
    void preparaSfondo();
    ChiaveSfondo m_sfondoChiesto; // the picture the area waits for
    ChiaveSfondo m_chiavePronta;  // the last one drawn
    QPixmap m_sfondoPronto;
    QThread *m_filoSfondo = nullptr;
    bool m_costruita = false;
    QString m_menuNonLetto; // the fault of the menu settings last told, so that it is told once
    QSize m_schermoProva;
    qreal m_rapportoProva = 1;
    bool m_animazione = true;
    bool m_chiusuraInCorso = false;
};
