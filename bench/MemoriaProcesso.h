#pragma once
// The process's resident memory from /proc/self/status, in MB: "VmRSS:" now, "VmHWM:" its peak.
#include <QFile>
#include <malloc.h>

inline double memoriaMB(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith(campo))
            return riga.mid(int(qstrlen(campo))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The peak starts again from what is resident now.
inline void azzeraPiccoMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The memory one step takes at its peak, in MB, whatever the process kept from earlier work: made before
// the step, it gives the heap's free pages back to the system (else the step would reuse them unseen)
// and starts the peak again from what is resident; read after the step.
class PiccoProprio
{
public:
    PiccoProprio()
    {
        malloc_trim(0);
        azzeraPiccoMemoria();
        prima_ = memoriaMB("VmRSS:");
        azzerato_ = prima_ > 0 && memoriaMB("VmHWM:") - prima_ < 1.0;
    }
    // Whether the system let the peak start again (else it stays the process's lifetime maximum).
    bool azzerato() const { return azzerato_; }
    double mb() const { return memoriaMB("VmHWM:") - prima_; }

private:
    double prima_ = 0;
    bool azzerato_ = false;
};
