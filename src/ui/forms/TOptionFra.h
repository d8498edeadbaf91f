#pragma once

#include <QWidget>
#include <functional>

// An option page: loads its settings from the stores when the options dialog opens and
// saves them when the dialog is confirmed. Caption() titles its tab.
class TOptionFra : public QWidget
{
    Q_OBJECT
public:
    explicit TOptionFra(QWidget* parent = nullptr) : QWidget(parent) {}

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    virtual void LoadOptions() {}
    // Raises TQmError when a store refuses; the dialog then stays open.
    virtual void SaveOptions() {}

private:
    QString m_caption;
};

// Creates one page inside the given parent.
using TOptionPageFactory = std::function<TOptionFra*(QWidget* parent)>;

// The pages a module contributes under a name ("picklist", "fields", "contract",
// "appraisal", "certificate"); ShowOptions takes the pages by these names.
void RegisterOptionPage(const QString& name, TOptionPageFactory factory);
TOptionPageFactory OptionPage(const QString& name);
