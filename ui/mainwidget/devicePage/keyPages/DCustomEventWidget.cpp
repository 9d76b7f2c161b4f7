/*
 * loadCustomEventList asks the store for the key codes of one profile, reads each key's assignment
 * and adds one fixed-size item per record to a flow layout. For a switch-profile record it first
 * looks up the target profile and keeps its name and deleted state, which addCustomEventItem
 * passes on. An empty profile emits sigCustomEventListIsEmpty. A missing store or file adds and
 * emits nothing.
 */
#include "DCustomEventWidget.h"
#include "ui_DCustomEventWidget.h"

#include "DCustomEventListItem.h"
#include "KeyAssignPageFrame.h"
#include "core/FixedText.h"
#include "core/xmlInterface.h"
#include "ui/common/FlowLayout.h"

#include <QFileInfo>
#include <QStringList>

DCustomEventWidget::DCustomEventWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DCustomEventWidget)
{
    ui->setupUi(this);
    m_flowLayout = new FlowLayout(this, -1, -1, -1);
    m_flowLayout->setContentsMargins(30, 2, 0, 0);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

DCustomEventWidget::~DCustomEventWidget()
{
    delete ui;
}

void DCustomEventWidget::loadCustomEventList(xmlInterface* xml, const char* profileFilePath,
                                             int profileIndex, QMap<int, QString> keyNames)
{
    // Stored before the checks, so a later addCustomEventItem call still has the names.
    m_keyNames = keyNames;
    if (xml == nullptr || profileFilePath == nullptr
        || !QFileInfo(QString::fromUtf8(profileFilePath)).isFile())
        return;
    const QByteArray profileKey = QByteArray::number(profileIndex);
    QStringList keyCodes;
    xml->SelectAllKeyCodes(profileFilePath, profileKey.constData(), &keyCodes);
    if (keyCodes.isEmpty()) {
        emit sigCustomEventListIsEmpty();
        return;
    }
    for (const QString& code : keyCodes) {
        // The code is read as a number and written back, so the lookup uses its plain decimal
        // text.
        const QByteArray keyCode =
            QByteArray::number(KeyAssignPageFrame::readNumber(code.toUtf8().constData()));
        KeyAssignRecord record;
        // Preset to -1 so a key the store does not fill stays -1 and is skipped.
        FixedText::copy(record.keyCode, "-1");
        xml->SelectKeyItem(profileFilePath, profileKey.constData(), keyCode.constData(), &record);
        if (KeyAssignPageFrame::readNumber(record.keyCode) == -1)
            continue;
        if (KeyAssignPageFrame::readNumber(record.operateType) == static_cast<int>(OperateType::SwitchProfile)) {
            // Looked up by number, as the key itself does when pressed; the
            // store would also take a profile that has that text in another
            // attribute (its name) for a deleted one.
            const QByteArray target = QByteArray::number(KeyAssignPageFrame::readNumber(record.Value));
            ProfileRecord profile;
            xml->SelectProfileNode(profileFilePath, target.constData(), &profile);
            // Deleted when the node found does not carry the target index as its index text, e.g.
            // target "5" and any other index.
            m_profileDeleted = target != profile.index;
            // These members persist across records; only switch-profile items use them in their
            // text.
            m_profileName = m_profileDeleted ? QString() : QString::fromUtf8(profile.name);
        }
        addCustomEventItem(record);
    }
}

void DCustomEventWidget::addCustomEventItem(KeyAssignRecord record)
{
    auto* item = new DCustomEventListItem(this);
    connect(item, &DCustomEventListItem::sigCustomEventItemMouseClicked, this,
            &DCustomEventWidget::sigCustomEventItemMouseClicked);
    // Name and deleted flag are set before setKeyInfo, which builds the switch-profile text from
    // them.
    item->setProfileName(m_profileName);
    item->setProfileDeleted(m_profileDeleted);
    item->setKeyInfo(record, m_keyNames);
    item->setFixedSize(206, 32);
    m_flowLayout->addWidget(item);
}
