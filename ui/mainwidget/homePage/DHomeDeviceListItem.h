#pragma once

#include <QWidget>

namespace Ui {
class DHomeDeviceListItem;
}

// One keyboard card of the home page: the model's picture and display name.
class DHomeDeviceListItem : public QWidget
{
    Q_OBJECT
public:
    explicit DHomeDeviceListItem(QWidget* parent = nullptr);
    ~DHomeDeviceListItem() override;

    void setDeviceInfo(int vendorId, int productId, const QString& hidPath, const QString& manufacturer,
                       const QString& product, const QString& hidName);
    QString getHidPath() const { return m_hidPath; }
    QString getDisplayName() const;
    // Shows the keyboard's number after its name when another keyboard of
    // the same model is plugged in (0: no number).
    void setOrdinal(int ordinal);

    static QString picturePath(const QString& hidName);

signals:
    void sigHomeDeviceListItemMouseClicked(QString hidPath);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Ui::DHomeDeviceListItem* ui;
    int m_vendorId = 0;
    int m_productId = 0;
    QString m_hidPath;
    QString m_manufacturer;
    QString m_product;
    QString m_hidName;
};
