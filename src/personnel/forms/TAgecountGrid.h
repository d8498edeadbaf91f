#pragma once

#include "ui/forms/TqmDBGrid.h"

// The bracket grid: cells are edited in place and the editor opens on the current cell.
class TAgecountGrid : public TqmDBGrid
{
    Q_OBJECT
public:
    explicit TAgecountGrid(QWidget* parent = nullptr);
};
