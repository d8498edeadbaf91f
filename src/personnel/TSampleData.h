#pragma once

#include "data/TQmClientDataSet.h"

#include <QDate>
#include <QList>
#include <QStringList>

class TDatabase;

// A realistic organisation for trying the program and for measuring it: a department tree
// of several levels and employees with plausible Chinese names, sexes, birthdays, ethnic
// groups, education, posts, join dates, identity numbers and photos for some. The same seed
// gives the same data.
class TSampleData
{
public:
    struct Options
    {
        int employees = 200;
        quint32 seed = 1;
        int photoEvery = 10;  // every n-th employee gets a photo (0: none)
        bool history = false; // post moves, vacations, dimissions and reinstatements of some employees
    };

    // Adds the departments (when the table is empty) and the employees, in one transaction.
    static void Generate(TDatabase& db, const Options& options, const TCalcProgressEvent& progress = {});

    // The 18-character identity number of a birthday, a serial and a sex, with its check digit.
    static QString IdentityNumber(const QString& region, const QDate& birthday, int serial, bool male);

private:
    // One employee as generated: key, join date, department and post.
    struct THired
    {
        int id;
        QDate joined;
        QString dept;
        QString duty;
    };
    static void AddHistory(TDatabase& db, const QList<THired>& hired, const QStringList& leaves, quint32 seed);
};
