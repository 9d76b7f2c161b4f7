/*
 * The home page shows a notice page when the device list is empty and a scrolling card list
 * otherwise, plus a column of link buttons. A list arrives either through updateDeviceList or
 * through the sigHidDeviceListUpdateHome signal, which the page connects to its own slot; card
 * clicks leave as sigHomePage. Link addresses, and whether the link column shows, come from a
 * built-in INI file, with defaults in code. Two buttons open a QR picture in an arrow pop-up above
 * the button.
 */
#include "ui/mainwidget/homePage/DHomePage.h"


#include "ui/mainwidget/homePage/DHomeDeviceListWidget.h"
#include "ui/mainwidget/homePage/QRcodeShowTool.h"
#include "ui_DHomePage.h"

#include <QDesktopServices>
#include <QSettings>
#include <QUrl>

namespace {
const char kDefaultConfig[] = ":/images/configDir/VelmarDefaultConfig.ini";
}

DHomePage::DHomePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DHomePage)
{
    // Registered so the list can travel through queued signal connections.
    qRegisterMetaType<QList<hidStructInfo>>("QList<hidStructInfo>");
    ui->setupUi(this);
    // Only the link and QR buttons get the pointing-hand cursor.
    for (QWidget* button : {static_cast<QWidget*>(ui->pushButton_Velmar), static_cast<QWidget*>(ui->pushButton_JD),
                            static_cast<QWidget*>(ui->pushButton_TaoBao),
                            static_cast<QWidget*>(ui->pushButton_WeChatPublic),
                            static_cast<QWidget*>(ui->pushButton_WeiBo)})
        button->setCursor(Qt::PointingHandCursor);
    ui->page_DeviceListShow->setFixedWidth(1000);
    ui->gridLayout->setVerticalSpacing(60);

    m_deviceListWidget = new DHomeDeviceListWidget(ui->scrollAreaWidgetContents);
    ui->scrollAreaWidgetContents->layout()->addWidget(m_deviceListWidget);

    connect(m_deviceListWidget, &DHomeDeviceListWidget::sigHidStructInfoListWidget, this, &DHomePage::sigHomePage);
    // The page connects its own signal to its own slot. An emit from another thread is then
    // handled in the page's thread.
    connect(this, &DHomePage::sigHidDeviceListUpdateHome, this, &DHomePage::onHidDeviceListUpdateHome);
    readLinkSettings();
}

DHomePage::~DHomePage()
{
    delete ui;
}

void DHomePage::readLinkSettings()
{
    // These defaults stay for any key the settings file lacks or cannot provide.
    m_webUrl = QStringLiteral("https://www.example.com/");
    m_jdUrl = QStringLiteral("https://www.example.com/jd");
    m_taoBaoUrl = QStringLiteral("https://www.example.com/taobao");
    // The settings file is read from the resources in INI format; each value falls back to the
    // default assigned above.
    const QSettings config(QString::fromLatin1(kDefaultConfig), QSettings::IniFormat);
    m_webUrl = config.value(QStringLiteral("Web/WebUrl"), m_webUrl).toString();
    m_jdUrl = config.value(QStringLiteral("Jd/JdUrl"), m_jdUrl).toString();
    m_taoBaoUrl = config.value(QStringLiteral("TaoBao/TaoBaoUrl"), m_taoBaoUrl).toString();
    // The link column stays hidden unless the file sets showStatus to true.
    ui->frame_Link->setVisible(config.value(QStringLiteral("HomeLinkFrame/showStatus"), false).toBool());
}

void DHomePage::updateDeviceList(const QList<hidStructInfo>& list)
{
    // An empty list only switches to the notice page; the previous cards stay in the hidden list
    // page.
    if (list.isEmpty()) {
        ui->stackedWidget->setCurrentWidget(ui->page_TipShow);
        return;
    }
    const int count = list.size();
    // Fewer cards get more padding: with one card all four frames show, with two only top and
    // bottom, and with three or more none.
    ui->frame_Top->setVisible(count <= 2);
    ui->frame_Bottom->setVisible(count <= 2);
    ui->frame_Left->setVisible(count == 1);
    ui->frame_Right->setVisible(count == 1);
    ui->stackedWidget->setCurrentWidget(ui->page_DeviceListShow);
    m_deviceListWidget->setDeviceList(list);
}

void DHomePage::onHidDeviceListUpdateHome(QList<hidStructInfo> list)
{
    updateDeviceList(list);
}

void DHomePage::retranslate()
{
    ui->retranslateUi(this);
}

void DHomePage::mouseMoveEvent(QMouseEvent*)
{
    // Consumed here so that drags on the page never reach the frameless main window.
}

void DHomePage::on_pushButton_Velmar_clicked()
{
    // Tolerant mode lets the URL parser accept common mistakes in the configured text.
    QDesktopServices::openUrl(QUrl(m_webUrl, QUrl::TolerantMode));
}

void DHomePage::on_pushButton_JD_clicked()
{
    QDesktopServices::openUrl(QUrl(m_jdUrl, QUrl::TolerantMode));
}

void DHomePage::on_pushButton_TaoBao_clicked()
{
    QDesktopServices::openUrl(QUrl(m_taoBaoUrl, QUrl::TolerantMode));
}

void DHomePage::on_pushButton_WeChatPublic_clicked()
{
    showQrPopup(ui->pushButton_WeChatPublic, QStringLiteral(":/images/LoadImages/WeChatQR.png"));
}

void DHomePage::on_pushButton_WeiBo_clicked()
{
    showQrPopup(ui->pushButton_WeiBo, QStringLiteral(":/images/LoadImages/WeiBoQR.png"));
}

void DHomePage::showQrPopup(QWidget* button, const QString& picture)
{
    // A fresh QR widget is made on each click and placed in a new pop-up.
    auto* qr = new QRcodeShowTool(this);
    qr->setPicture(picture);
    // The previous pop-up has hidden itself; it is not used again.
    if (m_qrPopup)
        m_qrPopup->deleteLater();
    m_qrPopup = new ArrowWidget(1, this);
    m_qrPopup->setPopupSize(200, 200);
    m_qrPopup->setArrowX(93);
    m_qrPopup->setCenterWidget(qr);
    // The tip is 5 pixels above the button's bottom centre.
    const QPoint tip = button->mapToGlobal(QPoint(button->width() / 2, button->height() - 5));
    // The 200x200 pop-up moves 100 pixels left to centre on the tip. Its top lands 200 pixels
    // above the button's top, so its bottom meets the button.
    m_qrPopup->move(tip - QPoint(100, button->height() + 195));
    m_qrPopup->show();
    m_qrPopup->activateWindow();
}
