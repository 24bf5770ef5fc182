/*
 * Builds the about box from its Designer form and writes the running program's version into its
 * label.
 */
#include "dialogs/AboutDialog.h"

#include "model/Version.h"
#include "ui_AboutDialog.h"

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->labVer->setText(tr("版本V%1").arg(programVersion()));
}

AboutDialog::~AboutDialog()
{
    delete ui;
}
