#include "settings/TKeyValue2.h"

#include "data/ApplicationWide.h"
#include "data/TDatabase.h"

TKeyValue2& AppSettings()
{
    return ApplicationWide<TKeyValue2>();
}

TKeyValue2::TKeyValue2(TDatabase* db) : TRecordSet(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("KeyId"));
    AddField(TFieldKind::Integer, QStringLiteral("Vint"));
    AddField(TFieldKind::Memo, QStringLiteral("Vstr"));
    AddField(TFieldKind::Float, QStringLiteral("Vfloat"));
    AddField(TFieldKind::Boolean, QStringLiteral("Vbool"));
}

void TKeyValue2::LocateKey(int key)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Active())
            OpenSql(QStringLiteral("select * from keyvalue"));
        if (DataSet().Locate(QStringLiteral("KeyId"), key))
            return;
        Close();
        m_db->ExecCommand(QStringLiteral("insert into keyvalue(KeyId) values (:KeyId)"), {DBParam("KeyId", key)});
    }
}

const TField* TKeyValue2::ValueOfKey(int key, const char* column)
{
    LocateKey(key);
    return FieldByName(QLatin1String(column));
}

int TKeyValue2::GetInt(int key)
{
    return ValueOfKey(key, "Vint")->AsInteger();
}

QString TKeyValue2::GetStr(int key)
{
    return ValueOfKey(key, "Vstr")->AsString();
}

bool TKeyValue2::GetBool(int key)
{
    return ValueOfKey(key, "Vbool")->AsBoolean();
}

double TKeyValue2::GetFloat(int key)
{
    return ValueOfKey(key, "Vfloat")->AsFloat();
}

void TKeyValue2::SetInt(int key, int value)
{
    WriteKey(key, QString(), true, 0, value);
}

void TKeyValue2::SetStr(int key, const QString& value)
{
    WriteKey(key, value, true, 0, 0);
}

void TKeyValue2::SetBool(int key, bool value)
{
    WriteKey(key, QString(), value, 0, 0);
}

void TKeyValue2::WriteKey(int key, const QString& text, bool flag, double number, int integer)
{
    LocateKey(key);
    m_db->ExecCommand(QStringLiteral("update keyvalue set Vstr=:Vstr, Vint=:Vint, Vfloat=:Vfloat, Vbool=:Vbool "
                                     "where KeyId=:KeyId"),
                      {DBParam("Vstr", text), DBParam("Vint", integer), DBParam("Vfloat", number),
                       DBParam("Vbool", flag), DBParam("KeyId", key)});
    TDataSet& ds = DataSet();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Vstr"))->SetValue(text);
    ds.FieldByName(QStringLiteral("Vint"))->SetValue(integer);
    ds.FieldByName(QStringLiteral("Vfloat"))->SetValue(number);
    ds.FieldByName(QStringLiteral("Vbool"))->SetValue(flag);
    ds.Post();
}
