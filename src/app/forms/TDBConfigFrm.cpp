#include "app/forms/TDBConfigFrm.h"

#include "data/TDatabase.h"

TDBConfigFrm::TDBConfigFrm(QWidget* parent) : QDialog(parent) {}

QString TDBConfigFrm::ConnectionString()
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True")
        .arg(TDatabase::DefaultDatabasePath());
}

bool TDBConfigFrm::AskForSettings() { return exec() == QDialog::Accepted; }
