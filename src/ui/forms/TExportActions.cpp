#include "ui/forms/TExportActions.h"

#include "data/TDataSet.h"
#include "data/TMessageHandler.h"
#include "data/TQmError.h"
#include "security/TOperator.h"
#include "ui/forms/TDataExporterFrm.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QUrl>

namespace {

constexpr int kExportRight = 10004;

TSaveFileChooser g_chooser;
TFileOpener g_opener;
TOpenFileChooser g_openChooser;

QString AskWithDialog(QWidget* parent, const QString& filter, const QString& defaultSuffix, const QString& proposedName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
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
                     : AskWithDialog(parent, filter, defaultSuffix, proposedName);
}

void SetOpenFileChooser(TOpenFileChooser chooser)
{
    g_openChooser = std::move(chooser);
}

QString ChooseOpenFile(QWidget* parent, const QString& filter)
{
    if (g_openChooser)
        return g_openChooser(parent, filter);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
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
