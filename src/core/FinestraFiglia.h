#pragma once
// The life of a child window of the main window: its frame, set up once at the first show; its
// closing through that frame; the menu item that opens it, disabled while it is loaded; its layout
// after a resize; Esc as its cancel key.
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiSubWindow;

class FinestraFiglia : public QWidget
{
    Q_OBJECT
public:
    // How the main window's frame takes the window at its first show.
    enum class Sistemazione {
        Propria,      // the window's own sistemaTelaio, at once
        Differita,    // the window's own sistemaTelaio, once the frame exists
        Massimizzata, // maximised, with the window's icon; laid out only while maximised
        InAlto,       // a fixed border with the minimise button, at the area's top-left corner
    };

    explicit FinestraFiglia(Sistemazione sistemazione, QWidget *parent = nullptr, Qt::WindowFlags f = {});
    ~FinestraFiglia() override;

    // The frame around the window inside the main window's area; nullptr outside it.
    QMdiSubWindow *telaio() const;
    // The frame inside the main window, otherwise the window itself.
    QWidget *esterna();
    // Closes the window; inside the main window its frame, which asks the window first. False when
    // the window refused.
    bool chiudi();
    // The keyboard inside the window, so that its keys (Esc) work without a click: to the control that
    // had it last, otherwise to its first control that takes it, otherwise to the window itself. Done
    // by itself whenever the window becomes the active child window or the main window becomes active
    // with it, when the focus is not inside it already.
    void prendiTastiera();

protected:
    // The menu item of the window registered as `nome` stays disabled from now until the window closes
    // or goes.
    void legaVoceMenu(const QString &nome);
    // The main window's icon, when there is one.
    void prendiIconaPrincipale();
    // Esc closes the window: pressed on the window itself and, with `neiControlli`, in every control it
    // holds by now (an open list takes its own Esc first).
    void escChiude(bool neiControlli);
    // InAlto: the window becomes the active child once in place (the default).
    void attivaInAlto(bool attiva) { m_attivaInAlto = attiva; }

    // At the first show, before the frame is set up.
    virtual void primaApparizione() {}
    // Once, inside the main window. Massimizzata and InAlto windows that override it call the base first.
    virtual void sistemaTelaio(QMdiSubWindow *sub);
    // After a resize.
    virtual void disponi() {}

    // The frame at a fixed border, without the maximise button (nor the minimise button unless
    // `riduciAIcona`), as large as the window, at the area's top-left corner.
    static void incorniciaInAlto(QMdiSubWindow *sub, bool riduciAIcona);
    // The same, but the frame also follows the window's fixed size, so the user cannot resize it, and
    // the window stays the active child if it was. `posto`, when given, places the sized frame.
    static void incorniciaBloccata(QMdiSubWindow *sub, bool riduciAIcona,
                                   const std::function<QPoint(const QMdiSubWindow *)> &posto = {});

    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void abilitaVoceMenu(bool abilita);
    void sistemaNellArea();
    void seguiAttivazione();

    Sistemazione m_sistemazione;
    QString m_voceMenu;
    bool m_sistemata = false;
    bool m_attivaInAlto = true;
    bool m_esc = false;
    bool m_escNeiControlli = false;
};

// Makes the window the main window's active child (its toolbar's commands act on the active child).
void attivaFinestra(QWidget *finestra);
