/*
 * Lets the user type a text for the key and saves it as the key's Text item through the frame.
 * m_currentText follows the edit through the textChanged slot, so OK works on what the edit
 * currently holds. OK ignores empty text and shows a notice when the UTF-8 form is over
 * kMaxTextBytes. Otherwise it writes the item and signals the update and success. The event filter
 * only logs focus changes.
 */
#include "DKeyWithTextPage.h"
#include "ui_DKeyWithTextPage.h"

#include "ui/common/CbNotice.h"

#include <QDebug>
#include <QEvent>

DKeyWithTextPage::DKeyWithTextPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DKeyWithTextPage)
{
    ui->setupUi(this);
    // The notice is a child of the page and is deleted with it.
    m_notice = new CbNotice(this);
    setFocusPolicy(Qt::StrongFocus);
    ui->textEdit_keyText->installEventFilter(this);
}

DKeyWithTextPage::~DKeyWithTextPage()
{
    delete ui;
}

void DKeyWithTextPage::retranslate()
{
    ui->retranslateUi(this);
}

void DKeyWithTextPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DKeyWithTextPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DKeyWithTextPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DKeyWithTextPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DKeyWithTextPage::loadKeySetting()
{
    // Cleared before the read, so a key with no Text item shows an empty field.
    ui->textEdit_keyText->clear();
    ui->textEdit_keyText->setFocus();
    KeyAssignRecord item;
    if (m_frame.readOwnItem(OperateType::Text, &item)) {
        // Shown as typed: a stored text that looks like HTML must come back as
        // the same characters, or the next OK would store it without its tags.
        ui->textEdit_keyText->setPlainText(QString::fromUtf8(item.Value));
    }
}

void DKeyWithTextPage::on_textEdit_keyText_textChanged()
{
    m_currentText = ui->textEdit_keyText->toPlainText();
    qDebug() << "----------------on_textEdit_keyText_textChanged:-----------------strText:"
             << m_currentText;
}

void DKeyWithTextPage::on_pushButton_OK_clicked()
{
    if (m_currentText.isEmpty())
        return;
    const QByteArray text = m_currentText.toUtf8();
    // Counts bytes, not characters: ten characters of three UTF-8 bytes each count as 30.
    if (text.size() > kMaxTextBytes) {
        m_notice->showNotice(tr("The text is too long"));
        return;
    }
    if (!m_frame.writeItem(OperateType::Text, text)) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DKeyWithTextPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}

bool DKeyWithTextPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->textEdit_keyText) {
        if (event->type() == QEvent::FocusIn)
            qDebug() << "------------------------------ KeyWithText [FocusIn] --------------------------";
        else if (event->type() == QEvent::FocusOut)
            qDebug() << "------------------------------ KeyWithText [FocusOut] --------------------------";
    }
    // The focus events are only logged here; they still reach the edit.
    return QWidget::eventFilter(watched, event);
}
