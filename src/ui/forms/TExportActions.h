#pragma once

#include "exchange/TDataExporter.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TDataSet;

// Asks for the name of a file to save: filter in the form "网页文件(*.htm *.html)", the suffix
// added to a name typed without one, the name proposed (with a folder, the dialog starts
// there). An empty answer means cancelled. The program shows a save dialog; tests install
// their own answer.
// Every file dialog of the program goes through ChooseSaveFile or ChooseOpenFile: their
// dialog never reads the files it lists (see TPlainIconProvider).
using TSaveFileChooser = std::function<QString(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                                               const QString& proposedName)>;
// An empty chooser restores the save dialog.
void SetSaveFileChooser(TSaveFileChooser chooser);
QString ChooseSaveFile(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                       const QString& proposedName = QString());

// Asks for the name of an existing file to read (filter as above), starting in startFolder
// when one is given, under the caption when one is given. An empty answer means cancelled. The program shows an open
// dialog; tests install their own answer.
using TOpenFileChooser = std::function<QString(QWidget* parent, const QString& filter)>;
// An empty chooser restores the open dialog.
void SetOpenFileChooser(TOpenFileChooser chooser);
QString ChooseOpenFile(QWidget* parent, const QString& filter, const QString& startFolder = QString(),
                       const QString& caption = QString());

// Opens a written file with the desktop's program for its type; false when none opened it.
// Replaceable, so tests launch nothing.
using TFileOpener = std::function<bool(const QString& fileName)>;
// An empty opener restores the desktop's.
void SetFileOpener(TFileOpener opener);
bool OpenWithDefaultProgram(const QString& fileName);

// Writes an export under a progress dialog (shown when the export takes a while; its
// "取消" stops the export and leaves no file). A failure shows its message. True when the
// file was written.
bool WriteWithProgress(TDataExporter& exporter, TExportFormat format, const QString& fileName, QWidget* parent);

// The success question of the two grids: the list windows' grid names the record count,
// the pickers' grid does not.
enum class TExportQuestion
{
    WithRecordCount,
    Plain
};

// The grids' "导出到Excel文档" and "导出到Html网页文件": right 10004, a file name, the
// export of the given fields (by default the visible fields in field order), then the
// question whether to open the file. True when a file was written.
bool ExportToExcel(TDataSet& dataSet, QWidget* parent, const QList<int>& fields = {},
                   TExportQuestion question = TExportQuestion::WithRecordCount);
bool ExportToHtml(TDataSet& dataSet, QWidget* parent, const QList<int>& fields = {},
                  TExportQuestion question = TExportQuestion::WithRecordCount);
// The grids' "导出": right 10004, then the export wizard on the data set when it is open.
bool ExportWithWizard(TDataSet& dataSet, QWidget* parent);
