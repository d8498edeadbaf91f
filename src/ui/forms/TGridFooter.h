#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QTableView;
class TDataSet;

// The footer strip under a grid: the sum of each chosen field, right-aligned under its column
// as the columns are moved, sized and scrolled.
class TGridFooter : public QWidget
{
    Q_OBJECT
public:
    explicit TGridFooter(QTableView* grid);

    void AddSum(const QString& fieldName);
    bool HasSums() const { return !m_fields.isEmpty(); }
    // The shown text of the field's sum ("1,234.50"; "-12.00"), empty when it has none.
    QString Text(const QString& fieldName) const;
    void Recalculate();
    // Which rows the sums take (every row when not set).
    void SetRowFilter(std::function<bool(int row)> filter);

    // ",0.00;-,0.00": thousands separators, two decimals, a minus before negative sums.
    static QString FormatSum(double value, int decimals = 2);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void WidenToSums();

    QTableView* m_grid;
    QStringList m_fields;
    QList<double> m_sums;
    std::function<bool(int row)> m_rowFilter;
};
