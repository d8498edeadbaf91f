/*
 * Holds the fields of one training organisation row: name, type, phone numbers, website, address,
 * contact person, notes and RowVer.
 */
#pragma once

#include <QString>

// A training organisation of the catalogue.
struct RTrainOrgan
{
    int OrganId = 0;
    QString Organization;
    QString Organtype;
    QString Tel;
    QString Fax;
    QString Website;
    QString Addr;
    QString Linkman;
    QString LinkmanTel;
    QString LinkmanEmail;
    QString Notes;
    int RowVer = 0;
};
