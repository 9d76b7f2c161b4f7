#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class DCatchKeyAndMouseItem;
}

// One row of the macro page's event list: the delay, the kind (key, mouse or
// other), the action (down or up) and the name of one macro event. It keeps
// the event's fields as text and reports clicks; the page does every change
// to the macro file.
class DCatchKeyAndMouseItem : public QWidget
{
    Q_OBJECT
public:
    DCatchKeyAndMouseItem(QString mark, QWidget* parent);
    ~DCatchKeyAndMouseItem() override;

    void setEventInfo(int delay, QString type, int keyCode, QString codeName,
                      QString operateExplain);
    void setDelay(int delay);
    // The partner's look (lighter background) and the clicked row's look
    // (lighter background, red labels); false restores the plain look.
    void setHighlight(bool on);
    void setSelected(bool on);

    QString getMark() const { return m_mark; }
    QString getDelay() const { return m_delay; }
    QString getType() const { return m_type; }
    QString getKeyCode() const { return m_keyCode; }
    QString getCodeName() const { return m_codeName; }
    QString getOperateExplain() const { return m_operateExplain; }

signals:
    void sigDeleteKeyAndMouseEvent();
    void sigKeyOrMouseEventClick(QString delay, QString type, QString keyCode, QString codeName,
                                 QString operateExplain);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void on_pushButton_Delete_clicked();

private:
    void showKindPicture(const QString& type);
    void showActionPicture(const QString& type, const QString& operateExplain);
    QString displayName(const QString& type, const QString& codeName) const;

    Ui::DCatchKeyAndMouseItem* ui;
    QString m_mark;
    QString m_delay;
    QString m_type;
    QString m_keyCode;
    QString m_codeName;
    QString m_operateExplain;
};
