#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QBoxLayout;

namespace Ui {
class DFirwareInfoShow;
}

// Lists what the last enumeration learnt about each keyboard: identity,
// firmware version and build date, one row per keyboard.
class DFirwareInfoShow : public QDialog
{
    Q_OBJECT
public:
    explicit DFirwareInfoShow(QWidget* parent = nullptr);
    ~DFirwareInfoShow() override;

    void setFirmwareInfo(QMap<QString, QString> info);

private:
    void removeRows();

    Ui::DFirwareInfoShow* ui;
    QBoxLayout* m_rowLayout = nullptr;
};
