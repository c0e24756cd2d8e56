#include "ui/IconeStandard.h"
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHash>

namespace {
// Gives the button its icon at its first show, then goes.
class AllaVista : public QObject
{
public:
    AllaVista(QAbstractButton *pulsante, QStyle::StandardPixmap p) : QObject(pulsante), m_pulsante(pulsante), m_icona(p)
    {
        pulsante->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_pulsante && e->type() == QEvent::Show) {
            m_pulsante->removeEventFilter(this);
            m_pulsante->setIcon(iconaStandard(m_icona));
            deleteLater();
        }
        return false;
    }

private:
    QAbstractButton *m_pulsante;
    QStyle::StandardPixmap m_icona;
};
} // namespace

QIcon iconaStandard(QStyle::StandardPixmap p)
{
    static QHash<int, QIcon> fatte;
    auto it = fatte.find(int(p));
    if (it == fatte.end())
        it = fatte.insert(int(p), QApplication::style()->standardIcon(p));
    return *it;
}

void iconaAllaPrimaVista(QAbstractButton *pulsante, QStyle::StandardPixmap p)
{
    if (pulsante->isVisible())
        pulsante->setIcon(iconaStandard(p));
    else
        new AllaVista(pulsante, p);
}
