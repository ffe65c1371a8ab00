#pragma once

#include <QAccessibleWidget>

#include <vector>

class PictureBox;
class PlaceAccessible;

// A picture box as assistive technology sees it: a picture in the role the box was given,
// whose places (the cards of a table, say) are its children, in order.
//
// The focus never rests on those children but on an object of its own that stands for the
// place the keyboard is on, made anew each time something is said there: a screen reader says
// an object it already has the focus on only once, and says a new one whatever it is called.
// Were the children themselves focused, a screen reader that looks up the object under the
// mouse at a button press would find the new one there already, take the focus to it silently
// and then pass over the news.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box);
    ~PictureBoxAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // A new object for the focus, standing for the current place under `name` (its own when
    // empty) where `area` lies (the place's when empty), described by `news`: what happened
    // there.
    QAccessibleInterface* renewFocus(const QString& news, const QString& name = {},
                                     const QRect& area = {});

    PictureBox* box() const;

private:
    struct Child {
        PlaceAccessible* place = nullptr;
        QAccessible::Id id = 0;
    };
    void fit() const;
    static void drop(Child& child);

    // One interface for each place asked for, made when it is first needed, and those replaced
    // since the focus was last renewed.
    mutable std::vector<Child> children_;
    mutable std::vector<Child> replaced_;
    // The object the focus was last given to, and those it was given to before.
    Child focus_;
    std::vector<Child> retired_;
};
