/*
 * Declares the home page: its list update path, the card-click signal, and accessors for the card
 * list and the latest QR pop-up.
 */
#pragma once

#include "core/hidStructInfo.h"
#include "ui/common/ArrowWidget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DHomeDeviceListWidget;

namespace Ui {
class DHomePage;
}

// The first page: a card per plugged-in keyboard, or the "not connected" notice,
// and an optional column of link buttons.
class DHomePage : public QWidget
{
    Q_OBJECT
public:
    explicit DHomePage(QWidget* parent = nullptr);
    ~DHomePage() override;

    void updateDeviceList(const QList<hidStructInfo>& list);
    void retranslate();

    DHomeDeviceListWidget* deviceListWidget() const { return m_deviceListWidget; }
    ArrowWidget* qrPopup() const { return m_qrPopup; }

signals:
    // Emitted to hand the page a new list; the page connects it to onHidDeviceListUpdateHome.
    void sigHidDeviceListUpdateHome(QList<hidStructInfo> list);
    // Carries the HID path of the clicked card.
    void sigHomePage(QString hidPath);

public slots:
    void onHidDeviceListUpdateHome(QList<hidStructInfo> list);

private slots:
    void on_pushButton_Velmar_clicked();
    void on_pushButton_JD_clicked();
    void on_pushButton_TaoBao_clicked();
    void on_pushButton_WeChatPublic_clicked();
    void on_pushButton_WeiBo_clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void readLinkSettings();
    void showQrPopup(QWidget* button, const QString& picture);

    Ui::DHomePage* ui;
    DHomeDeviceListWidget* m_deviceListWidget = nullptr;
    // A QPointer reads as null once the pop-up is destroyed, so the next pop-up never calls
    // deleteLater on a freed one.
    QPointer<ArrowWidget> m_qrPopup;
    QString m_webUrl;
    QString m_jdUrl;
    QString m_taoBaoUrl;
};
