#pragma once

// The program speaks Chinese whatever the machine's locale: zh_CN is the default locale of
// every widget created afterwards (calendars, number boxes; weeks start on Monday), and Qt's
// own Chinese texts are loaded for its dialogs and buttons.
class TChineseLocale
{
public:
    // Once at start-up, after the application object exists and before any window is made.
    // False when Qt's Chinese translations are not installed (the locale is set anyway).
    static bool Install();
};
