/*
 * Clipboard service that holds no text itself: both calls reach the system clipboard.
 */
#pragma once
#include "core/Appunti.h"

class AppuntiSistema : public ServizioAppunti
{
public:
    QString testo() const override;
    void impostaTesto(const QString &testo) override;
};
