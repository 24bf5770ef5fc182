#pragma once

#include <QDialog>

namespace Ui {
class AboutDialog;
}

// The about box: the program's image, name, version, a closing line and 关闭.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

private:
    Ui::AboutDialog *ui;
};
