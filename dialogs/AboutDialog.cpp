#include "dialogs/AboutDialog.h"

#include <QPushButton>

#include "model/Version.h"
#include "ui_AboutDialog.h"

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->labVer->setText(tr("版本V%1").arg(programVersion()));
    ui->buttonBox->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

AboutDialog::~AboutDialog()
{
    delete ui;
}
