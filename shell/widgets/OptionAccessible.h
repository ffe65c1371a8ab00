#pragma once

#include <QAccessibleWidget>

class QRadioButton;

// An option button as assistive technology sees it: named by its caption, a radio button
// that is checked while it is on and chosen by its action, as Qt shows one, but not labelled
// by the frame it lies in (FrameLabel.h).
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton* option);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QRadioButton& option() const;
};
