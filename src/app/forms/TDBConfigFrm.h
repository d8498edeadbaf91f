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
    void CreateControls();
    QWidget* CreateMsSqlPage();
    QWidget* CreateJetPage();
    QWidget* CreateDipPage();
    QWidget* CreatePgPage();
    QLineEdit* AddField(QFormLayout* form, const QString& label, const QString& name);
    void LoadFields();

    void jetDefaultCheckBox1Toggled(bool useDefault);
    void btnJetFile1Click();
    void btnOk1Click();
    // The port typed into the field; shows a message and returns 0 when it is not one.
    int PortOf(QLineEdit* edit, const QString& providerName);

    std::unique_ptr<TDBConfiger> m_config;
    QComboBox* m_provider = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_mssqlServer = nullptr;
    QLineEdit* m_mssqlPort = nullptr;
    QLineEdit* m_mssqlDb = nullptr;
    QLineEdit* m_mssqlUser = nullptr;
    QLineEdit* m_mssqlPw = nullptr;
    QCheckBox* m_smartCon = nullptr;
    QCheckBox* m_jetDefault = nullptr;
    QLineEdit* m_jetfile = nullptr;
    QPushButton* m_jetfileButton = nullptr;
    QLineEdit* m_jetUser = nullptr;
    QLineEdit* m_jetPw = nullptr;
    QLineEdit* m_dipUrl = nullptr;
    QLineEdit* m_dipUser = nullptr;
    QLineEdit* m_pgHost = nullptr;
    QLineEdit* m_pgPort = nullptr;
    QLineEdit* m_pgDb = nullptr;
    QLineEdit* m_pgUser = nullptr;
    QLineEdit* m_pgPw = nullptr;
};
