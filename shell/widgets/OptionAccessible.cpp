/*
 * Answers assistive technology from the live button at each call, keeping no copy of its caption
 * or state, and builds on or falls back to QAccessibleWidget for the rest.
 */
#include "shell/widgets/OptionAccessible.h"

#include "shell/widgets/FrameLabel.h"

#include <QRadioButton>

OptionAccessible::OptionAccessible(QRadioButton* option)
    : QAccessibleWidget(option, QAccessible::RadioButton) {}

QRadioButton& OptionAccessible::option() const {
    return *static_cast<QRadioButton*>(widget());
}

QString OptionAccessible::text(QAccessible::Text t) const {
    // An accessible name set on the button takes precedence over its caption, by way of the base
    // class.
    if (t == QAccessible::Name && option().accessibleName().isEmpty()) {
        // The caption as shown, without the mark of an access key.
        QString caption = option().text();
        // The search resumes past the character that moves into the gap, so a doubled ampersand
        // leaves one: "Save && &Exit" becomes "Save & Exit".
        for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at < caption.size();
             at = caption.indexOf(QLatin1Char('&'), at + 1))
            caption.remove(at, 1);
        return caption;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State OptionAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = option().isChecked();
    state.pressed = option().isDown();
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
OptionAccessible::relations(QAccessible::Relation match) const {
    return withoutFrameLabel(QAccessibleWidget::relations(match), option());
}

QStringList OptionAccessible::actionNames() const {
    QStringList names;
    if (option().isEnabled()) names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void OptionAccessible::doAction(const QString& actionName) {
    if (actionName == toggleAction() || actionName == pressAction()) {
        // Clicking, rather than setting the check, emits the button's clicked signal too; while
        // disabled, the request ends here without effect.
        if (option().isEnabled()) option().click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
