#pragma once

#include <QDialog>

namespace Ui {
class AboutDialog;
}

// The about box: the program's image, name, version, web site and a closing line.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // The maker's web site the hyperlink opens.
    static QString webAddress() { return QStringLiteral("https://quorrin.example/orvane/"); }

private:
    Ui::AboutDialog *ui;
};
