#pragma once

#include <QWidget>

namespace Ui {
class DFirwareInfoItem;
}

// One keyboard's row in the firmware information dialog: its identity above its
// firmware version and build date.
class DFirwareInfoItem : public QWidget
{
    Q_OBJECT
public:
    explicit DFirwareInfoItem(QWidget* parent = nullptr);
    ~DFirwareInfoItem() override;

    void setInfo(const QString& key, const QString& value);

private:
    Ui::DFirwareInfoItem* ui;
};
