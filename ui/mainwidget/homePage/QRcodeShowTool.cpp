/*
 * A widget holding one 145-pixel square frame with no margins; setPicture stretches a picture over
 * it through a border-image style.
 */
#include "ui/mainwidget/homePage/QRcodeShowTool.h"

#include <QFrame>
#include <QHBoxLayout>

QRcodeShowTool::QRcodeShowTool(QWidget* parent)
    : QWidget(parent)
    , m_frame(new QFrame(this))
{
    m_frame->setFixedSize(145, 145);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

void QRcodeShowTool::setPicture(const QString& path)
{
    m_frame->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(path));
}
