#pragma once

#include "ui/forms/TfraPickList.h"

// "考核": the appraisal pick lists 考核类别, 考核等级 and 考核期间, one choice a line.
class TTestOptionFra : public TfraPickList
{
    Q_OBJECT
public:
    explicit TTestOptionFra(QWidget* parent = nullptr);
};
