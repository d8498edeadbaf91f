#pragma once

#include "personnel/REmployee.h"
#include "ui/forms/TRecordBinding.h"
#include "ui/forms/TqmEdit.h"

#include <QByteArray>
#include <QObject>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;
class TqmComboBox;
class TqmMemo;
class TqmNullableDateEdit;

// The boxes of a person that the profile editor and the applicant editor share: the
// personal data, the photo with its buttons, the free-text pages and the user-defined
// fields. Each box is named as the profile editor names it and takes as many characters as
// its employee column holds. An editor makes only the boxes it shows, in its own places; the
// record is copied to and from the boxes that were made, so columns without a box keep
// their values.
class TPersonFields : public QObject
{
    Q_OBJECT
public:
    enum class Memo
    {
        Biography,
        SocialRelation,
        Rewards,
        Techtitles,
        Training,
        OtherNote
    };

    explicit TPersonFields(QWidget* owner);

    // "个人资料": name, sex, birthday, folk ... addresses.
    QGroupBox* PersonalBox(QWidget* parent);
    // "照片": the photo (a click loads one) with 载入, 输出, 清除.
    QGroupBox* PhotoBox(QWidget* parent);
    // "职称", placed by the editor.
    TqmComboBox* JobTitleBox(QWidget* parent);
    TqmMemo* AddMemo(QTabWidget* tabs, Memo memo);
    // "其他信息": S1..S12, F1..F3, D1..D3 under their user-defined captions.
    QWidget* AddUserFieldsPage(QTabWidget* tabs);

    void ToControls(const REmployee& employee);
    void FromControls(REmployee& employee) const;
    TqmEdit* NameBox() const { return m_name; }
    QString Name() const;
    // The photo as shown (JPEG bytes; empty without one).
    const QByteArray& Photo() const { return m_photo; }
    void LoadPhoto();
    void SavePhoto();
    void ClearPhoto();
    // A new or cleared photo.
    std::function<void()> OnPhotoChanged;

    // The controls of an editor's field groups, as the profile editor lays them out.
    static TqmEdit* Edit(QWidget* parent, const char* name, TEditType type = etFree);
    static TqmComboBox* Combo(QWidget* parent, const char* name, const QStringList& choices);
    static TqmNullableDateEdit* Date(QWidget* parent, const char* name);
    // Caption and control pairs, four pairs a row.
    static QGridLayout* Grid(QGroupBox* box);
    static void Put(QGridLayout* grid, int& cell, const QString& caption, QWidget* field, int span = 1);
    // Sets the box's maximum length from the column (employee, else empjoin).
    static void LimitTo(QWidget* control, const QString& column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPhoto();

    QWidget* m_owner;
    QByteArray m_photo;
    TRecordBinding<REmployee> m_binding; // the boxes that were made
    TqmEdit* m_name = nullptr;
    TqmEdit* m_stature = nullptr;
    TqmEdit* m_s[12] = {};
    TqmEdit* m_f[3] = {};
    TqmNullableDateEdit* m_d[3] = {};
    QLabel* m_photoBox = nullptr;
};
