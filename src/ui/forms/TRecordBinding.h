#pragma once

#include "data/ValueText.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVariant>
#include <functional>
#include <vector>

// Binds an editor's controls to the members of its record R, each control once: ToControls
// shows a record in the controls, ToRecord copies what was typed back into a record. Members
// without a control keep their values, and a shown member is never written back.
template <typename R> class TRecordBinding
{
public:
    // A text box, a drop-down (its text) or a memo and a text member, both ways.
    template <typename Box> void Bind(Box* box, QString R::*member)
    {
        Link([box, member](const R& r) { SetText(box, r.*member); }, [box, member](R& r) { r.*member = TextOf(box); });
    }
    // As Bind, writing the text back without the blanks around it.
    template <typename Box> void BindTrimmed(Box* box, QString R::*member)
    {
        Link([box, member](const R& r) { SetText(box, r.*member); },
             [box, member](R& r) { r.*member = TextOf(box).trimmed(); });
    }
    // A text member shown in a box and never written back.
    template <typename Box> void Show(Box* box, QString R::*member)
    {
        Link([box, member](const R& r) { SetText(box, r.*member); }, {});
    }
    // A date member shown as yyyy-MM-dd (nothing for null) and never written back.
    void ShowDate(QLineEdit* box, QVariant R::*member)
    {
        Link([box, member](const R& r) { box->setText((r.*member).toDate().toString(QStringLiteral("yyyy-MM-dd"))); },
             {});
    }
    // A date or null.
    void Bind(TqmNullableDateEdit* box, QVariant R::*member)
    {
        LinkAccessors(box, member, &TqmNullableDateEdit::SetAsDate, &TqmNullableDateEdit::AsDate);
    }
    // A date: a picker always holds one (null shows today).
    void Bind(TqmDateTimePicker* box, QVariant R::*member)
    {
        LinkAccessors(box, member, &TqmDateTimePicker::SetAsDate, &TqmDateTimePicker::AsDate);
    }
    // A check box and a yes/no member.
    void Bind(QCheckBox* box, bool R::*member)
    {
        LinkAccessors(box, member, &QCheckBox::setChecked, &QCheckBox::isChecked);
    }
    // A spin box and a whole number.
    void Bind(QSpinBox* box, int R::*member) { LinkAccessors(box, member, &QSpinBox::setValue, &QSpinBox::value); }
    // A whole number shown as its digits, 0 too; an empty box reads 0, other text that is
    // not a whole number raises TQmError.
    void Bind(QLineEdit* box, int R::*member)
    {
        Link([box, member](const R& r) { box->setText(QString::number(r.*member)); },
             [box, member](R& r) {
                 const QString text = box->text().trimmed();
                 r.*member = text.isEmpty() ? 0 : ParseInteger(text);
             });
    }
    // A number or null: an empty box is null; whole numbers are shown as their digits, others
    // with the thousands separators of NumberText. Text that is not such a number raises TQmError.
    void BindNumberOrNull(QLineEdit* box, QVariant R::*member, bool whole)
    {
        Link(
            [box, member, whole](const R& r) {
                const QVariant& v = r.*member;
                box->setText(v.isNull() ? QString() : whole ? QString::number(v.toInt()) : NumberText(v.toDouble()));
            },
            [box, member, whole](R& r) {
                const QString text = box->text().trimmed();
                r.*member = text.isEmpty() ? QVariant()
                            : whole        ? QVariant(ParseInteger(text))
                                           : QVariant(ParseNumber(text));
            });
    }

    void ToControls(const R& record) const
    {
        for (const TLink& link : m_links)
            link.show(record);
    }
    void ToRecord(R& record) const
    {
        for (const TLink& link : m_links)
            if (link.take)
                link.take(record);
    }

private:
    struct TLink
    {
        std::function<void(const R&)> show;
        std::function<void(R&)> take; // empty: shown only
    };

    void Link(std::function<void(const R&)> show, std::function<void(R&)> take)
    {
        m_links.push_back({std::move(show), std::move(take)});
    }
    // Shows the member through the box's setter and takes it back through its getter.
    template <typename Box, typename T, typename Set, typename Get>
    void LinkAccessors(Box* box, T R::*member, Set set, Get get)
    {
        Link([box, member, set](const R& r) { (box->*set)(r.*member); },
             [box, member, get](R& r) { r.*member = (box->*get)(); });
    }

    static void SetText(QLineEdit* box, const QString& text) { box->setText(text); }
    static void SetText(QComboBox* box, const QString& text) { box->setCurrentText(text); }
    static void SetText(QPlainTextEdit* box, const QString& text) { box->setPlainText(text); }
    static QString TextOf(const QLineEdit* box) { return box->text(); }
    static QString TextOf(const QComboBox* box) { return box->currentText(); }
    static QString TextOf(const QPlainTextEdit* box) { return box->toPlainText(); }

    std::vector<TLink> m_links;
};
