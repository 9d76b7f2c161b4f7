#pragma once

#include <QWidget>

class QFrame;

// A QR picture inside an arrow pop-up.
class QRcodeShowTool : public QWidget
{
    Q_OBJECT
public:
    explicit QRcodeShowTool(QWidget* parent = nullptr);
    void setPicture(const QString& path);

private:
    QFrame* m_frame = nullptr;
};
