/*
 * Declares the home page's card list, which exposes its flow layout and a signal carrying the
 * clicked card's HID path.
 */
#pragma once

#include "core/hidStructInfo.h"

#include <QList>
#include <QWidget>

class FlowLayout;

namespace Ui {
class DHomeDeviceListWidget;
}

// The flow of keyboard cards on the home page.
class DHomeDeviceListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DHomeDeviceListWidget(QWidget* parent = nullptr);
    ~DHomeDeviceListWidget() override;

    void setDeviceList(const QList<hidStructInfo>& list);
    FlowLayout* flowLayout() const { return m_flowLayout; }

signals:
    void sigHidStructInfoListWidget(QString hidPath);

private:
    // Empties the layout before each new list.
    void clear();

    Ui::DHomeDeviceListWidget* ui;
    FlowLayout* m_flowLayout = nullptr;
};
