#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// A scanned image of an employee.
struct REmpimg
{
    enum State
    {
        Unchanged = -1,
        New = 0,
        Changed = 1,
        Removed = 2
    };

    int Id = 0;
    int EmpId = 0;
    QString Ext;     // the file extension, ".jpg", ".png", ...
    QString Subject; // the image's title
    QByteArray Data; // the image file's bytes as stored
    QImage Picture;  // decoded; null when the bytes are no image this program can show
    int State = New;
};

using REmpimgs = QList<REmpimg>;
