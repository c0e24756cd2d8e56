/*
 * Works out the cursor's next number by arithmetic on the row and the column; a result outside the
 * board gives back the starting number.
 */
#include "core/NumeriTastiera.h"

namespace NumeriTastiera {

std::optional<int> dopoTasto(int numero, int tasto, Qt::KeyboardModifiers modificatori)
{
    const int n = numero < 1 ? 1 : numero > Ultimo ? Ultimo : numero;
    const int inizioRiga = (n - 1) / PerRiga * PerRiga + 1;
    // From 37 the row starts at 31 and the column is 7: End gives 40, PageDown 87.
    const int colonna = (n - 1) % PerRiga + 1;
    const bool ctrl = modificatori & Qt::ControlModifier;
    int nuovo = n;
    switch (tasto) {
    case Qt::Key_Left:
        nuovo = n - 1;
        break;
    case Qt::Key_Right:
        nuovo = n + 1;
        break;
    case Qt::Key_Up:
        nuovo = n - PerRiga;
        break;
    case Qt::Key_Down:
        nuovo = n + PerRiga;
        break;
    case Qt::Key_Home:
        nuovo = ctrl ? 1 : inizioRiga;
        break;
    case Qt::Key_End:
        nuovo = ctrl ? Ultimo : inizioRiga + PerRiga - 1;
        break;
    case Qt::Key_PageUp:
        nuovo = colonna;
        break;
    case Qt::Key_PageDown:
        nuovo = (Ultimo - PerRiga) + colonna;
        break;
    default:
        return std::nullopt;
    }
    // Up from 7 gives -3, so 7 stays.
    return nuovo < 1 || nuovo > Ultimo ? n : nuovo;
}

} // namespace NumeriTastiera
