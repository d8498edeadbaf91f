#pragma once

#include <QDate>
#include <QString>

// A resident identity number (身份证号) as GB 11643 writes it: 18 characters, 6 of the
// address, 8 of the birth date, 3 of the order (odd for men, even for women) and a check
// character by ISO 7064 MOD 11-2 ('X' stands for 10); the older 15-digit form has a
// 2-digit year of the 1900s and no check character, and converts to the 18-character form.
class TIdentityNumber
{
public:
    // The number as typed: spaces around it dropped, a small x made capital.
    static QString Normalised(const QString& typed);
    // Why the number cannot be a valid one ("" when it can): its length, a character that
    // is no digit, a birth date that does not exist or lies ahead, a wrong check character.
    static QString Problem(const QString& number, const QDate& today = QDate::currentDate());
    // The 18-character form of a valid 15-digit number (an 18-character one as it is).
    static QString Eighteen(const QString& number);
    // The check character of the first 17 characters of an 18-character number.
    static QChar CheckCharacter(const QString& first17);
    // The birth date and the sex ("男" or "女") a valid number carries.
    static QDate BirthDate(const QString& number);
    static QString Sex(const QString& number);
};
