#include "shell/widgets/HeldEnter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <limits>

namespace {

class RepeatedEnterFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (event->type() == QEvent::KeyRelease) {
            if (event->spontaneous()) releasedAt_ = key->timestamp();
            return false;
        }
        // The X server repeats a held key as a release and a press of one time stamp; the
        // toolkit tells such a pair from a real one by whether the press is already at hand
        // when it reads the release, which under load it need not be. Events made up by a
        // program carry no time stamp.
        return key->isAutoRepeat() ||
               (event->spontaneous() && key->timestamp() != 0 && key->timestamp() == releasedAt_);
    }

private:
    quint64 releasedAt_ = std::numeric_limits<quint64>::max();
};

} // namespace

void HeldEnter::ignoreRepeats() {
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("heldEnterFilter");
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new RepeatedEnterFilter(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}
