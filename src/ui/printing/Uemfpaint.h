// Drawing with QPainter into an enhanced metafile: a paint device whose
// engine turns lines, polygons, paths, ellipses, texts and pictures into
// metafile records.
#pragma once

#include <QByteArray>
#include <QSize>
#include <functional>

class QPainter;

namespace nimb {

// The metafile of a drawing of size pixels; its physical size follows the
// screen's pixels per millimetre.
QByteArray PaintToEmf(const QSize& size, const std::function<void(QPainter&)>& paint);

}  // namespace nimb
