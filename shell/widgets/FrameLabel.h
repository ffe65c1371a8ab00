#pragma once

#include <QAccessibleInterface>
#include <QList>
#include <QPair>
#include <QWidget>

// Qt has a control in a captioned frame labelled by the frame. A screen reader says the frame as
// the focus comes into it, then the control's label: the caption twice, and again at every move
// within the frame. The control's relations without that one.
inline QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
withoutFrameLabel(QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations,
                  const QWidget& control) {
    const QWidget* frame = control.parentWidget();
    relations.removeIf([frame](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
        return r.second == QAccessible::Label && r.first && r.first->object() == frame;
    });
    return relations;
}
