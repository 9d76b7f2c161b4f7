/*
 * Builds the linkage page from its form and frees the form when destroyed.
 */
#include "ui/mainwidget/DLinkagePage.h"

#include "ui_DLinkagePage.h"

DLinkagePage::DLinkagePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DLinkagePage)
{
    ui->setupUi(this);
}

DLinkagePage::~DLinkagePage()
{
    delete ui;
}
