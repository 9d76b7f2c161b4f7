/*
 * Shows the Qt dialogs behind ProfileDialogs, parented to m_parent: a folder picker and an XML
 * file picker, both opening at the given folder, and a Yes/No reset question.
 */
#include "ui/mainwidget/devicePage/QtProfileDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QString QtProfileDialogs::chooseExportFolder(const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(m_parent, tr("Save directory"), startFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

QString QtProfileDialogs::chooseImportFile(const QString& startFolder)
{
    return QFileDialog::getOpenFileName(m_parent, tr("Open profile file"), startFolder, tr("Profile files(*.xml)"));
}

bool QtProfileDialogs::confirmReset()
{
    QMessageBox box(QMessageBox::Question, tr("Tip"), tr("Whether to reset the current profile?"), QMessageBox::NoButton,
                    m_parent);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    box.addButton(tr("No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Only a click on Yes gives true; No, Escape or closing the box gives false.
    return box.clickedButton() == yes;
}
