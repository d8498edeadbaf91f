#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// One person as the windows exchange it with the stores: a member per employee column.
// Dates and the user-defined numbers are variants so that they can be null.
struct REmployee
{
    int Id = 0;
    // The row version the profile was read with: a save succeeds only while the stored row
    // still has it, so one workstation never silently overwrites another's change.
    int RowVer = 0;
    QVariant JoutId; // null while the person has not left
    QString Name;
    QString NickName;
    QString Sex;
    QString BirthPlace;
    QVariant Birthday;
    QString Native;
    QString Hukou;
    QString Address;
    QString Milivice;
    QString IsMry;
    int Stature = 0;
    QString Bloodtype;
    QString Religion;
    QString Folk;
    QString Diploma;
    QString Degree;
    QString Party;
    QString JobTitle;
    QString IdCode;
    QString Tel;
    QString School;
    QVariant GraduateDate;
    QString Specialty;
    QString Biography;
    QString SocialRelation;
    QString Rewards;
    QString Techtitles;
    QString Training;
    QString OtherNote;
    QString S[12];
    QVariant F[3];
    QVariant D[3];
    // The photo as JPEG bytes; empty when there is none.
    QByteArray Photo;
};
