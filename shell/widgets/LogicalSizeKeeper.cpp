#include "shell/widgets/LogicalSizeKeeper.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

#include <cmath>

namespace {

// Within the rounding of a device size to whole logical pixels.
bool sameDevicePixels(QSize a, qreal ratioA, QSize b, qreal ratioB) {
    const qreal slack = std::max(ratioA, ratioB);
    return std::abs(a.width() * ratioA - b.width() * ratioB) <= slack &&
           std::abs(a.height() * ratioA - b.height() * ratioB) <= slack;
}

} // namespace

void LogicalSizeKeeper::keep(QWidget& window) {
    new LogicalSizeKeeper(window);
}

LogicalSizeKeeper::LogicalSizeKeeper(QWidget& window)
    : QObject(&window), window_(window), size_(window.size()), ratio_(window.devicePixelRatioF()) {
    window.installEventFilter(this);
}

bool LogicalSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::Resize) return false;
    const QSize size = static_cast<QResizeEvent*>(event)->size();
    const qreal ratio = window_.devicePixelRatioF();
    // The resize that comes with a screen of another ratio: the same device pixels, so another
    // logical size. The size it had is given back once Qt has done with the move.
    if (ratio != ratio_ && size != size_ && sameDevicePixels(size, ratio, size_, ratio_)) {
        QMetaObject::invokeMethod(
            this, [this, kept = size_] { window_.resize(kept); }, Qt::QueuedConnection);
    } else {
        size_ = size;
    }
    ratio_ = ratio;
    return false;
}
