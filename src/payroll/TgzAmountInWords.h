#pragma once

#include <QString>

// A money amount in Chinese financial capitals, as a pay slip or a cheque writes it:
// "人民币壹万贰仟叁佰肆拾伍元陆角柒分".
class TgzAmountInWords
{
public:
    // The amount rounded half away from zero to the fen first. Zeros as an accountant writes
    // them: one 零 for a run of zeros inside the number or before the fen (壹仟零伍元,
    // 壹佰万零壹拾元, 叁佰贰拾伍元零肆分), none for zeros that end the 万 or 亿 group or the
    // yuan (壹拾万柒仟元, 壹仟陆佰捌拾元叁角贰分); 整 after 元 or 角 when nothing follows;
    // "负" before a negative amount. Refuses (TQmError) what is no number or is 10,000 万亿
    // yuan or more.
    static QString Capitals(double amount);
};
