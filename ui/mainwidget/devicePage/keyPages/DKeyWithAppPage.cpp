#include "DKeyWithAppPage.h"
#include "ui_DKeyWithAppPage.h"


#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

DKeyWithAppPage::DKeyWithAppPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DKeyWithAppPage)
{
    ui->setupUi(this);
}

DKeyWithAppPage::~DKeyWithAppPage()
{
    delete ui;
}

void DKeyWithAppPage::retranslate()
{
    ui->retranslateUi(this);
}

void DKeyWithAppPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DKeyWithAppPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DKeyWithAppPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DKeyWithAppPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DKeyWithAppPage::showPath(const QString& path)
{
    // What the box shows is what OK saves.
    m_chosenPath = path;
    m_chosenFile = path.isEmpty() ? QFileInfo() : QFileInfo(path);
    ui->textEdit_appPath->clear();
    if (!path.isEmpty())
        ui->textEdit_appPath->setPlainText(path);
}

void DKeyWithAppPage::loadKeySetting()
{
    KeyAssignRecord item;
    showPath(m_frame.readOwnItem(OperateType::OpenApp, &item) ? QString::fromUtf8(item.Value)
                                                               : QString());
}

QString DKeyWithAppPage::startFolder()
{
    // A start folder that does not exist would be taken by the dialog as the
    // name of the file to select.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

bool DKeyWithAppPage::isUsableChoice(const QString& path)
{
    // The path comes from the user and is later started as it stands: only
    // an existing file given by its absolute path, short enough to reach the
    // key's readers whole, is taken.
    const QFileInfo file(path);
    return !path.isEmpty() && file.isAbsolute() && file.isFile()
        && path.toUtf8().size() <= kMaxPathBytes;
}

void DKeyWithAppPage::on_pushButton_selectAppPath_clicked()
{
    qDebug() << "--------------- selectAppPath -----------------";
    const QString path = QFileDialog::getOpenFileName(this, tr("Select exe"), startFolder(),
                                                      tr("App(*)"));
    if (!isUsableChoice(path))
        return;
    showPath(path);
}

void DKeyWithAppPage::on_pushButton_OK_clicked()
{
    // Whether a chosen file exists was settled when it was chosen.
    if (m_chosenPath.isEmpty())
        return;
    if (!m_frame.writeItem(OperateType::OpenApp, m_chosenPath.toUtf8())) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DKeyWithAppPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
