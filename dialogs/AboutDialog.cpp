#include "dialogs/AboutDialog.h"

#include <QUrl>

#include "ui_AboutDialog.h"

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->labWeb->setOpenExternalLinks(true);
    ui->labWeb->setText(QStringLiteral("<a href=\"%1\">%2%3</a>")
                            .arg(webAddress(), tr("官网："), QUrl(webAddress()).host()));
}

AboutDialog::~AboutDialog()
{
    delete ui;
}
