#pragma once

#include "app/TConnectionPrompt.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TDBConfiger;

// The connection dialog start-up shows after a failed connection attempt: the provider
// and its parameters, saved to cfg.ini at OK. It owns the configuration object, which
// also gives start-up the connection string to try.
class TDBConfigFrm : public QDialog, public TConnectionPrompt
{
    Q_OBJECT
public:
    // Configures cfg.ini in TDataFolder::ConfigFolder, or in the given folder.
    explicit TDBConfigFrm(QWidget* parent = nullptr);
    explicit TDBConfigFrm(const QString& folder, QWidget* parent = nullptr);
    ~TDBConfigFrm() override;

    QString ConnectionString() override;
    bool AskForSettings() override;

    TDBConfiger& Configer() { return *m_config; }

protected:
    // Enter moves to the next field, Shift+Enter to the previous one; on a button it presses it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The fields of a database server page (SQL Server, PostgreSQL), named prefix + ...Edit1.
    struct TServerFields
    {
        QLineEdit* server = nullptr;
        QLineEdit* port = nullptr;
        QLineEdit* db = nullptr;
        QLineEdit* user = nullptr;
        QLineEdit* password = nullptr;

        void Load(const QString& host, int portNumber, const QString& database, const QString& login,
                  const QString& pw) const;
        // Everything but the port, which btnOk1Click checks first.
        void Store(QString& host, QString& database, QString& login, QString& pw) const;
    };

    void CreateControls();
    QWidget* CreateMsSqlPage();
    QWidget* CreateJetPage();
    QWidget* CreateDipPage();
    QWidget* CreatePgPage();
    QLineEdit* AddField(QFormLayout* form, const QString& label, const QString& name);
    TServerFields AddServerFields(QFormLayout* form, const QString& prefix, const QString& serverName,
                                  const QString& userLabel);
    void LoadFields();

    void jetDefaultCheckBox1Toggled(bool useDefault);
    void btnJetFile1Click();
    void btnOk1Click();
    // The port typed into the field; shows a message and returns 0 when it is not one.
    int PortOf(QLineEdit* edit, const QString& providerName);

    std::unique_ptr<TDBConfiger> m_config;
    QComboBox* m_provider = nullptr;
    QStackedWidget* m_pages = nullptr;
    TServerFields m_mssql;
    QCheckBox* m_smartCon = nullptr;
    QCheckBox* m_jetDefault = nullptr;
    QLineEdit* m_jetfile = nullptr;
    QPushButton* m_jetfileButton = nullptr;
    QLineEdit* m_jetUser = nullptr;
    QLineEdit* m_jetPw = nullptr;
    QLineEdit* m_dipUrl = nullptr;
    QLineEdit* m_dipUser = nullptr;
    TServerFields m_pg;
};
