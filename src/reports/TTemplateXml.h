#pragma once

#include "reports/TReportTemplate.h"

#include <QByteArray>
#include <QString>

// The stored form of a template: UTF-8 XML, kept in the Fr3File column of table report and
// in files with the extension ".qmr".
//
//   <report version="1" title="...">
//     <page paper="A4" landscape="0" left="10" top="10" right="10" bottom="10"/>
//     <band kind="masterData" height="6" dataset="d0">
//       <field x="0" y="0" width="30" height="6" align="left vcenter" content="d0.Name">
//         <font family="Noto Sans CJK SC" size="9" bold="1"/>
//         <frame sides="left top right bottom" width="0.2" color="#000000"/>
//       </field>
//     </band>
//   </report>
//
// Lengths are millimetres. Elements and attributes a reader does not know are skipped, so
// that older programs read newer templates as far as they understand them.
class TTemplateXml
{
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kFileExtension = "qmr";

    // The filter of the designer's open and save dialogs.
    static QString FileFilter();

    static QByteArray Save(const TReportTemplate& report);
    // Reads a template. On failure returns false, leaves `report` empty and sets `error` to
    // a message naming the line and the fault.
    static bool Load(const QByteArray& xml, TReportTemplate* report, QString* error);

    static bool SaveFile(const TReportTemplate& report, const QString& path, QString* error);
    static bool LoadFile(const QString& path, TReportTemplate* report, QString* error);
};
