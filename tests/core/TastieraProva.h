#pragma once
// The bench of the keyboard checks: a main window over a program folder, real key presses to whatever
// has the keyboard, the commands as their menu items run them.
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/ConfermaArchiviazione.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "systems/Ortogonali10elotto.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

// A command with a long run; the window that Esc must close after it.
using Corsa = std::function<QWidget *(MDIForm1 &, CartellaProva &)>;
// Opens a window as the user does; the window that Esc must close then (the type of a Corsa).
using Apertura = Corsa;
Q_DECLARE_METATYPE(Corsa)

// A real key press to whatever window has the keyboard: an open pop-up, otherwise the active window.
inline void premiTasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QWidget *dove = QApplication::activePopupWidget();
    if (!dove)
        dove = QApplication::activeWindow();
    QVERIFY(dove && dove->windowHandle());
    QTest::keyClick(dove->windowHandle(), tasto, modificatori);
    QCoreApplication::processEvents();
}
inline void premiEsc() { premiTasto(Qt::Key_Escape); }

// The menu command of that name, as its menu item runs it.
inline void comando(MDIForm1 &m, const char *nome)
{
    auto *a = m.findChild<QAction *>(QLatin1String(nome));
    if (!a)
        qFatal("no command %s", nome);
    a->trigger();
    QCoreApplication::processEvents();
}

// The window that shows a registered window to the user: its frame in the main window, or itself.
inline QWidget *cornice(QWidget *w)
{
    if (!w)
        return nullptr;
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    return sub ? static_cast<QWidget *>(sub) : w;
}

// The next draw of the real archive, stored as "Salva Estrazione" stores it (the question answered Yes).
inline bool estrazioneArchiviata(CartellaProva &c)
{
    QVector<int> n;
    for (int w = 0; w < 10; ++w)
        for (int p = 1; p <= 5; ++p)
            n << (w * 5 + p);
    Stato &s = App();
    s.DatiEstrazione = estrazione(22, 8, 2026, n);
    s.DatiNazionale = RecordNazionale{22, 8, 2026, 10914, {1, 2, 3, 4, 5}};
    s.ArchivioOccupato = 1;
    c.dialoghi.risposte = {Risposta::Si};
    return ConfermaArchiviazione(2);
}

// Clicked with the mouse, as a user does: the button takes the focus first.
inline void clicca(QWidget *finestra, const char *pulsante)
{
    auto *b = finestra->findChild<QAbstractButton *>(QLatin1String(pulsante));
    if (!b)
        qFatal("no button %s", pulsante);
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// A new system window with the numbers 1 to 12 chosen, developed by a click on "Elabora".
inline Ortogonali10elotto *sviluppato(MDIForm1 &m)
{
    m.NuovoSistema();
    auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva());
    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    for (int n = 1; n <= 12; ++n)
        emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
    clicca(w, "Command4");
    return w;
}

// The main window of a test over its folder, shown and active once `mostra()` holds. As it goes, `pulizia`
// (what the test set beside it) runs, its windows are closed and deleted.
class FinestraDiProva
{
public:
    explicit FinestraDiProva(CartellaProva &c, std::function<void()> pulizia = {})
        : m_finestra(std::make_unique<MDIForm1>(c.cartella())), m_pulizia(std::move(pulizia))
    {
    }
    ~FinestraDiProva()
    {
        if (m_pulizia)
            m_pulizia();
        m_finestra->ChiudiFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool mostra()
    {
        m_finestra->impostaAnimazione(false);
        m_finestra->show();
        return QTest::qWaitForWindowActive(m_finestra.get());
    }
    MDIForm1 *get() const { return m_finestra.get(); }
    MDIForm1 *operator->() const { return m_finestra.get(); }
    MDIForm1 &operator*() const { return *m_finestra; }

private:
    std::unique_ptr<MDIForm1> m_finestra;
    std::function<void()> m_pulizia;
};
