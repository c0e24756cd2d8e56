#include "core/TastoEsc.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace {
bool esc(const QEvent *e)
{
    const auto *k = static_cast<const QKeyEvent *>(e);
    return k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// An open list claims its Esc before the shortcuts are looked at: the shortcut's context reaches
// through a pop-up to the control that opened it, and a drop-down list closes itself on the override
// without claiming the key, so the window's Esc would run as well.
class EscAgliElenchi : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride && esc(e) && QApplication::activePopupWidget()) {
            e->accept(); // the key press then reaches the list, which closes
            return true;
        }
        return false;
    }
};
} // namespace

QShortcut *collegaEsc(QWidget *finestra, std::function<void()> azione, Qt::ShortcutContext contesto)
{
    static QPointer<QObject> filtro; // one for the application
    if (!filtro) {
        filtro = new EscAgliElenchi(qApp);
        qApp->installEventFilter(filtro);
    }
    auto *s = new QShortcut(QKeySequence(Qt::Key_Escape), finestra, nullptr, nullptr, contesto);
    QObject::connect(s, &QShortcut::activated, finestra, [azione = std::move(azione)] {
        if (QWidget *elenco = QApplication::activePopupWidget()) {
            if (auto *c = qobject_cast<QComboBox *>(elenco->parentWidget()))
                c->hidePopup();
            else
                elenco->close();
            return;
        }
        azione();
    });
    return s;
}

bool escPerLaFinestra(const QEvent *e)
{
    return e->type() == QEvent::KeyPress && esc(e) && !QApplication::activePopupWidget();
}
