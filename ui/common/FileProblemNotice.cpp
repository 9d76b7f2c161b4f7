#include "ui/common/FileProblemNotice.h"

#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {
const char kPathProperty[] = "problemFile";

QMessageBox* openNoticeFor(QWidget* parent, const QString& path)
{
    const QList<QMessageBox*> boxes = parent ? parent->findChildren<QMessageBox*>(QString(), Qt::FindDirectChildrenOnly)
                                             : QList<QMessageBox*>();
    for (QMessageBox* box : boxes) {
        if (box->property(kPathProperty).toString() == path)
            return box;
    }
    return nullptr;
}
} // namespace

QString FileProblemNotice::title()
{
    return tr("File error");
}

QString FileProblemNotice::text(Problem problem, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (problem) {
    case Problem::MacroFileUnreadable:
        return tr("The macro file \"%1\" cannot be read. Macros cannot be shown or saved until the file is "
                  "repaired or removed; the file has been left as it is.")
            .arg(shown);
    case Problem::MacroFileNotCreated:
        return tr("The macro file \"%1\" cannot be created (is the disk full?). Macros cannot be saved.").arg(shown);
    case Problem::ProfileFileUnreadable:
        return tr("The profile file \"%1\" cannot be read. The keyboard's profiles are not loaded until the file is "
                  "repaired or removed; the file has been left as it is.")
            .arg(shown);
    }
    return QString();
}

QMessageBox* FileProblemNotice::show(QWidget* parent, Problem problem, const QString& path)
{
    if (QMessageBox* open = openNoticeFor(parent, path))
        return open;
    auto* box = new QMessageBox(QMessageBox::Warning, title(), text(problem, path), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("fileProblemNotice"));
    box->setProperty(kPathProperty, path);
    // The path comes from the file system: it is shown as it stands.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, box, &QWidget::show);
    return box;
}
