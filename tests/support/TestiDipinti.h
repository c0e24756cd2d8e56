#pragma once
// What a widget draws as text, read from its drawing instead of its pixels: the strings its paint
// event hands the painter, in drawing order. A cell whose text the view shortened ("1.…") or cut at a
// line shows here as drawn, whatever the fonts and the platform.
#include <QRect>
#include <QStringList>

class QWidget;

// The texts that `w` draws inside `zona` (its own coordinates).
QStringList testiDipinti(QWidget *w, const QRect &zona);
