#pragma once

#include "data/client_data_set.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace vorda::report {

// The report's view of a client data set. Fields are read at the data set's
// current row; the engine keeps its own row position for each traversal and
// moves the data set there before every band, so a handler may close and
// reopen the data set in the middle of a traversal and printing goes on from
// the same row.
class Pipeline : public QObject {
    Q_OBJECT
public:
    explicit Pipeline(const QString& name, QObject* parent = nullptr);

    data::ClientDataSet* dataSet() const { return dataSet_; }
    void setDataSet(data::ClientDataSet* dataSet) { dataSet_ = dataSet; }

    // Rows of the data set now; 0 when it is closed or missing.
    int rowCount() const;
    // Makes `row` the data set's current row (no move when it is already there).
    void moveTo(int row);
    // The field at the current row; null when the data set is closed or empty.
    // An unknown field name raises the data set's "Field not found" error.
    QVariant fieldValue(const QString& fieldName) const;
    // The field at any row, without moving.
    QVariant valueAt(int row, const QString& fieldName) const;

private:
    QPointer<data::ClientDataSet> dataSet_;
};

} // namespace vorda::report
