#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace Ui {
class DDeviceListItem;
}

// One connected keyboard in the device strip of the device page: a small
// keyboard picture and the keyboard's display name (its alias from the
// device list, else its model name), with a grey bar under it while it is
// the keyboard being worked on. It only reports presses; the page decides
// which keyboard is current.
class DDeviceListItem : public QWidget
{
    Q_OBJECT
public:
    explicit DDeviceListItem(QWidget* parent = nullptr);
    ~DDeviceListItem() override;

    void setDeviceInfo(int vendorId, int productId, QString path, QString manufacturer, QString product,
                       QString hidName);
    void setSelected(bool selected);
    // Shows the keyboard's number after its name when another keyboard of
    // the same model is plugged in (0: no number); the show name stays.
    void setOrdinal(int ordinal);
    // Numbers the entries of one model by `DeviceOrdinals`.
    static void numberAlike(const QList<DDeviceListItem*>& entries);

    QString getHidPath() const;
    QString getHidName() const;
    // The full display name, also when the label shows it shortened.
    QString getShowName() const;

signals:
    void sigDeviceItemPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void on_pushButton_DeviceLogo_clicked();

private:
    void showName();

    Ui::DDeviceListItem* ui;
    int m_vendorId = 0;
    int m_productId = 0;
    QString m_hidPath;
    QString m_manufacturer;
    QString m_product;
    QString m_hidName;
    QString m_showName;
    bool m_nameElided = false;
    int m_ordinal = 0;
};
