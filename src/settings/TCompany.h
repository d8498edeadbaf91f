#pragma once

#include <QString>

// The company profile: the one row of table Company (Id 0).
class TCompany
{
public:
    int Id = 0;
    QString CompanyName;
    QString Manager;
    QString Tel;
    QString Fax;
    QString Address;
    QString Zip;
    QString Profile;
    int UseCount = 0;
    bool Updated = false;

    // Reads the stored row; without one the members stay as they are.
    void LoadProfile();
    bool ProfileExists() const;
    // Updates the row, or inserts it when there is none; raises TQmError on failure.
    void SaveProfile();
    // A name of at least 8 bytes in GBK (4 Chinese characters).
    bool IsFilled() const;
};

TCompany& CompanyProfile();
