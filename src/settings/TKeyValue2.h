#pragma once

#include "data/TRecordSet.h"

// Typed settings kept in table keyvalue, one row per key. The whole table is cached at the
// first access; a key read for the first time gets its row. Every setter overwrites the
// four value columns of its key.
class TKeyValue2 : public TRecordSet
{
public:
    explicit TKeyValue2(TDatabase* db = nullptr);

    void LocateKey(int key);
    int GetInt(int key);
    QString GetStr(int key);
    bool GetBool(int key);
    double GetFloat(int key);
    void SetInt(int key, int value);
    void SetStr(int key, const QString& value);
    void SetBool(int key, bool value);
    void WriteKey(int key, const QString& text, bool flag, double number, int integer);

    bool FeedbackPrompt() { return GetBool(0); }
    void SetFeedbackPrompt(bool value) { SetBool(0, value); }
    bool DailyTipPrompt() { return GetBool(1); }
    void SetDailyTipPrompt(bool value) { SetBool(1, value); }
    bool GetStartPrompt() { return GetBool(2); }
    void SetGetStartPrompt(bool value) { SetBool(2, value); }

private:
    // The key's row located (added when missing) and its value column.
    const TField* ValueOfKey(int key, const char* column);
};

// The settings store every window reads and writes.
TKeyValue2& AppSettings();
