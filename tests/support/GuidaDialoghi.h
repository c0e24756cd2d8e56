#pragma once
// Drives the modal dialogs that a command opens, as a user does, and never lets one hang a test.
//
// Each step waits, however slow the machine, until a dialog of its class is the active modal widget,
// shown and holding the keyboard (a user types into the window that has it; before that, what the
// dialog does with a key or a chosen file depends on when its window is activated). Then the step acts
// on it once, from the event loop the dialog runs and not inside the watching timer's call, so that a
// dialog its action opens in turn is driven by the next step. A dialog still open after its step's
// action is closed as its Esc would close it. A dialog that no step expects is closed at once, and one
// that never takes the keyboard after a minute; either is told by difetti(). So a test that goes wrong
// fails with what went wrong instead of waiting on a dialog.
//
//     GuidaDialoghi guida;
//     guida.poi<QFileDialog>([](QFileDialog *d) { scriviNomeEConferma(d, "dodici.ten"); });
//     const QString scelto = dialoghi.salvaFile(...);
//     QCOMPARE(guida.difetti(), QString());
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QFileDialog;
class QWidget;

class GuidaDialoghi : public QObject
{
    Q_OBJECT
public:
    GuidaDialoghi();
    ~GuidaDialoghi() override;

    // The next dialog, of class T or derived from it.
    template <class T>
    GuidaDialoghi &poi(std::function<void(T *)> azione)
    {
        m_passi.append({&T::staticMetaObject, [azione = std::move(azione)](QWidget *w) { azione(static_cast<T *>(w)); }});
        return *this;
    }

    // Empty when every step acted and no other dialog showed; otherwise what went wrong, one line each.
    QString difetti() const;

private:
    struct Passo
    {
        const QMetaObject *classe;
        std::function<void(QWidget *)> azione;
    };
    void guarda();
    void esegui(const QPointer<QWidget> &dialogo, const Passo &passo);

    QList<Passo> m_passi;
    int m_prossimo = 0;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_inAzione; // dialogs whose step is acting on them now
    QPointer<QWidget> m_inAttesa;        // the dialog waiting for the keyboard, since m_scadenza's start
    QDeadlineTimer m_scadenza;
    QStringList m_difetti;
};

// Runs `comando`, driving with `azione` the one dialog of class T that it opens: empty when it did,
// otherwise what went wrong.
template <class T>
QString conDialogo(const std::function<void()> &comando, std::function<void(T *)> azione)
{
    GuidaDialoghi guida;
    guida.poi<T>(std::move(azione));
    comando();
    return guida.difetti();
}

// What a user does in a file picker: chooses the whole text of its name field, types `nome` there,
// closes with Esc the list of names the field may offer, and presses the picker's Save or Open button.
void scriviNomeEConferma(QFileDialog *picker, const QString &nome);
