#pragma once

#include "core/KeyAssignRecord.h"

#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui {
class DCustomEventListItem;
}

// One entry of the custom key list: the key's label in a small red box and,
// beside it, a short text of what the key does.
class DCustomEventListItem : public QWidget
{
    Q_OBJECT
public:
    // Key labels this wide or wider are shortened with an ellipsis.
    static constexpr int kKeyLabelWidth = 54;

    explicit DCustomEventListItem(QWidget* parent = nullptr);
    ~DCustomEventListItem() override;

    // Must come before setKeyInfo, which builds a switch-profile text from it.
    void setProfileName(const QString& name);
    // The switch-profile item names a profile that the file no longer holds.
    // Like the name, it must come before setKeyInfo.
    void setProfileDeleted(bool deleted);
    void setKeyInfo(KeyAssignRecord record, QMap<int, QString> keyNames);

    // The text an assignment is described by; empty when there is none.
    QString describe(const KeyAssignRecord& record) const;

    int keyCode() const { return m_keyCode; }
    QString keyLabel() const { return m_keyLabel; }
    bool isElided() const { return m_elided; }

signals:
    void sigCustomEventItemMouseClicked(int keyDec, QString keyCharacter);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showKeyLabel();
    QString combinationText(const QString& value) const;
    static QString playModeText(int mode);
    static QString multimediaText(int action);
    static QString mouseText(int action);
    static QString shortcutText(int action);

    Ui::DCustomEventListItem* ui;
    int m_keyCode = -1;
    QString m_keyLabel;
    QString m_profileName;
    bool m_profileDeleted = false;
    bool m_elided = false;
    KeyAssignRecord m_record;
    QMap<int, QString> m_keyNames;
};
