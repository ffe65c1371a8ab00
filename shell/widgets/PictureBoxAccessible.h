#pragma once

#include <QAccessibleWidget>

#include <vector>

class PictureBox;
class PlaceAccessible;

// A picture box as assistive technology sees it: a picture in the role the box was given,
// whose places (the cards of a table, say) are its children, in order, the one the keyboard is
// on focused.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box);
    ~PictureBoxAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The current place as a new object, described by `news`: a screen reader says an object
    // it already has the focus on only once, and says a new one whatever it is called.
    QAccessibleInterface* renewCurrent(const QString& news);

    PictureBox* box() const;

private:
    struct Child {
        PlaceAccessible* place = nullptr;
        QAccessible::Id id = 0;
    };
    void fit() const;
    void replace(std::size_t index, const QString& news) const;
    static void drop(Child& child);

    // One interface for each place asked for, made when it is first needed.
    mutable std::vector<Child> children_;
    // Replaced since the last renewal, and before it.
    mutable std::vector<Child> retiring_;
    std::vector<Child> retired_;
};
