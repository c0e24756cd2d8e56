/*
 * Reads and writes plain text through Qt's clipboard, which needs a live QGuiApplication.
 */
#include "ui/AppuntiSistema.h"
#include <QClipboard>
#include <QGuiApplication>

QString AppuntiSistema::testo() const { return QGuiApplication::clipboard()->text(); }
void AppuntiSistema::impostaTesto(const QString &t) { QGuiApplication::clipboard()->setText(t); }
