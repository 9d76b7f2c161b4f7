#pragma once

#include "KeyAssignTypes.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class SoftKeyboardButCustom;

namespace Ui {
class DSoftKeyboardPage;
}

// A keyboard of buttons with which the user picks keys with the mouse for the
// remap and combination pages. Built once from the built-in on-screen layout;
// every click is reported with the key's HID usage and name, and while a
// combination is being entered the clicked keys are marked. It also provides
// the map from HID usage to key name that the capturing pages show.
class DSoftKeyboardPage : public QWidget
{
    Q_OBJECT
public:
    static const char* const LayoutFileName;

    explicit DSoftKeyboardPage(QWidget* parent = nullptr);
    ~DSoftKeyboardPage() override;

    // Reads the layout and creates one button per entry, then emits
    // sigSoftKeyboardAlreadyLoad. A missing or broken layout leaves the page
    // without keys and emits nothing.
    void loadKeyboardInfo();
    // The same from another built-in layout file.
    void loadKeyboardInfo(const QString& layoutFileName);
    QMap<int, QString> getKeyNameMap() const { return m_keyNames; }

    void setModelName(QString modelName) { m_modelName = modelName; }
    QString modelName() const { return m_modelName; }
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void setMarkFlag(bool mark) { m_markFlag = mark; }
    bool markFlag() const { return m_markFlag; }
    // Puts every marked key back to its normal look.
    void resetMarkedKeys();

    QList<SoftKeyboardButCustom*> keyButtons() const { return m_buttons; }
    QFont keyFont() const { return m_keyFont; }

signals:
    void sigSoftKeyboardClicked(int keyDec, QString keyCharacter);
    void sigSoftKeyboardAlreadyLoad();

public slots:
    void onKeyButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString keyName(int keyDec, const QString& caption) const;

    Ui::DSoftKeyboardPage* ui;
    QFont m_keyFont;
    QString m_modelName;
    int m_mode = SoftKeyboardModeNone;
    bool m_markFlag = false;
    QMap<int, QString> m_keyNames;
    QList<SoftKeyboardButCustom*> m_markedKeys;
    QList<SoftKeyboardButCustom*> m_buttons;
};
