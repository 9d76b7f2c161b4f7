#pragma once

#include <QWidget>

// The program's main window.
class DMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DMainWidget(QWidget* parent = nullptr);
    ~DMainWidget() override;
};
