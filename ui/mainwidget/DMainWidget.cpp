#include "ui/mainwidget/DMainWidget.h"

#include "core/DDataManager.h"

DMainWidget::DMainWidget(QWidget* parent)
    : QWidget(parent)
{
    DDataManager::getInstance()->writeLog(
        QStringLiteral("********************--------------------Into DMainWidget INIT:") + DDataManager::startStamp());
    DDataManager::getInstance()->writeLog(
        QStringLiteral("********************--------------------END DMainWidget INIT:") + DDataManager::startStamp());
}

DMainWidget::~DMainWidget() = default;
