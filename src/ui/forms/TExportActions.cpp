#include "ui/forms/TExportActions.h"

#include "data/TDataSet.h"
#include "data/TMessageHandler.h"
#include "data/TQmError.h"
#include "security/TOperator.h"
#include "ui/forms/TDataExporterFrm.h"
#include "ui/forms/TPlainIconProvider.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QUrl>

namespace {

constexpr int kExportRight = 10004;

TSaveFileChooser g_chooser;
TFileOpener g_opener;
TOpenFileChooser g_openChooser;

// Every file dialog of the program is built here. Qt's own dialog reads files to learn their
// types (icons, type column); reading a database file of this process and closing it again
// would drop the process's POSIX locks on it (SQLite's locks), so the dialog is always
// Qt's widget dialog (a native one reads files in this process too) with an icon provider
// that looks at names only. Set before anything else, so no listing ever sees another.
// The dialog lives on the heap and is watched: should its parent window be destroyed while
// it is open, it goes with the parent and the answer is "cancelled".
QString AskWithDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                      const QString& defaultSuffix, const QString& folder, const QString& proposedName,
                      const QString& caption = QString())
{
    TPlainIconProvider icons; // outlives the dialog, which does not own it
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&icons);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    dialog->setDefaultSuffix(defaultSuffix);
    if (!proposedName.isEmpty())
        dialog->selectFile(proposedName);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QString();
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data(); // before the icon provider it uses
    return chosen;
}

bool OpenOnDesktop(const QString& fileName)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

void ShowError(const QString& text)
{
    MessageHandler()->Inform(TMessageHandler::Kind::Error, QStringLiteral("\r\n") + text + QStringLiteral("\t"));
}

QString SuccessQuestion(TExportQuestion question, int recordCount)
{
    if (question == TExportQuestion::Plain)
        return QStringLiteral("\r\n导出成功,是否现在就打开?    ");
    return QStringLiteral("\r\n导出成功, 共 %1 条记录,是否现在就打开?    ").arg(recordCount);
}

struct TGridExport
{
    TExportFormat format;
    QString filter;
    QString suffix;
    // Shown when the user wants the file opened and no program opens it.
    QString noProgram;
};

bool RunGridExport(const TGridExport& kind, TDataSet& dataSet, QWidget* parent, const QList<int>& fields,
                   TExportQuestion question)
{
    if (!CurrentOperator().CheckRight(kExportRight, false))
        return false;
    const QString fileName = ChooseSaveFile(parent, kind.filter, kind.suffix);
    if (fileName.isEmpty())
        return false;
    TDataExporter exporter(dataSet);
    exporter.SetFields(fields);
    if (!WriteWithProgress(exporter, kind.format, fileName, parent))
        return false;
    if (MessageHandler()->Confirm(TMessageHandler::Kind::Question, SuccessQuestion(question, dataSet.RecordCount())) &&
        !OpenWithDefaultProgram(fileName))
        MessageHandler()->Inform(TMessageHandler::Kind::Error, kind.noProgram);
    return true;
}

} // namespace

void SetSaveFileChooser(TSaveFileChooser chooser)
{
    g_chooser = std::move(chooser);
}

QString ChooseSaveFile(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                       const QString& proposedName)
{
    return g_chooser ? g_chooser(parent, filter, defaultSuffix, proposedName)
                     : AskWithDialog(parent, QFileDialog::AcceptSave, filter, defaultSuffix, QString(), proposedName);
}

void SetOpenFileChooser(TOpenFileChooser chooser)
{
    g_openChooser = std::move(chooser);
}

QString ChooseOpenFile(QWidget* parent, const QString& filter, const QString& startFolder, const QString& caption)
{
    if (g_openChooser)
        return g_openChooser(parent, filter);
    return AskWithDialog(parent, QFileDialog::AcceptOpen, filter, QString(), startFolder, QString(), caption);
}

void SetFileOpener(TFileOpener opener)
{
    g_opener = std::move(opener);
}

bool OpenWithDefaultProgram(const QString& fileName)
{
    return g_opener ? g_opener(fileName) : OpenOnDesktop(fileName);
}

bool WriteWithProgress(TDataExporter& exporter, TExportFormat format, const QString& fileName, QWidget* parent)
{
    QProgressDialog progress(QStringLiteral("正在导出数据, 请稍候..."), QStringLiteral("取消"), 0, 1, parent);
    progress.setWindowTitle(QStringLiteral("导出"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // A window-modal progress dialog keeps the window painted and answers "取消" between rows.
    exporter.OnProgress = [&progress](int count, int position) {
        progress.setMaximum(std::max(count, 1));
        progress.setValue(position);
        if (progress.wasCanceled())
            throw TQmError::Abort(QStringLiteral("导出已取消"));
    };
    bool written = false;
    try {
        exporter.Write(format, fileName);
        written = true;
    } catch (const TQmError& e) {
        progress.close();
        if (!e.Silent())
            ShowError(e.Message());
    }
    exporter.OnProgress = nullptr;
    return written;
}

bool ExportToExcel(TDataSet& dataSet, QWidget* parent, const QList<int>& fields, TExportQuestion question)
{
    static const TGridExport kind{TExportFormat::Xlsx, QStringLiteral("Microsoft Excel 工作簿(*.xlsx)"),
                                  QStringLiteral("xlsx"), QStringLiteral("Excel 没有正确安装!")};
    return RunGridExport(kind, dataSet, parent, fields, question);
}

bool ExportToHtml(TDataSet& dataSet, QWidget* parent, const QList<int>& fields, TExportQuestion question)
{
    static const TGridExport kind{TExportFormat::Html, QStringLiteral("网页文件(*.htm *.html)"), QStringLiteral("html"),
                                  QStringLiteral("\r\n没有找到可以打开网页文件的程序.\t")};
    return RunGridExport(kind, dataSet, parent, fields, question);
}

bool ExportWithWizard(TDataSet& dataSet, QWidget* parent)
{
    if (!CurrentOperator().CheckRight(kExportRight, false) || !dataSet.Active())
        return false;
    TDataExporterFrm wizard(dataSet, parent);
    return wizard.exec() == QDialog::Accepted;
}
