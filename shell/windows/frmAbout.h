#pragma once

#include <QDialog>

class QLabel;

// The small modal box that names the program and its version. Made afresh for each showing.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

private:
    void load();

    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
};
