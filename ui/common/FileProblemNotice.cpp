/*
 * Turns a file failure into a non-modal warning, with at most one unanswered warning per window.
 * The first failure builds a message box, marked by its object name and shown once the window is
 * up; later failures while that box is unanswered are appended to it. The listed files and their
 * texts live in dynamic properties on the box. Closing the box marks it answered, so the next
 * failure opens a new one.
 */
#include "ui/common/FileProblemNotice.h"

#include "ui/common/DialogOverWindow.h"

#include <QDir>
#include <QMessageBox>
#include <QVariant>
#include <QWidget>

namespace {
// Property names on the box: the listed paths, their texts in the same order, and whether the box
// has been closed.
const char kFilesProperty[] = "problemFiles";
const char kTextsProperty[] = "problemTexts";
const char kAnsweredProperty[] = "problemAnswered";

// The message of the parent's window that has not been answered yet: there is
// at most one, which every further file joins.
QMessageBox* standingNotice(QWidget* parent)
{
    // Without a parent there is no window to search, so each failure without a parent gets a box
    // of its own.
    if (parent == nullptr)
        return nullptr;
    // The search covers the whole window, so failures reported from different widgets of one
    // window join one box. A closed box can linger until it is deleted, hence the check of the
    // answered flag.
    const QList<QMessageBox*> boxes = parent->window()->findChildren<QMessageBox*>(QStringLiteral("fileProblemNotice"));
    for (QMessageBox* box : boxes) {
        if (!box->property(kAnsweredProperty).toBool())
            return box;
    }
    return nullptr;
}

void addFile(QMessageBox* box, const QString& path, const QString& text)
{
    QStringList files = box->property(kFilesProperty).toStringList();
    QStringList texts = box->property(kTextsProperty).toStringList();
    // A path already listed is skipped even when its problem differs, so repeated failures of one
    // file show once.
    if (files.contains(path))
        return;
    files << path;
    texts << text;
    box->setProperty(kFilesProperty, files);
    box->setProperty(kTextsProperty, texts);
    // The whole text is rebuilt from the list, with one paragraph for each file.
    box->setText(texts.join(QStringLiteral("\n\n")));
}
} // namespace

QString FileProblemNotice::title()
{
    return tr("File error");
}

QString FileProblemNotice::text(Problem problem, const QString& path, const FileOwner& owner)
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
    case Problem::KeyboardFileNotWritten:
        // With a null owner the message names no user.
        if (owner.isNull())
            return tr("The keyboard's file \"%1\" cannot be written, so the change was not saved.").arg(shown);
        return tr("The keyboard's file \"%1\" cannot be written: it or its folder belongs to the user \"%2\" "
                  "(uid %3), so the change was not saved.")
            .arg(shown, owner.name(), QString::number(owner.uid()));
    }
    // Reached only for a value outside the listed problems, and gives an empty text.
    return QString();
}

QMessageBox* FileProblemNotice::show(QWidget* parent, Problem problem, const QString& path, const FileOwner& owner)
{
    // Two boxes at one place would hide each other: a file that fails while
    // a message stands is added to it.
    if (QMessageBox* standing = standingNotice(parent)) {
        addFile(standing, path, text(problem, path, owner));
        return standing;
    }
    // The box is created without text. addFile below fills it in, after the plain-text format is
    // set, and also sets the properties that standingNotice reads.
    auto* box = new QMessageBox(QMessageBox::Warning, title(), QString(), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("fileProblemNotice"));
    // The path comes from the file system: it is shown as it stands.
    box->setTextFormat(Qt::PlainText);
    addFile(box, path, text(problem, path, owner));
    // Non-modal, so the window stays usable while the box waits. WA_DeleteOnClose frees the box
    // once it is closed.
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box is marked answered on any close, so a failure that comes before its deletion opens a
    // fresh box instead of joining this one.
    QObject::connect(box, &QDialog::finished, box, [box] { box->setProperty(kAnsweredProperty, true); });
    // The returned box may not be visible yet: DialogOverWindow shows it only once the window is
    // up.
    DialogOverWindow::showWhenUp(box);
    return box;
}
