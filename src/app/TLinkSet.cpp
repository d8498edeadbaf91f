#include "app/TLinkSet.h"

TLinkSet::TLinkSet(TDatabase* db) : TRecordSet(db)
{
    IdField = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    TitleField = AddField(TFieldKind::WideString, QStringLiteral("Title"), 100, true, QStringLiteral("标题"));
    FileField = AddField(TFieldKind::WideString, QStringLiteral("lpFile"), 255, true, QStringLiteral("文件"));
    ParametersField =
        AddField(TFieldKind::WideString, QStringLiteral("lpParameters"), 255, true, QStringLiteral("参数"));
    NoteField = AddField(TFieldKind::WideString, QStringLiteral("Note"), 255, true, QStringLiteral("说明"));
    OpenSql(QStringLiteral("select Id,GroupId,Title,lpFile,lpParameters,[Note] from link order by Id"));
}
