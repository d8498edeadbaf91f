#pragma once

#include <QDate>
#include <QList>
#include <QString>

// A person's whole history in date order: joining, post moves, vacations, dimissions and
// reinstatements, rewards and punishments, appraisals, training, contracts and
// certificates. Each entry names its kind and the key of its record, so that a window can
// open the record itself. Entries without a date come last.
class TPersonHistory
{
public:
    struct Entry
    {
        QDate date;
        QString kind; // "入职", "调职", "休假", "离职", "复职", "奖惩", "考核", "培训", "合同", "证照"
        QString summary;
        int key = 0; // the record's key in its own table (the person for 入职, the dimission for 复职)
    };

    static QList<Entry> Of(int empId);
    // Every kind, in the order a reader meets them in a working life.
    static QStringList Kinds();
};
