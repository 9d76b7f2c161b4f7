/*
 * Sets the system language, creates the data manager singleton, shows an empty window and runs the
 * event loop.
 */
#include "core/DDataManager.h"
#include "core/QtLinguist.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtLinguist linguist;
    linguist.setLanguage(linguist.systemLanguage());
    DDataManager::getInstance();
    QWidget window;
    window.show();
    return app.exec();
}
