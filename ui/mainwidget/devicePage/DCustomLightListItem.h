#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class xmlInterface;

namespace Ui {
class DCustomLightListItem;
}

// One custom light set of the current profile in the device page's list: a
// "Using" check box and the set's name. A press reports the set, a double
// click opens an editor for the name, and saving it renames the set in the
// profile file. Which sets are in use is the device page's decision: the row
// only reports clicks of its box and lets the page read and change its state.
class DCustomLightListItem : public QWidget
{
    Q_OBJECT
public:
    explicit DCustomLightListItem(QWidget* parent = nullptr);
    ~DCustomLightListItem() override;

    void setProfileContext(const char* profileFilePath, xmlInterface* store);
    void setCustomLightInfo(QString profileIndex, QString customLightIndex, QString name, QString isUsing,
                            int usingFlagIndex);
    void setSelected(bool selected);
    void setUsingChecked(bool checked);

    QString getCustomLightIndex() const;
    QString getCustomLightName() const;
    QString getIsUsing() const;
    void setIsUsing(QString isUsing);
    int getUsingFlagIndex() const;
    void setUsingFlagIndex(int usingFlagIndex);

signals:
    void sigCustomLightItemMouseClicked(QString strCustomLightIndex, QString strCustomLightName);
    void sigModifyCustomLightItemNameIsEmpty();
    void sigModifyCustomLightItemNameSuccess();
    // The profile file did not take the new name; the row keeps its name.
    void sigModifyCustomLightItemNameFailed();
    void sigCustomLightUsingStatus(bool isUsing);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void on_checkBox_clicked();
    void on_pushButton_Save_clicked();
    void on_pushButton_Cancel_clicked();

private:
    Ui::DCustomLightListItem* ui;
    // Kept whole: a path cut to a fixed buffer would name another file.
    QByteArray m_profileFilePath;
    xmlInterface* m_store = nullptr;
    QString m_profileIndex = QStringLiteral("-1");
    QString m_customLightIndex = QStringLiteral("-1");
    QString m_customLightName;
    QString m_isUsing;
    int m_usingFlagIndex = -1;
};
