#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class ArrowWidget;

namespace Ui {
class profileListItem;
}

// One row of the profile list on the device page: the profile's name and a
// "more" button whose pop-up menu offers Export and Delete. The row changes
// nothing by itself; the device page acts on its signals, which all carry the
// profile's index first and its name second.
class profileListItem : public QWidget
{
    Q_OBJECT
public:
    explicit profileListItem(QWidget* parent = nullptr);
    ~profileListItem() override;

    void setProfileInfo(QString index, QString name);
    QString profileIndex() const { return m_profileIndex; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

signals:
    void sigProfileItemMouseClicked(QString strProfileIndex, QString strProfileName);
    void sigExportProfileChildList(QString strProfileIndex, QString strProfileName);
    void sigDeleteProfile(QString strProfileIndex, QString strProfileName);

public slots:
    void onCloseMenuWidow();
    void onProfileExport();
    void onProfileDelete();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void on_pushButton_ProfileOperate_clicked();

private:
    Ui::profileListItem* ui;
    QPointer<ArrowWidget> m_popup;
    QString m_profileName;
    QString m_profileIndex = QStringLiteral("-1");
    bool m_selected = false;
};
