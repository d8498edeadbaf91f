#pragma once

#include "ui/forms/TaFrm.h"

class QLabel;

// "关于...": the product identity, the installation directory (opened by a click), the
// database in use, never with a password, and the cfg.ini in use (TDataFolder).
class TaboutFrm : public TaFrm
{
    Q_OBJECT
public:
    explicit TaboutFrm(QWidget* parent = nullptr);

    // The database as the box shows it: the file for a local database, else server and
    // database name; no password or other connection setting.
    static QString DatabaseText();
};
